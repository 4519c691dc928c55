#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <tuple>

class QPaintDevice;
class QPainter;

// One bound property: its number (the getter's ordinal), its setter's ordinal (0 when it
// is read only) and how many indexes address it (0, 1 or 2).
struct SChartBinding
{
    int getter;
    int setter;
    int kind;
};

namespace KChartLib {
// The 167 properties in the fixed order of the property table.
const SChartBinding *Bindings();
constexpr int kBindingCount = 167;
// The binding whose getter, or whose setter, has this ordinal; null when none.
const SChartBinding *FindGetter(int ordinal);
const SChartBinding *FindSetter(int ordinal);
} // namespace KChartLib

// Property numbers that the chart itself gives a meaning (the getter ordinals).
namespace KChartProp {
enum : int {
    AxisNumberUnit = 10,   // text after every value-axis number (the unit of scaled values)
    Background = 12,       // (1) colour index; 0 the chart, 1 the plot area (defaults to 0's)
    BottomTitle = 13,
    PointColor = 14,       // (1) colour of a point, or of a data set when there are several
    CurveParameter = 17,   // parameter of the curve fit
    Action = 19,           // 3 redraw, 5 draw into the device of 935, 6 write bitmap 32, 7 redraw
    Explode = 21,          // (2) slice explode flag, data set 0
    FontFace = 23,         // (1) font face of font i
    FontSize = 24,         // (1) font size in chart units (100 = the reference height)
    FontStyle = 25,        // (1) 1 italic, 2 bold, 4 underline
    ElementColorIndex = 26,     // (1) colour index of a chart element (see CChartRenderer)
    Value = 27,            // (2) value of data set i, point j
    Arrangement = 28,      // 0 side by side, 1 horizontal bars, 2 stacked
    TopTitle = 29,
    ChartType = 30,        // 1 or 2 pie, 3 flat bars or line, 4 three-dimensional bars
    BitmapPath = 32,
    AxisLabel = 33,        // (1) category label of point i
    NoLegend = 35,         // 1 hides the legend
    LeftTitle = 36,
    LegendText = 37,       // (1)
    PointCount = 40,
    SetCount = 41,
    DataLabelMode = 42,    // 0 no data labels, otherwise shown
    Pattern = 43,          // (1)
    MeasureContext = 75,
    Rotation = 76,
    Elevation = 77,
    Distance = 78,
    BorderStyle = 90,      // (1) element 0 to 6
    DataLabel = 95,        // (2) text shown with data set i, point j
    GridStyle = 103,
    LegendShown = 105,     // read only, 1 when a legend is drawn (at the current size)
    LeftTitleOrientation = 107,
    LineMode = 110,        // 1 draws data sets as lines
    LineWidth = 112,       // tenths of a millimetre; default 6
    LineColor = 115,       // colour index of the first line
    MarkerStyle = 119,     // 0 round markers, 1 none
    RightTitle = 122,
    RightTitleOrientation = 123,
    AxisMaximum = 59,      // (1) fixed maximum of axis i
    AxisMinimum = 60,      // (1) fixed minimum of axis i
    AxisScaleMode = 62,    // (1) 2 = fixed minimum and maximum, otherwise automatic
    AxisDivisions = 63,    // (1) major divisions of a fixed axis
    Extent = 65,           // (1) read only: 0 plot width, 1 plot height, 2 legend width,
                           //     3 category length of horizontal bars, 4 of other charts
    MinorTicks = 131,      // (1) minus the number of minor tick marks of axis i
    BarGap = 144,          // per cent of a category slot left empty
    NumberFormat = 151,    // data label format: '#' optional digit, '0' digit, '.', ','
    Device = 935,          // (1) 0 device handle, 1 left, 2 top, 3 width, 4 height (mm)
    ExportResult = 958,    // read only: 1 when the last bitmap was written
    AxisMaxInEffect = 959, // read only
    ClickedSet = 960,      // read only, -1 when the click hit no bar, slice or point
    ClickedPoint = 961,    // read only
    Status = 962,          // read only: 1 after a click until the program resets it
    AxisMinInEffect = 963, // read only
    AxisDivisionsInEffect = 964, // read only
    LabelsStaggered = 965, // read only, 1 when category labels need two rows
    TickStyle = 983,       // 0 through the axis, 1 inside, 2 outside
    TrendKind = 1000,      // (1) per data set: 0 none, 8 straight line, 16 curve
    PointTotal = 1014,     // read only: points times data sets drawn
};
}

// How a pie fits the rectangle it is drawn into: its label size (font size units) and its
// radius across (chart units); a 0 stands for none.
struct SPieFit
{
    int labelSize = 0;
    double radius = 0.0;
};

