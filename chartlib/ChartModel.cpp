/*
 * Stores each chart's property values in a map keyed by property number and by the indexes that
 * property's binding admits, and turns getter and setter ordinals into property numbers through
 * the fixed binding table. A read goes through three layers: read-only bindings are computed from
 * a fresh CChartRenderer layout at the window size, then come stored values, then per-property
 * defaults. Writing property 19 runs an action: a redraw signal, drawing into a painter registered
 * by handle under property 935, or a bitmap export. Two process-wide registries map integers to
 * charts (measuring contexts) and to painters (device handles); a chart enters the first when
 * constructed and leaves it when destroyed.
 */
#include "chartlib/ChartModel.h"

#include "chartlib/ChartColors.h"
#include "chartlib/ChartRenderer.h"
#include "common/SaveFile.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace KChartLib {

namespace {
// Each entry is {getter, setter, kind}, and its position here is the accessor's position in
// CChartPropertyTable. A setter of 0 marks a read-only property, which Value hands to Computed.
// FindGetter and FindSetter scan this array in order and return the first match.
constexpr SChartBinding kBindings[kBindingCount] = {
    {10, 510, 0}, {11, 511, 0}, {12, 901, 1}, {90, 921, 1}, {13, 513, 0}, {91, 591, 0},
    {82, 582, 0}, {92, 592, 0}, {93, 593, 0}, {14, 902, 1}, {15, 515, 0}, {16, 516, 0},
    {17, 517, 0}, {94, 594, 0}, {95, 922, 2}, {18, 518, 0}, {19, 519, 0}, {20, 520, 0},
    {96, 923, 2}, {97, 924, 2}, {98, 925, 1}, {99, 926, 1}, {100, 927, 1}, {101, 928, 2},
    {102, 929, 2}, {77, 577, 0}, {21, 903, 2}, {22, 904, 1}, {23, 905, 1}, {24, 906, 1},
    {25, 907, 1}, {26, 908, 1}, {72, 572, 0}, {27, 909, 2}, {28, 528, 0}, {29, 529, 0},
    {30, 530, 0}, {103, 603, 0}, {31, 531, 0}, {104, 604, 0}, {64, 564, 0}, {32, 532, 0},
    {33, 910, 1}, {34, 534, 0}, {35, 535, 0}, {106, 606, 0}, {36, 536, 0}, {107, 607, 0},
    {108, 608, 0}, {109, 609, 0}, {37, 911, 1}, {38, 538, 0}, {39, 539, 0}, {73, 573, 0},
    {40, 540, 0}, {41, 541, 0}, {75, 575, 0}, {110, 610, 0}, {111, 611, 0}, {112, 612, 0},
    {113, 0, 0}, {114, 930, 2}, {115, 615, 0}, {116, 616, 0}, {117, 617, 0}, {118, 618, 0},
    {119, 619, 0}, {42, 542, 0}, {43, 912, 1}, {44, 544, 0}, {78, 578, 0}, {935, 937, 1},
    {45, 545, 0}, {120, 620, 0}, {121, 621, 0}, {46, 546, 0}, {47, 547, 0}, {122, 622, 0},
    {123, 623, 0}, {76, 576, 0}, {139, 639, 0}, {65, 0, 1}, {74, 574, 0}, {66, 566, 0},
    {80, 580, 0}, {124, 624, 0}, {125, 625, 0}, {126, 626, 0}, {48, 913, 1}, {49, 549, 0},
    {50, 550, 0}, {51, 551, 0}, {52, 552, 0}, {79, 579, 0}, {89, 914, 1}, {81, 581, 0},
    {127, 627, 0}, {128, 628, 0}, {129, 629, 0}, {53, 553, 0}, {54, 554, 0}, {130, 630, 0},
    {55, 555, 0}, {56, 556, 0}, {57, 557, 0}, {58, 915, 2}, {59, 916, 1}, {60, 917, 1},
    {131, 931, 1}, {61, 918, 1}, {62, 919, 1}, {63, 920, 1}, {132, 932, 2}, {133, 933, 1},
    {134, 934, 2}, {135, 635, 0}, {136, 636, 0}, {137, 637, 0}, {138, 638, 0}, {140, 640, 0},
    {141, 641, 0}, {142, 642, 0}, {143, 643, 0}, {144, 644, 0}, {145, 645, 0}, {146, 646, 0},
    {147, 647, 0}, {148, 648, 0}, {149, 938, 1}, {150, 650, 0}, {151, 651, 0}, {152, 652, 0},
    {153, 653, 0}, {154, 654, 0}, {155, 655, 0}, {156, 656, 0}, {157, 657, 0}, {158, 658, 0},
    {159, 659, 0}, {979, 980, 0}, {1012, 1013, 0}, {1010, 1011, 0}, {987, 988, 0}, {989, 990, 0},
    {970, 971, 0}, {977, 978, 0}, {975, 976, 0}, {1006, 1008, 2}, {972, 974, 1}, {991, 993, 1},
    {981, 982, 0}, {983, 984, 0}, {985, 986, 0}, {1000, 1002, 1}, {1003, 1005, 1}, {997, 999, 2},
    {994, 996, 2}, {958, 0, 0}, {959, 0, 0}, {960, 0, 0}, {961, 0, 0}, {962, 0, 0},
    {963, 0, 0}, {964, 0, 0}, {965, 0, 0}, {105, 0, 0}, {1014, 0, 0},
};

// The function-local static exists on first use, so a factory can be installed before any chart is
// created whatever the static initialisation order. An empty std::function means no factory is
// installed.
WindowFactory &Factory()
{
    static WindowFactory factory;
    return factory;
}

// Maps a measuring-context value (property 75) to the chart holding it. The constructor, SetValue
// and the destructor keep it in step.
QHash<int, const CChartModel *> &MeasureContexts()
{
    static QHash<int, const CChartModel *> contexts;
    return contexts;
}

// The first chart constructed gets context 1, the next 2, and so on.
int g_nextContext = 1;
} // namespace

