/*
 * Turns workbook-building steps into VBScript lines: Append keeps each step in order and returns
 * the lines ScriptLines makes for it. The column helpers build the range strings that a chart step
 * needs, from zero-based columns and one-based rows. Plain cell steps use the numeric Cells(row,
 * column) form instead, and text goes through QuoteVbsString before it enters a line.
 */
#include "output/ExcelScriptRecord.h"

#include "output/VbScriptFile.h"

QStringList CExcelScriptRecord::Append(const CExcelStep &step)
{
    m_steps.append(step);
    return ScriptLines(step);
}

QString CExcelScriptRecord::ColumnName(int column)
{
    QString name;
    // A negative column is treated as column 0, which gives "A".
    int n = column < 0 ? 0 : column;
    do {
        name.prepend(QLatin1Char(static_cast<char>('A' + n % 26)));
        // The letters work like base 26 with no zero digit, because one is subtracted after each
        // division: 25 stops at "Z", 26 gives A then A ("AA"), and 27 gives B then A ("AB").
        n = n / 26 - 1;
    } while (n >= 0);
    return name;
}

QString CExcelScriptRecord::ColumnRange(int column, int firstRow, int lastRow)
{
    const QString letters = ColumnName(column);
    // With no first row the range is only the letters and the last row, such as "B:B12" for column
    // 1 and last row 12.
    const QString first = firstRow > 0 ? QString::number(firstRow) : QString();
    return letters + first + QLatin1Char(':') + letters + QString::number(lastRow);
}

QString CExcelScriptRecord::SeriesRange(const CExcelChartStep &chart)
{
    QString range = ColumnRange(chart.labelColumn, chart.firstRow, chart.lastRow);
    for (int column : chart.valueColumns)
        range += QLatin1Char(',') + ColumnRange(column, chart.firstRow, chart.lastRow);
    return range;
}

QString CExcelScriptRecord::PlacementRange(const CExcelChartStep &chart)
{
    // The chart covers the slot column and four more, and the slot row and fourteen more: column 0
    // and row 1 give "A1:E15".
    return ColumnName(chart.slotColumn) + QString::number(chart.slotRow) + QLatin1Char(':')
           + ColumnName(chart.slotColumn + 4) + QString::number(chart.slotRow + 14);
}

QStringList CExcelScriptRecord::ScriptLines(const CExcelStep &step)
{
    // This is built for every kind but used only by the cell steps, with row and column inserted
    // as stored.
    const QString cell = QStringLiteral("app.Cells(%1,%2)").arg(step.row).arg(step.column);
    switch (step.kind) {
    case CExcelStep::NameSheet:
        return {QStringLiteral("wb.WorkSheets(%1).Name = ").arg(step.sheet)
                + QuoteVbsString(step.text)};
    case CExcelStep::SelectSheet:
        return {QStringLiteral("wb.Sheets(%1).Select").arg(step.sheet)};
    case CExcelStep::CellValue:
        return {cell + QStringLiteral(".Value = ") + QuoteVbsString(step.text)};
    case CExcelStep::CellColour:
        return {cell + QStringLiteral(".Interior.ColorIndex = ") + QString::number(step.colourIndex)};
    case CExcelStep::CellFormula:
        return {cell + QStringLiteral(".Formula = ") + QuoteVbsString(QLatin1Char('=') + step.text)};
    case CExcelStep::CellBold:
        return {cell + QStringLiteral(".Font.Bold = TRUE")};
    case CExcelStep::DeleteSheet:
        return {QStringLiteral("wb.WorkSheets(%1).Delete").arg(step.sheet)};
    case CExcelStep::AutoFit:
        return {QStringLiteral("wb.ActiveSheet.Columns.AutoFit")};
    case CExcelStep::Chart: {
        const CExcelChartStep &chart = step.chart;
        QStringList colours;
        for (int k = 0; k < chart.colours.colours.size(); ++k) {
            const QColor &colour = chart.colours.colours.at(k);
            // By point, the k-th colour goes to point k+1 of the first series; otherwise it goes
            // to series k+1.
            const QString target = chart.colours.byPoint ? QStringLiteral("SeriesCollection(1).Points(%1)").arg(k + 1)
                                                         : QStringLiteral("SeriesCollection(%1)").arg(k + 1);
            colours.append(QStringLiteral("wb.ActiveChart.%1.Interior.Color = RGB(%2, %3, %4)")
                               .arg(target)
                               .arg(colour.red())
                               .arg(colour.green())
                               .arg(colour.blue()));
        }
        return QStringList{
            QStringLiteral("Set range = wb.Activesheet.Range(") + QuoteVbsString(SeriesRange(chart))
                + QLatin1Char(')'),
            QStringLiteral("wb.Charts.Add"),
            chart.chartType ? QStringLiteral("wb.ActiveChart.ChartType = %1").arg(chart.chartType)
                            : QString(),
            QStringLiteral("wb.ActiveChart.SetSourceData range, 2"),
            QStringLiteral("wb.ActiveChart.Location 2, ") + QuoteVbsString(chart.locationName),
            chart.plotByRows ? QStringLiteral("wb.ActiveChart.PlotBy = 1") : QString(),
            QStringLiteral("wb.ActiveChart.HasTitle = true"),
            QStringLiteral("wb.ActiveChart.ChartTitle.Text = ") + QuoteVbsString(chart.title),
        } + colours + QStringList{
            QStringLiteral("Set r = wb.ActiveSheet.Range(\"") + PlacementRange(chart)
                + QStringLiteral("\")"),
            QStringLiteral("Set c = wb.ActiveChart.Parent"),
            QStringLiteral("c.Height = r.Height"),
            QStringLiteral("c.Width = r.Width"),
            QStringLiteral("c.Top = r.Top"),
            QStringLiteral("c.Left = r.Left"),
        };
    }
    }
    // This is reached only for a kind the switch does not handle, and no lines are returned.
    return {};
}
