/*
 * Gives each of the 167 bindings an accessor that forwards reads and writes to the chart's getter
 * and setter entry points, passing as many indexes as the binding's kind takes. The table owns the
 * accessors and a QPointer to the chart. Accessors ask their table for the chart on every call, so
 * they read empty and write nothing before the chart exists or after it is destroyed. DrawInto
 * ties the pieces together: it registers the painter, writes handle and rectangle into property
 * 935, triggers action 5 of property 19 and unregisters the painter.
 */
#include "chartlib/ChartPropertyTable.h"

#include "chartlib/ChartFonts.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

CChartProperty::CChartProperty(const CChartPropertyTable *owner, const SChartBinding &binding)
    : m_owner(owner), m_kind(binding.kind), m_getter(binding.getter), m_setter(binding.setter)
{
}

CChartModel *CChartProperty::Chart() const { return m_owner ? m_owner->GetHandle() : nullptr; }

void CChartProperty::Set(const QVariant &value)
{
    CChartModel *chart = Chart();
    if (!chart || m_setter == 0)
        return;
    // The argument forms: setter(handle, value), (handle, index, value),
    // (handle, first, second, value).
    if (m_kind == 0)
        chart->CallSetter(m_setter, 0, 0, value);
    else if (m_kind == 1)
        chart->CallSetter(m_setter, m_current, 0, value);
    else
        chart->CallSetter(m_setter, m_first, m_current, value);
}

QVariant CChartProperty::Get() const
{
    CChartModel *chart = Chart();
    if (!chart || m_getter == 0)
        return {};
    if (m_kind == 0)
        return chart->CallGetter(m_getter);
    if (m_kind == 1)
        return chart->CallGetter(m_getter, m_current);
    return chart->CallGetter(m_getter, m_first, m_current);
}

int CChartProperty::SetInt(int value)
{
    Set(value);
    return value;
}

int CChartProperty::GetInt() const
{
    const QVariant v = Get();
    // Unlike CChartModel::Int, an out-of-range double gives 0 rather than the nearest int, and so
    // does exactly -2147483648; in-range values truncate toward zero.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return std::isfinite(d) && std::fabs(d) < 2147483647.0 ? static_cast<int>(d) : 0;
    }
    return v.toInt();
}

double CChartProperty::SetDouble(double value)
{
    Set(value);
    return value;
}

double CChartProperty::GetDouble() const { return Get().toDouble(); }

QString CChartProperty::SetString(const QString &text)
{
    Set(text);
    return text;
}

QString CChartProperty::SetText(const char *text)
{
    return SetString(text ? QString::fromLatin1(text) : QString());
}

QString CChartProperty::GetString() const
{
    const QVariant v = Get();
    if (!v.isValid())
        return {};
    // Texts are 8-bit; the caller's buffer holds 83 of them and the terminating zero.
    QByteArray bytes = v.toString().toLatin1();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromLatin1(bytes.left(kTextBufferSize - 1));
}

CChartProperty CChartProperty::SelectIndex(int index)
{
    // Only the low 16 bits are kept, so 65537 selects 1 and -1 selects 65535. The count grows to
    // cover the highest index selected, and the *ForAll methods walk it. The copy returned carries
    // the same indexes, so chained calls write the selected slot.
    m_current = static_cast<quint16>(index & 0xFFFF);
    if (m_count < m_current + 1)
        m_count = m_current + 1;
    return *this;
}

CChartProperty CChartProperty::SelectOuterIndex(int index)
{
    // Sets the outer index here and returns a copy whose count is m_secondCount, so a *ForAll call
    // on the copy walks inner indexes up to that count instead of the outer count.
    m_first = index;
    if (m_count < index + 1)
        m_count = index + 1;
    CChartProperty copy = *this;
    copy.m_count = m_secondCount;
    return copy;
}

void CChartProperty::SetIntForAll(int value)
{
    // The count is read once, and selecting indexes below it leaves it unchanged. With no index
    // ever selected it is 0 and nothing is written. Afterwards the current index is the last one.
    const int count = m_count;
    for (int i = 0; i < count; ++i) {
        SelectIndex(i);
        SetInt(value);
    }
}

void CChartProperty::SetDoubleForAll(double value)
{
    const int count = m_count;
    for (int i = 0; i < count; ++i) {
        SelectIndex(i);
        SetDouble(value);
    }
}

CChartPropertyTable::CChartPropertyTable()
{
    // Filled in binding order, so At(i) is the accessor of Bindings()[i].
    const SChartBinding *bindings = KChartLib::Bindings();
    for (int i = 0; i < KChartLib::kBindingCount; ++i)
        m_props[i] = CChartProperty(this, bindings[i]);
}

int CChartPropertyTable::CreateChart(int reserved, quint32 style, const QRect &rect, QObject *parent, int controlId)
{
    // Returns 1 whatever the outcome. m_chart is a QPointer, so it becomes null if the chart is
    // deleted.
    m_chart = KChartLib::CreateChartWindow(reserved, style, rect, parent, controlId);
    KChartLib::AttachChartWindow(m_chart, parent, 0);
    return 1;
}

CChartProperty &CChartPropertyTable::Prop(int number)
{
    // A linear scan by getter number. An unknown number returns m_none, reset each time so that
    // indexes chosen on it earlier do not carry over. m_none has no owner, so it reads empty and
    // writes nothing.
    for (CChartProperty &p : m_props)
        if (p.GetGetter() == number)
            return p;
    m_none = CChartProperty();
    return m_none;
}

void CChartPropertyTable::PrepareTextMeasure()
{
    // Hands the font module this chart's context, the value FindByMeasureContext resolves back to
    // the chart.
    KChartFont::PrepareMeasure(Prop(KChartProp::MeasureContext).GetInt(), 0);
}

int CChartPropertyTable::MeasureText(int kind, int reserved, const QString &text)
{
    PrepareTextMeasure();
    return static_cast<int>(KChartFont::MeasureText(kind, reserved, text));
}

void CChartPropertyTable::DrawInto(QPainter &painter, const QRect &rect)
{
    const QPaintDevice *device = painter.device();
    if (!device || !m_chart)
        return;
    // The rectangle goes to the chart in whole millimetres of the device.
    const double mmX = 25.4 / std::max(1, device->logicalDpiX());
    const double mmY = 25.4 / std::max(1, device->logicalDpiY());
    // Pixels become whole millimetres by truncation, the same conversion FittedPie uses.
    const int handle = CChartModel::RegisterDevice(&painter);
    CChartProperty &place = Prop(KChartProp::Device);
    // Indexes 0 to 4 hold the handle and the rectangle in millimetres, 5 and 6 hold 0, and 7 and 8
    // hold the device size in millimetres.
    const int values[] = {handle,
                          static_cast<int>(rect.left() * mmX),
                          static_cast<int>(rect.top() * mmY),
                          static_cast<int>(rect.width() * mmX),
                          static_cast<int>(rect.height() * mmY),
                          0,
                          0,
                          device->widthMM(),
                          device->heightMM()};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        place.SelectIndex(i).SetInt(values[i]);
    place.SelectIndex(11).SetInt(0);
    Prop(45).SetInt(1);
    Prop(KChartProp::Action).SetInt(5);
    // The action draws within the call above, so the painter can be unregistered at once and its
    // pointer does not outlive this call in the registry.
    CChartModel::UnregisterDevice(handle);
}
