#pragma once

#include "output/ExcelScriptRecord.h"

class CChartModel;

// What a chart on the screen looks like, as near as the spreadsheet comes to it: the chart
// type (3D where the screen shows 3D) and the colours of its bars or slices.
struct SExcelChartLook
{
    int chartType = 0; // 0: no chart shown; the report's own choice stands
    SExcelChartColours colours;
};

// The look of the chart as it is drawn: pies, lines, stacked columns, horizontal bars or
// columns, each in 3D when drawn so; lines keep the spreadsheet's colours.
SExcelChartLook ExcelChartLookOf(const CChartModel &chart);
