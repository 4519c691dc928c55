// kelvo-chart-gallery OUTDIR: draws every kind of chart the reports use, flat and
// three-dimensional, and writes each as NAME.png and NAME.svg into OUTDIR.
#include "chartlib/ChartModel.h"
#include "chartlib/ChartPropertyTable.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <functional>

namespace {

using namespace KChartProp;

// Every chart is created, rasterised and written to SVG at this one size, so the PNG and SVG of a
// chart cover the same area.
const QSize kSize(640, 440);

// A gallery entry is a file stem, used for both the .png and the .svg, plus a callable that fills
// a freshly created property table; Write runs the callable once per entry.
struct SGalleryChart
{
    QString name;
    std::function<void(CChartPropertyTable &)> fill;
};

// These are the settings every chart shares: the top title, taken as a Latin-1 C string, data
// label mode 6, and entry 1 of the border style set to 1.
void Titles(CChartPropertyTable &t, const char *top)
{
    t.Prop(TopTitle).SetString(QString::fromLatin1(top));
    t.Prop(DataLabelMode).SetInt(6);
    t.Prop(BorderStyle).SelectIndex(1).SetInt(1);
}

// One data set of points, as a report page charts it.
void PlainSeries(CChartPropertyTable &t, const QList<QPair<const char *, double>> &rows, bool pie)
{
    // Pie slices take their colours from this eleven-entry list, wrapping with i % 11, so a
    // twelfth point would reuse the first colour. Bar points instead get 12 for point 0 and 9 for
    // every later point.
    const int colors[] = {9, 7, 13, 2, 4, 11, 10, 1, 12, 5, 6};
    t.Prop(SetCount).SetInt(1);
    t.Prop(PointCount).SetInt(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Values and data labels are addressed by set (outer index 0) and point, while colours,
        // patterns and axis labels are indexed by point alone.
        t.Prop(Value).SelectOuterIndex(0).SelectIndex(i).SetDouble(rows[i].second);
        // The default number format drops trailing zeros: 31.5 gives "31.5" and 24.0 gives "24".
        t.Prop(DataLabel).SelectOuterIndex(0).SelectIndex(i).SetString(QString::number(rows[i].second));
        t.Prop(PointColor).SelectIndex(i).SetInt(pie ? colors[i % 11] : (i == 0 ? 12 : 9));
        t.Prop(Pattern).SelectIndex(i).SetInt(0);
        t.Prop(AxisLabel).SelectIndex(i).SetString(QString::fromLatin1(rows[i].first));
    }
}

// There are eight stations, shared by the bar and pie charts. Bars' pattern loop is fixed at 8,
// which matches this count.
const QList<QPair<const char *, double>> kStations = {
    {"WKRA-FM", 31.5}, {"WBLU-AM", 24.0}, {"KJAZ-FM", 18.2}, {"WXTR-FM", 12.7},
    {"KOLD-AM", 9.4},  {"WNEW-FM", 6.1},  {"KRCK-FM", 4.3},  {"WHIT-FM", 2.9}};

// main passes arrangement 0 for the vertical chart and 1 for the horizontal one.
void Bars(CChartPropertyTable &t, bool threeD, int arrangement, const char *title)
{
    Titles(t, title);
    t.Prop(ChartType).SetInt(threeD ? 4 : 3);
    t.Prop(Arrangement).SetInt(arrangement);
    t.Prop(GridStyle).SetInt(2);
    t.Prop(MinorTicks).SelectIndex(0).SetInt(-1);
    t.Prop(LeftTitle).SetString(QStringLiteral("Rating"));
    t.Prop(LeftTitleOrientation).SetInt(1);
    // PlainSeries sets every point's Pattern to 0, so the loop below must run after it. That loop
    // gives point i pattern i, so bar 0 keeps pattern 0.
    PlainSeries(t, kStations, false);
    // Every other bar hatched, to show the patterns.
    for (int i = 0; i < 8; ++i)
        t.Prop(Pattern).SelectIndex(i).SetInt(i);
}

// This chart has a single point with six sets, so each age group is one segment of the same bar,
// stored at outer index i, point 0.
void Stacked(CChartPropertyTable &t, bool threeD)
{
    Titles(t, "Composition by Age");
    t.Prop(ChartType).SetInt(threeD ? 4 : 3);
    t.Prop(Elevation).SetInt(threeD ? 0 : -180);
    t.Prop(Arrangement).SetInt(2);
    t.Prop(PointCount).SetInt(1);
    const QList<QPair<const char *, double>> parts = {
        {"18-24: 14.5%", 14.5}, {"25-34: 21.0%", 21.0}, {"35-44: 19.5%", 19.5},
        {"45-54: 17.0%", 17.0}, {"55-64: 15.0%", 15.0}, {"65+: 13.0%", 13.0}};
    const int colors[] = {9, 7, 13, 2, 4, 11};
    t.Prop(SetCount).SetInt(parts.size());
    // The lone point gets an empty axis label, and the legend text names the segments instead.
    t.Prop(AxisLabel).SelectIndex(0).SetString(QString());
    t.Prop(AxisScaleMode).SelectIndex(0).SetInt(2);
    // The axis is bounded explicitly from 0 to 100 in 4 divisions of 25. The six shares add up to
    // exactly 100 (14.5+21+19.5+17+15+13), so the stack reaches the axis maximum.
    t.Prop(AxisMinimum).SelectIndex(0).SetDouble(0.0);
    t.Prop(AxisMaximum).SelectIndex(0).SetDouble(100.0);
    t.Prop(AxisDivisions).SelectIndex(0).SetInt(4);
    t.Prop(BarGap).SetInt(50);
    for (int i = 0; i < parts.size(); ++i) {
        t.Prop(Value).SelectOuterIndex(i).SelectIndex(0).SetDouble(parts[i].second);
        t.Prop(LegendText).SelectIndex(i).SetString(QString::fromLatin1(parts[i].first));
        // Here PointColor is indexed by set, not by point as in PlainSeries, so each age group has
        // its own colour.
        t.Prop(PointColor).SelectIndex(i).SetInt(colors[i]);
        t.Prop(Pattern).SelectIndex(i).SetInt(0);
    }
}

// This chart has three sets of five points each. Colours and legend text are indexed by set s.
void Gender(CChartPropertyTable &t, bool threeD)
{
    Titles(t, "Male / Female / Total");
    t.Prop(ChartType).SetInt(threeD ? 4 : 3);
    t.Prop(GridStyle).SetInt(0);
    t.Prop(SetCount).SetInt(3);
    const double values[3][5] = {{22.1, 17.4, 12.0, 9.3, 4.8}, {18.6, 20.2, 14.5, 7.1, 6.0}, {20.3, 18.8, 13.3, 8.2, 5.4}};
    const char *labels[] = {"WKRA-FM", "WBLU-AM", "KJAZ-FM", "WXTR-FM", "KOLD-AM"};
    const char *sets[] = {"MALE", "FEMALE", "TOTAL"};
    const int colors[] = {9, 12, 2};
    t.Prop(PointCount).SetInt(5);
    for (int s = 0; s < 3; ++s) {
        t.Prop(LegendText).SelectIndex(s).SetString(QString::fromLatin1(sets[s]));
        t.Prop(PointColor).SelectIndex(s).SetInt(colors[s]);
        for (int j = 0; j < 5; ++j) {
            t.Prop(Value).SelectOuterIndex(s).SelectIndex(j).SetDouble(values[s][j]);
            // Labels are rounded to whole numbers, so 22.1 shows "22" and 18.6 shows "19".
            t.Prop(DataLabel).SelectOuterIndex(s).SelectIndex(j).SetString(QString::number(values[s][j], 'f', 0));
        }
    }
    // Axis labels belong to points and are shared by all three sets, so they are written once,
    // outside the set loop.
    for (int j = 0; j < 5; ++j)
        t.Prop(AxisLabel).SelectIndex(j).SetString(QString::fromLatin1(labels[j]));
}

// trend goes straight into TrendKind entry 0. The title says "straight line" only for 8, so any
// other value is titled as a curve.
void Line(CChartPropertyTable &t, int trend)
{
    Titles(t, trend == 8 ? "Trend (straight line)" : "Trend (curve)");
    t.Prop(ChartType).SetInt(3);
    t.Prop(LineMode).SetInt(1);
    t.Prop(MarkerStyle).SetInt(0);
    t.Prop(LineWidth).SetInt(6);
    t.Prop(LineColor).SetInt(9);
    t.Prop(GridStyle).SetInt(1);
    const QList<QPair<const char *, double>> periods = {
        {"103", 41200}, {"203", 43900}, {"303", 42100}, {"403", 47800},
        {"104", 51000}, {"204", 49800}, {"304", 55200}, {"404", 58900}};
    // PlainSeries assigns the bar colours 12 and 9, and the loop below overwrites all of them with
    // 15.
    PlainSeries(t, periods, false);
    for (int i = 0; i < periods.size(); ++i)
        t.Prop(PointColor).SelectIndex(i).SetInt(15);
    t.Prop(CurveParameter).SetInt(0);
    t.Prop(TrendKind).SelectIndex(0).SetInt(trend);
    t.Prop(ElementColorIndex).SelectIndex(11).SetInt(4);
    t.Prop(ElementColorIndex).SelectIndex(12).SetInt(4);
}

// legend decides where each "STATION SHARE%" text goes: into the legend, with empty axis labels,
// or onto the axis labels, with empty legend text. Only the legend variant explodes slice 1 and
// sets border entry 6.
void Pie(CChartPropertyTable &t, bool threeD, bool legend)
{
    Titles(t, legend ? "Share of Listening (legend)" : "Share of Listening");
    t.Prop(ChartType).SetInt(2);
    t.Prop(Elevation).SetInt(threeD ? -4 : -29);
    PlainSeries(t, kStations, true);
    t.Prop(NoLegend).SetInt(legend ? 0 : 1);
    for (int i = 0; i < kStations.size(); ++i) {
        // For example, {"WBLU-AM", 24.0} becomes "WBLU-AM 24%", because arg(double) drops the
        // trailing zero.
        const QString label = QStringLiteral("%1 %2%").arg(QString::fromLatin1(kStations[i].first)).arg(kStations[i].second);
        t.Prop(AxisLabel).SelectIndex(i).SetString(legend ? QString() : label);
        t.Prop(LegendText).SelectIndex(i).SetString(legend ? label : QString());
        t.Prop(Explode).SelectOuterIndex(0).SelectIndex(i).SetInt(legend && i == 1 ? 1 : 0);
    }
    if (legend)
        t.Prop(BorderStyle).SelectIndex(6).SetInt(2);
}

// The return value reflects only whether the PNG was saved. The same model is drawn twice, once
// into the image and once into the SVG.
bool Write(const QString &dir, const SGalleryChart &chart)
{
    CChartPropertyTable table;
    table.CreateChart(0, 0x40800000u, QRect(QPoint(0, 0), kSize), nullptr, 0);
    chart.fill(table);
    CChartModel *model = table.GetHandle();

    // RGB32 has no alpha channel, so the image is filled white first and the chart draws on top.
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter is scoped to end painting before the image is saved.
        QPainter painter(&image);
        model->Draw(painter, QRectF(QPointF(0, 0), kSize));
    }
    const QString png = dir + QStringLiteral("/") + chart.name + QStringLiteral(".png");
    if (!image.save(png, "PNG")) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(png));
        return false;
    }

    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/") + chart.name + QStringLiteral(".svg"));
    svg.setSize(kSize);
    svg.setViewBox(QRect(QPoint(0, 0), kSize));
    svg.setTitle(chart.name);
    {
        // QSvgGenerator writes its file when painting ends, so this scope closes before the model
        // is destroyed.
        QPainter painter(&svg);
        model->Draw(painter, QRectF(QPointF(0, 0), kSize));
    }
    // The model is freed only after both renders have used it.
    KChartLib::DestroyChartWindow(model);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Any QT_QPA_PLATFORM already set is kept; otherwise "offscreen" is used. This must happen
    // before QGuiApplication is constructed, because the platform is chosen then, and it lets the
    // tool run without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // A usage error exits with 2, and a directory that cannot be created exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo-chart-gallery OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // mkpath creates any missing parents and also succeeds when the directory already exists.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "Could not create %s\n", argv[1]);
        return 1;
    }
    QList<SGalleryChart> charts;
    // Each of the six kinds is added once as "2d" and once as "3d", giving twelve entries; the two
    // line charts bring the total to fourteen charts and twenty-eight files. The lambdas capture
    // threeD by value, so each entry keeps its own flag.
    for (bool threeD : {false, true}) {
        const QString dim = threeD ? QStringLiteral("3d") : QStringLiteral("2d");
        charts.append({QStringLiteral("bars-") + dim, [=](CChartPropertyTable &t) { Bars(t, threeD, 0, "Vertical Bars"); }});
        charts.append({QStringLiteral("horizontal-bars-") + dim, [=](CChartPropertyTable &t) { Bars(t, threeD, 1, "Horizontal Bars"); }});
        charts.append({QStringLiteral("stacked-bars-") + dim, [=](CChartPropertyTable &t) { Stacked(t, threeD); }});
        charts.append({QStringLiteral("gender-bars-") + dim, [=](CChartPropertyTable &t) { Gender(t, threeD); }});
        charts.append({QStringLiteral("pie-labelled-") + dim, [=](CChartPropertyTable &t) { Pie(t, threeD, false); }});
        charts.append({QStringLiteral("pie-legend-") + dim, [=](CChartPropertyTable &t) { Pie(t, threeD, true); }});
    }
    // Line charts are always flat.
    charts.append({QStringLiteral("line-straight-trend"), [](CChartPropertyTable &t) { Line(t, 8); }});
    charts.append({QStringLiteral("line-curve-trend"), [](CChartPropertyTable &t) { Line(t, 16); }});

    bool ok = true;
    // Write is placed before "&& ok", so an earlier failure does not short-circuit later charts
    // and every chart is still attempted.
    for (const SGalleryChart &chart : charts)
        ok = Write(dir, chart) && ok;
    // The tool exits with 1 if any chart's PNG could not be written.
    return ok ? 0 : 1;
}
