#pragma once

#include "chartlib/ChartModel.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <array>

class CChartPropertyTable;
class QPainter;

// One bound chart property: reads and writes the value through the chart's getter and
// setter entry points, with the indexes its kind takes. A plain value type; copies carry
// the indexes chosen on them.
class CChartProperty
{
public:
    CChartProperty() = default;
    CChartProperty(const CChartPropertyTable *owner, const SChartBinding &binding);

    int SetInt(int value);
    int GetInt() const;
    double SetDouble(double value);
    double GetDouble() const;
    QString SetString(const QString &text);
    QString SetText(const char *text);
    // At most what fits a buffer of 84 bytes with its terminating zero: 83 characters.
    QString GetString() const;

    CChartProperty SelectIndex(int index);
    CChartProperty SelectOuterIndex(int index);
    void SetIntForAll(int value);
    void SetDoubleForAll(double value);

    int GetKind() const { return m_kind; }
    int GetGetter() const { return m_getter; }
    int GetSetter() const { return m_setter; }
    int GetIndexCount() const { return m_count; }
    int GetCurrentIndex() const { return m_current; }
    int GetFirstIndex() const { return m_first; }

    static constexpr int kTextBufferSize = 84;

private:
    CChartModel *Chart() const;
    void Set(const QVariant &value);
    QVariant Get() const;

    const CChartPropertyTable *m_owner = nullptr;
    qint32 m_first = 0;
    quint16 m_current = 0;
    int m_kind = 0;
    int m_getter = 0;
    int m_setter = 0;
    int m_count = 0;
    int m_secondCount = 0;
};

// The chart handle and one bound accessor for each of the 167 properties, in the fixed
// order of the binding list. Accessors read the handle at every call, so accessors handed
// out before the chart exists work once it does.
class CChartPropertyTable
{
public:
    CChartPropertyTable();
    CChartPropertyTable(const CChartPropertyTable &) = delete;
    CChartPropertyTable &operator=(const CChartPropertyTable &) = delete;

    // Creates the chart window; the rectangle is in the parent's coordinates. Returns 1.
    int CreateChart(int reserved, quint32 style, const QRect &rect, QObject *parent, int controlId);
    CChartModel *GetHandle() const { return m_chart; }

    // The accessor of property `number` (its getter's ordinal); an unknown number gives an
    // accessor that reads nothing and writes nothing.
    CChartProperty &Prop(int number);
    // The accessor at a position of the binding list.
    CChartProperty &At(int position) { return m_props[position]; }
    int Count() const { return KChartLib::kBindingCount; }

    // Draws the chart into the painter's rectangle (device coordinates) through the device
    // properties (935 with a registered painter, 45) and action 5 of property 19.
    void DrawInto(QPainter &painter, const QRect &rect);

    // Width of a text in the measuring font chosen before, in the chart's units.
    void PrepareTextMeasure();
    int MeasureText(int kind, int reserved, const QString &text);

private:
    QPointer<CChartModel> m_chart;
    std::array<CChartProperty, KChartLib::kBindingCount> m_props;
    CChartProperty m_none;
};
