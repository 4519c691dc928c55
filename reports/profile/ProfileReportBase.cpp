/*
 * Shared machinery of the profile reports: building the demographic group table over the base,
 * writing label and percent cells, and sizing rows by group. It also provides the income and
 * education summaries that the TV breakout compares. Media choice resolves to one medium or one
 * combo and restores the previous choice when nothing is picked. Export helpers start a chart
 * sheet, mark charts and write label and value rows, dropping values below 0.1. CLabelledValueList
 * collects labels and values with their running total for FillGroupRows.
 */
#include "reports/profile/ProfileReportBase.h"

#include "report/ExportReportWriter.h"
#include "report/ExportTarget.h"
#include "survey/BracketTable.h"
#include "survey/SurveyBase.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kPercentFormat = QStringLiteral("%3.1f");
// The export's table starts below the charts.
constexpr int kExportStartRow = 33;
} // namespace

// ---- CLabelledValueList ----

void CLabelledValueList::Add(const QString &label, double value)
{
    m_labels.append(label);
    m_values.append(value);
    // The total follows every addition, so it never needs a rescan.
    m_total += value;
}

void CLabelledValueList::AddToValue(int index, double value)
{
    // Out-of-range indexes are ignored and leave the total as it was.
    if (index < 0 || index >= m_values.size())
        return;
    m_values[index] += value;
    m_total += value;
}

// ---- CProfileReportBase ----

const QList<double> &CProfileReportBase::IncomeMidpoints()
{
    // Built once, on the first call, from the income bracket table; later calls return the same
    // list.
    static const QList<double> midpoints = [] {
        QList<double> out;
        const CBracketTable &brackets = IncomeBrackets();
        for (int i = 0; i < brackets.RowCount(); ++i)
            out.append(brackets.Mid(i));
        return out;
    }();
    return midpoints;
}

CProfileReportBase::CProfileReportBase(const CSurveyBase *survey, const CRespondentSet &base,
                                       const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    m_groups.SetNotifier(&m_hostNotifier);
    m_options.SetFlags(0);
}

CProfileReportBase::~CProfileReportBase() = default;

bool CProfileReportBase::IsSignificant(double value)
{
    // 0.1 itself counts as significant; 0.05 is dropped from export.
    return value >= 0.1;
}

void CProfileReportBase::ExportValueRow(CExportTarget &target, const QString &label, double value)
{
    if (!IsSignificant(value))
        return;
    CExportRow row;
    row.AddCell(CExportCell(label));
    row.AddCell(CExportCell(CReportCell::FormatDouble(kPercentFormat, value)));
    target.AddRow(row);
}

double CProfileReportBase::GetMedianEducationLevel(const CRespondentSet &set)
{
    QList<double> runningSums;
    double sum = 0.0;
    CRespondentSet having;
    // Builds running weighted counts over the education items in their order: counts of 10, 20 and
    // 30 give 10, 30 and 60.
    for (int i = 0; i < m_groups.Count(KDemoEducation); ++i) {
        m_survey->SelectAll({m_groups.Code(KDemoEducation, i)}, false, set, having);
        sum += m_survey->WeightedCount(having);
        runningSums.append(sum);
    }
    // Nobody with an education answer has no median position.
    if (sum <= 0.0)
        return 0.0;
    // Uses the middle position, plus the one before it when the truncated total is even. With a
    // total of 60, positions 30 and 29 fall in brackets 2 and 1 (the first running sum above
    // each), so the median is 1.5. With 61, only position 30 is used, giving 2.
    const int middle = static_cast<int>(std::floor(sum * 0.5));
    QList<int> positions{middle};
    if (static_cast<long long>(std::trunc(sum)) % 2 == 0)
        positions.append(middle - 1);
    double levels = 0.0;
    for (int position : positions)
        levels += GetBracketIndex(runningSums, position);
    return levels / positions.size();
}

double CProfileReportBase::GetAggregateIncome(const CRespondentSet &set)
{
    const QList<double> &midpoints = IncomeMidpoints();
    // Only income items that have a midpoint count, and only midpoints that have an item.
    const int count = std::min(static_cast<int>(midpoints.size()), m_groups.Count(KDemoIncome));
    double total = 0.0;
    CRespondentSet having;
    for (int i = 0; i < count; ++i) {
        m_survey->SelectAll({m_groups.Code(KDemoIncome, i)}, false, set, having);
        // Weighted persons times the bracket midpoint: 100 people at 25,000 and 50 at 75,000 give
        // 6,250,000.
        total += m_survey->WeightedCount(having) * midpoints.at(i);
    }
    return total;
}

void CProfileReportBase::FillGroupRows(int group, const QList<uint> &codes)
{
    CLabelledValueList list;
    // Takes each item's percent for the given codes, in the group's item order.
    for (int i = 0; i < m_groups.Count(group); ++i)
        list.Add(m_groups.ItemName(group, i), m_groups.Percent(m_groups.Code(group, i), codes));
    for (int i = 0; i < list.GetCount(); ++i)
        SetGroupRow(i, list.GetLabel(i), list.GetValue(i));
}

void CProfileReportBase::FillGroupRowsForCode(int group, uint code)
{
    FillGroupRows(group, {code});
}

void CProfileReportBase::SetGroupRow(int row, const QString &label, double value)
{
    // The label cell carries its row index as its value.
    SetLabelCell(row, 0, label, row);
    SetNumberCell(row, 1, kPercentFormat, value);
}

int CProfileReportBase::GetGroupRowCount() const
{
    int rows = 0;
    for (int group : DemographicDisplayOrder())
        rows += m_groups.Count(group) + 1;
    return rows;
}

