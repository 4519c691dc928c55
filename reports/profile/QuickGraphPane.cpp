#include "reports/profile/QuickGraphPane.h"

#include "common/TextHelpers.h"
#include "reports/profile/QuickProfileKind.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Properties the panes set besides the named ones: the borders of the chart's elements
// (index 2 the top title's: 2 a shadowed box, 1 a plain one), and four settings of the
// pane's look (139, 94, 56, 53) that the chart keeps without drawing anything from them.
enum : int { kBorderStyle = KChartProp::BorderStyle, kLook139 = 139, kLook94 = 94, kLook56 = 56, kLook53 = 53 };

constexpr quint32 kPaneStyle = 0x50800000; // child, visible, bordered
constexpr int kFirstColour = 9;
constexpr int kLastColour = 14;

// The point labels of a chart in one format: a figure's ".0" is left out of every label when
// no label shows a figure after its decimal point, and kept in all of them otherwise, so that
// a chart never shows "12%" beside "12.8%".
QStringList PointLabels(const CQuickSeriesList &figures, const CQuickGraphLayout &layout)
{
    static const QRegularExpression fraction(QStringLiteral("\\d\\.\\d"));
    QStringList labels;
    bool whole = true;
    for (const CQuickSeriesItem &figure : figures) {
        labels.append(TitleCase(layout.PointLabel(figure)));
        if (QString(labels.last()).remove(QStringLiteral(".0")).contains(fraction))
            whole = false;
    }
    if (whole) {
        for (QString &label : labels)
            label.remove(QStringLiteral(".0"));
    }
    return labels;
}

} // namespace

CQuickGraphPane::CQuickGraphPane(QObject *owner, const QRect &rect, const QString &title,
                                 const CQuickSeriesList &figures, int background, const CQuickGraphLayout &layout,
                                 bool small)
    : m_small(small)
{
    Setup(rect, owner, layout, background, 0);
    CQuickSeriesList charted;
    for (const CQuickSeriesItem &figure : figures) {
        if (figure.GetValue() > 0)
            charted.Add(figure);
    }
    LoadSeries(title, charted, layout);
}

CQuickGraphPane::~CQuickGraphPane()
{
    KChartLib::DestroyChartWindow(m_table.GetHandle());
}

void CQuickGraphPane::Setup(const QRect &rect, QObject *owner, const CQuickGraphLayout &layout, int background,
                            int controlId)
{
    using namespace KChartProp;
    m_table.CreateChart(0, kPaneStyle, rect, owner, controlId);
    if (CChartModel *chart = m_table.GetHandle())
        chart->SetIndexColor(LightBackgroundIndex, LightBackgroundColor());
    m_table.Prop(kLook139).SetInt(1);
    m_table.Prop(kLook94).SetInt(1);
    m_table.Prop(DataLabelMode).SetInt(4);
    m_table.Prop(ChartType).SetInt(layout.ChartType());
    m_table.Prop(Arrangement).SetInt(layout.BarArrangement());
    m_fontScale = layout.FontScale(m_small);
    m_table.Prop(Background).SelectIndex(0).SetInt(background);
    m_table.Prop(kBorderStyle).SelectIndex(2).SetInt(m_small ? 2 : 1);
    ApplyFonts(100);
    ApplyBackground(&layout, background);
    m_table.Prop(AxisScaleMode).SelectIndex(0).SetInt(2);
    m_table.Prop(AxisMaximum).SelectIndex(0).SetDouble(100.0);
    m_table.Prop(kLook56).SetInt(2);
    m_table.Prop(kLook53).SetDouble(100.0);
}

void CQuickGraphPane::ApplyFonts(int size)
{
    using namespace KChartProp;
    for (int i = 0; i <= 14; ++i)
        m_table.Prop(ElementColorIndex).SelectIndex(i).SetInt(0);
    for (int font = 0; font <= 4; ++font) {
        m_table.Prop(FontFace).SelectIndex(font).SetString(QStringLiteral("Arial"));
        m_table.Prop(FontSize).SelectIndex(font).SetInt(font == 0 ? size : size * m_fontScale);
        m_table.Prop(FontStyle).SelectIndex(font).SetInt(2);
    }
}

void CQuickGraphPane::ApplyBackground(const CQuickGraphLayout *layout, int background)
{
    if (layout)
        m_background = layout->UsesBackground() ? background : 0;
    m_table.Prop(KChartProp::ElementColorIndex).SelectIndex(4).SetInt(m_background);
    m_table.Prop(KChartProp::ElementColorIndex).SelectIndex(6).SetInt(m_background);
}

