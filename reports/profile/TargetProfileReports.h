#pragma once

#include "reports/profile/ProfileReportBase.h"

#include <QStringList>

// One target's profile against the market's, group by group: for every demographic item the
// market percent, the target percent and their index (target / market x 100, truncated), the
// market percent also drawn as a bar in the group's colour. One page, no media choice.
class CTargetMarketProfileReport : public CProfileReportBase
{
public:
    CTargetMarketProfileReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
    // Nothing to choose: the report profiles a target against the whole base.
    bool ChooseMedia() override;
    // The target choice; the group table is rebuilt for the chosen target.
    bool ChooseTargets() override;
    int GetMediaArity() override;
    void GetSelectionLines(QStringList &out) override;
    void GetExtraFootnote(QString &out) override;
    bool IsGraphAllZero() override;
};

// The target profile of the market profile report, preceded by the target's share of the
// base (TARGET and OTHER) and charted: seven pages of the same grid, "All Groups" with six
// pie charts (the share and the five groups) and one page per chart. Every chart shows target
// profile percents.
class CTargetProfileReport : public CTargetMarketProfileReport
{
public:
    CTargetProfileReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
    bool ChooseTargets() override;
    // The bars of the group rows keep their groups' colours below the share rows.
    KColorRef GetBarColor(int row) override;
    int GetValueColumn(int graph) override;
    // The chart group shown next: on "All Groups" the pane's own (0 the share, 1 to 5 the
    // groups in display order), on every other page the page's.
    void ComputePage(int pane) override;
    int GetGraphSeriesCount() override;
    // The grid row of the chart group's point.
    int GetGraphRow(int point) override;
    // On "All Groups" a pane is titled after the page that shows it alone; -1, and any
    // pane of another page, the current page's title.
    void GetPageTitle(QString &out, int pane) override;
    // A sheet named after the report: the headings of columns 0 and 2, then one pie chart
    // block per pane (the share, then each group's target percents).
    void ExportReport(CExportTarget &target) override;

    int ChartGroup() const { return m_chartGroup; }

private:
    // The rows above the group rows: "TARGET", "OTHER" and a blank one once a target is chosen.
    QStringList m_labelRows;
    int m_chartGroup = 0;
};
