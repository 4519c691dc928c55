#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class CChartModel;
class QPainter;

// The slice labels of a pie as they fit beside it: their font, each slice's lines (none for
// a slice without label), the widest line and the most lines of a label.
struct SPieLabels
{
    QFont font;
    int size = 0; // the font size the labels were fitted at
    QList<QStringList> lines;
    double width = 0.0;
    int lineCount = 1;
};

// Where everything of a chart goes at one size, worked out from the chart's properties.
// The drawing and the read-only extents use the same layout, so what the program measures
// is what is drawn.
struct SChartLayout
{
    QRectF chart;
    QRectF plot;          // the front face of the plot area (axis charts) or the pie's box
    QRectF legend;        // empty without legend
    QRectF topTitle, bottomTitle, leftTitle, rightTitle;
    QPointF depth;        // oblique depth of 3D bars; (0, 0) when flat
    bool pie = false;
    bool horizontal = false;
    bool stacked = false;
    bool line = false;
    bool threeD = false;
    double pieTilt = 0.0; // degrees from a view straight onto the pie
    int sets = 0;
    int points = 0;
    double axisMin = 0.0;
    double axisMax = 1.0;
    int divisions = 1;
    bool staggered = false;
    // Category labels of upright bars broken over two lines (one list of lines per point),
    // empty when they stand on one line.
    QList<QStringList> categoryLines;
    // The size of the category labels (font 2), made smaller when labels alternating on two
    // rows are still wider than the room a row gives each of them.
    int categoryLabelSize = 100;
    double categoryLength = 0.0;
    QList<int> legendEntries; // indexes of the legend texts shown
    // The lines of each entry shown: its text, broken at blanks where it is wider than the
    // legend may be, and the size of the legend's font (font 4), made smaller where the lines
    // are then too many for the chart's height.
    QList<QStringList> legendLines;
    int legendSize = 100;
    // The size of the bars' value labels (font 3, made smaller when the bars are too narrow
    // for them, never below the smallest readable size) and whether they stand upright along
    // their bars, read from below, because even at that size they are wider than their bars.
    int valueLabelSize = 100;
    bool valueLabelsUpright = false;
    // Pies: the slice labels, fitted into three tenths of the pie's box on either side, and
    // the pie's radius across, in the room the labels leave.
    SPieLabels pieLabels;
    double pieRadius = 0.0;
};

// The pen of a grid style: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, other
// values no grid lines.
Qt::PenStyle GridPenStyle(int gridStyle);

// Number formats of data labels: '#' an optional digit, '0' a digit that is always shown,
// '.' the decimal point, ',' thousands grouping; other characters before and after the
// placeholders are kept as they stand.
QString FormatChartNumber(double value, const QString &format);
// A value of the value axis: as many decimals as the step between ticks has, thousands
// grouped.
QString ChartAxisNumber(double value, double step);

// The smallest pixel size, in chart units, at which value labels drawn with this painter stay
// readable: 5 points on paper (printers, PDF, pictures), 8 pixels on a screen or a bitmap,
// through the painter's scale either way.
double SmallestValueLabel(const QPainter &painter);

// One drawing routine for every device. Coordinates are chart units (1/96 inch) in the
// painter's current transformation.
class CChartRenderer
{
public:
    // Screen pixels at one chart unit each: the smallest readable value label there.
    static constexpr double kScreenLabelFloor = 8.0;

    // labelFloor: the smallest pixel size (chart units) value labels may shrink to.
    CChartRenderer(const CChartModel &model, const QRectF &rect, double labelFloor = kScreenLabelFloor);

    const SChartLayout &Layout() const { return m_layout; }
    void Paint(QPainter &painter);

    // The shape of every bar, slice or marker drawn, with its data set and point.
    struct SHit
    {
        QPainterPath shape;
        int set;
        int point;
    };
    const QList<SHit> &Hits() const { return m_hits; }
    // Where each data label was drawn.
    const QList<QRectF> &DataLabelBoxes() const { return m_labelBoxes; }
    // Each single-line category label of upright bars as drawn: its text (shortened when it
    // had to be) and where its text stands.
    struct SCategoryLabel
    {
        QString text;
        QRectF box;
    };
    const QList<SCategoryLabel> &CategoryLabels() const { return m_categoryLabels; }
    // The value-axis numbers as drawn: every step-th tick's from the first, at the smallest
    // step at which they stand apart and inside the chart.
    const QList<SCategoryLabel> &ValueAxisLabels() const { return m_axisNumbers; }

