#include "reports/profile/QuickGraphPane.h"

#include "chartlib/ChartModel.h"
#include "reports/profile/QuickProfileKind.h"
#include "tests/support/PdfWords.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace KChartProp;

namespace {

QString LayoutName(const CQuickGraphLayout *layout)
{
    if (layout == &TextPanelLayout())
        return "text";
    if (layout == &ColumnLayout())
        return "column";
    if (layout == &StackedBarLayout())
        return "stacked";
    if (layout == &GenderColumnLayout())
        return "gender";
    if (layout == &PieLayout())
        return "pie";
    return layout ? "?" : "-";
}

CQuickSeriesList Percentages(const QList<double> &values)
{
    CQuickSeriesList list;
    for (int i = 0; i < values.size(); ++i)
        list.Add(QStringLiteral("ITEM %1").arg(i), values[i], QString(), QString());
    return list;
}

// A chart without window (no owner) from the figures.
struct Pane
{
    Pane(const CQuickSeriesList &figures, const CQuickGraphLayout &layout, bool small = false, int background = 126)
        : pane(nullptr, QRect(0, 0, 400, 300), "TITLE", figures, background, layout, small)
    {
    }
    const CChartModel &Chart() const { return *pane.Chart(); }
    CQuickGraphPane pane;
};

} // namespace

TEST(QuickGraphTest, LayoutsOfEachStyleAndPage)
{
    const QStringList expected[] = {
        {"-", "text", "column", "column", "column", "column", "column"},
        {"-", "text", "stacked", "gender", "column", "column", "column"},
        {"-", "text", "stacked", "pie", "column", "column", "column"},
    };
    for (int style = 0; style < 3; ++style) {
        QStringList names;
        for (const CQuickGraphLayout *layout : QuickStyleLayouts(style))
            names.append(LayoutName(layout));
        EXPECT_EQ(names, expected[style]) << style;
    }
}

TEST(QuickGraphTest, WhatEachLayoutSets)
{
    const struct
    {
        const CQuickGraphLayout &layout;
        int chartType, arrangement, points, sets, smallScale, largeScale, gap, secondSet, secondPoint;
        bool background, legend;
        QString pointLabel, axisLabel;
    } cases[] = {
        {TextPanelLayout(), 3, 1, 5, 1, 1, 2, 20, 0, 1, true, false, "Median Age: 42", ""},
        {ColumnLayout(), 3, 0, 5, 1, 1, 1, 20, 0, 1, false, false, "42.3%", "Median Age:"},
        {StackedBarLayout(), 3, 2, 1, 5, 1, 1, 50, 1, 0, false, true, "Median Age:: 42.3%", "Median Age:"},
        {GenderColumnLayout(), 3, 0, 5, 1, 1, 1, 20, 0, 1, false, false, "42.3%", "Median Age:"},
        {PieLayout(), 1, 1, 5, 1, 1, 1, 20, 0, 1, false, true, "Median Age:: 42.3%", "Median Age:"},
    };
    const CQuickSeriesItem age("Median Age:", 42.3, "", "");
    for (const auto &c : cases) {
        SCOPED_TRACE(LayoutName(&c.layout).toStdString());
        EXPECT_EQ(c.layout.ChartType(), c.chartType);
        EXPECT_EQ(c.layout.BarArrangement(), c.arrangement);
        EXPECT_EQ(c.layout.PointsPerSet(5), c.points);
        EXPECT_EQ(c.layout.DataSets(5), c.sets);
        EXPECT_EQ(c.layout.FontScale(true), c.smallScale);
        EXPECT_EQ(c.layout.FontScale(false), c.largeScale);
        EXPECT_EQ(c.layout.BarGap(), c.gap);
        int set = -1, point = -1;
        c.layout.PointPosition(1, set, point);
        EXPECT_EQ(set, c.secondSet);
        EXPECT_EQ(point, c.secondPoint);
        EXPECT_EQ(c.layout.UsesBackground(), c.background);
        EXPECT_EQ(c.layout.UsesLegend(), c.legend);
        EXPECT_EQ(c.layout.PointLabel(age), c.pointLabel);
        EXPECT_EQ(c.layout.AxisLabel(age), c.axisLabel);
        EXPECT_EQ(c.layout.TransformValue(42.3), &c.layout == &TextPanelLayout() ? 0.0 : 42.3);
        EXPECT_EQ(c.layout.AxisMaximum(21.3), &c.layout == &StackedBarLayout() ? 100 : 25);
    }
}

