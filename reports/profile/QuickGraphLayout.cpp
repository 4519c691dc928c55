/*
 * Implements the Quick Profile chart layouts. The column layout charts each figure as its own
 * vertical bar, and four layouts derive from it, overriding only what differs: a text panel, a
 * stacked bar, a pie, and a gender copy of the columns. Each layout is a function-local static
 * with no data, returned by reference and shared by every pane. QuickPageLayout picks the layout
 * for a graph style and page. QuickStyleLayouts collects them indexed by page 0 to 6, which is the
 * indexing CQuickGraphPaneSet::ShowAll reads.
 */
#include "reports/profile/QuickGraphLayout.h"

#include "common/Constants.h"
#include "report/ReportCell.h"

#include <algorithm>
#include <cmath>

QString CQuickGraphLayout::FormatLabel(const CQuickSeriesItem &figure, const QString &format,
                                       const QString &separator) const
{
    // The value goes through a report cell, so it gets the same number text as the report grid;
    // prefix and suffix wrap only the value, not the label.
    return figure.GetLabel() + separator + figure.GetPrefix() +
           MakeReportCell(format, figure.GetValue()).CellDisplayText() + figure.GetSuffix();
}

QString SummaryValueText(const CQuickSeriesItem &figure)
{
    return figure.GetPrefix() + MakeReportCell(QStringLiteral("%5.0f"), figure.GetValue()).CellDisplayText()
           + figure.GetSuffix();
}

int RoundAxisMax(double m)
{
    // A value beyond the int range (or not a number) ends at the cap like any large value.
    if (!(m <= 100.0))
        return 100;
    // The lower clamp keeps ceil's result inside the int range before the cast; NaN and anything
    // above 100 have already returned at the first test.
    m = std::max(m, -1e6);
    int x = static_cast<int>(std::ceil(m));
    x = x + 5 - (x % 5);
    return x > 100 ? 100 : x;
}

namespace {

// One data set of vertical bars labelled with their percentages.
class CColumnLayout : public CQuickGraphLayout
{
public:
    // Columns chart the figure's own value.
    double TransformValue(double value) const override { return value; }
    QString PointLabel(const CQuickSeriesItem &figure) const override
    {
        return MakeReportCell(QLatin1String(KConst::PercentFormat), figure.GetValue()).CellDisplayText();
    }
    QString AxisLabel(const CQuickSeriesItem &figure) const override { return figure.GetLabel(); }
    int ChartType() const override { return 3; }
    int BarArrangement() const override { return 0; }
    bool UsesBackground() const override { return false; }
    int PointsPerSet(int n) const override { return n; }
    int DataSets(int) const override { return 1; }
    int FontScale(bool) const override { return 1; }
    bool UsesLegend() const override { return false; }
    int BarGap() const override { return 20; }
    void PointPosition(int i, int &set, int &point) const override
    {
        set = 0;
        point = i;
    }
    int AxisMaximum(double largest) const override { return RoundAxisMax(largest); }
};

// The same as the columns; the gender page's own entry of the style table.
class CGenderColumnLayout : public CColumnLayout
{
};

// Horizontal bars of value 0 whose data labels carry the audience figures: a panel of text.
class CTextPanelLayout : public CColumnLayout
{
public:
    // Every bar has value 0, so nothing is drawn but the data labels, and those carry the figures
    // as text.
    double TransformValue(double) const override { return 0.0; }
    QString PointLabel(const CQuickSeriesItem &figure) const override
    {
        return figure.GetLabel() + QLatin1Char(' ') + SummaryValueText(figure);
    }
    QString AxisLabel(const CQuickSeriesItem &) const override { return QString(); }
    // This and the three overrides below turn the inherited columns into horizontal bars on the
    // background colour, with larger fonts on the large pane.
    int BarArrangement() const override { return 1; }
    bool UsesBackground() const override { return true; }
    int FontScale(bool small) const override { return small ? 1 : 2; }
};

// One bar of every figure stacked on the others, each figure a data set named in the legend.
class CStackedBarLayout : public CColumnLayout
{
public:
    QString PointLabel(const CQuickSeriesItem &figure) const override
    {
        return FormatLabel(figure, QLatin1String(KConst::PercentFormat), QStringLiteral(": "));
    }
    int BarArrangement() const override { return 2; }
    // Each figure becomes a data set of one point: n figures give n sets stacking into a single
    // bar, and PointPosition below puts figure i in set i, point 0.
    int PointsPerSet(int) const override { return 1; }
    int DataSets(int n) const override { return n; }
    bool UsesLegend() const override { return true; }
    int BarGap() const override { return 50; }
    void PointPosition(int i, int &set, int &point) const override
    {
        set = i;
        point = 0;
    }
    // Fixed at 100 whatever the largest value; the pane adds its margin of 10 and caps at 100, so
    // the axis stays at 100.
    int AxisMaximum(double) const override { return 100; }
};

// One data set as a pie, the labels in the legend.
class CPieLayout : public CColumnLayout
{
public:
    QString PointLabel(const CQuickSeriesItem &figure) const override
    {
        return FormatLabel(figure, QLatin1String(KConst::PercentFormat), QStringLiteral(": "));
    }
    // Keeps the column's one data set of n points, so each figure is one slice.
    int ChartType() const override { return 1; }
    int BarArrangement() const override { return 1; }
    bool UsesLegend() const override { return true; }
};

} // namespace

const CQuickGraphLayout &TextPanelLayout()
{
    // Built on first call and kept until the program ends, so panes can hold plain references to
    // it.
    static const CTextPanelLayout layout;
    return layout;
}

const CQuickGraphLayout &ColumnLayout()
{
    static const CColumnLayout layout;
    return layout;
}

const CQuickGraphLayout &StackedBarLayout()
{
    static const CStackedBarLayout layout;
    return layout;
}

const CQuickGraphLayout &GenderColumnLayout()
{
    static const CGenderColumnLayout layout;
    return layout;
}

const CQuickGraphLayout &PieLayout()
{
    static const CPieLayout layout;
    return layout;
}

const CQuickGraphLayout *QuickPageLayout(int style, int page)
{
    // Page 0 falls out here as null, which is the null entry 0 of QuickStyleLayouts.
    if (style < 0 || style >= KQuickStyleCount || page < 1 || page > 6)
        return nullptr;
    if (page == 1)
        return &TextPanelLayout();
    // Style A shows page 2 as columns; styles B and C show it as a stacked bar.
    if (page == 2)
        return style == KQuickStyleA ? &ColumnLayout() : &StackedBarLayout();
    if (page == 3) {
        if (style == KQuickStyleB)
            return &GenderColumnLayout();
        return style == KQuickStyleC ? &PieLayout() : &ColumnLayout();
    }
    // Pages 4 to 6 are columns in every style.
    return &ColumnLayout();
}

QList<const CQuickGraphLayout *> QuickStyleLayouts(int style)
{
    QList<const CQuickGraphLayout *> layouts;
    // Seven entries, so a page's number is its index in the list.
    for (int page = 0; page < 7; ++page)
        layouts.append(QuickPageLayout(style, page));
    return layouts;
}
