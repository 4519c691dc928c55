// What a chart draws stays in its room: a stack taller than the fixed axis, and the value
// labels of narrow bars on a printed page.
#include "tests/chart/ChartFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ValueLabelFaults.h"

#include "chartlib/ChartModel.h"
#include "chartlib/ChartRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace KTestChart;
using namespace KChartProp;

// Stacked bars keep the template's axis of 0 to 100 while the stack fits, also shares whose
// sum rounds a hair above 100. A stack of 100 +
// 90 + 60 = 250 gets an axis reaching its total, so its top segment ends inside the plot;
// the template keeps its axis for the next page.
TEST(ReportChartStacked, AStackTallerThanTheAxisStaysInItsPlot)
{
    struct Case
    {
        QList<Row> rows;
        int scaleMode;
        double lowestMaximum, highestMaximum;
    };
    const Case cases[] = {
        {{{"a", 30}, {"b", 20}, {"c", 10}}, 2, 100, 100},
        {{{"a", 60}, {"b", 40}}, 2, 100, 100},
        // Shares of 100 whose sum in binary comes out a hair above it.
        {{{"a", 10.5}, {"b", 13.0}, {"c", 37.1}, {"d", 36.2}, {"e", 3.2}}, 2, 100, 100},
        {{{"a", 100}, {"b", 90}, {"c", 60}}, 0, 250, 300},
    };
    for (const Case &c : cases) {
        ChartFixture f;
        f.report.SetRows(c.rows);
        for (const Row &row : c.rows)
            f.report.seriesLabels.append(row.label);
        CReportChart &chart = f.Make();
        chart.SetBarType(false);
        chart.SetStacked();
        chart.ApplyTemplate(f.graphTemplate);
        EXPECT_EQ(f.Int(AxisScaleMode, 0), c.scaleMode);
        EXPECT_EQ(chart.Template().stackedMax, 100);
        EXPECT_EQ(chart.Template().property62, 2);

        CChartRenderer renderer(f.Model(), QRectF(0, 0, 600, 400));
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.Paint(painter);
        painter.end();
        const SChartLayout &layout = renderer.Layout();
        EXPECT_GE(layout.axisMax, c.lowestMaximum);
        EXPECT_LE(layout.axisMax, c.highestMaximum);
        ASSERT_EQ(renderer.Hits().size(), c.rows.size());
        for (const CChartRenderer::SHit &hit : renderer.Hits())
            EXPECT_GE(hit.shape.boundingRect().top(), layout.plot.top() - 0.01) << "segment " << hit.set;
    }
}

// Twenty bars of about the same height at gap 90, printed in a third of a page's width (a
// cell of a page of several graphs): pdftotext finds every value label, and no two of them
// share any space.
TEST(ReportChartPrinting, ValueLabelsOfNarrowBarsDoNotOverlapOnPaper)
{
    ChartFixture f;
    QList<Row> rows;
    QStringList values;
    for (int i = 1; i <= 20; ++i) {
        rows.append({QStringLiteral("R%1").arg(i), 1000.0 + i});
        values.append(QString::number(1000 + i));
    }
    f.report.SetRows(rows);
    f.report.itemCap = 20;
    f.report.Options().SetValue(5, 1);
    CReportChart &chart = f.Make();
    chart.SetBarType(false);
    f.graphTemplate.barGap = 90;
    chart.ApplyTemplate(f.graphTemplate);
    ASSERT_EQ(f.Int(PointCount), 20);
    ASSERT_EQ(f.Int(BarGap), 90);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        chart.Draw(painter, QRect(0, 0, writer.width() / 3, writer.height() / 4));
    }
    QList<KTestPrint::SPdfWord> labels;
    for (const KTestPrint::SPdfWord &word : KTestPrint::PdfWords(path, 1)) {
        if (values.contains(word.text))
            labels.append(word);
    }
    ASSERT_EQ(labels.size(), 20);
    for (int a = 0; a < labels.size(); ++a) {
        for (int b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(KTestPrint::WordsOverlap(labels[a], labels[b])) << "labels " << a << " and " << b;
    }
}

// Value labels printed on paper stand each over its own bar, their centres over its front face
// and at most 3 points above its top (or, hemmed in by taller neighbours in 3D, inside its front
// face near the top), on no other bar and apart from one another: the Male/Female/Total chart of six
// stations (three bars side by side in each group, with the values of the Ranker page whose
// printed labels ran onto the next bar), flat and in 3D, drawn at a printer's 1200 dots per
// inch across a page's 7.5 by 5 inches.
TEST(ReportChartPrinting, ValueLabelsStandAboveTheirOwnBarsOnPaper)
{
    // Male, female and total; every value a different text.
    const QList<QList<double>> values = {
        {47.3, 21.2, 16.6, 12.0, 9.5, 8.1}, {50.2, 23.6, 20.2, 14.0, 10.5, 7.1}, {48.7, 22.4, 18.4, 13.0, 10.0, 7.6}};
    const int sets = 3, points = 6;
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        ChartFixture f;
        f.report.valueFormat = QStringLiteral("%.1f");
        // Report genders: 1 male, 2 female, 0 total.
        const int genders[] = {1, 2, 0};
        for (int s = 0; s < sets; ++s) {
            QList<Row> rows;
            for (int j = 0; j < points; ++j)
                rows.append({QStringLiteral("STATION %1").arg(j), values[s][j]});
            f.report.SetRows(rows, genders[s]);
        }
        CReportChart &chart = f.Make();
        chart.SetBarType(threeD);
        f.graphTemplate.genderFlag = true;
        chart.ApplyTemplate(f.graphTemplate);
        ASSERT_EQ(f.Int(SetCount), sets);
        ASSERT_EQ(f.Int(PointCount), points);

        KTest::CRecordingPaintDevice page(1200, QSize(9000, 6000));
        {
            QPainter painter(&page);
            chart.Draw(painter, QRect(0, 0, 9000, 6000));
        }
        // The bars: front faces filled in a data set's colour standing on the axis, left to
        // right: station by station, male, female and total.
        const QList<QRectF> bars = KTest::StandingBars(KTest::FillsOf(page.Fills(), KTest::SetColours(f.Model())), 2);
        ASSERT_EQ(bars.size(), sets * points);
        QStringList texts;
        for (int j = 0; j < points; ++j)
            for (int s = 0; s < sets; ++s)
                texts.append(QString::number(values[s][j], 'f', 1));
        const QList<KTest::SValueLabel> labels = KTest::MatchLabels(page.Texts(), texts, bars);
        // 12.5 dots a chart unit: 3 points are 50 dots, and a sixth of a unit of slack allows
        // for rounding. In 3D a label sits over its bar's top face, which reaches above the
        // front by the depth (less than a bar's width here).
        const double depth = threeD ? bars.first().width() : 0.0;
        const QStringList faults = KTest::ValueLabelFaults(bars, texts, labels, depth + 50, bars.first().width(), 2);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
