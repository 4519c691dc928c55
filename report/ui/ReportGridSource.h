#pragma once

#include "common/ColorRef.h"
#include "common/Range.h"
#include "report/ColumnItem.h"
#include "report/GridTable.h"
#include "report/NamedDoubleVector.h"
#include "report/ReportCell.h"

// What the report grid needs of the report it shows: the page's cells and columns, the
// scale of its bars, its options, row colours and highlights, and the row actions that
// lead to a recompute. A report is attached through an adapter over its operations.
class IReportGridSource
{
public:
    virtual ~IReportGridSource() = default;

    virtual const CColumnArray &Columns() const = 0;
    virtual const CGridTable &Cells() const = 0;
    // The report's top row: tag 0 is shown as the first grid line, tag 1 as reference lines.
    virtual const CCellRow &TopRow() const = 0;
    virtual int GetPageRowCount() = 0;
    virtual const CNamedDoubleVector &AxisScale() const = 0;
    virtual int GetOptionFlags() const = 0;
    virtual KColorRef GetBarColor(int row) = 0;
    // Grid rows whose texts are drawn blue.
    virtual CRange GetHighlightRows() const = 0;
    virtual bool AcceptsRowClick(int row, int x, int y) = 0;
    virtual void OnRowClicked(int row, double value) = 0;
    // The table row the user picked (-1: none).
    virtual void SetCurrentRowItem(int tableRow) = 0;
    // Asks the report's window to recompute and refill the grid.
    virtual void RequestRecompute() = 0;
    // Shows the user an error raised by a row action.
    virtual void ShowMessage(const QString &text) = 0;
};
