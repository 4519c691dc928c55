/*
 * Checks how CReportChart turns report pages into chart properties through ChartFixture. Each test
 * fills the fixture's report with rows, makes the chart, sets its kind and template fields, then
 * calls ApplyTemplate, which loads the page. It then reads the values, labels, colours, fonts and
 * axis settings back from the chart's property table. Most tests are table-driven, and
 * SCOPED_TRACE names the failing case. The last tests build a chart by hand through Create and
 * Draw to check print sizing and the label fonts used while drawing.
 */
#include "tests/chart/ChartFixture.h"

#include "chartlib/ChartFonts.h"
#include "chartlib/ChartModel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace KTestChart;

namespace {

// How a test sets a chart up before the page is loaded.
enum class Kind { Bars, HorizontalBars, PieLabelled, PieLegend, Line };

// Sets the chart kind for one case. PieLegend also sets the template's legendFlag, so it has to
// run before ApplyTemplate reads the template.
void ApplyKind(CReportChart &chart, CGraphTemplate &t, Kind kind)
{
    switch (kind) {
    case Kind::Bars: chart.SetBarType(false); break;
    case Kind::HorizontalBars: chart.SetBarType(false); chart.SetHorizontalBars(); break;
    case Kind::PieLabelled: chart.SetPieType(); break;
    case Kind::PieLegend: chart.SetPieType(); t.legendFlag = true; break;
    case Kind::Line: chart.SetLineType(); break;
    }
}

// One expected chart point. value is the charted number after division by the report's divisor;
// dataLabel is the text beside the point, which keeps the undivided value.
struct Point
{
    QString label; // as charted (axis label, legend text or pie label)
    double value;
    QString dataLabel;
};

// One row of the plain-loader table: the report rows, the chart kind, whether keep-all
// (SetSeriesCopyFlag) is on, the report divisor, the replacement series labels and the points
// expected after loading.
struct PlainCase
{
    const char *name;
    QList<Row> rows;
    Kind kind = Kind::Bars;
    bool keepAll = false;
    int divisor = 1;
    QStringList seriesLabels;
    QList<Point> expected;
};

// Ten rows, st0 to st9, with values 10, 20 and so on up to 100. That is more than the plain
// loader's cap of 8 and the gender loader's cap of 6.
QList<Row> TenRows()
{
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({QStringLiteral("st%1").arg(i), double(10 * (i + 1))});
    return rows;
}

} // namespace

