/*
 * Maps a chart, as the renderer lays it out, to a spreadsheet chart type and a list of colours.
 * The flags are tested in order: pie, line, stacked, horizontal. A layout with several flags set
 * takes the first match.
 */
#include "output/ExcelChartLook.h"

#include "chartlib/ChartRenderer.h"

SExcelChartLook ExcelChartLookOf(const CChartModel &chart)
{
    using namespace KExcelChart;
    // The layout says what is drawn whatever the size; colours come from the same drawing.
    const CChartRenderer drawn(chart, QRectF(0, 0, 400, 300));
    const SChartLayout &layout = drawn.Layout();
    SExcelChartLook look;
    if (layout.pie)
        look.chartType = layout.threeD ? Pie3D : Pie;
    else if (layout.line)
        look.chartType = Line;
    else if (layout.stacked)
        look.chartType = layout.threeD ? Column3DStacked : ColumnStacked;
    else if (layout.horizontal)
        look.chartType = layout.threeD ? Bar3DClustered : BarClustered;
    else
        look.chartType = layout.threeD ? Column3DClustered : ColumnClustered;
    // Line charts return with no colours, keeping the spreadsheet's own.
    if (layout.line)
        return look;
    // Pies and one-set charts colour each point. For example, one set of five points gives five
    // colours from series 0. Otherwise each series takes the colour of its first point.
    look.colours.byPoint = layout.pie || layout.sets <= 1;
    const int count = look.colours.byPoint ? layout.points : layout.sets;
    for (int k = 0; k < count; ++k)
        look.colours.colours.append(look.colours.byPoint ? drawn.SeriesColor(0, k) : drawn.SeriesColor(k, 0));
    return look;
}
