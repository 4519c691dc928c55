#pragma once

#include "report/ExportCell.h"
#include "report/ExportSheet.h"

#include <QStringList>

// Where a report writes its export table: a title block, heading rows, rows of cells, sheet
// names and chart requests, and footnotes. Reports see only this interface; the spreadsheet
// script builder and the clipboard text implement it.
//
// Calling order: optionally EnableCharts, SetStartRow, SetChartHeaderRows; then for each sheet
// AddSheet and SelectSheet, AddTitleBlock, MarkChartRow where a chart is wanted, AddTextRow for
// the column headings, AddRow per report row, AddChart once the chart's rows are written; then
// AddFootnoteLines. A sheet is named with AddSheet before any row is added.
class CExportTarget
{
public:
    virtual ~CExportTarget() = default;

    virtual void AddTitleBlock(const QStringList &lines) = 0;
    virtual void AddTextRow(const QStringList &texts) = 0;
    virtual void AddRow(const CExportRow &row) = 0;
    virtual void AddSheet(const QString &name) = 0;
    virtual void SelectSheet(int index) = 0; // zero-based
    virtual void SetStartRow(int row) = 0;
    virtual void SetChartHeaderRows(int count) = 0;
    virtual bool ChartsRequested() const = 0;
    virtual void EnableCharts(bool enable) = 0;
    virtual void MarkChartRow(const CExportSheet &request) = 0;
    virtual void AddChart() = 0;
    virtual void AddFootnoteLines(const QStringList &lines) = 0;
};
