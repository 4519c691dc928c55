/*
 * Ranks the chosen media and combos by what the spenders of one buying-power category in each
 * audience spend. The four pages differ by total versus average dollars and by cume versus
 * most-often audience. FillCells computes the base totals, then BuildRows makes one
 * CBuyingPowerRankerRow per medium and per chosen combo through ComputeRow. WriteCells then copies
 * the rows into the cells and puts the combo definitions after them. The current page drives all
 * of this: its parity picks the total or average columns and values, and its most-often flag
 * switches the audience codes. The outside-ratings variant reuses everything and rescales persons
 * in BuildRows.
 */
#include "reports/planning/BuyingPowerRankerReport.h"

#include "common/Constants.h"
#include "common/NumericHelpers.h"
#include "report/ReportSelections.h"
#include "survey/SurveyBase.h"

namespace {

const QString kDollarFormat = QStringLiteral("%0.0f");

// Only pages 2 and 3 carry the most-often flag, while extraFlags goes on all four. The order
// total, average, total, average must stay, because IsTotalPage goes by page parity.
void AddRankerPages(CPageList &pages, uint extraFlags)
{
    pages.RemoveAll();
    pages.AddPage(QStringLiteral("Total Expenditures -- Cume Rating $'s"), 0, extraFlags);
    pages.AddPage(QStringLiteral("Average $'s Expenditure -- Cume Rating"), 0, extraFlags);
    pages.AddPage(QStringLiteral("Total Expenditures -- Most Often Rating $'s"), 0,
                  extraFlags | CPageList::MostOftenPage);
    pages.AddPage(QStringLiteral("Average $'s Expenditure -- Most Often Rating"), 0,
                  extraFlags | CPageList::MostOftenPage);
}

} // namespace

CBuyingPowerRankerReport::CBuyingPowerRankerReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                   const CBaseLabelDisplay &bases)
    : CBuyingPowerReportBase(survey, base, bases)
{
    SetBuyingPowerTitle(QStringLiteral("Ranker Report"));
    // A limit of -1 leaves the bar scale without a bound; FinishCompute sets its range for each
    // page.
    m_axisScale.SetLimit(-1.0);
    m_axisScale.SetPrefix(QStringLiteral("$"));
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);
    AddRankerPages(m_pages, 0);
    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts,
         KConst::CmdGraphColors, KConst::CmdRotate3D, KConst::CmdBarSize, KConst::CmdGraphBackground,
         KConst::CmdExportGraph, KConst::CmdGraphDefaults, KConst::CmdSaveGraphOptions, KConst::CmdLoadGraphOptions});
    m_options.SetText(7, QStringLiteral("Don't Show Media With 0 Values"));
    m_options.SetText(9, QStringLiteral("Show Media Base"));
}

CBuyingPowerRankerReport::~CBuyingPowerRankerReport() = default;

// ---- Pages and columns ----

bool CBuyingPowerRankerReport::IsTotalPage() const
{
    // Even pages (0 and 2) are the total pages; odd pages (1 and 3) are the average pages.
    return m_pages.GetCurrentPage() % 2 == 0;
}

bool CBuyingPowerRankerReport::IsAveragePage() const
{
    return !IsTotalPage();
}

void CBuyingPowerRankerReport::PrepareCompute()
{
    const bool mostOften = m_pages.PageHas(CPageList::MostOftenPage);
    m_columns.clear();
    m_columns.append(CColumnItem(0.25, QStringLiteral("\nMedia"), 0, false));
    m_columns.append(CColumnItem(0.05 * m_options.GetValue(1), QStringLiteral("Resp.\nBase"), 1, false));
    // The persons heading names the audience the page counts.
    m_columns.append(CColumnItem(0.1, mostOften ? QStringLiteral("Most Often\nPersons") : QStringLiteral("Cume\nPersons"),
                                 1, false));
    // Total pages put the values in column 3. Average pages insert an index column first, moving
    // the values to column 4, which matches ValueColumn.
    if (IsTotalPage()) {
        m_columns.append(CColumnItem(0.1, QStringLiteral("Total Dollar\nExpenditures"), 1, false));
    } else {
        m_columns.append(CColumnItem(0.1, QStringLiteral("Average $\nIndex"), 1, false));
        m_columns.append(CColumnItem(0.1, QStringLiteral("Average $'s\nExpenditure"), 1, false));
    }
    // The last column is the bar, filled with the same value as the value column.
    m_columns.append(CColumnItem(0.3, 1));
    // Rows are sorted on the page's value column.
    m_cells.SetSortColumn(ValueColumn());
}

int CBuyingPowerRankerReport::GetRowCount() const
{
    // A combo takes its ranked row and its definition lines.
    return m_media.GetCount() + m_combos.CountDefinitionLines(m_chosenCombos);
}

void CBuyingPowerRankerReport::TargetSelectionFileName(QString &out)
{
    // The name is indexed by the target arity, which gives the ranker's remembered targets a file
    // of their own.
    out = CDataFileNameSet(QStringLiteral("csr"), 2).GetName(GetTargetArity());
}

// ---- Computation ----

void CBuyingPowerRankerReport::FillCells()
{
    ComputeBaseTotals();
    BuildRows();
    WriteCells();
}

