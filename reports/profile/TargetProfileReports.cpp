/*
 * Builds two demographic profile reports on the shared profile base. The market report writes one
 * row per group item, in display order: the market percent, the first target's percent, their
 * whole-number index and a bar of the market percent, with a blank row closing each group. The
 * target report reuses that fill, strips the group names from the labels, inserts TARGET, OTHER
 * and a blank row on top, and charts the grid over seven pages. ComputePage picks the chart group,
 * and GetGraphSeriesCount and GetGraphRow then read it to find each point's grid row. The share
 * label rows exist only after ChooseTargets succeeds; until then the row count and the share chart
 * cover the group rows alone.
 */
#include "reports/profile/TargetProfileReports.h"

#include "common/NumericHelpers.h"
#include "report/ExportTarget.h"

#include <algorithm>
#include <cmath>

namespace {

// One decimal for percents, so 23.456 prints as 23.5; the index format below prints none.
const QString kPercentFormat = QStringLiteral("%3.1f");
const QString kIndexFormat = QStringLiteral("%3.0f");
const QString kBarFormat = QStringLiteral("%.30f");

// Rows above the group rows of the target profile: TARGET, OTHER and a blank row.
constexpr int kShareRows = 3;

// The text after the first "--" (the group name cut off); the whole text without one.
QString AfterGroupName(const QString &label)
{
    // Only the first "--" counts: "Age--18--24" yields "18--24".
    const qsizetype at = label.indexOf(QLatin1String("--"));
    return at < 0 ? label : label.mid(at + 2);
}

} // namespace

// ---- CTargetMarketProfileReport ----

CTargetMarketProfileReport::CTargetMarketProfileReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                       const CBaseLabelDisplay &bases)
    : CProfileReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Target Market Profile Report");
    // Five columns: item label, market percent, target percent, index, and an unlabelled bar
    // column that holds the market percent again.
    m_columns.append(CColumnItem(0.4, QStringLiteral("\n\nMarket Profile Groups"), 0, false));
    m_columns.append(CColumnItem(0.11, QStringLiteral("Market\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.11, QStringLiteral("Target\nProfile\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.11, QStringLiteral("\n\nIndex"), 1, false));
    m_columns.append(CColumnItem(0.2, 1));
    m_pages.AddPage(m_title, 0, CPageList::IndexPage);
    // Rows stay in display order instead of being sorted after computing; GetGraphRow and
    // ExportReport count rows on that order.
    m_cells.SetSortAfterCompute(false);
    SetDemographicsNote(QStringLiteral("INDEX IS COMPUTED BY DIVIDING TARGET PROFILE PERCENT BY MARKET PROFILE "
                                       "PERCENT AND MULTIPLYING BY 100"));
}

void CTargetMarketProfileReport::FillCells()
{
    const QList<uint> noMedia;
    // The media list is empty because this report has no media (GetMediaArity is 0).
    ComputeBaseTotals(&noMedia);
    const uint target = FirstTargetCode();
    // The groups are rebuilt here as well as in ChooseTargets, so every fill uses the current
    // first target.
    BuildGroups(target);
    EnsureRows(GetGroupRowCount());

    int row = 0;
    for (int group : DemographicDisplayOrder()) {
        for (int i = 0; i < m_groups.Count(group); ++i, ++row) {
            const uint code = m_groups.Code(group, i);
            // Code 0 fills the market column, the chosen target code the target column.
            const double market = m_groups.PercentOf(code, 0);
            const double targetPercent = m_groups.PercentOf(code, target);
            // Example: a target percent of 33.0 over a market percent of 20.0 gives an index of
            // 165.
            const double index = WholeIndex(targetPercent, market);
            SetLabelCell(row, 0, m_groups.QualifiedItemName(group, i), -row);
            SetNumberCell(row, 1, kPercentFormat, market);
            SetNumberCell(row, 2, kPercentFormat, targetPercent);
            SetNumberCell(row, 3, kIndexFormat, index);
            SetNumberCell(row, 4, kBarFormat, market);
        }
        m_cells.AddLabelRow(row, 0, QString());
    }
}

