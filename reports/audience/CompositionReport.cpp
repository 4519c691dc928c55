/*
 * Breaks one medium's or combo's audience down target by target and writes the result into the
 * report grid. ChooseMedia or ChoosePrimaryTarget sets the medium through TakeChosenMedium;
 * FillCells then runs ComputeRows, which refills m_table and the medium's audience fields,
 * FillRows, which writes the table in the current page's layout, and AddComboRows. BuildColumns
 * and FillRows both pick their layout from IsStatisticalPage, so the columns written match the
 * columns built. With the row filter on, only targets whose index is at least 100 are kept.
 */
#include "reports/audience/CompositionReport.h"

#include "common/NumericHelpers.h"
#include "survey/SurveyBase.h"

namespace {

// Whole-number format, used for respondent counts and for the text cell's placeholder value.
const QString kCountFormat = QStringLiteral("%3.0f");
const QString kPercentFormat = QStringLiteral("%3.1f");
// Whole numbers with a wider field, for person counts and for the target index.
const QString kPersonsFormat = QStringLiteral("%5.0f");

} // namespace

CCompositionReport::CCompositionReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_title = QStringLiteral("Composition Reports");
    // Rows keep the order the targets were chosen in; a click on a column head sorts them.
    m_cells.SetSortAfterCompute(false);
    // The row filter starts off, so every chosen target shows until option 7 is turned on.
    m_filterRows = false;
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::SortableColumns);
    m_options.SetText(9, QStringLiteral("Show Respondent Base Column"));
    m_options.SetText(7, QStringLiteral("Show Only Values >= 100"));

    m_pages.AddPage(QStringLiteral("Cume Statistical Report"), 0, 0);
    m_pages.AddPage(QStringLiteral("Cume Audience Chart"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Statistical Report"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Most Often Audience Chart"), 0, CPageList::MostOftenPage);
}

CCompositionReport::~CCompositionReport() = default;

// ---- Choices ----

int CCompositionReport::GetTargetArity()
{
    return -1;
}

int CCompositionReport::GetMediaArity()
{
    return 1;
}

bool CCompositionReport::ChooseMedia()
{
    if (!CReportBase::ChooseMedia())
        return false;
    TakeChosenMedium();
    return true;
}

bool CCompositionReport::ChoosePrimaryTarget()
{
    // Exactly one item is asked for, among the offered media, captioned with option text 2.
    if (!RunPrimarySelection(1, m_options.GetText(2), m_media))
        return false;
    TakeChosenMedium();
    return true;
}

void CCompositionReport::TakeChosenMedium()
{
    QList<uint> codes;
    QString name;
    GetPrimarySelection(true, codes, name);
    if (!codes.isEmpty()) {
        m_mediumCodes = codes;
        m_mediumName = name;
    }
}

// ---- Computation ----

int CCompositionReport::GetRowCount() const
{
    return m_targets.GetCount() + m_combos.CountDefinitionLines(m_chosenCombos);
}

int CCompositionReport::GetPageRowCount() const
{
    return m_combos.CountDefinitionLines(m_chosenCombos) + m_table.GetRowCount();
}

bool CCompositionReport::IsStatisticalPage() const
{
    // Pages 0 and 2 are statistical; 1 and 3 are audience charts.
    return m_pages.GetCurrentPage() % 2 == 0;
}

void CCompositionReport::PrepareCompute()
{
    BuildColumns();
}

