#include "tests/chart/ChartFixture.h"

#include "chart/GraphSeries.h"
#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"

#include <gtest/gtest.h>

using namespace KTestChart;

namespace {

const QString kWarning = QStringLiteral(
    "Your labels may not be displayed with these settings,\nif so, please change your fonts from the graph menu");

// The width of a label in font 2 of the chart, measured the way the chart measures.
int LabelWidth(CReportChart &chart, const QString &text)
{
    CChartPropertyTable &t = chart.Table();
    KChartFont::SelectMeasureFace(2, t.Prop(KChartProp::FontFace).SelectIndex(2).GetString());
    KChartFont::SelectMeasureSize(2, 0, t.Prop(KChartProp::FontSize).SelectIndex(2).GetInt(), 128);
    return t.MeasureText(3, 0, text);
}

int Limit(CReportChart &chart)
{
    return static_cast<int>(chart.Table().Prop(KChartProp::Extent).SelectIndex(4).GetDouble());
}

// A label of capital letters at least `share` of the limit wide, and at most the limit.
QString LabelOfShare(CReportChart &chart, double share)
{
    QString text = QStringLiteral("W");
    while (LabelWidth(chart, text) < share * Limit(chart))
        text += QLatin1Char('W');
    return text;
}

// Loads the labels as a page of the chart's report.
void LoadLabels(ChartFixture &f, const QStringList &labels)
{
    QList<Row> rows;
    for (int i = 0; i < labels.size(); ++i)
        rows.append({labels[i], double(10 + i)});
    f.report.SetRows(rows);
    f.report.Recompute();
    f.rows->Refill();
    f.chart->ApplyTemplate(f.graphTemplate);
}

} // namespace

// Labels alternated on two rows fit unless the odd or the even ones alone pass the limit.
TEST(LabelFit, OverflowNeedsTheOddOrEvenLabelsAbove)
{
    ChartFixture f;
    f.report.SetRows({{"a", 1}});
    CReportChart &chart = f.Make();
    chart.SetBarType(false);
    chart.ApplyTemplate(f.graphTemplate);
    const int limit = Limit(chart);
    ASSERT_GT(limit, 50);
    const QString wide = LabelOfShare(chart, 0.6);
    ASSERT_LE(LabelWidth(chart, wide), limit);

    struct FitCase
    {
        const char *name;
        QStringList labels;
        bool overflow;
    };
    const QList<FitCase> cases = {
        {"short labels", {"A", "B", "C"}, false},
        {"two wide labels: total above, each row fits", {wide, wide}, false},
        {"three wide labels: the even ones pass", {wide, wide, wide}, true},
        {"four wide labels", {wide, wide, wide, wide}, true},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.name);
        LoadLabels(f, c.labels);
        // The limit moves a little with the page (the value axis); the wide labels stay
        // between half of it and all of it.
        ASSERT_GT(2 * LabelWidth(chart, wide), Limit(chart));
        ASSERT_LE(LabelWidth(chart, wide), Limit(chart));
        EXPECT_EQ(chart.LabelsOverflow(2), c.overflow);
    }
}

// The warning: only for label font 2 changed from the menu, never while a template is
// applied, never on pie or stacked charts.
TEST(LabelFit, WarningOnlyForTheLabelFontOfBarCharts)
{
    struct WarnCase
    {
        const char *name;
        int font;
        int kind; // 0 bars, 1 pie, 2 stacked
        bool warned;
    };
    const QList<WarnCase> cases = {
        {"label font of bars", 2, 0, true},
        {"second label font", 3, 0, false},
        {"title font", 0, 0, false},
        {"pie", 2, 1, false},
        {"stacked", 2, 2, false},
    };
    for (const WarnCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        f.report.SetRows({{"a", 1}});
        CReportChart &chart = f.Make();
        chart.SetBarType(false);
        if (c.kind == 1)
            chart.SetPieType();
        if (c.kind == 2)
            chart.SetStacked();
        chart.ApplyTemplate(f.graphTemplate);
        const QString wide = LabelOfShare(chart, 0.9);
        // Applying a template with labels that overflow says nothing.
        LoadLabels(f, {wide, wide, wide, wide, wide});
        EXPECT_TRUE(f.notifier.messages.isEmpty());

        SLogFontRecord font = f.graphTemplate.fonts[2];
        font.height = 20;
        chart.SetFont(c.font, font);
        EXPECT_EQ(f.notifier.messages, c.warned ? QStringList{kWarning} : QStringList{});
    }
}

TEST(GraphSeries, CopyPositiveAndGrowth)
{
    const auto make = [](QList<double> values) {
        CGraphSeriesArray a;
        for (double v : values) {
            CGraphSeriesItem item;
            item.SetLabel(QString::number(v));
            item.SetValue(CReportCell(QStringLiteral("%3.0f"), v));
            a.Add(item);
        }
        return a;
    };
    CGraphSeriesArray out = make({1, 2});
    out.CopyPositive(make({3, 0, -1, 7}));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out.GetAt(0).GetValue().GetValue(), 3);
    EXPECT_EQ(out.GetAt(1).GetValue().GetValue(), 7);
    out.CopyPositive(CGraphSeriesArray());
    EXPECT_TRUE(out.IsEmpty());

    CGraphSeriesItem item;
    item.SetLabel(QStringLiteral("  wxyz fm\t"));
    EXPECT_EQ(item.GetLabel(), QStringLiteral("WXYZ FM"));
    out.SetAtGrow(3, item);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out.GetAt(0).GetValue().GetFormat(), QStringLiteral("%3.0f"));
    EXPECT_EQ(out.GetAt(3).GetLabel(), QStringLiteral("WXYZ FM"));
    EXPECT_EQ(out.GetAt(9).GetLabel(), QString());
}
