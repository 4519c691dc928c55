/*
 * Computes what the audience of one medium or combo spends in each chosen buying-power category,
 * on a cume page and a most-often page. FillCells runs three steps in order. ComputeRows fills
 * m_rows from the survey. AddSummaryRows appends a blank line, a total line and an average line.
 * WriteCells lays m_rows into the grid and adds the combo definitions below. The view option
 * chooses whether the graphs show the average column or the total column. CMixinExpenditureReport
 * adjusts the rows over a radio station and drops categories before the summary lines are formed.
 */
#include "reports/planning/BuyingPowerExpenditureReport.h"

#include "common/Constants.h"
#include "common/NumericHelpers.h"

namespace {

const QString kDollarFormat = QStringLiteral("%0.0f");

// Both reports use these two pages; the outside-ratings report adds its own flag to each.
void AddExpenditurePages(CPageList &pages, uint extraFlags)
{
    pages.RemoveAll();
    pages.AddPage(QStringLiteral("Cume $ Report"), 0, extraFlags);
    pages.AddPage(QStringLiteral("Most Often $ Report"), 0, extraFlags | CPageList::MostOftenPage);
}

} // namespace

CBuyingPowerExpenditureReport::CBuyingPowerExpenditureReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                             const CBaseLabelDisplay &bases)
    : CBuyingPowerReportBase(survey, base, bases)
{
    SetBuyingPowerTitle(QStringLiteral("Report"));
    m_cells.SetSortAfterCompute(false);
    AddExpenditurePages(m_pages, 0);
    // View 0 graphs the average column and view 1 the total column. GetValueColumn and
    // GetGraphValueDivisor read the view type back as that column.
    m_options.View().SetView(0, AverageColumn, QStringLiteral("Average Expenditures"));
    m_options.View().SetView(1, TotalColumn, QStringLiteral("Total Expenditures"));
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);
    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdVerticalBar, KConst::CmdMaleFemaleTotal, KConst::CmdToggleDataGraphed,
         KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts, KConst::CmdGraphColors,
         KConst::CmdRotate3D, KConst::CmdBarSize, KConst::CmdGraphBackground, KConst::CmdExportGraph,
         KConst::CmdGraphDefaults, KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});
    m_options.SetText(9, QStringLiteral("Show Respondent Based Column"));
}

CBuyingPowerExpenditureReport::~CBuyingPowerExpenditureReport() = default;

int CBuyingPowerExpenditureReport::GetRowCount() const
{
    // One line per category, plus the blank, total and average lines, then the combo definitions.
    return m_combos.CountDefinitionLines(m_chosenCombos) + m_targets.GetCount() + 3;
}

int CBuyingPowerExpenditureReport::GetTargetArity()
{
    return -1;
}

int CBuyingPowerExpenditureReport::GetMediaArity()
{
    return 1;
}