// What the plain loader writes: points, values divided by the report's divisor, data labels,
// the label property by chart kind, colours and patterns from the template.
TEST(ReportChartPlain, LoadsThePageByKind)
{
    // The first eight of TenRows as they are charted: labels upper-cased, values unchanged, and
    // data labels as whole numbers.
    QList<Point> eight;
    for (int i = 0; i < 8; ++i)
        eight.append({QStringLiteral("ST%1").arg(i), double(10 * (i + 1)), QString::number(10 * (i + 1))});

    // Zero and negative rows drop out unless keep-all is on; with it, a zero shows the data label
    // * and -2 shows -2. With divisor 1000000, a row of 2500000 charts 2.5 but keeps 2500000 as
    // its label. Pie labels add the value and a percent sign, so A with 5 becomes A 5%.
    const QList<PlainCase> cases = {
        {"base cap of 8 items", TenRows(), Kind::Bars, false, 1, {}, eight},
        {"labels trimmed and upper-cased", {{" waaa fm ", 5}, {"wbbb", 7}}, Kind::Bars, false, 1, {},
         {{"WAAA FM", 5, "5"}, {"WBBB", 7, "7"}}},
        {"zero and negative left out", {{"a", 5}, {"b", 0}, {"c", -2}}, Kind::Bars, false, 1, {}, {{"A", 5, "5"}}},
        {"keep-all keeps every item", {{"a", 5}, {"b", 0}, {"c", -2}}, Kind::Bars, true, 1, {},
         {{"A", 5, "5"}, {"B", 0, "*"}, {"C", -2, "-2"}}},
        {"divisor", {{"a", 2500000}}, Kind::Bars, false, 1000000, {}, {{"A", 2.5, "2500000"}}},
        {"replacement labels", {{"a", 5}, {"b", 7}}, Kind::Bars, false, 1, {"first", "second"},
         {{"FIRST", 5, "5"}, {"SECOND", 7, "7"}}},
        {"labelled pie", {{"a", 5}, {"b", 0}, {"c", 7}}, Kind::PieLabelled, false, 1, {},
         {{"A 5%", 5, "5"}, {"C 7%", 7, "7"}}},
        {"legend pie", {{"a", 5}, {"c", 7}}, Kind::PieLegend, false, 1, {}, {{"A 5%", 5, "5"}, {"C 7%", 7, "7"}}},
        {"horizontal bars", {{"a", 5}, {"c", 7}}, Kind::HorizontalBars, false, 1, {}, {{"A", 5, "5"}, {"C", 7, "7"}}},
    };
    for (const PlainCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        f.report.SetRows(c.rows);
        f.report.divisor = c.divisor;
        f.report.seriesLabels = c.seriesLabels;
        CReportChart &chart = f.Make();
        chart.SetSeriesCopyFlag(c.keepAll);
        ApplyKind(chart, f.graphTemplate, c.kind);
        // The colour and pattern lists are shorter than most cases, so the checks below cycle them
        // by index. With barColors {6, 7}, point 2 takes 6 again.
        f.graphTemplate.sliceColors = {3, 4, 5};
        f.graphTemplate.barColors = {6, 7};
        f.graphTemplate.patterns = {1, 2};
        f.graphTemplate.explode = 1;
        chart.ApplyTemplate(f.graphTemplate);

        // Pies take sliceColors and get an explode value on every point. Only the legend pie keeps
        // a legend, and its labels go to LegendText instead of AxisLabel.
        const bool pie = c.kind == Kind::PieLabelled || c.kind == Kind::PieLegend;
        const bool legend = c.kind == Kind::PieLegend;
        EXPECT_EQ(f.Int(KChartProp::SetCount), 1);
        EXPECT_EQ(f.Int(KChartProp::PointCount), c.expected.size());
        EXPECT_EQ(f.Int(KChartProp::NoLegend), legend ? 0 : 1);
        for (int i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(f.Double(KChartProp::Value, 0, i), c.expected[i].value);
            // Property 114 is expected to carry the same value as Value for each point.
            EXPECT_DOUBLE_EQ(f.Double(114, 0, i), c.expected[i].value);
            EXPECT_EQ(f.Text(KChartProp::DataLabel, 0, i), c.expected[i].dataLabel);
            EXPECT_EQ(f.Text(legend ? KChartProp::LegendText : KChartProp::AxisLabel, i), c.expected[i].label);
            const QList<int> colors = pie ? f.graphTemplate.sliceColors : f.graphTemplate.barColors;
            EXPECT_EQ(f.Int(KChartProp::PointColor, i), colors[i % colors.size()]);
            EXPECT_EQ(f.Int(KChartProp::Pattern, i), f.graphTemplate.patterns[i % 2]);
            if (pie) {
                EXPECT_EQ(f.Int(KChartProp::Explode, 0, i), 1);
            }
        }
        // With no fixed maximum the loader leaves the axis scale mode unset.
        // FixedMaximumAndNumberFormat shows the other case, where it becomes 2.
        EXPECT_FALSE(f.Model().Has(KChartProp::AxisScaleMode, 0));
        EXPECT_EQ(f.Int(20), 1);
    }
}