const SChartBinding *Bindings() { return kBindings; }

// No entry has getter 0, so 0, like any unknown ordinal, gives null.
const SChartBinding *FindGetter(int ordinal)
{
    for (const SChartBinding &b : kBindings)
        if (b.getter == ordinal)
            return &b;
    return nullptr;
}

const SChartBinding *FindSetter(int ordinal)
{
    // Several read-only entries carry setter 0. Without this check a 0 would match the first of
    // them and make a read-only property writable.
    if (ordinal == 0)
        return nullptr;
    for (const SChartBinding &b : kBindings)
        if (b.setter == ordinal)
            return &b;
    return nullptr;
}

void SetWindowFactory(WindowFactory factory) { Factory() = std::move(factory); }

// The first argument is unused. When no factory is installed, or the factory returns null, a chart
// without a window is made and named after the id, e.g. "chart7" for id 7. Either way each side of
// the window size is at least 1, so a 0×0 rectangle gives a 1×1 chart.
CChartModel *CreateChartWindow(int, quint32 style, const QRect &rect, QObject *parent, int id)
{
    CChartModel *chart = nullptr;
    if (Factory())
        chart = Factory()(style, rect, parent, id);
    if (!chart) {
        chart = new CChartModel(parent);
        chart->setObjectName(QStringLiteral("chart%1").arg(id));
    }
    chart->SetWindowSize(QSizeF(std::max(1, rect.width()), std::max(1, rect.height())));
    return chart;
}

// Does nothing. CChartPropertyTable::CreateChart calls it right after creating the chart.
void AttachChartWindow(CChartModel *, QObject *, int) {}

void DestroyChartWindow(CChartModel *chart)
{
    if (!chart)
        return;
    // m_window is a QPointer, so a window that is already destroyed reads as null, and then the
    // chart itself is deleted.
    if (QObject *window = chart->Window())
        delete window;
    else
        delete chart;
}

// A context that no live chart holds gives null, including one whose chart has been destroyed.
const CChartModel *FindByMeasureContext(int context) { return MeasureContexts().value(context, nullptr); }

} // namespace KChartLib

