/*
 * Wraps a chart library's property table as a report graph. Nearly every operation reads or writes
 * a numbered property, some selected by one or two indexes, and values written to the Action
 * property make the chart act. Create must come first: it records the report, grid and graph index
 * that the series builders read, and it makes the chart window. ApplyTemplate stores the template,
 * writes its settings and fonts, and then builds the series. Gender charts get three data sets,
 * gathered by switching the report's gender and matching rows by label; other charts get the
 * report's graph rows as one plain series or as one stacked column.
 */
#include "chart/ReportChart.h"

#include "chartlib/ChartColors.h"
#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"
#include "common/UserNotifier.h"
#include "report/ReportBase.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// The report's option bit that its charts take as a special mode (and stacked labels from
// the rows' own label texts).
constexpr int kOption512 = CReportOptions::SpecialGraphOption;

// What the value axis shows after its numbers when the values are charted divided.
QString AxisUnit(int divisor)
{
    // 0 and 1 mean undivided, and the three round powers of a thousand get a letter. Any other
    // divisor shows as " /" followed by the number, so 250 gives " /250".
    switch (divisor) {
    case 0:
    case 1: return QString();
    case 1000: return QStringLiteral("K");
    case 1000000: return QStringLiteral("M");
    case 1000000000: return QStringLiteral("B");
    default: return QStringLiteral(" /") + QString::number(divisor);
    }
}

} // namespace

CReportChart::CReportChart(IUserNotifier *notifier) : m_notifier(notifier)
{
}

CReportChart::~CReportChart()
{
    // Only a window this object created is destroyed.
    DestroyChartWindow();
}

// ---- Property access ----

int CReportChart::Int(int property)
{
    // Every accessor goes through m_table.Prop. The indexed forms select the index on the property
    // before the get or set, and the two-index forms select the outer index first.
    return m_table.Prop(property).GetInt();
}

int CReportChart::IntAt(int property, int index)
{
    return m_table.Prop(property).SelectIndex(index).GetInt();
}

void CReportChart::SetInt(int property, int value)
{
    m_table.Prop(property).SetInt(value);
}

void CReportChart::SetIntAt(int property, int index, int value)
{
    m_table.Prop(property).SelectIndex(index).SetInt(value);
}

void CReportChart::SetIntAt2(int property, int first, int second, int value)
{
    m_table.Prop(property).SelectOuterIndex(first).SelectIndex(second).SetInt(value);
}

void CReportChart::SetDoubleAt(int property, int index, double value)
{
    m_table.Prop(property).SelectIndex(index).SetDouble(value);
}

void CReportChart::SetDoubleAt2(int property, int first, int second, double value)
{
    m_table.Prop(property).SelectOuterIndex(first).SelectIndex(second).SetDouble(value);
}

void CReportChart::SetTextAt(int property, int index, const QString &text)
{
    m_table.Prop(property).SelectIndex(index).SetString(text);
}

void CReportChart::SetTextAt2(int property, int first, int second, const QString &text)
{
    m_table.Prop(property).SelectOuterIndex(first).SelectIndex(second).SetString(text);
}

QString CReportChart::TextAt(int property, int index)
{
    return m_table.Prop(property).SelectIndex(index).GetString();
}

int CReportChart::ListEntry(const QList<int> &list, int index, int fallback)
{
    // The list is cycled through: with three entries, index 4 gives the second one, since 4 % 3 =
    // 1. An empty list or a negative index gives the fallback.
    if (list.isEmpty() || index < 0)
        return fallback;
    return list[index % list.size()];
}

int CReportChart::RowCount() const
{
    // With no grid there are no rows, so the row readers below answer empty.
    return m_grid ? m_grid->GetRowCount() : 0;
}

// ---- Reading the graph ----

int CReportChart::GetStatus()
{
    return Int(KChartProp::Status);
}

int CReportChart::GetGridStyle()
{
    return Int(103);
}

int CReportChart::GetBackgroundColor()
{
    return Int(12);
}