TEST(ReportChartPlain, FixedMaximumAndNumberFormat)
{
    ChartFixture f;
    f.report.SetRows({{"a", 40}});
    // A fixed maximum sets axis scale mode 2 with that maximum. An ordinary page gets the
    // one-decimal format #####0.#.
    f.report.fixedMaximum = 100;
    CReportChart &chart = f.Make();
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(f.Int(KChartProp::AxisScaleMode, 0), 2);
    EXPECT_DOUBLE_EQ(f.Double(KChartProp::AxisMaximum, 0), 100.0);
    EXPECT_EQ(f.Text(KChartProp::NumberFormat), QStringLiteral("#####0.#"));

    // An index page shows whole numbers.
    f.report.Pages().RemoveAll();
    // Replacing the pages with a single index page and applying the template again switches the
    // format to ######.
    f.report.Pages().AddPage(QStringLiteral("Index"), 1, CPageList::IndexPage);
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(f.Text(KChartProp::NumberFormat), QStringLiteral("######"));
}

// A page whose value labels are whole numbers shows its one-decimal values whole beside the
// bars and slices and in the legend alike; other pages show them as the grid does.
TEST(ReportChartPlain, OneNumberFormatPerChart)
{
    for (const bool whole : {false, true}) {
        for (const Kind kind : {Kind::Bars, Kind::HorizontalBars, Kind::PieLabelled, Kind::PieLegend}) {
            SCOPED_TRACE(QString("whole %1, kind %2").arg(whole).arg(int(kind)).toStdString());
            ChartFixture f;
            // The grid format can pad a value to its width, so the data labels below are compared
            // trimmed.
            f.report.valueFormat = QStringLiteral("%3.1f");
            f.report.SetRows({{"tv", 36.3}, {"radio", 25.2}});
            f.report.Pages().RemoveAll();
            // The page flag decides the format. On an index page, 36.3 shows as 36 in the data
            // label and in the pie text; on a plain page it stays 36.3.
            f.report.Pages().AddPage(QStringLiteral("Shares"), 1, whole ? CPageList::IndexPage : 0);
            CReportChart &chart = f.Make();
            ApplyKind(chart, f.graphTemplate, kind);
            chart.ApplyTemplate(f.graphTemplate);
            const QStringList values = whole ? QStringList{"36", "25"} : QStringList{"36.3", "25.2"};
            const bool pie = kind == Kind::PieLabelled || kind == Kind::PieLegend;
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(f.Text(KChartProp::DataLabel, 0, i).trimmed(), values[i]);
                if (pie)
                    EXPECT_EQ(f.Text(kind == Kind::PieLegend ? KChartProp::LegendText : KChartProp::AxisLabel, i),
                              QStringList({"TV ", "RADIO "})[i] + values[i] + "%");
            }
        }
    }
}

TEST(ReportChartPlain, ValueAxisNamesTheUnitOfDividedValues)
{
    // The data labels show the whole values; the axis numbers are divided.
    const QList<QPair<int, QString>> cases = {{1, QString()}, {0, QString()}, {1000, "K"}, {1000000, "M"}};
    for (const auto &[divisor, unit] : cases) {
        ChartFixture f;
        f.report.SetRows({{"a", 540402350}});
        f.report.divisor = divisor;
        CReportChart &chart = f.Make();
        chart.ApplyTemplate(f.graphTemplate);
        EXPECT_EQ(f.Text(KChartProp::AxisNumberUnit), unit) << divisor;
    }
}