namespace {

// Painters drawn into by action 5, keyed by handle. The pointers are not owned, so a handle must
// be unregistered before its painter goes away, as CChartPropertyTable::DrawInto does.
QHash<int, QPainter *> &Devices()
{
    static QHash<int, QPainter *> devices;
    return devices;
}
int g_nextDevice = 1;

} // namespace

QColor CChartModel::IndexColor(int index, const QColor &fallback) const
{
    // A colour set on this chart for the index takes precedence over the palette.
    const auto own = m_indexColors.constFind(index);
    return own != m_indexColors.constEnd() ? *own : KChartColor::IndexColor(index, fallback);
}

CChartModel::CChartModel(QObject *parent) : QObject(parent)
{
    // The fresh context is written straight into m_values rather than through SetValue, because
    // there is no earlier registry entry to remove.
    const int context = KChartLib::g_nextContext++;
    m_values[MakeKey(KChartProp::MeasureContext, 0, 0)] = context;
    KChartLib::MeasureContexts().insert(context, this);
}

CChartModel::~CChartModel()
{
    auto &contexts = KChartLib::MeasureContexts();
    // Erases by value, so no context is left mapped to this chart and FindByMeasureContext cannot
    // return it once it is gone.
    for (auto it = contexts.begin(); it != contexts.end();) {
        if (it.value() == this)
            it = contexts.erase(it);
        else
            ++it;
    }
}

// Zeroes the indexes the kind does not take. For a kind-1 property, (p, 3, 9) and (p, 3, 0)
// therefore share one slot. An unknown property counts as kind 0 and is keyed by number alone.
CChartModel::Key CChartModel::MakeKey(int property, int first, int second) const
{
    const SChartBinding *b = KChartLib::FindGetter(property);
    const int kind = b ? b->kind : 0;
    return {property, kind >= 1 ? first : 0, kind >= 2 ? second : 0};
}

// An unbound ordinal gives an invalid QVariant, not the property's default.
QVariant CChartModel::CallGetter(int getterOrdinal, int first, int second) const
{
    if (!KChartLib::FindGetter(getterOrdinal))
        return {};
    return Value(getterOrdinal, first, second);
}

// Values are stored under the getter number, so the setter ordinal is translated to its binding's
// getter first.
void CChartModel::CallSetter(int setterOrdinal, int first, int second, const QVariant &value)
{
    const SChartBinding *b = KChartLib::FindSetter(setterOrdinal);
    if (!b)
        return;
    SetValue(b->getter, first, second, value);
}

bool CChartModel::Has(int property, int first, int second) const
{
    return m_values.count(MakeKey(property, first, second)) > 0;
}

QVariant CChartModel::Value(int property, int first, int second) const
{
    using namespace KChartProp;
    const SChartBinding *b = KChartLib::FindGetter(property);
    // Read-only values never come from m_values, and only the first index reaches Computed.
    if (b && b->setter == 0)
        return Computed(property, first);
    const auto it = m_values.find(MakeKey(property, first, second));
    if (it != m_values.end())
        return it->second;
    // Values of properties never set.
    switch (property) {
    // Index 1 falls back to whatever index 0 reads, set or default, so the plot area follows the
    // chart background until it is set itself.
    case Background: return first == 1 ? Value(Background, 0) : QVariant(15);
    case ChartType: return 3;
    case SetCount: return 1;
    case BarGap: return 20;
    case GridStyle: return 5;
    case Rotation: return 35;
    case NumberFormat: return QStringLiteral("#####0.#");
    case FontFace: return QStringLiteral("DejaVu Sans");
    // Font 0 defaults to 150 chart units, every other font to 100, the reference height.
    case FontSize: return first == 0 ? 150 : 100;
    case AxisMaximum: return 100.0;
    default: return {};
    }
}

int CChartModel::Int(int property, int first, int second) const
{
    const QVariant v = Value(property, first, second);
    // Doubles are clamped to the int range, so 3e10 gives 2147483647 instead of undefined
    // behaviour, and NaN or infinity gives 0. Any other type goes through QVariant::toInt, which
    // gives 0 when the value cannot convert.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return 0;
        return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
    }
    return v.toInt();
}

double CChartModel::Double(int property, int first, int second) const
{
    return Value(property, first, second).toDouble();
}