int CReportChart::GetBorderStyle(int element)
{
    return IntAt(90, element);
}

QObject *CReportChart::GetWindowHandle()
{
    CChartModel *chart = m_table.GetHandle();
    if (!chart)
        return nullptr;
    // The handle is the chart's own window when it has one, else the chart object itself, and null
    // before any chart exists.
    return chart->Window() ? chart->Window() : chart;
}

int CReportChart::GetSeriesCount()
{
    return Int(41);
}

int CReportChart::GetElevation()
{
    return Int(77);
}

int CReportChart::GetRotation()
{
    return Int(76);
}

int CReportChart::GetDistance()
{
    return Int(78);
}

int CReportChart::GetBarGap()
{
    return Int(144);
}

int CReportChart::GetTickCount(int axis)
{
    return IntAt(131, axis);
}

int CReportChart::GetTickStyle()
{
    return Int(983);
}

int CReportChart::GetSeriesColor(int index)
{
    return IntAt(14, index);
}

QColor CReportChart::GetItemColor(int index)
{
    const CChartModel *chart = GetChart();
    // The series' chart colour index is mapped to a QColor through the chart; without a chart the
    // result is an invalid QColor.
    return chart ? chart->IndexColor(GetSeriesColor(index), QColor()) : QColor();
}

int CReportChart::GetSeriesPattern(int index)
{
    return IntAt(43, index);
}

// ---- Changing the graph ----

void CReportChart::SetStatus(int status)
{
    // The status property is read only; the chart itself takes the new status.
    if (CChartModel *chart = m_table.GetHandle())
        chart->SetStatus(status);
}

void CReportChart::SetBorderStyle(int element, int style)
{
    SetIntAt(90, element, style);
}

void CReportChart::SetGridStyle(int style)
{
    SetInt(103, style);
}

void CReportChart::SetBackgroundColor(int color)
{
    // The colour is written at every index of the property. Line charts then recolour their points
    // from it, because ApplyLineSettings(false) reads property 12 back; on any other chart that
    // second step does nothing.
    m_table.Prop(12).SetIntForAll(color);
    ApplyLineSettings(false);
}

void CReportChart::SetTitle(const QString &title)
{
    m_table.Prop(29).SetString(title);
}

void CReportChart::SetPieType()
{
    SetInt(30, 2);
}

void CReportChart::SetElevation(int value)
{
    SetInt(77, value);
}

void CReportChart::SetBarType(bool threeD)
{
    // Writes 3 for flat bars and 4 for three-dimensional ones. SetLineType also writes 3, and only
    // the m_lineChart flag it sets marks a line chart for ApplyLineSettings.
    SetInt(30, 3 + (threeD ? 1 : 0));
}

void CReportChart::SetStacked()
{
    SetInt(28, 2);
}

void CReportChart::SetHorizontalBars()
{
    SetInt(28, 1);
}

void CReportChart::SetLineType()
{
    SetInt(30, 3);
    m_lineChart = true;
}

void CReportChart::SetRotation(int value)
{
    SetInt(76, value);
}

void CReportChart::SetDistance(int value)
{
    SetInt(78, value);
}

void CReportChart::SetBarGap(int value)
{
    SetInt(144, value);
}

void CReportChart::SetTickCount(int axis, int count)
{
    // The count is stored negated, so a count of 5 writes -5.
    SetIntAt(131, axis, -count);
}

void CReportChart::SetTickStyle(int style)
{
    SetInt(983, style);
}

void CReportChart::SetSeriesColor(int index, int color)
{
    SetIntAt(14, index, color);
}

void CReportChart::SetItemColor(int index, const QColor &color)
{
    CChartModel *chart = GetChart();
    if (!chart || !color.isValid() || index < 0)
        return;
    // A colour the chart's palette already has is referenced by its index. Otherwise it goes into
    // the reserved slot kItemColorIndex + index, and only kItemColorCount such slots exist. No
    // chart, an invalid colour, a negative index or an item past the slots changes nothing.
    int chartIndex = KChartColor::IndexOfColor(color);
    if (chartIndex < 0) {
        if (index >= kItemColorCount)
            return;
        chartIndex = kItemColorIndex + index;
        chart->SetIndexColor(chartIndex, color);
    }
    SetSeriesColor(index, chartIndex);
}