void CCompositionReport::BuildColumns()
{
    m_columns.clear();
    m_columns.append(CColumnItem(0.45, QStringLiteral("\nTarget"), 0, false));
    // The respondent base column's width scales with option 1: value 0 gives width 0, value 1
    // gives 0.04.
    m_columns.append(CColumnItem(m_options.GetValue(1) * 0.04, QStringLiteral("Resp.\nBase"), 1, false));
    m_columns.append(CColumnItem(0.05, QStringLiteral("Market\nPercent"), 1, false));
    m_columns.append(CColumnItem(0.06, QStringLiteral("Market\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.07, QStringLiteral("Media\nPersons"), 1, false));
    m_columns.append(CColumnItem(0.04, QStringLiteral("Media\nRating"), 1, false));
    if (IsStatisticalPage()) {
        m_columns.append(CColumnItem(0.06, QStringLiteral("Audience\nComp."), 1, false));
        m_columns.append(CColumnItem(0.05, QStringLiteral("Target\nIndex"), 1, false));
    } else {
        m_columns.append(CColumnItem(0.2, 1));
    }
}

void CCompositionReport::FillCells()
{
    ComputeRows();
    const int rows = FillRows();
    AddComboRows(rows, 0);
}

void CCompositionReport::ComputeRows()
{
    ComputeBaseTotals();
    const double basePersons = m_basePersons;

    // The medium's audience in the base, of the page's kind, in place of the media set of
    // the chosen media: a combo's is every respondent with any of its members.
    QList<uint> codes = m_mediumCodes;
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(codes);
    m_survey->SelectAny(codes, false, m_base, m_mediaSet);
    m_mediaRespondents = m_survey->Count(m_mediaSet);
    m_mediaPersons = m_survey->WeightedCount(m_mediaSet);

    m_table.Clear();
    CRespondentSet inTarget;
    CRespondentSet audienceInTarget;
    for (int i = 0; i < m_targets.GetCount(); ++i) {
        const uint code = m_targets.GetCode(i);
        m_survey->SelectOne(static_cast<int>(code), false, m_base, inTarget);
        const double targetPersons = m_survey->WeightedCount(inTarget);
        // Worked example: base 1000 persons, target 200 gives a market percent of 20.0; a medium
        // audience of 400 with 100 in the target gives rating 100 / 200 = 50.0, composition 100 /
        // 400 = 25.0 and index 25 / 20 * 100 = 125.
        const double marketPercent = Quotient(targetPersons, basePersons) * 100.0;
        // The target's persons within the medium's audience, taken from m_mediaSet rather than the
        // base.
        m_survey->SelectAllOne(static_cast<int>(code), false, m_mediaSet, audienceInTarget);
        const double mediaPersons = m_survey->WeightedCount(audienceInTarget);
        const int respondents = m_survey->Count(audienceInTarget);
        const double rating = Quotient(mediaPersons, targetPersons) * 100.0;
        const double composition = Quotient(mediaPersons, m_mediaPersons) * 100.0;
        const double index = Quotient(composition, marketPercent) * 100.0;
        // A filtered-out target leaves no entry in any table list, so every list keeps one entry
        // per kept row.
        if (m_filterRows && index < 100.0)
            continue;
        m_table.AddName(m_targets.GetName(i));
        m_table.AddId(code);
        m_table.AddValue(CCompositionTable::MarketPercent, marketPercent);
        m_table.AddValue(CCompositionTable::TargetPersons, targetPersons);
        m_table.AddValue(CCompositionTable::MediaPersons, mediaPersons);
        m_table.AddValue(CCompositionTable::Rating, rating);
        m_table.AddValue(CCompositionTable::Composition, composition);
        m_table.AddValue(CCompositionTable::Index, index);
        m_table.AddValue(CCompositionTable::Respondents, respondents);
    }
}

int CCompositionReport::FillRows()
{
    const int rows = m_table.GetRowCount();
    // Grows the grid before writing so that no row of the table is dropped.
    EnsureGridRows(rows);
    const bool statistical = IsStatisticalPage();
    for (int row = 0; row < rows; ++row) {
        SetTextCell(row, 0, m_table.GetRowName(row), m_table.GetRowId(row));
        SetNumberCell(row, 1, kCountFormat, m_table.GetValue(CCompositionTable::Respondents, row));
        SetNumberCell(row, 2, kPercentFormat, m_table.GetValue(CCompositionTable::MarketPercent, row));
        SetNumberCell(row, 3, kPersonsFormat, m_table.GetValue(CCompositionTable::TargetPersons, row));
        SetNumberCell(row, 4, kPersonsFormat, m_table.GetValue(CCompositionTable::MediaPersons, row));
        SetNumberCell(row, 5, kPercentFormat, m_table.GetValue(CCompositionTable::Rating, row));
        if (statistical) {
            SetNumberCell(row, 6, kPercentFormat, m_table.GetValue(CCompositionTable::Composition, row));
            // The index uses the whole-number persons format.
            SetNumberCell(row, 7, kPersonsFormat, m_table.GetValue(CCompositionTable::Index, row));
        } else {
            // On chart pages column 6 is the bar column, fed with the rating.
            SetNumberCell(row, 6, kPercentFormat, m_table.GetValue(CCompositionTable::Rating, row));
        }
    }
    return rows;
}

// ---- Cells ----

void CCompositionReport::SetNumberCell(int row, int column, const QString &format, double value)
{
    // Writes nothing where the grid has no such cell.
    if (m_cells.HasCell(row, column))
        m_cells.Cell(row, column).Init(format, value);
}

void CCompositionReport::SetTextCell(int row, int column, const QString &text, double value)
{
    if (!m_cells.HasCell(row, column))
        return;
    CReportCell &cell = m_cells.Cell(row, column);
    // Init first gives the cell a format; SetValue then puts the text over it while the target
    // code stays as the sort value.
    cell.Init(kCountFormat, 0.0);
    cell.SetValue(text, value, false);
}

void CCompositionReport::EnsureGridRows(int rows)
{
    // The grid was sized before the rows were computed; a derived report may write more.
    while (m_cells.GetRowCount() < rows)
        m_cells.InsertRow(m_cells.GetRowCount());
}

// ---- Texts ----

void CCompositionReport::GetHeadingInfo(QStringList &out)
{
    GetMediaHeadingLines(out);
}

void CCompositionReport::GetSelectionLines(QStringList &out)
{
    out.append(m_options.GetText(2) + QStringLiteral(":\t") + m_mediumName);
}

void CCompositionReport::GetExtraFootnote(QString &out)
{
    QString basedOn;
    // Uses the respondent counts of the last ComputeRows, which the footnote shows on an
    // uncomputed report as well.
    GetBasedOnFootnote(basedOn, m_baseRespondents, m_mediaRespondents);
    out = m_options.GetText(2) + QStringLiteral(" AUDIENCE ANALYSIS ") + basedOn;
}

int CCompositionReport::GetGraphTableRows(int)
{
    // No rows are kept under graphs.
    return 0;
}
