/*
 * Rates each chosen medium and combo in up to five targets and ranks the rows by the plain average
 * of those values. FillCells runs ComputeRows, which rebuilds m_data with one row per kept item,
 * then FillGridRows, which copies m_data into the grid and appends the combos' definition lines.
 * The page flags steer every value: MostOftenPage swaps each row's codes for most-often indexes,
 * and IndexPage turns ratings into indexes shown as whole numbers. TargetCount caps every loop at
 * MaxTargets, so m_data's fixed five value lists are never overrun.
 */
#include "reports/audience/CompositeAverageReport.h"

#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "survey/SurveyBase.h"

#include <algorithm>

void CCompositeAverageData::Clear()
{
    names.clear();
    codes.clear();
    for (int k = 0; k < MaxTargets; ++k) {
        values[k].clear();
        formats[k].clear();
    }
    averages.clear();
    averageFormats.clear();
}

CCompositeAverageReport::CCompositeAverageReport(const CSurveyBase *survey, const CRespondentSet &base,
                                                 const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    // Built here as well as after each media choice, so the row list and GetRowCount reflect the
    // media and combos the report starts with.
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);

    m_title = QStringLiteral("Composite Average Reports");
    m_options.SetFlags(CReportOptions::OfferCombos | CReportOptions::GraphsAllowed | CReportOptions::SortableColumns);
    // Offered as in the other audience reports; this report has no rank column to hide.
    m_options.SetText(6, QStringLiteral("Do Not Show Rank Column"));
    m_options.SetText(7, QStringLiteral("Don't Show Media With 0 Values"));

    m_options.GraphMenu().AddGraphCommands(
        {KConst::CmdHorizontalBar, KConst::CmdToggle3D, KConst::CmdGraphTitles, KConst::CmdGraphLabelFonts,
         KConst::CmdGraphColors, KConst::CmdRotate3D, KConst::CmdBarSize, KConst::CmdGraphBackground,
         KConst::CmdExportGraph, KConst::CmdGraphDefaults, KConst::CmdSaveGraphOptions,
         KConst::CmdLoadGraphOptions});

    m_pages.AddPage(QStringLiteral("Cume Ratings"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Ratings"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Cume Index"), 0, CPageList::IndexPage);
    m_pages.AddPage(QStringLiteral("Most Often Index"), 0, CPageList::MostOftenPage | CPageList::IndexPage);
}

// ---- Choices ----

int CCompositeAverageReport::GetTargetArity()
{
    return CCompositeAverageData::MaxTargets;
}

bool CCompositeAverageReport::ChooseMedia()
{
    if (!CReportBase::ChooseMedia())
        return false;
    // Rebuilt only after an accepted choice; a cancelled choice keeps the rows of the previous
    // one.
    m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);
    return true;
}

bool CCompositeAverageReport::ChooseTargets()
{
    // A refused choice has already replaced the targets: Cancel afterwards must not leave the
    // report with more targets than it has columns for.
    const CItemList before = m_targets;
    // Repeats the choice until it is either cancelled or accepted with no more than MaxTargets
    // targets.
    for (;;) {
        if (!CReportBase::ChooseTargets()) {
            m_targets = before;
            return false;
        }
        if (m_targets.GetCount() <= CCompositeAverageData::MaxTargets)
            return true;
        // After the message the loop asks again, with the oversized choice still in m_targets.
        GetHost().ShowMessage(
            KNum::Format("You can only select a maximum of %d targets", CCompositeAverageData::MaxTargets));
    }
}

int CCompositeAverageReport::TargetCount() const
{
    // Capped so loops over targets never pass the five value lists of m_data; seven stored targets
    // give 5.
    return std::min(m_targets.GetCount(), CCompositeAverageData::MaxTargets);
}

// ---- Computation ----

int CCompositeAverageReport::GetRowCount() const
{
    // The chosen combos are counted here and again inside the item count, so this is a bound for
    // sizing the grid, not the number of rows written.
    return static_cast<int>(m_chosenCombos.size()) + m_mediaCombos.CountRowsWithDefinitions(m_media.GetCount());
}

int CCompositeAverageReport::GetPageRowCount() const
{
    return m_data.GetRowCount() + CountDefinitionLines();
}

int CCompositeAverageReport::CountDefinitionLines() const
{
    QStringList lines;
    m_mediaCombos.GetDefinitionLines(lines);
    return static_cast<int>(lines.size());
}

QString CCompositeAverageReport::GetValueFormat()
{
    // Index pages show whole numbers (150), ratings one decimal (15.3).
    return m_pages.PageHas(CPageList::IndexPage) ? QStringLiteral("%3.0f") : QStringLiteral("%3.1f");
}

void CCompositeAverageReport::PrepareCompute()
{
    const int targets = TargetCount();
    m_columns.clear();
    // Column layout: 0 the media name, 1 to targets one per target, targets + 1 the average,
    // targets + 2 its bar; with three targets the average sits in column 4.
    m_columns.append(CColumnItem(0.25, QStringLiteral("\nMedia"), 0, false));
    for (int k = 1; k <= targets; ++k)
        m_columns.append(CColumnItem(0.05, KNum::Format("Target\n#%d", k), 1, false));
    m_columns.append(CColumnItem(0.1, QStringLiteral("Composite\nAverage"), 1, false));
    m_columns.append(CColumnItem(0.2, 1));
    // Rows are ranked by the composite average column.
    m_cells.SetSortColumn(targets + 1);
}