void CBuyingPowerRankerReport::BuildRows()
{
    m_rows.clear();
    // Media rows carry their position among the chosen media; combo rows get -1.
    for (int i = 0; i < m_media.GetCount(); ++i)
        ComputeRow({m_media.GetCode(i)}, m_media.GetName(i), i);
    for (uint position : std::as_const(m_chosenCombos)) {
        const int combo = static_cast<int>(position);
        // A stored combo position beyond the current combo list is skipped.
        if (combo < m_combos.GetCount())
            ComputeRow(m_combos.MemberCodes(combo), m_combos.GetName(combo), -1);
    }
}

void CBuyingPowerRankerReport::ComputeRow(const QList<uint> &codes, const QString &name, int mediaIndex)
{
    // The codes are copied, so converting them to most-often codes leaves the caller's list
    // unchanged.
    QList<uint> audienceCodes = codes;
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(audienceCodes);
    CRespondentSet audience;
    // The audience is anyone in the base with any of the codes; the spenders are those of them
    // with any chosen target code.
    m_survey->SelectAny(audienceCodes, false, m_base, audience);
    CRespondentSet spenders;
    m_survey->SelectAny(m_targets.Codes(), false, audience, spenders);

    CBuyingPowerRankerRow row;
    row.persons = m_survey->WeightedCount(spenders);
    // The negated test also drops a NaN count. Skipped rows shift later media up, which is why
    // each row records its mediaIndex.
    if (!(row.persons > 0.0) && m_filterRows)
        return;
    // With no spenders, the dollar fields and the index stay at 0.
    if (!spenders.IsEmpty()) {
        // The target the first spender entered the set through; the report takes one target.
        ItemStatsRecord stats;
        m_survey->Index(static_cast<int>(spenders.CodeAt(0)), spenders, m_targetSet, stats);
        row.totalDollars = stats.weightedTotal;
        row.dollarsPerSpender = stats.spenderMean;
        row.index = stats.index;
    }
    row.name = name;
    row.respondents = m_survey->Count(spenders);
    // The value is what the page ranks: total dollars on even pages and dollars per spender on odd
    // pages.
    row.value = IsTotalPage() ? row.totalDollars : row.dollarsPerSpender;
    row.mediaIndex = mediaIndex;
    m_rows.append(row);
}

void CBuyingPowerRankerReport::WriteCells()
{
    const int valueColumn = ValueColumn();
    const int rows = static_cast<int>(m_rows.size());
    // The loop is bounded by both the built rows and the table, because filtered rows can leave
    // fewer rows than GetRowCount counts.
    for (int i = 0; i < rows && i < m_cells.GetRowCount(); ++i) {
        const CBuyingPowerRankerRow &row = m_rows[i];
        m_cells.Cell(i, 0) = MakeTextCell(row.name, i);
        m_cells.Cell(i, 1) = MakeReportCell(kDollarFormat, row.respondents);
        m_cells.Cell(i, 2) = MakeReportCell(kDollarFormat, row.persons);
        // The index column exists only on average pages; on total pages column 3 holds the value.
        if (IsAveragePage())
            m_cells.Cell(i, 3) = MakeReportCell(kDollarFormat, row.index);
        m_cells.Cell(i, valueColumn) = MakeReportCell(kDollarFormat, row.value);
        // The bar column right after the value column gets the same number.
        m_cells.Cell(i, valueColumn + 1) = MakeReportCell(kDollarFormat, row.value);
    }
    // Combo definition lines start right after the last ranked row.
    AddComboRows(rows, 0);
}

void CBuyingPowerRankerReport::FinishCompute()
{
    CReportBase::FinishCompute();
    // The scale is rebuilt after the base class finishes, running from 0 to the largest value in
    // the first bar column.
    m_axisScale.clear();
    m_axisScale.append(0.0);
    m_axisScale.append(m_cells.GetColumnMax(m_columns.GetFirstBarColumn()));
}

// ---- Texts and charts ----

void CBuyingPowerRankerReport::GetSelectionLines(QStringList &out)
{
    const QString target = m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString();
    out.append(QStringLiteral("Target:\t") + target);
}

void CBuyingPowerRankerReport::GetExtraFootnote(QString &out)
{
    GetBasedOnFootnote(out, -1, -1);
}

int CBuyingPowerRankerReport::GetNoteLineCount(bool withNote)
{
    return withNote ? 2 : 1;
}

int CBuyingPowerRankerReport::GetGraphValueDivisor()
{
    // A total of 12,500,000 dollars charts as 12.5; averages chart unchanged.
    return IsTotalPage() ? 1000000 : 1;
}

// ---- The outside-ratings variant ----

CMixinRankerReport::CMixinRankerReport(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CBuyingPowerRankerReport(survey, base, bases)
{
    SetRatingServiceTitle(QStringLiteral("Ranker Report"));
    // Replaces the pages built by the base constructor with the same four, each also flagged as an
    // outside-ratings page.
    AddRankerPages(m_pages, CPageList::OutsideRatingsPage);
}

CMixinRankerReport::~CMixinRankerReport() = default;

bool CMixinRankerReport::ChooseMedia()
{
    return ChooseRadioStations();
}

void CMixinRankerReport::BuildRows()
{
    CBuyingPowerRankerReport::BuildRows();
    for (CBuyingPowerRankerRow &row : m_rows) {
        // Each row is adjusted with its own station, whose place among the chosen media the
        // filter may have moved away from the row's place.
        const double perPerson = Quotient(row.value, row.persons);
        row.persons = GetAdjustedValue(row.mediaIndex, row.persons, false, 0);
        // Only value is rescaled. totalDollars keeps the survey's figure, and average pages keep
        // their dollars per spender.
        if (IsTotalPage())
            row.value = perPerson * row.persons;
    }
}
