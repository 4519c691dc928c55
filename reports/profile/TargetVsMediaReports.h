#pragma once

#include "reports/profile/ProfileReportBase.h"

#include <QList>
#include <QString>

#include <functional>

// One target's demographic profile against a medium's (or a combo's) audience in the same
// base, group by group: page "Cume" with the medium's cume audience, "Most Often" with its
// most-often audience. The reports below lay out the cells.
class CTargetVsMediaReportBase : public CProfileReportBase
{
public:
    CTargetVsMediaReportBase(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // Writes the group rows of the current page for the media codes.
    virtual void FillProfileRows(const QList<uint> &mediaCodes) = 0;

    void FillCells() override;
    // The group rows and the definitions of the chosen combos.
    int GetRowCount() const override;
    // One medium, or a combo, whose members then become the chosen media. A reply with
    // neither is taken as Cancel: the previous choice stays.
    bool ChooseMedia() override;
    bool ChooseTargets() override;
    int GetMediaArity() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;

protected:
    // Base totals, then every group's rows in display order (the label, then setCells with
    // the row, the item's target percent and its media percent), a blank row after each
    // group, then the combo definitions.
    void FillRows(const QList<uint> &mediaCodes, const std::function<void(int, double, double)> &setCells);

    // Weighted persons of the base having any of the current page's media codes.
    double m_pageMediaPersons = 0.0;
};

// Target percent, media percent and their difference (media - target), the difference also
// drawn as a bar against tick lines at -20, -10, 0, 10 and 20.
class CTargetVsMediaDiffReport : public CTargetVsMediaReportBase
{
public:
    CTargetVsMediaDiffReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillProfileRows(const QList<uint> &mediaCodes) override;
    // The bars' scale is the tick lines', whatever the values.
    void FinishCompute() override;
};

// Target percent and media percent, each with its own bar.
class CTargetVsMediaBarReport : public CTargetVsMediaReportBase
{
public:
    CTargetVsMediaBarReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillProfileRows(const QList<uint> &mediaCodes) override;
};