TEST(ReportChartPlain, PageWithNothingAboveZeroKeepsThePreviousData)
{
    ChartFixture f;
    f.report.SetRows({{"a", 5}, {"b", 6}});
    CReportChart &chart = f.Make();
    chart.ApplyTemplate(f.graphTemplate);
    ASSERT_EQ(f.Int(KChartProp::PointCount), 2);

    // The second page has only 0 and -1, which the plain loader leaves out. Rather than chart
    // nothing, the chart keeps the two points of the first page.
    f.report.SetRows({{"c", 0}, {"d", -1}});
    // Recompute and Refill bring the new rows into the report and its grid before the template is
    // applied again.
    f.report.Recompute();
    f.rows->Refill();
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(f.Int(KChartProp::PointCount), 2);
    EXPECT_EQ(f.Text(KChartProp::AxisLabel, 1), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(f.Double(KChartProp::Value, 0, 1), 6.0);
}

TEST(ReportChartPlain, LineChartsAndTrendLines)
{
    ChartFixture f;
    f.report.SetRows({{"a", 5}, {"b", 6}, {"c", 8}});
    CReportChart &chart = f.Make();
    chart.SetLineType();
    // SetRange(16, 3) shows up below as trend kind 16 on data set 0 and as curve parameter 3.
    chart.SetRange(16, 3);
    f.graphTemplate.backgroundColor = 11;
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(f.Int(30), 3);
    EXPECT_EQ(f.Int(KChartProp::LineMode), 1);
    EXPECT_EQ(f.Int(KChartProp::MarkerStyle), 0);
    EXPECT_EQ(f.Int(KChartProp::LineWidth), 6);
    EXPECT_EQ(f.Int(KChartProp::LineColor), 9);
    // Each point of a line chart takes the template's background colour, 11, instead of a bar
    // colour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.Int(KChartProp::PointColor, i), 11);
    EXPECT_EQ(f.Int(KChartProp::CurveParameter), 3);
    EXPECT_EQ(f.Int(KChartProp::TrendKind, 0), 16);
    EXPECT_EQ(f.Int(KChartProp::ElementColorIndex, 11), 4);
    EXPECT_EQ(f.Int(KChartProp::ElementColorIndex, 12), 4);

    // A new background colour: the line chart's points follow the chart's colour.
    chart.SetBackgroundColor(7);
    EXPECT_EQ(f.Int(KChartProp::Background, 0), 7);
    EXPECT_EQ(f.Int(KChartProp::PointColor, 2), 7);
}

// Stacked: one bar, one data set of one point per row, legend texts with the value.
TEST(ReportChartStacked, LoadsOneDataSetPerRow)
{
    // option512 sets the report's SpecialGraphOption flag. With it, legends use the report's row
    // labels (ROW A) instead of the rows' own labels.
    struct StackedCase
    {
        const char *name;
        QList<Row> rows;
        bool option512;
        QStringList seriesLabels;
        QStringList legend;
        QList<double> values;
    };
    // Rows of 0 drop out, as in the plain loader. In the first case three rows give two data sets,
    // and because replacement labels are matched by row, b's label "two" drops out with b.
    const QList<StackedCase> cases = {
        {"replacement labels by row", {{"a", 30}, {"b", 0}, {"c", 70}}, false, {"one", "two", "three"},
         {"ONE 30%", "THREE 70%"}, {30, 70}},
        {"labels from the report's row labels", {{"a", 30}, {"c", 70}}, true, {}, {"ROW A 30%", "ROW C 70%"}, {30, 70}},
        {"no labels supplied: the rows' own", {{"a", 30}, {"c", 70}}, false, {}, {"A 30%", "C 70%"}, {30, 70}},
    };
    for (const StackedCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        f.report.SetRows(c.rows);
        f.report.seriesLabels = c.seriesLabels;
        if (c.option512)
            f.report.Options().SetFlags(f.report.Options().GetFlags() | CReportOptions::SpecialGraphOption);
        CReportChart &chart = f.Make();
        chart.SetBarType(false);
        chart.SetStacked();
        f.graphTemplate.sliceColors = {3, 4, 5};
        f.graphTemplate.patterns = {1, 2, 3};
        // stackedMax 150 becomes a fixed axis from 0 to 150 with 4 divisions. property109 is
        // expected back unchanged as property 109.
        f.graphTemplate.property109 = 150;
        f.graphTemplate.stackedMax = 150;
        chart.ApplyTemplate(f.graphTemplate);

        EXPECT_TRUE(chart.HasLegend());
        EXPECT_EQ(f.Int(KChartProp::PointCount), 1);
        EXPECT_EQ(f.Int(KChartProp::SetCount), c.values.size());
        EXPECT_EQ(f.Int(109), 150);
        EXPECT_EQ(f.Int(KChartProp::AxisScaleMode, 0), 2);
        EXPECT_DOUBLE_EQ(f.Double(KChartProp::AxisMinimum, 0), 0.0);
        EXPECT_DOUBLE_EQ(f.Double(KChartProp::AxisMaximum, 0), 150.0);
        EXPECT_EQ(f.Int(KChartProp::AxisDivisions, 0), 4);
        for (int i = 0; i < c.values.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(f.Double(KChartProp::Value, i, 0), c.values[i]);
            EXPECT_EQ(f.Text(KChartProp::LegendText, i), c.legend[i]);
            EXPECT_EQ(f.Int(KChartProp::PointColor, i), f.graphTemplate.sliceColors[i]);
            EXPECT_EQ(f.Int(KChartProp::Pattern, i), f.graphTemplate.patterns[i]);
        }
        // GetLabels returns the legend texts, one for each data set.
        QStringList labels;
        chart.GetLabels(labels);
        EXPECT_EQ(labels, c.legend);
    }
}

// Gender: male, female and total data sets of the total listing's rows, in its order; a row
// one gender lacks is 0; the report shows its gender again afterwards.
TEST(ReportChartGender, LoadsThreeDataSetsInTheTotalOrder)
{
    struct GenderCase
    {
        const char *name;
        int shownGender;
        QList<Row> total, male, female;
        QStringList labels;              // reference labels, total order
        // Each inner list holds one gender's data set, indexed in the same order as labels.
        QList<QList<double>> values;     // [data set: male, female, total][point]
    };
    // In the second case the male listing has no B row, so its B point is 0. The female listing
    // gives B first, but its values are placed in the total order A, B, which gives 5 then 20.
    const QList<GenderCase> cases = {
        {"same rows in another order", 0,
         {{"A", 30}, {"B", 20}, {"C", 10}},
         {{"C", 6}, {"A", 14}, {"B", 9}},
         {{"B", 11}, {"A", 16}, {"C", 4}},
         {"A", "B", "C"},
         {{14, 9, 6}, {16, 11, 4}, {30, 20, 10}}},
        {"a row missing for one gender, shown gender female", 2,
         {{"A", 35}, {"B", 20}},
         {{"A", 30}},
         {{"B", 20}, {"A", 5}},
         {"A", "B"},
         {{30, 0}, {5, 20}, {35, 20}}},
    };
    for (const GenderCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        f.report.SetRows(c.total, 0);
        f.report.SetRows(c.male, 1);
        f.report.SetRows(c.female, 2);
        // The shown gender is checked again at the end: loading all three listings must leave it
        // as it was set here.
        f.report.SetGender(c.shownGender);
        CReportChart &chart = f.Make();
        chart.SetBarType(false);
        f.graphTemplate.genderFlag = true;
        chart.ApplyTemplate(f.graphTemplate);

        EXPECT_EQ(f.Int(KChartProp::SetCount), 3);
        EXPECT_EQ(f.Int(KChartProp::PointCount), c.labels.size());
        EXPECT_EQ(f.Int(108), 6);
        const QStringList setNames = {"MALE", "FEMALE", "TOTAL"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.Text(KChartProp::LegendText, i), setNames[i]);
            EXPECT_EQ(f.Int(KChartProp::PointColor, i), f.graphTemplate.genderColors[i]);
            for (int j = 0; j < c.labels.size(); ++j) {
                SCOPED_TRACE(QStringLiteral("set %1 point %2").arg(i).arg(j).toStdString());
                EXPECT_DOUBLE_EQ(f.Double(KChartProp::Value, i, j), c.values[i][j]);
                // GetDataValue takes the point first and the data set second, and returns a float.
                EXPECT_FLOAT_EQ(chart.GetDataValue(j, i), float(c.values[i][j]));
                EXPECT_EQ(f.Text(KChartProp::AxisLabel, j), c.labels[j]);
            }
        }
        EXPECT_EQ(f.report.Gender().GetGender(), c.shownGender);
        EXPECT_EQ(chart.GetLabelCount(), 3);
        EXPECT_EQ(chart.GetLabel(2), QStringLiteral("TOTAL"));
    }
}