int CTargetMarketProfileReport::GetRowCount() const
{
    return GetGroupRowCount();
}

bool CTargetMarketProfileReport::ChooseMedia()
{
    return true;
}

bool CTargetMarketProfileReport::ChooseTargets()
{
    // A cancelled or failed choice returns false and leaves the group table as it was.
    if (!CProfileReportBase::ChooseTargets())
        return false;
    BuildGroups(FirstTargetCode());
    return true;
}

int CTargetMarketProfileReport::GetMediaArity()
{
    return 0;
}

void CTargetMarketProfileReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Target:\t") + FirstTargetName());
}

void CTargetMarketProfileReport::GetExtraFootnote(QString &out)
{
    // The footnote names two respondent counts: the whole base for the market, the target's
    // respondents for the target.
    out = QStringLiteral("MARKET PROFILE IS BASED ON ") + CountText(m_baseRespondents)
        + QStringLiteral(" RESPONDENTS.  TARGET AUDIENCE PROFILE IS BASED ON ") + CountText(m_targetRespondents)
        + QStringLiteral(" RESPONDENTS");
}

bool CTargetMarketProfileReport::IsGraphAllZero()
{
    // The graph is never reported empty, so it is drawn even when every percent is zero.
    return false;
}

// ---- CTargetProfileReport ----

CTargetProfileReport::CTargetProfileReport(const CSurveyBase *survey, const CRespondentSet &base,
                                           const CBaseLabelDisplay &bases)
    : CTargetMarketProfileReport(survey, base, bases)
{
    m_title = QStringLiteral("Target Profile Report");
    SetDemographicsNote(QString());
    // Replaces the single index page and the note set by the base constructor. Page 0 becomes the
    // overview, whose panes stand for pages 1 to 6.
    m_pages.RemoveAll();
    for (const char *title : {"All Groups", "Target Analysis", "Gender Profile", "Age Analysis", "Ethnicity Profile",
                              "Annual Income", "Education Profile"})
        m_pages.AddPage(QLatin1String(title), 0, 0);
    m_options.SetFlags(CReportOptions::GraphsAllowed | CReportOptions::SpecialGraphOption
                       | CReportOptions::PrintWithoutGraphTables | CReportOptions::OverviewPage
                       | CReportOptions::GraphOnly);
    m_options.SetValue(5, 3);

    AddPieChartMenu();
}

void CTargetProfileReport::FillCells()
{
    // The market profile's rows, the group names cut from their labels, below the share rows
    // (the table holds the group rows only, until the share rows are inserted).
    m_cells.SetSize(GetGroupRowCount(), static_cast<int>(m_columns.size()));
    CTargetMarketProfileReport::FillCells();
    const int groupRows = GetGroupRowCount();
    for (int row = 0; row < groupRows; ++row)
        SetLabelCell(row, 0, AfterGroupName(m_cells.Cell(row, 0).GetText()), -row);
    for (int i = 0; i < kShareRows; ++i)
        m_cells.InsertRow(0);

    // The share rows write their label and column 2 only: their other cells stay fresh cells,
    // which show "*". The row below them is blank.
    const double share = m_basePersons != 0.0 ? m_targetPersons / m_basePersons * 100.0 : 0.0;
    for (int row = kShareRows - 1; row < kShareRows;)
        m_cells.AddLabelRow(row, 0, QString());
    SetLabelCell(0, 0, QStringLiteral("TARGET"), 0);
    SetNumberCell(0, 2, kPercentFormat, share);
    SetLabelCell(1, 0, QStringLiteral("OTHER"), -1);
    // The max keeps OTHER from going below zero when the share computes above 100.
    SetNumberCell(1, 2, kPercentFormat, std::max(100.0 - share, 0.0));

    // On "All Groups" option 3 gets the page count less one (6 of the 7 pages, one per pane); on
    // every other page it gets 1.
    m_options.SetValue(3, m_pages.GetCurrentPage() == 0 ? m_pages.GetPageCount() - 1 : 1);
}

int CTargetProfileReport::GetRowCount() const
{
    // Before a target is chosen m_labelRows is empty and only the group rows count; afterwards
    // there are three more.
    return static_cast<int>(m_labelRows.size()) + GetGroupRowCount();
}

