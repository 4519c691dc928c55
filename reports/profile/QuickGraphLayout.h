#pragma once

#include <QList>
#include <QString>

// One figure of a Quick Profile page: a label, the value, and the texts shown before and
// after the value ("$", "%").
class CQuickSeriesItem
{
public:
    CQuickSeriesItem() = default;
    CQuickSeriesItem(const QString &label, double value, const QString &prefix, const QString &suffix)
        : m_label(label), m_prefix(prefix), m_suffix(suffix), m_value(value)
    {
    }

    QString GetLabel() const { return m_label; }
    double GetValue() const { return m_value; }
    QString GetPrefix() const { return m_prefix; }
    QString GetSuffix() const { return m_suffix; }

private:
    QString m_label;
    QString m_prefix;
    QString m_suffix;
    double m_value = 0.0;
};

// The figures of one page, in order.
class CQuickSeriesList : public QList<CQuickSeriesItem>
{
public:
    CQuickSeriesItem GetAt(int i) const { return value(i); }
    int GetCount() const { return static_cast<int>(size()); }
    void Add(const CQuickSeriesItem &item) { append(item); }
    void Add(const QString &label, double value, const QString &prefix, const QString &suffix)
    {
        append(CQuickSeriesItem(label, value, prefix, suffix));
    }
};

// How a figure list becomes a chart: the values and texts charted and the chart properties
// that give the chart its shape. Five shared layouts exist (TextPanelLayout, ColumnLayout,
// StackedBarLayout, GenderColumnLayout, PieLayout); a layout has no data.
class CQuickGraphLayout
{
public:
    virtual ~CQuickGraphLayout() = default;

    // The value charted for a figure.
    virtual double TransformValue(double value) const = 0;
    // The text shown with the figure's point (its data label or legend entry).
    virtual QString PointLabel(const CQuickSeriesItem &figure) const = 0;
    // The category label of the figure's point.
    virtual QString AxisLabel(const CQuickSeriesItem &figure) const = 0;
    // The chart type (property 30) and bar arrangement (property 28).
    virtual int ChartType() const = 0;
    virtual int BarArrangement() const = 0;
    // Whether the background colour also hides the axis lines and numbers.
    virtual bool UsesBackground() const = 0;
    // Points per data set and data sets for n figures.
    virtual int PointsPerSet(int n) const = 0;
    virtual int DataSets(int n) const = 0;
    // The factor of the label fonts 1 to 4.
    virtual int FontScale(bool small) const = 0;
    // Whether point labels go to the legend instead of the points.
    virtual bool UsesLegend() const = 0;
    // The gap between bars, per cent of a slot (property 144).
    virtual int BarGap() const = 0;
    // Where figure i goes: its data set and point.
    virtual void PointPosition(int i, int &set, int &point) const = 0;
    // The value axis maximum before the margin, for the largest charted value.
    virtual int AxisMaximum(double largest) const = 0;
    // The figure's label, the separator, the prefix, the value as a report cell shows it in
    // the format, and the suffix.
    virtual QString FormatLabel(const CQuickSeriesItem &figure, const QString &format, const QString &separator) const;
};

// x = ceil(m) raised to the next multiple of 5 above it (a multiple of 5 goes up by 5), at most
// 100: 0 and 0.4 give 5, 20 gives 25, 97 and 100 give 100.
int RoundAxisMax(double m);

// A figure of the summary page (page 1) as the text panel shows it after the label: the
// prefix, the value as a report cell shows it in whole numbers, and the suffix.
QString SummaryValueText(const CQuickSeriesItem &figure);

// The five shared layouts.
const CQuickGraphLayout &TextPanelLayout();
const CQuickGraphLayout &ColumnLayout();
const CQuickGraphLayout &StackedBarLayout();
const CQuickGraphLayout &GenderColumnLayout();
const CQuickGraphLayout &PieLayout();

// Graph styles A, B and C.
enum { KQuickStyleA = 0, KQuickStyleB = 1, KQuickStyleC = 2, KQuickStyleCount = 3 };

// The layout of a page (1 to 6) in a style; the pane of page k of the overview uses the
// layout of page k. Page 0 and pages outside 1 to 6 have none (null).
const CQuickGraphLayout *QuickPageLayout(int style, int page);
// The seven layouts of a style, by page (entry 0 null).
QList<const CQuickGraphLayout *> QuickStyleLayouts(int style);
