// What a chart draws stays in its room: a stack taller than the fixed axis, and the value
// labels of many narrow bars on a printed page.
#include "tests/chart/ChartFixture.h"
#include "tests/support/EventWait.h"

#include "chartlib/ChartModel.h"
#include "chartlib/ChartRenderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<QRectF> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!values.contains(m.captured(5)))
            continue;
        boxes.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    ASSERT_EQ(boxes.size(), 20) << html.toStdString();
    for (int a = 0; a < boxes.size(); ++a) {
        for (int b = a + 1; b < boxes.size(); ++b) {
            const QRectF shared = boxes[a].intersected(boxes[b]);
            EXPECT_TRUE(shared.width() < 0.3 || shared.height() < 0.3) << "labels " << a << " and " << b;
        }
    }
}
