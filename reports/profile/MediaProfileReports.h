#pragma once

#include "reports/profile/ProfileReportBase.h"

#include <QList>
#include <QString>
#include <QStringList>

// The audience of one medium, or of one combo, over the demographic groups: a page per group
// ("Gender Profile" to "Education Profile") and "All Groups", which shows the genders in the
// grid and charts the five groups. After a target choice the page shows instead how much of
// the media audience the target makes up (TARGET and OTHER), until the page changes or media
// are chosen again.
class CMediaProfileReport : public CProfileReportBase
{
public:
    CMediaProfileReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
    // The items of the group shown and a blank row ("All Groups" shows the genders).
    int GetPageRowCount() const override;
    void BeforePageChange() override;
    int GetMediaArity() override;
    // One medium or one combo; the target analysis ends.
    bool ChooseMedia() override;
    // The target choice turns the target analysis on.
    bool ChooseTargets() override;
    void GetHeadingInfo(QStringList &out) override;
    // The chosen combo's name and members; nothing for a single medium.
    void GetExtraHeading(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    // Chart i of "All Groups" shows group i of the display order; any other chart the
    // page's own group. The grid is refilled with the chart's group.
    void ComputePage(int graph) override;
    // Every row of the page, however many.
    int GetGraphSeriesCount() override;
    bool IsGraphAllZero() override;
    // "Target Analysis" while it is shown; chart i is titled after the page of its group.
    void GetPageTitle(QString &out, int graph) override;
    // A sheet "Media Profile" with a chart block per group from "All Groups" with five
    // charts, else one block of the page shown; values under 0.1 are left out.
    void ExportReport(CExportTarget &target) override;

    bool IsTargetAnalysisOn() const { return m_targetAnalysis; }
    double TargetAnalysisPersons() const { return m_analysisPersons; }
    double TargetAnalysisPercent() const { return m_analysisPercent; }

private:
    // The page that shows the group at that position of the display order.
    static QString GroupPageTitle(int position);
    // The grid from row 0: the group's items and their share of the media audience.
    void FillGroupPage(int position);
    void FillTargetAnalysis();

    bool m_targetAnalysis = false;
    // The page the target analysis was first computed on; -1 before it was.
    int m_analysisPage = -1;
    double m_analysisPersons = 0.0;
    double m_analysisPercent = 0.0;
    QStringList m_comboLines;
    // The display-order position of the group the grid holds.
    int m_shownGroup = 0;
};

// The profiles of two media (or combos) side by side over every demographic group, each
// percent also drawn as a bar: "Cume Audience" and "Most Often Audience". The user says which
// of the two is shown first.
class CMediaVsMediaReport : public CProfileReportBase
{
public:
    CMediaVsMediaReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    // The group rows and the definitions of the chosen combos.
    int GetRowCount() const override;
    int GetTargetArity() override;
    int GetMediaArity() override;
    // Exactly two media and combos, then which of them comes first. A cancelled or refused
    // choice keeps the two shown before, their names, codes and order.
    bool ChooseMedia() override;
    // Nothing to choose: the report has no target.
    bool ChooseTargets() override;
    void GetHeadingInfo(QStringList &out) override;
    void GetSelectionLines(QStringList &out) override;
    // The respondents of each medium's cume audience, on both pages.
    void GetExtraFootnote(QString &out) override;
    // The columns carry the two media's names in the order shown.
    void PrepareCompute() override;
    // Both media's bars are drawn against one scale, which reaches the larger of their values.
    void FinishCompute() override;

    // The name of the medium shown at position 0 (first) or 1.
    QString ShownName(int position) const;

private:
    // The audience of the medium shown at the position within the base, by the page's codes.
    double ShownPersons(int position, bool mostOften) const;

    int m_first = 0;
    int m_second = 1;
    QStringList m_names;
    QList<uint> m_codes[2];
};