void CReportChart::SetSeriesPattern(int index, int pattern)
{
    SetIntAt(43, index, pattern);
}

void CReportChart::SetRange(int kind, int parameter)
{
    // These values are only stored; LoadSeriesIntoChart passes them to SetAxisLines when it loads
    // a series.
    m_rangeKind = kind;
    m_rangeParameter = parameter;
}

void CReportChart::Refresh()
{
    SetInt(KChartProp::Action, 3);
}

void CReportChart::RefreshView()
{
    SetInt(KChartProp::Action, 7);
}

bool CReportChart::ExportBitmap(const QString &path)
{
    // The path is set, then the chart is refreshed (3, as Refresh writes) and told to export (6).
    // An export result of 1 means the bitmap was written. The chart is refreshed again afterwards.
    m_table.Prop(KChartProp::BitmapPath).SetString(path);
    SetInt(KChartProp::Action, 3);
    SetInt(KChartProp::Action, 6);
    const bool written = Int(KChartProp::ExportResult) == 1;
    SetInt(KChartProp::Action, 3);
    return written;
}

bool CReportChart::HasLegend()
{
    // A stacked chart always has a legend; other charts have one only when the template asks. This
    // choice decides whether point labels go to property 37 or 33.
    return m_template.legendFlag || IsStacked();
}

void CReportChart::SetExplode(int explode)
{
    // Every point of data set 0 gets the same explode value, and then the chart refreshes.
    const int points = Int(40);
    for (int j = 0; j < points; ++j)
        SetIntAt2(21, 0, j, explode);
    SetInt(KChartProp::Action, 3);
}

bool CReportChart::IsPie()
{
    const int type = Int(30);
    return type == 1 || type == 2;
}

bool CReportChart::IsStacked()
{
    return Int(28) == 2;
}

void CReportChart::ApplyReportOption512()
{
    SetInt(64, 1);
    SetInt(74, 1);
}

float CReportChart::GetDataValue(int point, int dataSet)
{
    // These are only the values SetDataPoint stored for gender charts; indexes out of range answer
    // 0.
    if (point < 0 || point >= kMaxGenderPoints || dataSet < 0 || dataSet >= kGenderSets)
        return 0.0f;
    return m_values[point][dataSet];
}

// ---- Fonts ----

bool CReportChart::GetFont(int index, SLogFontRecord &out)
{
    // Only indexes set through SetFont answer. For any other index, out is left unchanged and the
    // result is false.
    if (index < 0 || index >= CGraphTemplate::kFontCount || !m_fontSet[index])
        return false;
    out = m_fonts[index];
    return true;
}

int CReportChart::PointsToChartSize(int height)
{
    return KChartFont::PointsToChartSize(height);
}

double CReportChart::SystemFontHeight()
{
    return KChartFont::kSystemFontHeight;
}

// The face, the size converted to chart units and the style are written at the index, and the
// record is kept for GetFont. For index 2 on a non-pie, non-stacked chart, the user is warned when
// the labels would not fit. This happens only after template fonts have been applied, since
// ApplyTemplateFonts holds m_fontsApplied false while it writes. A null notifier falls back to the
// application's.
void CReportChart::SetFont(int index, const SLogFontRecord &font)
{
    if (index < 0 || index >= CGraphTemplate::kFontCount)
        return;
    SetTextAt(23, index, font.FaceName());
    SetIntAt(24, index, PointsToChartSize(font.height));
    SetIntAt(25, index, font.ChartStyle());
    m_fonts[index] = font;
    m_fontSet[index] = true;
    if (m_fontsApplied && index == 2 && !IsPie() && !IsStacked() && LabelsOverflow(index)) {
        IUserNotifier &notifier = m_notifier ? *m_notifier : AppNotifier();
        notifier.ShowMessage(QStringLiteral("%1\n%2").arg(
            QStringLiteral("Your labels may not be displayed with these settings,"),
            QStringLiteral("if so, please change your fonts from the graph menu")));
    }
}