bool CTargetProfileReport::ChooseTargets()
{
    if (!CTargetMarketProfileReport::ChooseTargets())
        return false;
    m_labelRows = QStringList{QStringLiteral("TARGET"), QStringLiteral("OTHER"), QString()};
    return true;
}

KColorRef CTargetProfileReport::GetBarColor(int row)
{
    // Example: grid row 3, the first group row, asks the base class for the colour of row 0.
    return CTargetMarketProfileReport::GetBarColor(row - kShareRows);
}

int CTargetProfileReport::GetValueColumn(int)
{
    return 2;
}

void CTargetProfileReport::ComputePage(int pane)
{
    const int page = m_pages.GetCurrentPage();
    // Example: on page 0, pane 2 is group 2; on page 3, pane 0 is also group 2; page 1 gives 0,
    // the share.
    const int group = page == 0 ? pane : pane + page - 1;
    // The result runs from 0 (the share) to the number of groups, so GetGraphSeriesCount's
    // at(m_chartGroup - 1) stays in range.
    m_chartGroup = std::clamp(group, 0, static_cast<int>(DemographicDisplayOrder().size()));
}

int CTargetProfileReport::GetGraphSeriesCount()
{
    if (m_chartGroup == 0)
        return std::max(static_cast<int>(m_labelRows.size()) - 1, 0);
    return m_groups.Count(DemographicDisplayOrder().at(m_chartGroup - 1));
}

int CTargetProfileReport::GetGraphRow(int point)
{
    if (m_chartGroup == 0)
        return point;
    // Below the share rows, past the earlier groups and the blank row after each of them.
    int row = point + kShareRows;
    // Example: chart group 2 after a first group of 4 items, point 1 lands on 1 + 3 + 5 = grid row
    // 9.
    for (int k = 0; k < m_chartGroup - 1; ++k)
        row += m_groups.Count(DemographicDisplayOrder().at(k)) + 1;
    return row;
}

void CTargetProfileReport::GetPageTitle(QString &out, int pane)
{
    const bool overview = m_pages.GetCurrentPage() == 0 && pane >= 0;
    // Overview pane 0 takes the title of page 1, "Target Analysis"; pane 4 takes that of page 5.
    out = m_pages.GetPage(overview ? pane + 1 : -1).text;
}

void CTargetProfileReport::ExportReport(CExportTarget &target)
{
    StartChartSheet(target, m_title);
    // The sheet's heading row: the group label column and the target percent column.
    target.AddTextRow({m_columns.at(0).GetDisplayLabel(true), m_columns.at(2).GetDisplayLabel(true)});

    // One pie per pane, each over the rows written after its mark.
    auto startChart = [&](int page) { MarkChart(target, m_pages.GetPage(page).text); };
    startChart(1);
    // Rows 0 and 1 are TARGET and OTHER; the row-count bound stops early on a grid with fewer
    // rows.
    for (int row = 0; row < 2 && row < m_cells.GetRowCount(); ++row)
        target.AddRow(CExportRow{CExportCell(m_cells.Cell(row, 0).CellDisplayText()),
                                 CExportCell(m_cells.Cell(row, 2).CellDisplayText())});
    target.AddChart();

    // Each group's rows as the grid shows them (a group nobody of the target is in shows
    // "*"), below the share rows and past the blank row after each earlier group.
    const QList<int> &order = DemographicDisplayOrder();
    int row = kShareRows;
    for (int k = 0; k < order.size(); ++k) {
        // Group k's chart is named after page k + 2, the page that shows that group alone.
        startChart(k + 2);
        const int count = m_groups.Count(order[k]);
        for (int i = 0; i < count; ++i)
            target.AddRow(CExportRow{CExportCell(m_cells.Cell(row + i, 0).CellDisplayText()),
                                     CExportCell(m_cells.Cell(row + i, 2).CellDisplayText())});
        // count + 1 steps over the group's blank row: a 5-row group starting at row 3 leaves the
        // next group at row 9.
        row += count + 1;
        target.AddChart();
    }
}
