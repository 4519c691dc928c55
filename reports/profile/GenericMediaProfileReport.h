#pragma once

#include "report/ReportBase.h"
#include "reports/profile/ExposureGroups.h"

#include <QString>
#include <QStringList>

// A target against the market over the survey's exposure groups: for every exposure item the
// market profile percent, the target profile percent and their index, also drawn as a bar in
// the colour of the item's group. One page, no media choice and no graph view.
class CGenericMediaProfileReport : public CReportBase
{
public:
    CGenericMediaProfileReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
    KColorRef GetBarColor(int row) override;
    int GetMediaArity() override;
    // Nothing to choose: the exposure items are the survey's.
    bool ChooseMedia() override;
    // The target choice; the groups are computed again for the chosen target.
    bool ChooseTargets() override;
    // No lines above the selections.
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;

    // The base and target totals, then the exposure groups over them.
    void ComputeGroups();
    const CExposureGroups &Groups() const { return m_groups; }

private:
    CExposureGroups m_groups;
};