// A non-zero height replaces every template font's height for this pass only; the template itself
// is unchanged.
void CReportChart::ApplyTemplateFonts(int height)
{
    m_fontsApplied = false;
    for (int i = 0; i < CGraphTemplate::kFontCount; ++i) {
        SLogFontRecord font = m_template.fonts[i];
        if (height != 0)
            font.height = height;
        SetFont(i, font);
    }
    m_fontsApplied = true;
}

bool CReportChart::LabelsOverflow(int index)
{
    // The limit is the extent at index 3 when property 28 is 1 (as SetHorizontalBars writes) and
    // at 4 otherwise; a non-finite extent counts as 0. Each point's label is measured with the
    // font at the index. Overflow means the labels together exceed the limit and so do either
    // alternate half. Widths 60, 50 and 60 against 100 give a total of 170, even 120 and odd 50,
    // so they overflow.
    const int extentIndex = Int(28) == 1 ? 3 : 4;
    const double extent = m_table.Prop(KChartProp::Extent).SelectIndex(extentIndex).GetDouble();
    const int limit = std::isfinite(extent) ? static_cast<int>(extent) : 0;
    KChartFont::SelectMeasureFace(2, TextAt(23, index));
    KChartFont::SelectMeasureSize(2, 0, IntAt(24, index), 128);
    const bool legend = HasLegend();
    const int points = Int(40);
    long long total = 0, odd = 0, even = 0;
    for (int k = 0; k < points; ++k) {
        const QString text = TextAt(legend ? 37 : 33, k);
        const int width = m_table.MeasureText(3, 0, text);
        total += width;
        (k % 2 ? odd : even) += width;
    }
    return total > limit && (odd > limit || even > limit);
}

// ---- Template ----

void CReportChart::ApplyTemplateSettings()
{
    const CGraphTemplate &t = m_template;
    SetInt(147, 1);
    SetInt(79, 1);
    SetInt(94, 1);
    SetInt(139, 1);
    SetInt(42, 6);
    SetIntAt(12, 0, t.backgroundColor);
    SetInt(31, t.property31);
    SetInt(103, t.gridStyle);
    SetInt(78, t.distance);
    SetInt(76, t.rotation);
    SetInt(77, t.elevation);
    // The bar gap is scaled by the report's option value 5, or by 1 without a report.
    const int optionValue5 = m_report ? m_report->Options().GetValue(5) : 1;
    SetInt(144, optionValue5 * t.barGap);
    SetIntAt(131, 0, t.tickCount);
    SetInt(983, t.tickStyle);
    for (int i = 0; i < CGraphTemplate::kBorderCount; ++i)
        SetIntAt(90, i, t.borderStyles[i]);
    // Fonts are applied after the other settings. Index pages then get a number format with no
    // decimals, and other pages one optional decimal.
    ApplyTemplateFonts(0);
    const bool indexPage = m_report && m_report->Pages().PageHas(CPageList::IndexPage);
    m_table.Prop(151).SetString(indexPage ? QStringLiteral("######") : QStringLiteral("#####0.#"));
}

void CReportChart::ApplyTemplate(const CGraphTemplate &graphTemplate)
{
    // The order matters: settings and fonts come first, then the series, which read the template's
    // colours, flags and legend choice; property 20 and a refresh come last.
    m_template = graphTemplate;
    ApplyTemplateSettings();
    if (m_template.genderFlag)
        BuildGenderSeries();
    else
        DispatchBuildSeries();
    SetInt(20, 1);
    SetInt(KChartProp::Action, 3);
}

