/*
 * Builds a four-column expenditure table over demographic groups instead of media, and a
 * multimarket variant that lists each local market of the survey. The Quadrell keeps the
 * expenditure report's record computation and changes only the columns, the selection dialog and
 * how a record is written. ChooseMedia fills m_media and the primary codes, PrepareCompute lays
 * out the columns, and WriteRecordCells and WriteCells put each record and the summary values into
 * the four columns. The multimarket report replaces the media choice with every kind-10
 * demographic item. It fills its own cells: one row per market, then a blank row and a TOTALS row.
 */
#include "reports/planning/BuyingPowerQuadrellReport.h"

#include "common/Constants.h"
#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "report/ReportSelections.h"

namespace {

const QString kDollarFormat = QStringLiteral("%0.0f");

// The Quadrell's columns (its four replace the expenditure report's seven).
constexpr int kNameColumn = 0, kRespondentsColumn = 1, kTotalColumn = 2, kAverageColumn = 3;

QString PersonsText(double persons)
{
    // Truncates the weighted persons to a whole number before formatting, so 1234.7 persons shows
    // as 1234 rather than being rounded to 1235.
    return MakeReportCell(QStringLiteral("%5.0f"), static_cast<int>(persons)).CellDisplayText();
}

} // namespace

CBuyingPowerQuadrellReport::CBuyingPowerQuadrellReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                       const CBaseLabelDisplay &bases)
    : CBuyingPowerExpenditureReport(survey, base, bases)
{
    SetBuyingPowerTitle(QStringLiteral("Quadrell Report"));
    // Rows stay in the order the records are computed instead of being re-sorted after each
    // computation.
    m_cells.SetSortAfterCompute(false);
    m_options.SetText(2, QStringLiteral("Primary"));
    // The single page carries the title set just above, so the title has to be set before the page
    // is added.
    m_pages.RemoveAll();
    m_pages.AddPage(m_title, 0, 0);
    // The graph menu is emptied first, so only the commands listed below are offered.
    m_options.GraphMenu().clear();
    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts,
         KConst::CmdGraphColors, KConst::CmdRotate3D, KConst::CmdBarSize, KConst::CmdGraphBackground,
         KConst::CmdExportGraph, KConst::CmdGraphDefaults, KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});
}

CBuyingPowerQuadrellReport::~CBuyingPowerQuadrellReport() = default;

bool CBuyingPowerQuadrellReport::ChooseMedia()
{
    m_survey->DemographicItems(m_mediaCandidates);
    CSelectionRequest request;
    request.mode = CSelectionRequest::Targets;
    request.role = CSelectionRequest::Primary;
    // The caption is option text 2, set to "Primary" in the constructor; the same text also heads
    // the selection line.
    request.caption = m_options.GetText(2);
    request.candidates = &m_mediaCandidates;
    // An arity of -1 lets any number of groups be chosen.
    request.arity = -1;
    CSelectionReply reply;
    const bool accepted = RunRememberedSelection(request, CDataFileNameSet::Targets().GetName(1), reply);
    if (accepted) {
        // On OK the chosen groups replace the media, and any combos chosen earlier are dropped
        // because this report takes none.
        m_media = reply.chosen;
        m_chosenCombos.clear();
    }
    // Called whether or not the choice was accepted; the flag tells GetPrimarySelection which case
    // it is.
    GetPrimarySelection(accepted, m_primaryMediaCodes, m_primaryMediaName);
    return accepted;
}