void CBuyingPowerExpenditureReport::PrepareCompute()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.35, QStringLiteral("\nTargets"), 0, false));
    // The width is 0.05 times the value of option 1; at 0 the respondent column takes no width.
    m_columns.append(CColumnItem(0.05 * m_options.GetValue(1), QStringLiteral("Resp.\nBase"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Market\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Media\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Media\n$'s"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Average\n$'s"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("\nIndex"), 1, false));
}

// ---- Computation ----

void CBuyingPowerExpenditureReport::FillCells()
{
    // Order matters: the summary lines need the category rows, and WriteCells reads all of m_rows.
    ComputeRows();
    AddSummaryRows();
    WriteCells();
}

QString CBuyingPowerExpenditureReport::GetTargetName(int i)
{
    return m_targets.GetName(i);
}

int CBuyingPowerExpenditureReport::MapTargetIndex(int i)
{
    return i;
}

void CBuyingPowerExpenditureReport::ComputeRows()
{
    // The page's own audience, the most-often one on the most-often page, is the media audience
    // of the heading and the footnote too.
    QList<uint> mediaCodes = m_primaryMediaCodes;
    // ToMstIndexes works on the copy, so m_primaryMediaCodes keeps the cume codes for the cume
    // page.
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(mediaCodes);
    ComputeBaseTotals(&mediaCodes);
    m_rows.clear();
    for (int i = 0; i < m_targets.GetCount(); ++i) {
        const int code = static_cast<int>(m_targets.GetCode(MapTargetIndex(i)));
        CRespondentSet spenders;
        // Spenders are the base respondents in the category; the audience is those spenders
        // exposed to any of the page's media codes.
        m_survey->SelectOne(code, false, m_base, spenders);
        CExpenditureRow row;
        row.marketPersons = m_survey->WeightedCount(spenders);
        row.respondents = m_survey->Count(spenders);
        CRespondentSet audience;
        m_survey->SelectAny(mediaCodes, false, spenders, audience);
        m_survey->Index(code, audience, spenders, row.stats);
        row.name = GetTargetName(i);
        row.mediaPersons = m_survey->WeightedCount(audience);
        m_rows.append(row);
    }
}

void CBuyingPowerExpenditureReport::AddSummaryRows()
{
    // n is taken before the three lines are appended, so the average divides by the number of
    // categories only.
    const qsizetype n = m_rows.size();
    double total = 0.0;
    double sumOfAverages = 0.0;
    for (const CExpenditureRow &row : std::as_const(m_rows)) {
        total += row.stats.weightedTotal;
        sumOfAverages += row.stats.spenderMean;
    }
    m_rows.append(CExpenditureRow());
    CExpenditureRow totalRow;
    totalRow.name = QStringLiteral("TOTAL EXPENDITURES");
    totalRow.marketPersons = total;
    m_rows.append(totalRow);
    CExpenditureRow averageRow;
    averageRow.name = QStringLiteral("AVERAGE EXPENDITURES");
    // This is an unweighted mean of the per-spender figures: means of 120 and 80 give 100,
    // whatever the spender counts.
    averageRow.marketPersons = Quotient(sumOfAverages, static_cast<double>(n));
    m_rows.append(averageRow);
}

void CBuyingPowerExpenditureReport::WriteCells()
{
    WriteRecords(TotalColumn, AverageColumn);
}

void CBuyingPowerExpenditureReport::WriteRecords(int totalColumn, int averageColumn)
{
    const int count = static_cast<int>(m_rows.size());
    // The loop stops at the grid's row count, so rows beyond it are not written.
    for (int i = 0; i < count && i < m_cells.GetRowCount(); ++i) {
        const CExpenditureRow &row = m_rows[i];
        // AddLabelRow is handed a copy, so the loop index stays as the loop sets it.
        int counter = i;
        // The last three entries are the lines appended by AddSummaryRows. Their value sits in
        // marketPersons but is written to the total or the average column.
        if (i == count - 3) {
            m_cells.SetBlankRow(i);
        } else if (i == count - 2) {
            m_cells.AddLabelRow(counter, NameColumn, row.name);
            m_cells.Cell(i, totalColumn) = MakeReportCell(kDollarFormat, row.marketPersons);
        } else if (i == count - 1) {
            m_cells.AddLabelRow(counter, NameColumn, row.name);
            m_cells.Cell(i, averageColumn) = MakeReportCell(kDollarFormat, row.marketPersons);
        } else {
            WriteRecordCells(i, row);
        }
    }
    // Combo definitions start right after the last row of m_rows.
    AddComboRows(count, NameColumn);
}

void CBuyingPowerExpenditureReport::WriteRecordCells(int i, const CExpenditureRow &row)
{
    m_cells.Cell(i, NameColumn) = MakeTextCell(row.name, i);
    m_cells.Cell(i, RespondentsColumn) = MakeReportCell(kDollarFormat, row.respondents);
    m_cells.Cell(i, MarketColumn) = MakeReportCell(kDollarFormat, row.marketPersons);
    m_cells.Cell(i, MediaColumn) = MakeReportCell(kDollarFormat, row.mediaPersons);
    m_cells.Cell(i, TotalColumn) = MakeReportCell(kDollarFormat, row.stats.weightedTotal);
    m_cells.Cell(i, AverageColumn) = MakeReportCell(kDollarFormat, row.stats.spenderMean);
    // The index is also shown with no decimals.
    m_cells.Cell(i, IndexColumn) = MakeReportCell(kDollarFormat, row.stats.index);
}

// ---- Texts and charts ----

void CBuyingPowerExpenditureReport::GetHeadingInfo(QStringList &out)
{
    GetMediaHeadingLines(out);
}

void CBuyingPowerExpenditureReport::GetSelectionLines(QStringList &out)
{
    out.append(QStringLiteral("Media:\t") + m_primaryMediaName);
}

void CBuyingPowerExpenditureReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out, -1, m_mediaRespondents);
}

int CBuyingPowerExpenditureReport::GetValueColumn(int)
{
    return m_options.View().GetViewType();
}

void CBuyingPowerExpenditureReport::GetPageTitle(QString &out, int page)
{
    out = m_options.View().ReplaceViewWord(m_pages.GetPage(page).text);
}

int CBuyingPowerExpenditureReport::GetGraphValueDivisor()
{
    // Total dollars are graphed in millions.
    return m_options.View().GetViewType() == TotalColumn ? 1000000 : 1;
}

// ---- The outside-ratings variant ----

CMixinExpenditureReport::CMixinExpenditureReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CBuyingPowerExpenditureReport(survey, base, bases)
{
    SetRatingServiceTitle(QStringLiteral("Report"));
    AddExpenditurePages(m_pages, CPageList::OutsideRatingsPage);
}

CMixinExpenditureReport::~CMixinExpenditureReport() = default;

bool CMixinExpenditureReport::ChooseMedia()
{
    return ChooseRadioStations();
}

void CMixinExpenditureReport::GetHeadingInfo(QStringList &out)
{
    GetMediaHeading(out);
}

void CMixinExpenditureReport::ComputeRows()
{
    // This runs before AddSummaryRows, so the summary lines cover only the rows kept here.
    CBuyingPowerExpenditureReport::ComputeRows();
    for (qsizetype i = 0; i < m_rows.size();) {
        CExpenditureRow &row = m_rows[i];
        // mediaPersons is adjusted first. A category whose adjusted persons exceed its market
        // persons is removed, and i is not advanced, so the row shifted into place i is checked
        // next.
        row.mediaPersons = GetAdjustedValue(0, row.mediaPersons, false, 0);
        if (row.mediaPersons > row.marketPersons) {
            m_rows.removeAt(i);
            continue;
        }
        // Total dollars are rebuilt from the per-spender mean: a mean of 50 over 2,000 adjusted
        // persons gives 100,000.
        row.stats.weightedTotal = row.stats.spenderMean * row.mediaPersons;
        ++i;
    }
}