// Ten rows in each listing still chart only six points. Point 5 of the total set is the sixth row,
// with value 60, and point 6 holds no value.
TEST(ReportChartGender, ChartsAtMostSixPoints)
{
    ChartFixture f;
    f.report.SetRows(TenRows(), 0);
    f.report.SetRows(TenRows(), 1);
    f.report.SetRows(TenRows(), 2);
    CReportChart &chart = f.Make();
    f.graphTemplate.genderFlag = true;
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(f.Int(KChartProp::PointCount), 6);
    EXPECT_DOUBLE_EQ(f.Double(KChartProp::Value, 2, 5), 60.0);
    EXPECT_FALSE(f.Model().Has(KChartProp::Value, 2, 6));
}

// Template settings reach the chart; the bar gap is scaled by the report's option value 5.
TEST(ReportChartTemplate, SettingsReachTheChart)
{
    ChartFixture f;
    f.report.SetRows({{"a", 1}});
    // Option value 5, set to 2, scales the template's bar gap: 15 × 2 = 30, as GetBarGap shows
    // below.
    f.report.Options().SetValue(5, 2);
    CReportChart &chart = f.Make();
    f.graphTemplate.barGap = 15;
    f.graphTemplate.backgroundColor = 20;
    f.graphTemplate.gridStyle = 2;
    f.graphTemplate.rotation = 40;
    f.graphTemplate.elevation = 12;
    f.graphTemplate.distance = 3;
    f.graphTemplate.tickCount = -4;
    f.graphTemplate.tickStyle = 1;
    f.graphTemplate.borderStyles = {1, 2, 3, 4, 0, 1, 2};
    f.graphTemplate.fonts[2].height = 32;
    f.graphTemplate.fonts[2].weight = 700;
    f.graphTemplate.fonts[2].italic = 1;
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(chart.GetBarGap(), 30);
    EXPECT_EQ(chart.GetBackgroundColor(), 20);
    EXPECT_EQ(chart.GetGridStyle(), 2);
    EXPECT_EQ(chart.GetRotation(), 40);
    EXPECT_EQ(chart.GetElevation(), 12);
    EXPECT_EQ(chart.GetDistance(), 3);
    EXPECT_EQ(chart.GetTickCount(0), -4);
    EXPECT_EQ(chart.GetTickStyle(), 1);
    EXPECT_EQ(chart.GetGraphBorderStyle(), 2);
    EXPECT_EQ(chart.GetLegendBorderStyle(), 2);
    EXPECT_EQ(f.Int(42), 6);
    // Height 32 over the system font's 16, times 100, plus 1.
    EXPECT_EQ(f.Int(KChartProp::FontSize, 2), 201);
    EXPECT_EQ(f.Int(KChartProp::FontStyle, 2), 3);
    EXPECT_EQ(f.Text(KChartProp::FontFace, 2), QStringLiteral("Arial"));
    SLogFontRecord font;
    ASSERT_TRUE(chart.GetFont(2, font));
    EXPECT_EQ(font.height, 32);

    // SetTickCount stores a count of 5 as -5, the same sign the template's -4 already had.
    chart.SetTickCount(0, 5);
    EXPECT_EQ(chart.GetTickCount(0), -5);
}