void CBuyingPowerQuadrellReport::PrepareCompute()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.45, QStringLiteral("\nTargets"), 0, false));
    // The respondent column's width scales with option value 1: a value of 2 gives 0.1, as wide as
    // each dollar column.
    m_columns.append(CColumnItem(0.05 * m_options.GetValue(1), QStringLiteral("Resp.\nBase"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Total\n$'s"), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Average\n$'s"), 1, false));
}

void CBuyingPowerQuadrellReport::WriteCells()
{
    // The summary values go into the third and fourth of the four columns.
    WriteRecords(kTotalColumn, kAverageColumn);
}

void CBuyingPowerQuadrellReport::WriteRecordCells(int i, const CExpenditureRow &row)
{
    m_cells.Cell(i, kNameColumn) = MakeTextCell(row.name, i);
    // The respondent count uses the whole-number dollar format too, so it shows without decimals.
    m_cells.Cell(i, kRespondentsColumn) = MakeReportCell(kDollarFormat, row.respondents);
    m_cells.Cell(i, kTotalColumn) = MakeReportCell(kDollarFormat, row.stats.weightedTotal);
    // The average column shows the mean per spender, not per respondent.
    m_cells.Cell(i, kAverageColumn) = MakeReportCell(kDollarFormat, row.stats.spenderMean);
}

void CBuyingPowerQuadrellReport::GetHeadingInfo(QStringList &out)
{
    // The primary groups' persons within the base are the media persons of the base totals.
    out.append(QStringLiteral("Base Population: ") + PersonsText(m_basePersons));
    // The share is media persons over base persons, in percent with one decimal: 250 of 1,000
    // persons shows 25.0%.
    out.append(QStringLiteral("% In Target Audience: ")
               + KNum::Format("%3.1f", Quotient(m_mediaPersons, m_basePersons) * 100.0) + QStringLiteral("%"));
    out.append(QStringLiteral("Target Persons: ") + PersonsText(m_mediaPersons));
}

void CBuyingPowerQuadrellReport::GetSelectionLines(QStringList &out)
{
    // The figures are those of every primary item chosen together, so the line names them all.
    QStringList names;
    for (int i = 0; i < m_media.GetCount(); ++i)
        names.append(m_media.GetName(i));
    out.append(m_options.GetText(2) + QStringLiteral(":\t") + names.join(QStringLiteral(", ")));
}

int CBuyingPowerQuadrellReport::GetValueColumn(int graph)
{
    // Goes straight to CReportBase, skipping any override in the classes between.
    return CReportBase::GetValueColumn(graph);
}

void CBuyingPowerQuadrellReport::GetPageTitle(QString &out, int)
{
    // Every page gets the same title; the page number is ignored.
    out = QStringLiteral("Average Annual Expenditures -- Quadrell");
}

// ---- The local markets of a national survey ----

CAggregatedMultimarketReport::CAggregatedMultimarketReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                           const CBaseLabelDisplay &bases)
    : CBuyingPowerQuadrellReport(survey, base, bases)
{
    // The title is assigned directly, so it lacks the "Annual Consumer Buying Power " prefix that
    // SetBuyingPowerTitle adds.
    m_title = QStringLiteral("Aggregated Multimarket Report");
    m_cells.SetSortAfterCompute(false);
}

CAggregatedMultimarketReport::~CAggregatedMultimarketReport() = default;

int CAggregatedMultimarketReport::GetTargetArity()
{
    // One category is the target; the media arity of 0 leaves nothing to choose, because
    // ChooseMedia takes the markets itself.
    return 1;
}

int CAggregatedMultimarketReport::GetMediaArity()
{
    return 0;
}

int CAggregatedMultimarketReport::GetRowCount() const
{
    // One row per market, then a blank separator row and the TOTALS row.
    return m_media.GetCount() + 2;
}

bool CAggregatedMultimarketReport::ChooseMedia()
{
    CItemList demographics;
    m_survey->DemographicItems(demographics);
    // The market list is rebuilt from scratch on every call and without a dialog, so markets never
    // pile up across runs.
    m_media.RemoveAll();
    m_primaryMediaCodes.clear();
    for (int i = 0; i < demographics.GetCount(); ++i) {
        // Only items of kind 10 become markets; all other demographic items are skipped.
        if (demographics.GetKind(i) != 10)
            continue;
        m_media.AddFrom(demographics, i);
        m_primaryMediaCodes.append(demographics.GetCode(i));
    }
    if (m_media.GetCount() > 0)
        return true;
    // With no market the report shows the error and returns false, so it does not run.
    GetHost().ShowMessage(QLatin1String(kNoMarketsMessage));
    return false;
}

void CAggregatedMultimarketReport::FillCells()
{
    ComputeBaseTotals();
    // Without a target, the category code falls back to 0.
    const int code = m_targets.GetCount() > 0 ? static_cast<int>(m_targets.GetCode(0)) : 0;
    const int markets = m_media.GetCount();
    double total = 0.0;
    double sumOfAverages = 0.0;
    for (int i = 0; i < markets; ++i) {
        CRespondentSet market;
        // A market's respondents are those with its code within the base, and its statistics
        // measure them against the whole base.
        m_survey->SelectOne(static_cast<int>(m_media.GetCode(i)), false, m_base, market);
        ItemStatsRecord stats;
        m_survey->Index(code, market, m_base, stats);
        m_cells.Cell(i, kNameColumn) = MakeTextCell(m_media.GetName(i), i);
        m_cells.Cell(i, kRespondentsColumn) = MakeReportCell(kDollarFormat, m_survey->Count(market));
        m_cells.Cell(i, kTotalColumn) = MakeReportCell(kDollarFormat, stats.weightedTotal);
        m_cells.Cell(i, kAverageColumn) = MakeReportCell(kDollarFormat, stats.spenderMean);
        // The total line adds up the markets' weighted dollars. The average line is the plain mean
        // of the markets' per-spender averages: means of 100, 200 and 600 give 300, whatever each
        // market's size.
        total += stats.weightedTotal;
        sumOfAverages += stats.spenderMean;
    }
    // A cleared line between the markets and their totals. Neither is sorted among the markets,
    // and the markets' chart ends before them.
    for (int column = 0; column < m_cells.GetColumnCount(); ++column)
        m_cells.Cell(markets, column).SetValue(QString(), 0.0, false);
    m_cells.Cell(markets + 1, kNameColumn) = MakeTextCell(QStringLiteral("TOTALS"), markets + 1);
    // The TOTALS row has no respondent count, so a blank text keeps that cell empty.
    m_cells.Cell(markets + 1, kRespondentsColumn) = MakeTextCell(QStringLiteral(" "), 0.0);
    m_cells.Cell(markets + 1, kTotalColumn) = MakeReportCell(kDollarFormat, total);
    m_cells.Cell(markets + 1, kAverageColumn) = MakeReportCell(kDollarFormat, Quotient(sumOfAverages, markets));
    // Both trailing rows are kept out of sorting, so they stay below the markets.
    m_cells.SetRowSortable(markets, false);
    m_cells.SetRowSortable(markets + 1, false);
}

void CAggregatedMultimarketReport::GetSelectionLines(QStringList &out)
{
    const QString target = m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString();
    // Only the first target is named, matching the single target this report takes.
    out.append(QStringLiteral("Target:\t") + target);
}
