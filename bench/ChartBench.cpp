// One drawing of a Male/Female/Total bar chart in 3D at a large window's size (1400 by 950),
// its value labels placed one by one clear of the bars: 9, 31 and 60 stations of three bars,
// every female bar without a value ("*"), so that each such label looks for its place between
// its neighbours. A window draws it again on every resize, so it should stay well under the
// time of a frame or two.
#include "chartlib/ChartModel.h"
#include "chartlib/ChartPropertyTable.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace KChartProp;

namespace {

void BM_GenderBars3D(benchmark::State &state)
{
    const int points = static_cast<int>(state.range(0));
    const QSize size(1400, 950);
    CChartModel chart;
    chart.SetWindowSize(size);
    chart.SetValue(DataLabelMode, 6);
    chart.SetValue(ChartType, 4);
    chart.SetValue(SetCount, 3);
    chart.SetValue(PointCount, points);
    for (int s = 0; s < 3; ++s) {
        for (int j = 0; j < points; ++j) {
            const double value = s == 1 ? 0.0 : 50 + (j * 37 + s * 11) % 150;
            chart.SetValue(Value, s, j, value);
            chart.SetValue(DataLabel, s, j, s == 1 ? QStringLiteral("*") : QString::number(value * 1000, 'f', 0));
        }
    }
    QImage picture(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&picture);
        chart.Draw(painter, QRectF(QPointF(0, 0), size));
    }
}
BENCHMARK(BM_GenderBars3D)->Arg(9)->Arg(31)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; without a display the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
