#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The spreadsheet's numbers of the chart types the program uses.
namespace KExcelChart {
enum : int {
    Line = 4,
    Pie = 5,
    ColumnClustered = 51,
    ColumnStacked = 52,
    Column3DClustered = 54,
    Column3DStacked = 55,
    BarClustered = 57,
    BarStacked = 58,
    Bar3DClustered = 60,
    LineStacked = 63,
    Pie3D = -4102,
};
} // namespace KExcelChart

// The fill colours of a chart's bars or slices: of the points of its one series (byPoint),
// else of its series in order. Empty: the spreadsheet's own colours.
struct SExcelChartColours
{
    QList<QColor> colours;
    bool byPoint = false;
};

// One chart of the workbook: the data it draws, its kind, its title and where it stands.
struct CExcelChartStep
{
    int chartType = 0;        // the spreadsheet's chart type number; 0 leaves the default
    bool plotByRows = false;  // series run along rows instead of down columns
    SExcelChartColours colours;
    QString title;
    QString locationName;     // the sheet the chart is placed on
    int labelColumn = 0;      // zero-based column of the category labels
    QList<int> valueColumns;  // zero-based columns of the series, in order
    int firstRow = 0;         // one-based first data row; 0 when none was marked
    int lastRow = 0;          // one-based last data row
    // One-based row of the column headings that name the series, at or above the first row (a
    // range marked on its headings row starts with it); 0 for none.
    int headingRow = 0;
    int slotColumn = 0;       // zero-based column of the chart's top left cell
    int slotRow = 1;          // one-based row of that cell
};

// One step of building a workbook. The script builder records its work as these steps; the
// script lines and the workbook file are both made from the same record.
struct CExcelStep
{
    enum Kind {
        NameSheet,   // sheet number `sheet` gets the name `text`
        SelectSheet, // sheet number `sheet` becomes the active sheet
        CellValue,   // cell (row, column) of the active sheet gets the value `text`
        CellColour,  // its background gets colour index `colourIndex`
        CellFormula, // its formula becomes "=" followed by `text`
        CellBold,    // its font becomes bold
        Chart,       // a chart from the active sheet's cells, see `chart`
        DeleteSheet, // sheet number `sheet` is removed
        AutoFit      // the active sheet's columns are fitted to their contents
    };

    Kind kind = CellValue;
    int sheet = 0;  // one-based
    int row = 0;    // one-based
    int column = 0; // one-based
    int colourIndex = 0;
    QString text;
    CExcelChartStep chart;
};

// The steps of one workbook, in order, with the script lines that carry each one out.
class CExcelScriptRecord
{
public:
    // Records the step and returns its script lines.
    QStringList Append(const CExcelStep &step);
    const QList<CExcelStep> &Steps() const { return m_steps; }

    static QStringList ScriptLines(const CExcelStep &step);

    // Column letters of a zero-based column: A to Z, then AA, AB and so on.
    static QString ColumnName(int column);
    // "B5:B12" for column 1 and rows 5 to 12; the first row is left out when none is marked.
    static QString ColumnRange(int column, int firstRow, int lastRow);
    // The label column's range, then "," and each value column's range.
    static QString SeriesRange(const CExcelChartStep &chart);
    // The five columns by fifteen rows a chart covers, such as "A1:E15".
    static QString PlacementRange(const CExcelChartStep &chart);

private:
    QList<CExcelStep> m_steps;
};