    // Chart element colours (property 26): 0 top title, 1 other titles, 2 data labels,
    // 3 category labels, 4 axis lines and walls, 5 grid lines, 6 value-axis numbers and
    // ticks, 7 legend text, 11 straight trend lines, 12 curved trend lines.
    QColor ElementColor(int element) const;
    // Font index at its size; the titles of a pie held to a smaller label size (pies drawn
    // together) are smaller by as much as its labels.
    QFont ChartFont(int index) const;
    // Font 2 at the category label size of the layout.
    QFont CategoryFont() const;
    // The legend's font at the size the layout gave it.
    QFont LegendFont() const;
    // The colour a bar, slice or segment is filled with: one data set (and a pie) colours
    // its points, several data sets colour each set.
    QColor SeriesColor(int set, int point) const;

private:
    void ComputeLayout(const QRectF &rect);
    void ComputeAxis();
    double ValueAt(int set, int point) const;
    int SeriesPattern(int set, int point) const;
    QString DataLabelText(int set, int point) const;
    double ValuePos(double v) const;

    void PaintBorder(QPainter &p, const QRectF &r, int style, const QColor &fill);
    void PaintTitles(QPainter &p);
    void PaintLegend(QPainter &p);
    void PaintAxes(QPainter &p);
    void PaintBars(QPainter &p);
    void PaintLines(QPainter &p);
    void PaintTrends(QPainter &p);
    void PaintPie(QPainter &p);
    void PaintBox3D(QPainter &p, const QRectF &front, const QColor &color, int pattern, int set, int point);
    // The faces of a bar drawn on a front face: the front, and in 3D its top (or bottom) and
    // its side face, each a convex polygon.
    QList<QPolygonF> BoxFaces(const QRectF &front) const;
    // Value labels of bars and lines: align 1 right of the anchor, 2 above, 3 below, else
    // centred on it (4: on a dark segment). An upright label (turned to read from below) is
    // as wide as a line is high and as high as its text is wide.
    QFont ValueLabelFont() const;
    QFont ValueLabelFont(int size) const;
    // size 0: the layout's size of value labels.
    QRectF DataLabelBox(const QString &text, const QPointF &anchor, int align, bool upright = false, int size = 0) const;
    // The smallest size of value labels: the smallest whose pixels reach the readable floor, or
    // the chart's own size where that is smaller still.
    int SmallestValueLabelSize() const;
    // The widest value label of the chart in a font.
    double WidestValueLabel(const QFont &font) const;
    // The room a value label has across its bar's axis: its slot when its bar stands alone
    // (the neighbours stand apart), its bar's width when bars are grouped side by side.
    double ValueLabelRoom() const;
    // Value labels wider than that room get a smaller font, down to a share of their size (a
    // lower one for bars grouped side by side) and never below the smallest readable size;
    // wider still, they stand upright on standing bars, in the largest font, up to their own
    // size, whose line fits the room.
    void FitValueLabels();
    QPointF CategoryCentre(int set, int point) const; // where a set's value of a point sits
    double PieThickness() const; // the height of a tilted pie's wall; 0 for a flat one
    bool HasTrendLines() const;
    // Fits the labels of a pie's slices (empty texts for slices without a label; right says
    // the side of each) into the room beside the pie and the height of its box.
    SPieLabels FitPieLabels(const QStringList &texts, const QList<bool> &right, double room, double height) const;
    // The value labels of bars and lines, drawn after the trend lines.
    void PaintPendingLabels(QPainter &p, const QColor &plotColor);
    // A value label of a bar standing (or lying) beside others: where it is anchored beyond
    // the bar, its text, its alignment, its bar (a place in the list of bars), the bar's front
    // face (no higher, or wider, than the axis for a bar of no length) and its data set and point.
    struct SBarLabel
    {
        QPointF anchor;
        QString text;
        int align;
        int bar;
        QRectF front;
        int set;
        int point;
    };
    // Places the value labels of bars side by side, each by its own bar, clear of the other
    // bars (shapes[b] the outline of bar b, faces[b] its faces), the titles, the legend, the
    // value axis's numbers and one another; one that finds no place is left out.
    void PlaceBarLabels(const QList<SBarLabel> &labels, const QList<QPainterPath> &shapes,
                        const QList<QList<QPolygonF>> &faces);

    const CChartModel &m_model;
    double m_labelFloor;
    SChartLayout m_layout;
    QList<SHit> m_hits;
    QList<QRectF> m_labelBoxes;
    QList<SCategoryLabel> m_categoryLabels;
    QList<SCategoryLabel> m_axisNumbers;
    struct SPendingLabel
    {
        QString text;
        QRectF box;
        int align;
        bool upright = false;
        int size = 0; // its font size; 0: the layout's
        // Beyond a 3D bar the lines behind a label (walls, frame, grid) break for it.
        bool clearsLines = false;
        // A label inside its own bar is drawn in a colour that reads on it, on a plate of
        // white where the bar is hatched.
        QColor inside = QColor();
        bool plate = false;
    };
    void PaintDataLabel(QPainter &p, const SPendingLabel &label);
    QList<SPendingLabel> m_pendingLabels;
};