void CCompositeAverageReport::FillCells()
{
    ComputeRows();
    FillGridRows();
}

void CCompositeAverageReport::ComputeTargetTotals(QList<double> &totals)
{
    totals.clear();
    CRespondentSet having;
    // Recomputed on every ComputeTargetValues call, so once per row; only m_base and the targets
    // feed it.
    for (int k = 0; k < TargetCount(); ++k) {
        m_survey->SelectOne(static_cast<int>(m_targets.GetCode(k)), false, m_base, having);
        totals.append(m_survey->WeightedCount(having));
    }
}

void CCompositeAverageReport::GetRowCodes(int position, QList<uint> &codes)
{
    m_mediaCombos.GetItemCodes(position, codes);
    if (m_pages.PageHas(CPageList::MostOftenPage))
        m_survey->ToMstIndexes(codes);
}

void CCompositeAverageReport::ComputeTargetValues(const QList<uint> &codes, QList<double> &values,
                                                  QStringList &formats, double &sum)
{
    QList<double> totals;
    ComputeTargetTotals(totals);
    CRespondentSet audience;
    // A combo's audience is every base respondent with any of its members' codes.
    m_survey->SelectAny(codes, false, m_base, audience);
    const double audiencePersons = m_survey->WeightedCount(audience);
    const bool indexPage = m_pages.PageHas(CPageList::IndexPage);
    const QString format = GetValueFormat();

    values.clear();
    formats.clear();
    sum = 0.0;
    CRespondentSet having;
    for (int k = 0; k < totals.size(); ++k) {
        // Narrowed from the row's audience, not the base, giving the target persons who are also
        // in the audience.
        m_survey->SelectOne(static_cast<int>(m_targets.GetCode(k)), false, audience, having);
        const double inTarget = m_survey->WeightedCount(having);
        double value = 0.0;
        if (indexPage) {
            // The target's share of the audience over its share of the base.
            const double share = Quotient(totals[k], m_basePersons);
            value = Quotient(Quotient(inTarget, audiencePersons), share) * 100.0;
        } else {
            // Worked rating: 30 audience persons of a 200-person target gives 15.0.
            value = Quotient(inTarget, totals[k]) * 100.0;
        }
        values.append(value);
        formats.append(format);
        // The sum of every target's value drives both the row filter and the average.
        sum += value;
    }
}

void CCompositeAverageReport::ComputeRows()
{
    // Refreshes m_basePersons, which the index pages divide by in ComputeTargetValues.
    ComputeBaseTotals();
    // Cleared first so the rows of a previous page or choice never mix with this computation.
    m_data.Clear();
    const int targets = TargetCount();
    const QString format = GetValueFormat();
    QList<uint> codes;
    QList<double> values;
    QStringList formats;
    for (int i = 0; i < m_mediaCombos.GetItemCount(); ++i) {
        GetRowCodes(i, codes);
        double sum = 0.0;
        ComputeTargetValues(codes, values, formats, sum);
        // Combos are filtered like media.
        if (m_filterRows && sum <= 0.0)
            continue;
        m_data.names.append(m_mediaCombos.GetItemName(i));
        m_data.codes.append(static_cast<int>(m_mediaCombos.GetItemCode(i)));
        for (int k = 0; k < targets; ++k) {
            m_data.values[k].append(values[k]);
            m_data.formats[k].append(formats[k]);
        }
        // A plain unweighted average: values 15, 20 and 25 over three targets give 60 / 3 = 20.
        m_data.averages.append(Quotient(sum, targets));
        m_data.averageFormats.append(format);
    }
}

void CCompositeAverageReport::FillGridRows()
{
    const int targets = TargetCount();
    const int rows = m_data.GetRowCount();
    for (int row = 0; row < rows; ++row) {
        // The name cell keeps the item code as its value.
        m_cells.Cell(row, 0).SetValue(m_data.names[row], m_data.codes[row], false);
        for (int k = 0; k < targets; ++k)
            m_cells.Cell(row, k + 1).Init(m_data.formats[k][row], m_data.values[k][row]);
        // The average goes both into the sort column and into the bar column after it.
        m_cells.Cell(row, targets + 1).Init(m_data.averageFormats[row], m_data.averages[row]);
        m_cells.Cell(row, targets + 2).Init(m_data.averageFormats[row], m_data.averages[row]);
    }
    // Definition lines start on the first row after the last computed row.
    AddDefinitionRows(rows);
}

void CCompositeAverageReport::AddDefinitionRows(int row)
{
    QStringList lines;
    m_mediaCombos.GetDefinitionLines(lines);
    for (const QString &line : lines)
        m_cells.AddLabelRow(row, 0, line);
    // The grid was sized for every medium and combo; rows of those left out stay empty.
    while (row < m_cells.GetRowCount())
        m_cells.AddLabelRow(row, 0, QString());
}

// ---- Texts ----

void CCompositeAverageReport::GetHeadingInfo(QStringList &) {}

void CCompositeAverageReport::GetSelectionLines(QStringList &out)
{
    // Always MaxTargets lines, so the selection block keeps the same height whatever the count.
    for (int k = 0; k < CCompositeAverageData::MaxTargets; ++k) {
        if (k < TargetCount())
            out.append(KNum::Format("Target %d:\t", k + 1) + m_targets.GetName(k));
        else
            out.append(QString());
    }
}

int CCompositeAverageReport::GetNoteLineCount(bool)
{
    // One line, whatever the note flag says.
    return 1;
}