// The axis maximum rounds up to the next multiple of 5 (a multiple goes up by 5), at most
// 100; the pane adds 10, again at most 100.
TEST(QuickGraphTest, AxisMaximum)
{
    const struct
    {
        double largest;
        int rounded, pane;
    } cases[] = {{0, 5, 15}, {0.4, 5, 15}, {20, 25, 35}, {21.3, 25, 35}, {97, 100, 100}, {98.5, 100, 100},
                 {100, 100, 100}, {250, 100, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(RoundAxisMax(c.largest), c.rounded);
        Pane column(Percentages({c.largest, 1.0}), ColumnLayout());
        EXPECT_EQ(column.Chart().Double(AxisMaximum, 0), c.pane);
        EXPECT_EQ(column.Chart().Int(AxisScaleMode, 0), 2);
        Pane stacked(Percentages({c.largest, 1.0}), StackedBarLayout());
        EXPECT_EQ(stacked.Chart().Double(AxisMaximum, 0), 100);
    }
    // Nothing charted: 5 + 10.
    EXPECT_EQ(Pane(Percentages({0, -2}), ColumnLayout()).Chart().Double(AxisMaximum, 0), 15);
}

// Figures of 0 or less are left out; the rest keep their order, with the colours 9 to 14 and
// then 1 to 14 again.
TEST(QuickGraphTest, ChartedFiguresAndTheirColours)
{
    QList<double> values;
    for (int i = 0; i < 24; ++i)
        values.append(i % 4 == 3 ? 0.0 : 1.0 + i);
    values[5] = -4;
    const CQuickSeriesList figures = Percentages(values);
    Pane pane(figures, ColumnLayout());
    // 24 figures less 6 zeros and one negative.
    ASSERT_EQ(pane.Chart().Int(PointCount), 17);
    EXPECT_EQ(pane.Chart().Int(SetCount), 1);
    EXPECT_EQ(pane.Chart().Text(AxisLabel, 0), "ITEM 0");
    EXPECT_EQ(pane.Chart().Text(AxisLabel, 3), "ITEM 4");
    EXPECT_EQ(pane.Chart().Text(AxisLabel, 4), "ITEM 6");
    EXPECT_EQ(pane.Chart().Double(Value, 0, 4), 7.0);
    QList<int> colours;
    for (int i = 0; i < 17; ++i)
        colours.append(pane.Chart().Int(PointColor, i));
    EXPECT_EQ(colours, QList<int>({9, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    QList<double> many(21, 5.0);
    Pane long_(Percentages(many), ColumnLayout());
    EXPECT_EQ(long_.Chart().Int(PointColor, 6), 1);
    EXPECT_EQ(long_.Chart().Int(PointColor, 20), 1);
}

TEST(QuickGraphTest, PointLabels)
{
    CQuickSeriesList list;
    list.Add("WHITE", 12.0, "", "");
    list.Add("H.S. OR LESS", 7.26, "", "");
    Pane column(list, ColumnLayout());
    EXPECT_EQ(column.Chart().Text(DataLabel, 0, 0), "12.0%");
    EXPECT_EQ(column.Chart().Text(DataLabel, 0, 1), "7.3%");
    EXPECT_EQ(column.Chart().Text(AxisLabel, 1), "H.S. OR LESS");

    // Labels in the legend, none at the points or under the axis.
    for (const CQuickGraphLayout *layout : {&StackedBarLayout(), &PieLayout()}) {
        Pane legend(list, *layout);
        EXPECT_EQ(legend.Chart().Text(LegendText, 0), "White: 12.0%");
        EXPECT_EQ(legend.Chart().Text(LegendText, 1), "H.S. Or Less: 7.3%");
        EXPECT_TRUE(legend.Chart().Has(DataLabel, layout == &PieLayout() ? 0 : 1, layout == &PieLayout() ? 1 : 0));
        EXPECT_EQ(legend.Chart().Text(DataLabel, 0, 0), "");
        EXPECT_EQ(legend.Chart().Text(AxisLabel, 0), "");
    }
    Pane stacked(list, StackedBarLayout());
    EXPECT_EQ(stacked.Chart().Double(Value, 1, 0), 7.26);
    EXPECT_EQ(stacked.Chart().Int(BarGap), 50);

    // The text panel: zeros charted, the figures written out in the data labels.
    CQuickSeriesList summary;
    summary.Add("Total Income:", 12345678.4, "$", "");
    summary.Add("Median Age:", 42.3, "", "");
    summary.Add("Home Owners:", 63.6, "", "%");
    Pane text(summary, TextPanelLayout());
    EXPECT_EQ(text.Chart().Text(DataLabel, 0, 0), "Total Income: $12,345,678");
    EXPECT_EQ(text.Chart().Text(DataLabel, 0, 1), "Median Age: 42");
    EXPECT_EQ(text.Chart().Text(DataLabel, 0, 2), "Home Owners: 64%");
    EXPECT_EQ(text.Chart().Double(Value, 0, 0), 0.0);
    EXPECT_EQ(text.Chart().Text(AxisLabel, 0), "");
}

// The labels of one chart share one format: whole figures lose their ".0" only when every
// figure of the chart is whole.
TEST(QuickGraphTest, OneLabelFormatPerChart)
{
    const struct
    {
        QList<double> values;
        QStringList columns;
        QStringList legend;
    } cases[] = {
        {{12.0, 12.8}, {"12.0%", "12.8%"}, {"Item 0: 12.0%", "Item 1: 12.8%"}},
        {{12.0, 30.0, 100.0}, {"12%", "30%", "100%"}, {"Item 0: 12%", "Item 1: 30%", "Item 2: 100%"}},
        {{40.04, 59.96}, {"40%", "60%"}, {"Item 0: 40%", "Item 1: 60%"}},
        {{40.06, 60.0}, {"40.1%", "60.0%"}, {"Item 0: 40.1%", "Item 1: 60.0%"}},
    };
    for (const auto &c : cases) {
        const CQuickSeriesList figures = Percentages(c.values);
        Pane column(figures, ColumnLayout());
        Pane pie(figures, PieLayout());
        for (int i = 0; i < c.columns.size(); ++i) {
            EXPECT_EQ(column.Chart().Text(DataLabel, 0, i), c.columns[i]) << c.columns.join(' ').toStdString();
            EXPECT_EQ(pie.Chart().Text(LegendText, i), c.legend[i]) << c.legend.join(' ').toStdString();
        }
    }
}

TEST(QuickGraphTest, FontsBackgroundAndTitle)
{
    const CQuickSeriesList figures = Percentages({10, 20});
    Pane large(figures, TextPanelLayout(), false, 126);
    Pane small(figures, TextPanelLayout(), true, 15);
    Pane column(figures, ColumnLayout(), true, 126);
    EXPECT_EQ(large.Chart().Text(TopTitle), "TITLE");
    const struct
    {
        const Pane &pane;
        int font1, background, axis, titleBorder;
    } cases[] = {{large, 200, 126, 126, 1}, {small, 100, 15, 15, 2}, {column, 100, 126, 0, 2}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.pane.Chart().Int(FontSize, 0), 100);
        EXPECT_EQ(c.pane.Chart().Int(FontSize, 1), c.font1);
        EXPECT_EQ(c.pane.Chart().Int(FontSize, 4), c.font1);
        EXPECT_EQ(c.pane.Chart().Text(FontFace, 2), "Arial");
        EXPECT_EQ(c.pane.Chart().Int(FontStyle, 3), 2);
        EXPECT_EQ(c.pane.Chart().Int(Background, 0), c.background);
        // The axis lines and numbers take the background colour only in the text panel.
        EXPECT_EQ(c.pane.Chart().Int(ElementColorIndex, 4), c.axis);
        EXPECT_EQ(c.pane.Chart().Int(ElementColorIndex, 6), c.axis);
        EXPECT_EQ(c.pane.Chart().Int(ElementColorIndex, 2), 0);
        EXPECT_EQ(c.pane.Chart().Int(BorderStyle, 2), c.titleBorder);
        EXPECT_EQ(c.pane.Chart().Int(DataLabelMode), 4);
    }
}

namespace {

// An image of 254 dots per inch: ten pixels to the millimetre.
QImage FineImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

} // namespace

// The light background is drawn in the cream of the printed page (the palette's colour of its
// index is a dark red that hides the bold black labels); the plain one in white. On screen and
// on paper alike.
TEST(QuickGraphTest, LightBackgroundIsCream)
{
    const struct
    {
        int background;
        QColor shown;
    } cases[] = {{126, QColor(255, 254, 223)}, {15, QColor(Qt::white)}};
    for (const auto &c : cases) {
        Pane pane(Percentages({10, 20}), ColumnLayout(), false, c.background);
        QImage image = FineImage(400, 300);
        {
            QPainter painter(&image);
            pane.pane.PrintInto(painter, QRect(0, 0, 400, 300));
        }
        EXPECT_EQ(image.pixelColor(390, 8), c.shown) << c.background;
        QImage screen(400, 300, QImage::Format_RGB32);
        screen.fill(Qt::black);
        {
            QPainter painter(&screen);
            pane.Chart().Draw(painter, QRectF(0, 0, 400, 300));
        }
        EXPECT_EQ(screen.pixelColor(396, 8), c.shown) << c.background;
    }
}

// Printing draws with the fonts at 90 and sets them back to 100; the text panel keeps its
// axis in the background colour. The rectangle is larger than the pane's window (400 by 300),
// so the chart is laid out at the rectangle's own size.
TEST(QuickGraphTest, PrintingDrawsWithSmallerFonts)
{
    CQuickSeriesList summary;
    summary.Add("Total Income:", 1234567, "$", "");
    summary.Add("Median Age:", 42.3, "", "");
    Pane text(summary, TextPanelLayout());
    const QRect rect(0, 0, 1200, 900);

    QImage printed = FineImage(1200, 900);
    {
        QPainter painter(&printed);
        text.pane.PrintInto(painter, rect);
    }
    EXPECT_EQ(text.Chart().Int(FontSize, 0), 100);
    EXPECT_EQ(text.Chart().Int(FontSize, 1), 200);
    EXPECT_EQ(text.Chart().Int(ElementColorIndex, 4), 126);

    auto drawAt = [&](int size) {
        QImage image = FineImage(1200, 900);
        QPainter painter(&image);
        text.pane.ApplyFonts(size);
        text.pane.ApplyBackground(nullptr, 0);
        text.pane.Properties().DrawInto(painter, rect);
        return image;
    };
    EXPECT_EQ(printed, drawAt(90));
    EXPECT_NE(printed, drawAt(100));
}

// One pane prints into the whole rectangle, six into a 3 by 2 grid cut in integer division.
// The panes' windows are smaller than the cells, so each chart is laid out at its cell's size.
TEST(QuickGraphTest, PaneSetPrintsIntoAGrid)
{
    CQuickSeriesList lists[CQuickProfileKind::kPageCount];
    for (int page = 1; page < CQuickProfileKind::kPageCount; ++page)
        lists[page] = Percentages({10.0 * page});
    CQuickMediaKind kind;
    CQuickGraphPaneSet set;
    set.ShowAll(nullptr, QuickPaneGrid(QRect(0, 0, 600, 300)), kind, lists, 126, QuickStyleLayouts(KQuickStyleC));
    ASSERT_EQ(set.GetCount(), 6);
    EXPECT_EQ(set.GetAt(0).Chart()->Text(TopTitle), "Audience Profile (Cume)");
    EXPECT_EQ(set.GetAt(2).Chart()->Int(ChartType), 1); // page 3 of style C: the pie
    EXPECT_TRUE(set.GetAt(5).IsSmall());

    // 3055 by 1015 pixels from (25, 35): cells of 1018 by 507 pixels, which the chart gets in
    // whole millimetres (ten pixels each).
    QImage image = FineImage(3100, 1100);
    {
        QPainter painter(&image);
        set.PrintInto(painter, QRect(25, 35, 3055, 1015));
    }
    const int expected[6][4] = {{2, 3, 101, 50},  {104, 3, 101, 50},  {206, 3, 101, 50},
                                {2, 54, 101, 50}, {104, 54, 101, 50}, {206, 54, 101, 50}};
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(set.GetAt(i).Chart()->Int(Device, k + 1), expected[i][k]) << i << " " << k;
    }

    set.ShowOne(nullptr, QRect(0, 0, 600, 300), "ONE", lists[4], 15, ColumnLayout());
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_FALSE(set.GetAt(0).IsSmall());
    {
        QPainter painter(&image);
        set.PrintInto(painter, QRect(25, 35, 3055, 1015));
    }
    EXPECT_EQ(set.GetAt(0).Chart()->Int(Device, 3), 305);
    EXPECT_EQ(set.GetAt(0).Chart()->Int(Device, 4), 101);
    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
}

// Printed three across a portrait page, a cell is half as wide as a pane of the window on a
// screen 1600 pixels wide. Every label and value that pane shows is on paper whole, inside
// the cell and apart from the others, in each layout of the overview: figures as a survey gives
// them, with the text panel's long sums and the eight income brackets.
TEST(QuickGraphTest, PrintedCellHoldsEveryLabelWholeAndApart)
{
    struct Figure
    {
        const char *label;
        double value;
        const char *prefix = "";
        const char *suffix = "";
    };
    const QList<Figure> summary = {{"Total Income:", 12188530000.0, "$"}, {"Median Income:", 59965, "$"},
                                   {"Median Age:", 44.2},                 {"Home Owners:", 61, "", "%"},
                                   {"Median Home Value:", 436058, "$"},   {"Median Miles Past Week:", 46}};
    const QList<Figure> ages = {{"18-24", 12.8}, {"25-34", 20.1}, {"35-44", 17.2},
                                {"45-54", 18.2}, {"55-64", 14.6}, {"65+", 17.1}};
    const QList<Figure> genders = {{"MALE", 39.5}, {"FEMALE", 60.5}};
    const QList<Figure> income = {{"< 15K", 7.8},     {"15K-25K", 10.9},  {"25K-35K", 11.9},   {"35K-50K", 12.6},
                                  {"50K-75K", 17.0},  {"75K-100K", 13.1}, {"100K-150K", 14.7}, {"150K+", 11.9}};
    const QList<Figure> education = {{"H.S. OR LESS", 10.6},   {"H.S. GRADUATE", 27.5}, {"SOME COLLEGE", 29.4},
                                     {"COLLEGE DEGREE", 20.6}, {"ADVANCED DEGREE", 12.0}};
    const QStringList ageAxis = {"18-24", "25-34", "35-44", "45-54", "55-64", "65+"};
    const struct
    {
        const char *title;
        const CQuickGraphLayout &layout;
        QList<Figure> figures;
        QStringList texts; // besides the title
    } cases[] = {
        {"Audience Profile (Cume)", TextPanelLayout(), summary,
         {"Total Income: $12,188,530,000", "Median Income: $59,965", "Median Age: 44", "Home Owners: 61%",
          "Median Home Value: $436,058", "Median Miles Past Week: 46"}},
        {"Age Analysis (Cume)", ColumnLayout(), ages,
         QStringList{"12.8%", "20.1%", "17.2%", "18.2%", "14.6%", "17.1%"} + ageAxis},
        {"Age Analysis (Cume)", StackedBarLayout(), ages,
         {"18-24: 12.8%", "25-34: 20.1%", "35-44: 17.2%", "45-54: 18.2%", "55-64: 14.6%", "65+: 17.1%"}},
        {"Gender Profile (Cume)", GenderColumnLayout(), genders, {"39.5%", "60.5%", "MALE", "FEMALE"}},
        {"Gender Profile (Cume)", PieLayout(), genders, {"Male: 39.5%", "Female: 60.5%"}},
        {"Annual Income (Cume)", ColumnLayout(), income,
         {"7.8%", "10.9%", "11.9%", "12.6%", "17.0%", "13.1%", "14.7%", "11.9%", "< 15K", "15K-25K", "25K-35K",
          "35K-50K", "50K-75K", "75K-100K", "100K-150K", "150K+"}},
        {"Education Profile (Cume)", ColumnLayout(), education,
         {"10.6%", "27.5%", "29.4%", "20.6%", "12.0%", "H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE",
          "COLLEGE DEGREE", "ADVANCED DEGREE"}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        CQuickSeriesList figures;
        for (const Figure &figure : c.figures)
            figures.Add(figure.label, figure.value, figure.prefix, figure.suffix);
        CQuickGraphPane pane(nullptr, QRect(0, 0, 527, 370), c.title, figures, 126, c.layout, true);

        // A cell of 2.5 by 3.4 inches, an inch from the page's corner, at 300 dots per inch.
        const QString path = dir.filePath(QStringLiteral("cell%1.pdf").arg(n++));
        {
            QPdfWriter writer(path);
            writer.setResolution(300);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            QPainter painter(&writer);
            pane.PrintInto(painter, QRect(300, 300, 750, 1020));
        }
        const QRectF cell(72, 72, 180, 244.8); // in points
        const QStringList faults =
            KTestPrint::CellTextFaults(KTestPrint::PdfWords(path, 1), cell, QStringList(c.title) + c.texts);
        EXPECT_TRUE(faults.isEmpty()) << c.title << " " << LayoutName(&c.layout).toStdString() << ":\n"
                                      << faults.join('\n').toStdString();
    }
}