void CQuickGraphPane::LoadSeries(const QString &title, const CQuickSeriesList &figures,
                                 const CQuickGraphLayout &layout)
{
    using namespace KChartProp;
    m_table.Prop(BarGap).SetInt(layout.BarGap());
    m_table.Prop(TopTitle).SetString(title);
    const int n = figures.GetCount();
    m_table.Prop(PointCount).SetInt(layout.PointsPerSet(n));
    m_table.Prop(SetCount).SetInt(layout.DataSets(n));

    const QStringList labels = PointLabels(figures, layout);
    int colour = kFirstColour;
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        const CQuickSeriesItem figure = figures.GetAt(i);
        int set = 0, point = 0;
        layout.PointPosition(i, set, point);
        const double v = layout.TransformValue(figure.GetValue());
        m_table.Prop(Value).SelectOuterIndex(set).SelectIndex(point).SetDouble(v);
        if (!(largest > v))
            largest = v;

        m_table.Prop(PointColor).SelectIndex(i).SetInt(colour);
        colour = colour == kLastColour ? 1 : colour + 1;

        const QString &label = labels.at(i);
        if (layout.UsesLegend()) {
            m_table.Prop(LegendText).SelectIndex(i).SetString(label);
            m_table.Prop(DataLabel).SelectOuterIndex(set).SelectIndex(point).SetString(QString());
            m_table.Prop(AxisLabel).SelectIndex(i).SetString(QString());
        } else {
            m_table.Prop(DataLabel).SelectOuterIndex(set).SelectIndex(point).SetString(label);
            m_table.Prop(AxisLabel).SelectIndex(i).SetString(layout.AxisLabel(figure));
        }
    }
    const int axisMax = std::min(layout.AxisMaximum(largest) + 10, 100);
    m_table.Prop(AxisMaximum).SetDoubleForAll(axisMax);
}

double CQuickGraphPane::PrintScale(const QPaintDevice &device, const QSize &cell) const
{
    const CChartModel *chart = Chart();
    if (!chart || cell.isEmpty())
        return 1.0;
    // The cell in chart units (1/96 inch).
    const double across = cell.width() * 96.0 / std::max(1, device.logicalDpiX());
    const double down = cell.height() * 96.0 / std::max(1, device.logicalDpiY());
    const QSizeF window = chart->WindowSize();
    return std::max({1.0, window.width() / across, window.height() / down});
}

void CQuickGraphPane::PrintInto(QPainter &painter, const QRect &rect)
{
    ApplyFonts(90);
    ApplyBackground(nullptr, 0);
    // A printed cell is much smaller, in the chart's units, than the pane the window shows,
    // while the fonts keep their size: drawn at the cell's own size the labels that stand
    // apart in the window would run into each other and past the cell. The chart is laid out
    // in the cell's shape at no less than the window's size, and drawn scaled down onto the
    // cell.
    const double scale = painter.device() ? PrintScale(*painter.device(), rect.size()) : 1.0;
    painter.save();
    painter.scale(1.0 / scale, 1.0 / scale);
    const auto scaled = [scale](int v) { return static_cast<int>(v * scale); };
    m_table.DrawInto(painter,
                     QRect(scaled(rect.left()), scaled(rect.top()), scaled(rect.width()), scaled(rect.height())));
    painter.restore();
    ApplyFonts(100);
    // Setting the fonts resets every element colour: the stored background goes back onto
    // the axis, so that a text panel shown after printing still hides its axis.
    ApplyBackground(nullptr, 0);
}

// ---------------------------------------------------------------------------------------

void CQuickGraphPaneSet::ShowAll(QObject *owner, const QList<QRect> &rects, const CQuickProfileKind &kind,
                                 const CQuickSeriesList *figures, int background,
                                 const QList<const CQuickGraphLayout *> &layouts)
{
    Clear();
    for (int k = 1; k <= 6; ++k) {
        const CQuickGraphLayout *layout = layouts.value(k);
        if (!layout || k - 1 >= rects.size())
            continue;
        m_panes.push_back(std::make_unique<CQuickGraphPane>(owner, rects.at(k - 1), kind.GetPageTitle(k), figures[k],
                                                         background, *layout, true));
    }
}

void CQuickGraphPaneSet::ShowOne(QObject *owner, const QRect &rect, const QString &title,
                                 const CQuickSeriesList &figures, int background, const CQuickGraphLayout &layout)
{
    Clear();
    m_panes.push_back(std::make_unique<CQuickGraphPane>(owner, rect, title, figures, background, layout, false));
}

void CQuickGraphPaneSet::PrintInto(QPainter &painter, const QRect &rect)
{
    if (m_panes.size() == 1) {
        m_panes.front()->PrintInto(painter, rect);
        return;
    }
    const QList<QRect> cells = QuickPaneGrid(rect);
    for (int i = 0; i < GetCount() && i < cells.size(); ++i)
        GetAt(i).PrintInto(painter, cells.at(i));
}

QList<QRect> QuickPaneGrid(const QRect &area)
{
    const int w = area.width() / 3;
    const int h = area.height() / 2;
    QList<QRect> cells;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            cells.append(QRect(area.left() + c * w, area.top() + r * h, w, h));
    }
    return cells;
}