void CProfileReportBase::SetDemographicsNote(const QString &text)
{
    // The given text goes on its own line after the standard note, and an empty text adds nothing;
    // option 4 holds the result.
    QString note = DemographicsNote();
    if (!text.isEmpty())
        note += QLatin1Char('\n') + text;
    m_options.SetText(4, note);
}

int CProfileReportBase::GetBracketIndex(const QList<double> &ascending, int value)
{
    int index = 0;
    // Returns the first index whose value exceeds value, or the list size when none does; with 10,
    // 30, 60 and a value of 30, the result is 2.
    while (index < ascending.size() && ascending.at(index) <= value)
        ++index;
    return index;
}

KColorRef CProfileReportBase::GetBarColor(int row)
{
    return m_groups.Colour(row);
}

void CProfileReportBase::BuildGroups(uint targetCode)
{
    CItemList items;
    // Builds from all survey items. Callers pass 0 as targetCode, either directly or through
    // FirstTargetCode when no target is chosen.
    m_survey->AllItems(items, 0);
    m_groups.Build(*m_survey, m_base, items, targetCode);
}

uint CProfileReportBase::FirstTargetCode() const
{
    // Returns 0 when no target has been chosen.
    return m_targets.GetCount() > 0 ? m_targets.GetCode(0) : 0;
}

QString CProfileReportBase::FirstTargetName() const
{
    return m_targets.GetCount() > 0 ? m_targets.GetName(0) : QString();
}

QString CProfileReportBase::FirstMediaName() const
{
    return m_media.GetCount() > 0 ? m_media.GetName(0) : QString();
}

bool CProfileReportBase::ChooseMediumOrCombo(bool *comboChosen)
{
    if (comboChosen)
        *comboChosen = false;
    const CItemList media = m_media;
    const QList<uint> combos = m_chosenCombos;
    if (!CReportBase::ChooseMedia())
        return false;
    // A single medium wins over any combo chosen alongside it.
    if (m_media.GetCount() > 0) {
        m_mediaName = m_media.GetName(0);
        return true;
    }
    if (!m_chosenCombos.isEmpty()) {
        // Only the first chosen combo is used; m_media becomes that combo's item list and the
        // media name becomes the combo's name.
        const int combo = static_cast<int>(m_chosenCombos.first());
        m_media = m_combos.GetCombo(combo);
        m_mediaName = m_combos.GetName(combo);
        if (comboChosen)
            *comboChosen = true;
        return true;
    }
    // Nothing to profile was chosen: as Cancel, the previous choice stays.
    m_media = media;
    m_chosenCombos = combos;
    return false;
}

void CProfileReportBase::AddPieChartMenu()
{
    CTextIdArray &menu = m_options.GraphMenu();
    menu.Add(QStringLiteral("Pie Chart (Labelled Slices)"), 32775, 0);
    menu.Add(QStringLiteral("Pie Chart (Legend)"), 32826, 0);
    menu.Add(QStringLiteral("Stacked Bar"), 32776, 0);
    menu.Add(QStringLiteral("Toggle 2D/3D"), 32842, 1);
    menu.Add(QStringLiteral("Graph &Titles"), 32834, 1);
    menu.Add(QStringLiteral("Graph Label &Fonts"), 32835, 1);
    menu.Add(QStringLiteral("Graph &Colors (Bar/Slice)"), 32836, 1);
    menu.Add(QStringLiteral("Rotate &3D Graph"), 32837, 1);
    menu.Add(QStringLiteral("&Explode/Implode Pie Slices"), 32838, 1);
    menu.Add(QStringLiteral("G&raph Background"), 32841, 1);
    menu.Add(QStringLiteral("Graph &Defaults"), 32815, 1);
    menu.Add(QStringLiteral("E&xport Graph"), 32840, 1);
    menu.Add(QStringLiteral("&Save Graph Options"), 32845, 1);
    menu.Add(QStringLiteral("&Load Graph Options"), 32846, 1);
}

void CProfileReportBase::StartChartSheet(CExportTarget &target, const QString &sheet)
{
    // Charts are switched on if the caller did not ask for them.
    if (!target.ChartsRequested())
        target.EnableCharts(true);
    target.SetChartHeaderRows(0);
    target.SetStartRow(kExportStartRow);
    target.AddSheet(sheet);
    target.AddTitleBlock(CExportReportWriter::TitleBlock(CExportReportWriter::SourceOf(*this)));
}

void CProfileReportBase::MarkChart(CExportTarget &target, const QString &title)
{
    CExportSheet chart;
    chart.SetTitle(title);
    // Column 0 holds the labels and column 1 the values, as ExportValueRow writes them.
    chart.SetLabelColumn(0);
    chart.SetValueColumns({1});
    chart.append(0);
    target.MarkChartRow(chart);
}

void CProfileReportBase::SetNumberCell(int row, int column, const QString &format, double value)
{
    CReportCell &cell = m_cells.Cell(row, column);
    cell.Init(format, value);
}

void CProfileReportBase::SetLabelCell(int row, int column, const QString &label, double value)
{
    CReportCell &cell = m_cells.Cell(row, column);
    // The cell is initialised as a number cell first, then given the label text and a value.
    cell.Init(QStringLiteral("%3.0f"), 0.0);
    cell.SetValue(label, value, false);
}

void CProfileReportBase::EnsureRows(int count)
{
    // Appends rows at the end until count is reached; the grid never shrinks.
    while (m_cells.GetRowCount() < count)
        m_cells.InsertRow(m_cells.GetRowCount());
}

QString CProfileReportBase::CountText(double count)
{
    // Formats with no decimals and with thousands separators.
    return CReportCell::FormatWithSeparators(count, QStringLiteral("%5.0f"));
}