// The chart the property table drives: every property value by number and indexes, the
// read-only ones computed from the current layout, and the actions of property 19.
// A widget (chartlib/ui) shows it; without one it still draws into any painter.
class CChartModel : public QObject
{
    Q_OBJECT
public:
    explicit CChartModel(QObject *parent = nullptr);
    ~CChartModel() override;

    // Entry points by ordinal. A getter or setter ordinal that binds no property reads as
    // an empty value and writes nothing. Index arguments the property does not take are
    // ignored.
    QVariant CallGetter(int getterOrdinal, int first = 0, int second = 0) const;
    void CallSetter(int setterOrdinal, int first, int second, const QVariant &value);

    // The same by property number.
    QVariant Value(int property, int first = 0, int second = 0) const;
    void SetValue(int property, int first, int second, const QVariant &value);
    void SetValue(int property, const QVariant &value) { SetValue(property, 0, 0, value); }

    int Int(int property, int first = 0, int second = 0) const;
    double Double(int property, int first = 0, int second = 0) const;
    QString Text(int property, int first = 0, int second = 0) const;
    bool Has(int property, int first = 0, int second = 0) const;

    // The size the chart is laid out at for its window and for bitmap export, in chart
    // units (1/96 inch).
    QSizeF WindowSize() const { return m_size; }
    void SetWindowSize(const QSizeF &size);

    // Status word: 1 after a click, until the program sets it back.
    int Status() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // A click at a point of the window, in chart units: sets the status and the hit.
    void Click(const QPointF &at);

    // Draws the whole chart into the rectangle (painter units taken as chart units).
    void Draw(QPainter &painter, const QRectF &rect) const;

    // How a pie drawn into the rectangle of the device fits it: the largest label size (in
    // font size units) no larger than the label font's with which its labels fit beside it
    // (0 for a pie without labels), and the radius across that the labels leave the pie (in
    // chart units); both 0 when the chart is no pie. The rectangle goes to the chart as
    // DrawInto passes it.
    SPieFit FittedPie(const QPaintDevice &device, const QRect &rect) const;
    // Pies are drawn at most at this fit (a 0 leaves that part free): the labels at most this
    // size, at this size itself whenever they fit there, and the titles smaller by as much as
    // the labels are; the pie at most this radius. Pies printed together share one fit, and
    // so one label size, title size and pie size.
    void SetPieCeiling(const SPieFit &fit) { m_pieCeiling = fit; }
    const SPieFit &PieCeiling() const { return m_pieCeiling; }
    // Writes the chart at its window size as a bitmap file; false when it cannot be written.
    bool ExportBitmap(const QString &path) const;

    // Device handles for property 935 index 0: a painter registered here is drawn into
    // when property 19 is set to 5.
    static int RegisterDevice(QPainter *painter);
    static void UnregisterDevice(int handle);

    // The colour a chart colour index is drawn in: the one this chart was given for it, else
    // the palette's; `fallback` for an index outside the palette.
    QColor IndexColor(int index, const QColor &fallback = Qt::black) const;
    // Draws the index in a shade of this chart's own in place of the palette's colour.
    void SetIndexColor(int index, const QColor &color) { m_indexColors.insert(index, color); }

    // The window that shows this chart, if any (set by the window factory).
    QObject *Window() const { return m_window; }
    void SetWindow(QObject *window) { m_window = window; }

signals:
    // The chart should be painted again.
    void Changed();
    // A click was recorded (status 1).
    void Clicked();

private:
    using Key = std::tuple<int, int, int>;
    Key MakeKey(int property, int first, int second) const;
    QVariant Computed(int property, int index) const;
    void RunAction(int action);
    void DrawIntoDevice();

    std::map<Key, QVariant> m_values;
    QSizeF m_size{400, 300};
    int m_status = 0;
    int m_clickedSet = -1;
    int m_clickedPoint = -1;
    int m_exportResult = 0;
    SPieFit m_pieCeiling;
    QHash<int, QColor> m_indexColors;
    QPointer<QObject> m_window;
};

namespace KChartLib {

// Creates a chart window: a widget when a window factory is installed and the parent is a
// widget, otherwise a chart without window. The rectangle is in the parent's coordinates.
using WindowFactory = std::function<CChartModel *(quint32 style, const QRect &rect, QObject *parent, int id)>;
void SetWindowFactory(WindowFactory factory);

CChartModel *CreateChartWindow(int reserved, quint32 style, const QRect &rect, QObject *parent, int id);
void AttachChartWindow(CChartModel *chart, QObject *parent, int reserved);
// Destroys the chart's window (or the chart itself when it has none).
void DestroyChartWindow(CChartModel *chart);
// The chart whose property 75 has this value; null when none.
const CChartModel *FindByMeasureContext(int context);

} // namespace KChartLib