void CReportChart::ApplyLineSettings(bool useTemplate)
{
    // This applies only to charts set up by SetLineType. Every point's series colour takes one
    // value: the template's background when a series is loaded, or the chart's current background
    // when the background changes.
    if (!m_lineChart)
        return;
    SetInt(110, 1);
    SetInt(119, 0);
    SetInt(112, 6);
    SetInt(115, 9);
    const int color = useTemplate ? m_template.backgroundColor : Int(12);
    const int points = Int(40);
    for (int i = 0; i < points; ++i)
        SetIntAt(14, i, color);
}

// ---- Labels ----

QString CReportChart::GetLabel(int index)
{
    // Gender charts name their data sets through the report, with an empty label when there is no
    // report. Other charts read the point label from the legend or label property, wherever
    // LoadSeriesIntoChart wrote it.
    if (m_template.genderFlag) {
        QString label;
        if (m_report)
            m_report->GetGenderLabel(label, index);
        return label;
    }
    return TextAt(HasLegend() ? 37 : 33, index);
}

int CReportChart::GetLabelCount()
{
    // The count is 3 for gender charts, the series count for stacked charts and the point count
    // otherwise.
    if (m_template.genderFlag)
        return kGenderSets;
    return IsStacked() ? Int(41) : Int(40);
}

void CReportChart::GetLabels(QStringList &out)
{
    const int count = GetLabelCount();
    for (int i = 0; i < count; ++i)
        out.append(GetLabel(i));
}

QString CReportChart::GetRowLabel(int row)
{
    // The result is empty for a row out of range or with no grid or report; the report names the
    // label column.
    if (!m_grid || !m_report || row < 0 || row >= RowCount())
        return {};
    return m_grid->GetCell(row, m_report->Columns().GetLabelColumn()).CellDisplayText();
}

void CReportChart::GetRowLabels(QStringList &out)
{
    out.clear();
    const int rows = RowCount();
    for (int r = 0; r < rows; ++r)
        out.append(GetRowLabel(r));
}

int CReportChart::FindText(const QString &text, const QStringList &list)
{
    // An absent text gives list.size(), which callers test against the size. With duplicate labels
    // the first match wins.
    const int i = static_cast<int>(list.indexOf(text));
    return i >= 0 ? i : static_cast<int>(list.size());
}

QString CReportChart::ValueText(const CReportCell &cell) const
{
    // A page whose value labels are whole numbers names its values whole beside the bars and
    // slices and in the legend alike: one number format in a chart.
    const bool whole = m_report && m_report->Pages().PageHas(CPageList::IndexPage);
    // Index pages format the value with no decimals; other pages use the cell's own display text.
    return whole ? MakeReportCell(QStringLiteral("%3.0f"), cell.GetValue()).CellDisplayText() : cell.CellDisplayText();
}

QString CReportChart::FormatPointLabel(const CGraphSeriesArray &series, int index)
{
    const CGraphSeriesItem item = series.GetAt(index);
    // The label is the item's label, a space, the value text and a percent sign.
    return item.GetLabel() + QLatin1Char(' ') + ValueText(item.GetValue()) + QLatin1Char('%');
}

// ---- Data ----

CReportCell CReportChart::GetCell(int row)
{
    // Reads this graph's value column in the report; an empty cell answers for a row out of range.
    if (!m_grid || !m_report || row < 0 || row >= RowCount())
        return CReportCell();
    return m_grid->GetCell(row, m_report->GetValueColumn(m_graphIndex));
}

void CReportChart::CopySeries(CGraphSeriesArray &out)
{
    // With m_keepAll set every item is loaded; otherwise the array's CopyPositive does the
    // selecting.
    if (m_keepAll)
        out = m_series;
    else
        out.CopyPositive(m_series);
}

void CReportChart::SetDataPoint(int dataSet, int point, const CReportCell &cell, const QString &label)
{
    // The value always goes to the chart at (data set, point), but into m_values only inside its
    // bounds, so GetDataValue answers 0 beyond them. The point's label is rewritten with the same
    // reference label for each data set.
    SetDoubleAt2(27, dataSet, point, cell.GetValue());
    if (point >= 0 && point < kMaxGenderPoints && dataSet >= 0 && dataSet < kGenderSets)
        m_values[point][dataSet] = static_cast<float>(cell.GetValue());
    SetTextAt2(95, dataSet, point, QLatin1Char(' ') + ValueText(cell));
    SetTextAt(33, point, label);
}