TEST(ReportChartGraph, StatusIsResetAfterAClick)
{
    ChartFixture f;
    f.report.SetRows({{"a", 1}});
    CReportChart &chart = f.Make();
    chart.ApplyTemplate(f.graphTemplate);
    // A click in the chart area sets status 1, and it stays until SetStatus clears it.
    f.Model().Click(QPointF(300, 200));
    EXPECT_EQ(chart.GetStatus(), 1);
    chart.SetStatus(0);
    EXPECT_EQ(chart.GetStatus(), 0);
}

TEST(ReportChartGraph, PrintHeightByKind)
{
    ChartFixture f;
    f.report.SetRows({{"a", 1}, {"b", 2}, {"c", 3}});
    CReportChart &chart = f.Make();
    chart.SetBarType(false);
    chart.ApplyTemplate(f.graphTemplate);
    // The argument stays 10 throughout. Switching to a pie gives 50 without another ApplyTemplate,
    // and the gender chart gives 130.
    EXPECT_EQ(chart.GetPrintHeight(10), 90); // 3 points + 6 lines
    chart.SetPieType();
    EXPECT_EQ(chart.GetPrintHeight(10), 50);
    f.graphTemplate.genderFlag = true;
    chart.ApplyTemplate(f.graphTemplate);
    EXPECT_EQ(chart.GetPrintHeight(10), 130);
}