QString CChartModel::Text(int property, int first, int second) const
{
    return Value(property, first, second).toString();
}

void CChartModel::SetValue(int property, int first, int second, const QVariant &value)
{
    const SChartBinding *b = KChartLib::FindGetter(property);
    // Writes to unknown or read-only properties are dropped silently.
    if (!b || b->setter == 0)
        return;
    // The old context must be read before m_values is overwritten, or its key would be lost. E.g.
    // changing 75 from 4 to 9 removes 4 and maps 9 to this chart. QHash::insert replaces any chart
    // that already held 9.
    if (property == KChartProp::MeasureContext) {
        // The measuring context follows the chart: keep the registry in step.
        auto &contexts = KChartLib::MeasureContexts();
        contexts.remove(Int(KChartProp::MeasureContext));
        contexts.insert(value.toInt(), this);
    }
    // Stored before the action runs, so property 19 reads back the last action number.
    m_values[MakeKey(property, first, second)] = value;
    if (property == KChartProp::Action)
        RunAction(value.toInt());
}

void CChartModel::SetWindowSize(const QSizeF &size)
{
    // Each side is at least 1 chart unit, so a layout never sees an empty rectangle.
    m_size = QSizeF(std::max(1.0, size.width()), std::max(1.0, size.height()));
}

QVariant CChartModel::Computed(int property, int index) const
{
    using namespace KChartProp;
    switch (property) {
    // These four read member state and return before the costly layout pass.
    case KChartProp::Status: return m_status;
    case ClickedSet: return m_clickedSet;
    case ClickedPoint: return m_clickedPoint;
    case ExportResult: return m_exportResult;
    default: break;
    }
    // Every other computed read builds a full layout at the current window size, so it reflects
    // all changes since the last read and costs one layout each time.
    const CChartRenderer renderer(*this, QRectF(QPointF(0, 0), m_size));
    const SChartLayout &l = renderer.Layout();
    switch (property) {
    case Extent:
        switch (index) {
        case 0: return l.plot.width();
        case 1: return l.plot.height();
        case 2: return l.legend.width();
        // Indexes 3 and 4 depend on orientation. For horizontal bars, 3 is the category length and
        // 4 the plot width; for other charts, 3 is the plot height and 4 the category length.
        case 3: return l.horizontal ? l.categoryLength : l.plot.height();
        case 4: return l.horizontal ? l.plot.width() : l.categoryLength;
        default: return 0.0;
        }
    case LegendShown: return l.legend.isEmpty() ? 0 : 1;
    // A pie has no value axis, so the axis readings are 0; the limits are truncated to int.
    case AxisMaxInEffect: return l.pie ? 0 : static_cast<int>(l.axisMax);
    case AxisMinInEffect: return l.pie ? 0 : static_cast<int>(l.axisMin);
    case AxisDivisionsInEffect: return l.pie ? 0 : l.divisions;
    case LabelsStaggered: return l.staggered ? 1 : 0;
    // E.g. 12 points in 3 data sets gives 36.
    case PointTotal: return l.points * l.sets;
    default: return 0; // 113: kept for the binding, nothing to report
    }
}

void CChartModel::RunAction(int action)
{
    // Any action number other than 3, 5, 6 and 7 does nothing.
    switch (action) {
    case 3:
    case 7:
        emit Changed();
        break;
    case 5:
        DrawIntoDevice();
        break;
    case 6:
        // Kept for property 958. An empty path or a failed encode or write records 0.
        m_exportResult = ExportBitmap(Text(KChartProp::BitmapPath)) ? 1 : 0;
        break;
    default:
        break;
    }
}

void CChartModel::Draw(QPainter &painter, const QRectF &rect) const
{
    // A renderer is built for each draw, so no layout is cached between draws.
    CChartRenderer renderer(*this, rect, SmallestValueLabel(painter));
    renderer.Paint(painter);
}