void CReportChart::DispatchBuildSeries()
{
    // The series count starts at one, and a stacked build overwrites it.
    SetInt(41, 1);
    if (IsStacked()) {
        BuildStackedSeries();
    } else {
        BuildSeries();
        LoadSeriesIntoChart();
    }
}

void CReportChart::BuildSeries()
{
    m_series.RemoveAll();
    if (!m_report)
        return;
    // One item per graph row of the report. It is labelled by the report's series label at the
    // same position when the report gives any, else by the row's own label; labels.value answers
    // empty past the end of the list.
    const int n = m_report->GetGraphSeriesCount();
    SetInt(35, HasLegend() ? 0 : 1);
    QStringList labels;
    m_report->GetSeriesLabels(labels);
    for (int i = 0; i < n; ++i) {
        const int row = m_report->GetGraphRow(i);
        CGraphSeriesItem item;
        item.SetLabel(labels.isEmpty() ? GetRowLabel(row) : labels.value(i));
        item.SetValue(GetCell(row));
        m_series.Add(item);
    }
}

void CReportChart::LoadSeriesIntoChart()
{
    if (!m_report)
        return;
    CGraphSeriesArray copy;
    CopySeries(copy);
    // An empty copy returns before the point count is written, so the chart keeps its previous
    // points.
    if (copy.IsEmpty())
        return;
    const int count = copy.GetSize();
    SetInt(40, count);
    // A report that gives no divisor (0) charts its values as they are.
    const int divisor = m_report->GetGraphValueDivisor();
    const double by = divisor != 0 ? divisor : 1.0;
    // Values charted in thousands or millions say so on the value axis, beside data labels
    // that show them whole.
    m_table.Prop(KChartProp::AxisNumberUnit).SetString(AxisUnit(divisor));
    const bool pie = IsPie();
    const bool legend = HasLegend();
    for (int i = 0; i < count; ++i) {
        const CGraphSeriesItem item = copy.GetAt(i);
        const CReportCell cell = item.GetValue();
        // A value of 2500000 with a divisor of 1000000 charts as 2.5, while its data label, taken
        // from the undivided cell, shows the whole value.
        const double v = cell.GetValue() / by;
        SetDoubleAt2(27, 0, i, v);
        SetTextAt2(95, 0, i, ValueText(cell));
        SetDoubleAt2(114, 0, i, v);
        QString label;
        if (pie) {
            // Colour index 9 and pattern 0 are what a point gets when the template lists no
            // entries.
            SetIntAt(14, i, ListEntry(m_template.sliceColors, i, 9));
            SetIntAt2(21, 0, i, m_template.explode);
            label = FormatPointLabel(copy, i);
        } else {
            SetIntAt(14, i, ListEntry(m_template.barColors, i, 9));
            label = item.GetLabel();
        }
        SetIntAt(43, i, ListEntry(m_template.patterns, i, 0));
        SetTextAt(legend ? 37 : 33, i, label);
    }
    // A positive extra value fixes the axis maximum through properties 62 and 59, as the stacked
    // template can.
    const int maximum = m_report->GetChartExtraValue();
    if (maximum > 0) {
        SetIntAt(62, 0, 2);
        SetDoubleAt(59, 0, maximum);
    }
    // Line charts then overwrite the per-point colours above with the template background.
    ApplyLineSettings(true);
    SetAxisLines(m_rangeKind, m_rangeParameter);
}