namespace {

// Records the label heights the chart asks for.
class CFontRecordingChart : public CReportChart
{
public:
    using CReportChart::CReportChart;
    // Records each height and then forwards it, so the base chart still applies the fonts.
    void ApplyTemplateFonts(int height) override
    {
        heights.append(height);
        CReportChart::ApplyTemplateFonts(height);
    }
    QList<int> heights;
};

} // namespace

// Printing a bar chart of more than 8 points draws its labels at height 8, then the
// template's fonts come back.
TEST(ReportChartGraph, PrintingManyPointsUsesSmallLabels)
{
    struct PrintCase
    {
        int rows;
        bool pie;
        QList<int> heights;
    };
    // Nine bar points give heights 8 then 0. Eight points, or a pie with nine, give 0 twice, so
    // the small labels depend on both the point count and the kind.
    const QList<PrintCase> cases = {{9, false, {8, 0}}, {8, false, {0, 0}}, {9, true, {0, 0}}};
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(c.rows);
        ChartFixture f;
        QList<Row> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.append({QStringLiteral("r%1").arg(i), double(i + 1)});
        f.report.SetRows(rows);
        // Raising the item cap to 20 lets all nine rows load instead of stopping at the default
        // cap of 8.
        f.report.itemCap = 20;
        f.report.Recompute();
        CReportPageRows pageRows(f.report);
        // The chart is built by hand through CGraphCreateInfo so that the recording subclass is
        // the object created.
        CFontRecordingChart chart(&f.notifier);
        CGraphCreateInfo info;
        info.rect = QRect(0, 0, 600, 400);
        info.report = &f.report;
        info.grid = &pageRows;
        chart.Create(info);
        if (c.pie)
            chart.SetPieType();
        chart.ApplyTemplate(f.graphTemplate);
        // Property 40 is expected to equal the row count, which confirms that every row was loaded
        // before drawing.
        ASSERT_EQ(chart.Table().Prop(40).GetInt(), c.rows);
        // Heights recorded while the template was applied are cleared, so only the calls made by
        // Draw are compared.
        chart.heights.clear();

        QImage image(800, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Draw returns the number of points drawn, which here is every row.
        EXPECT_EQ(chart.Draw(painter, QRect(50, 50, 700, 500)), c.rows);
        painter.end();
        EXPECT_EQ(chart.heights, c.heights);
        // After drawing, label font 2 is back at the template's size, whatever height was used
        // while printing.
        EXPECT_EQ(chart.Table().Prop(KChartProp::FontSize).SelectIndex(2).GetInt(),
                  KChartFont::PointsToChartSize(f.graphTemplate.fonts[2].height));
        // Something was drawn inside the rectangle and nothing outside it.
        int inked = 0;
        // Samples every fourth pixel, starting 10 pixels inside the drawing rectangle, which spans
        // 50 to 750 by 50 to 550. The pixel at (10, 10) lies outside it and must stay white.
        for (int y = 60; y < 540; y += 4)
            for (int x = 60; x < 740; x += 4)
                inked += image.pixelColor(x, y) != Qt::white;
        EXPECT_GT(inked, 0);
        EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    }
}