SPieFit CChartModel::FittedPie(const QPaintDevice &device, const QRect &rect) const
{
    // The same whole millimetres as a drawing into the device, in chart units.
    const double mmX = 25.4 / std::max(1, device.logicalDpiX());
    const double mmY = 25.4 / std::max(1, device.logicalDpiY());
    const double unitsPerMm = 96.0 / 25.4;
    // Device pixels become whole millimetres (truncated) and then chart units at 96 per inch, just
    // as DrawInto and DrawIntoDevice convert them, so the fit matches what action 5 draws. E.g.
    // 300 pixels at 96 dpi is 79.375 mm, truncated to 79, which gives about 298.6 units.
    const QRectF units(0, 0, static_cast<int>(rect.width() * mmX) * unitsPerMm,
                       static_cast<int>(rect.height() * mmY) * unitsPerMm);
    // A side under 1 mm truncates to 0 and gives the empty fit.
    if (units.width() <= 0 || units.height() <= 0)
        return {};
    const CChartRenderer renderer(*this, units);
    const SChartLayout &layout = renderer.Layout();
    if (!layout.pie)
        return {};
    // The label size is reported as 0 when the layout produced no label lines.
    return {layout.pieLabels.lines.isEmpty() ? 0 : layout.pieLabels.size, layout.pieRadius};
}

void CChartModel::Click(const QPointF &at)
{
    // Painting into a 1×1 scratch image only makes the renderer record hit shapes at the window
    // size; nothing visible is drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CChartRenderer renderer(*this, QRectF(QPointF(0, 0), m_size));
    renderer.Paint(painter);
    painter.end();
    // Reset first, so a click on empty space reports -1 for both the set and the point.
    m_clickedSet = -1;
    m_clickedPoint = -1;
    const auto &hits = renderer.Hits();
    // Scanned from the end, so where shapes overlap the last recorded hit that contains the point
    // wins.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->shape.contains(at)) {
            m_clickedSet = it->set;
            m_clickedPoint = it->point;
            break;
        }
    }
    // The status is set even when nothing was hit.
    m_status = 1;
    emit Clicked();
}

bool CChartModel::ExportBitmap(const QString &path) const
{
    if (path.isEmpty())
        return false;
    // The window size is rounded to whole pixels, at least 1×1.
    QImage image(m_size.toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter is scoped so that painting has ended before the image is encoded.
        QPainter painter(&image);
        Draw(painter, QRectF(QPointF(0, 0), m_size));
    }
    // The image is encoded in memory, so the file is written only once encoding has succeeded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return false;
    return KSave::TryWriteWhole(path, bytes);
}

int CChartModel::RegisterDevice(QPainter *painter)
{
    // Each registration gets a fresh handle, counting up from 1.
    const int handle = g_nextDevice++;
    Devices().insert(handle, painter);
    return handle;
}

void CChartModel::UnregisterDevice(int handle) { Devices().remove(handle); }

void CChartModel::DrawIntoDevice()
{
    using namespace KChartProp;
    // Index 0 of property 935 names the painter. An unregistered handle, an inactive painter or a
    // painter without a device draws nothing.
    QPainter *painter = Devices().value(Int(Device, 0), nullptr);
    if (!painter || !painter->isActive() || !painter->device())
        return;
    // The rectangle comes in millimetres; chart units are 1/96 inch, scaled onto the device.
    const QPaintDevice *device = painter->device();
    const double dpmmX = device->logicalDpiX() / 25.4, dpmmY = device->logicalDpiY() / 25.4;
    const double unitsPerMm = 96.0 / 25.4;
    // Position and size come in whole millimetres. E.g. at 300 dpi a 50 mm width is laid out as
    // 50·96/25.4 ≈ 189 units and scaled by 11.81/3.78 ≈ 3.125, covering about 590.6 device pixels.
    const QRectF mm(Int(Device, 1), Int(Device, 2), Int(Device, 3), Int(Device, 4));
    if (mm.width() <= 0 || mm.height() <= 0)
        return;
    // save and restore hand the caller's painter back with its transform unchanged.
    painter->save();
    painter->translate(mm.left() * dpmmX, mm.top() * dpmmY);
    painter->scale(dpmmX / unitsPerMm, dpmmY / unitsPerMm);
    Draw(*painter, QRectF(0, 0, mm.width() * unitsPerMm, mm.height() * unitsPerMm));
    painter->restore();
}