void CReportChart::BuildStackedSeries()
{
    m_series.RemoveAll();
    if (!m_report)
        return;
    const CGraphTemplate &t = m_template;
    // The chart gets one point with a data set per graph row: values go in at (i, 0), and each
    // row's label and share go to the legend. The series count first comes from the report, then
    // is reset to the number of items kept by CopySeries.
    SetInt(40, 1);
    SetInt(41, m_report->GetGraphSeriesCount());
    SetInt(94, t.property94);
    SetTextAt(33, 0, QString());
    SetInt(109, t.property109);
    SetIntAt(62, 0, t.property62);
    SetDoubleAt(60, 0, t.stackedMin);
    SetDoubleAt(59, 0, t.stackedMax);
    SetIntAt(63, 0, t.property63);

    QStringList labels;
    m_report->GetSeriesLabels(labels);
    const bool rowStyle = m_report->Options().HasFlag(kOption512);
    const int n = Int(41);
    for (int i = 0; i < n; ++i) {
        const int row = m_report->GetGraphRow(i);
        QString label;
        // With the report's option bit set, the report names the row. Otherwise the label is the
        // series label at the row's position when there is one, or else the grid's row label.
        if (rowStyle)
            m_report->GetRowLabel(label, row);
        else if (row >= 0 && row < labels.size())
            label = labels[row];
        else
            label = GetRowLabel(row); // no label supplied for the row: the row's own
        CGraphSeriesItem item;
        item.SetLabel(label);
        item.SetValue(GetCell(row));
        m_series.Add(item);
    }

    CGraphSeriesArray copy;
    CopySeries(copy);
    const int count = copy.GetSize();
    SetInt(41, count);
    double total = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = copy.GetAt(i).GetValue().GetValue();
        SetDoubleAt2(27, i, 0, value);
        SetTextAt(37, i, FormatPointLabel(copy, i));
        SetIntAt(14, i, ListEntry(t.sliceColors, i, 9));
        SetIntAt(43, i, ListEntry(t.patterns, i, 0));
        // Only positive values add to the total that is checked against the axis maximum.
        if (value > 0)
            total += value;
    }
    // A stack taller than the fixed axis would run off the chart: its axis scales itself up
    // to the stack's total instead (the template keeps its axis for the pages that fit).
    // Shares that add up to the axis but for the rounding of their sum still fit.
    if (t.property62 == 2 && total > t.stackedMax + 1e-9 * std::max(1.0, std::abs(double(t.stackedMax))))
        SetIntAt(62, 0, 0);
}

void CReportChart::SetupSeriesFromReport()
{
    if (!m_report)
        return;
    // Writes the data set count and the point count, capped at kMaxGenderPoints. Each set then
    // gets its legend label, pattern and colour from the template's gender lists.
    const int sets = m_report->GetGenderSeriesCount();
    SetInt(41, sets);
    SetInt(40, std::min(m_report->GetGraphItemCount(), kMaxGenderPoints));
    SetInt(108, 6);
    for (int i = 0; i < sets; ++i) {
        QString label;
        m_report->GetGenderLabel(label, i);
        SetTextAt(37, i, label);
        SetIntAt(43, i, ListEntry(m_template.genderPatterns, i, 0));
        SetIntAt(14, i, ListEntry(m_template.genderColors, i, 9));
    }
}

void CReportChart::SelectDataSet(int genderCode)
{
    if (!m_report)
        return;
    // The grid is refilled after the switch, so rows and cells read afterwards belong to that
    // gender.
    m_report->SelectGender(genderCode);
    if (m_grid)
        m_grid->Refill();
}

void CReportChart::BuildGenderSeries()
{
    if (!m_report)
        return;
    // Gender 0's row labels form the reference list of points. For the codes 1, 2 and 0 in turn,
    // each reference label is looked up among that gender's rows, so data set i holds code
    // kCodes[i]'s values in reference order.
    SetupSeriesFromReport();
    const int remembered = m_report->Gender().GetGender();
    try {
        SelectDataSet(0);
        QStringList reference;
        GetRowLabels(reference);
        // The count is clamped to 0 through kMaxGenderPoints so the point indexes stay inside
        // m_values.
        const int points = std::max(0, std::min(Int(40), kMaxGenderPoints));
        static constexpr int kCodes[kGenderSets] = {1, 2, 0};
        for (int i = 0; i < kGenderSets; ++i) {
            SelectDataSet(kCodes[i]);
            QStringList labels;
            GetRowLabels(labels);
            for (int j = 0; j < points; ++j) {
                const QString label = reference.value(j);
                // A point past the reference list gets labels.size() and so charts as zero.
                const int row = j < reference.size() ? FindText(label, labels) : static_cast<int>(labels.size());
                // A row the gender lacks charts as zero.
                const CReportCell cell = row < labels.size() ? GetCell(row) : CReportCell();
                SetDataPoint(i, j, cell, label);
            }
        }
    } catch (...) {
        // The report goes back to the gender it showed, whatever failed on the way.
        try {
            SelectDataSet(remembered);
        } catch (...) {
        }
        // The original exception is rethrown after the restore, and any failure of the restore
        // itself is swallowed.
        throw;
    }
    SelectDataSet(remembered);
}

void CReportChart::SetAxisLines(int kind, int parameter)
{
    SetInt(17, parameter);
    // The kind is written for every data set, at least one even when the series count is 0.
    const int sets = std::max(1, Int(41));
    for (int i = 0; i < sets; ++i)
        SetIntAt(1000, i, kind);
    SetIntAt(26, 11, 4);
    SetIntAt(26, 12, 4);
}

// ---- Window, drawing, printing ----

int CReportChart::Create(CGraphCreateInfo &info)
{
    m_report = info.report;
    DestroyChartWindow();
    // The flag is set before CreateChart, so DestroyChartWindow acts on this chart whatever
    // CreateChart returns. The grid and graph index are recorded afterwards, and the builders read
    // them.
    m_windowCreated = true;
    const int result = m_table.CreateChart(0, kWindowStyle, info.rect, info.window, info.controlId);
    m_grid = info.grid;
    m_graphIndex = info.graphIndex;
    return result;
}

void CReportChart::DestroyChartWindow()
{
    // Guarded by the flag, so a second call, such as the destructor's after an explicit destroy,
    // does nothing.
    if (!m_windowCreated)
        return;
    KChartLib::DestroyChartWindow(m_table.GetHandle());
    m_windowCreated = false;
}

int CReportChart::Draw(QPainter &painter, const QRect &rect)
{
    const QPaintDevice *device = painter.device();
    // Without a device or a chart nothing is drawn, but the point count is still returned.
    if (!device || !m_table.GetHandle())
        return GetPointCount();
    // A non-pie, non-stacked chart with more than eight points draws with every template font at
    // height 8, and the template heights are written back afterwards. So 12 bars draw at 8, while
    // 6 bars draw at the template size.
    ApplyTemplateFonts(Int(40) > 8 && !IsPie() && !IsStacked() ? 8 : 0);
    m_table.DrawInto(painter, rect);
    ApplyTemplateFonts(0);
    return GetPointCount();
}

SPieFit CReportChart::FittedPie(QPainter &painter, const QRect &rect)
{
    const QPaintDevice *device = painter.device();
    // A chart that is not a pie, or has nothing to measure, gives a default-constructed fit.
    if (!device || !m_table.GetHandle() || !IsPie())
        return {};
    // Measured with the fonts a drawing uses.
    ApplyTemplateFonts(0);
    return m_table.GetHandle()->FittedPie(*device, rect);
}

void CReportChart::SetPieCeiling(const SPieFit &fit)
{
    if (CChartModel *chart = m_table.GetHandle())
        chart->SetPieCeiling(fit);
}

int CReportChart::GetPointCount()
{
    return Int(40);
}

int CReportChart::GetPrintHeight(int textHeight)
{
    // Counted in lines of text: 13 for a gender chart, 5 for a pie and otherwise the point count
    // plus 6. So 10 points at a text height of 14 give 224.
    if (m_template.genderFlag)
        return textHeight * 13;
    if (IsPie())
        return textHeight * 5;
    return textHeight * (Int(40) + 6);
}
