#pragma once

#include "report/ui/EditableListCtrl.h"
#include "common/MediaRef.h"

#include <QList>

#include <memory>

class CGridHeaderCtrl;
class CReportBase;
class CReportCell;
class CReportGridModel;
class IReportGridSource;
class QStyleOptionViewItem;

// The grid of a report window: one row per row of the current page (after the report's top
// row when it is shown as a line), every cell painted by the grid (texts, separator lines,
// proportional bars with overflow arrows and reference lines), the highlighted medium's rows
// in bold and its colour. A click on a column heading sorts the rows in that column's
// direction; in reports that allow it, a click on a row's first column edits its value in
// place. Edits and accepted right clicks go to the report and ask for a recompute.
class CReportGrid : public CEditableListCtrl
{
    Q_OBJECT
public:
    static const QString SortChangedMessage;

    explicit CReportGrid(QWidget *parent = nullptr);
    ~CReportGrid() override;

    // Stores the report and a copy of the highlighted medium; the heading reads the report.
    void Attach(IReportGridSource *source, const CMediaRef &highlight);
    // The same for a report, seen through its operations.
    void Attach(CReportBase &report, const CMediaRef &highlight);
    IReportGridSource *Source() const { return m_source; }

    // The item numbers of all rows, or of the selected rows only, in grid order; returns how many.
    int GetRowIndexes(bool selectedOnly, QList<uint> &out) const;
    int GetCount(bool selectedOnly) const;
    void SetGridLines(bool on);
    bool GetGridLines() const { return m_gridLines; }
    // Shows the grid and applies the remembered grid-lines flag.
    void ShowGrid();
    // A copy of a cell of an item's row.
    CReportCell GetCell(int item, int column) const;

    // Columns from the report's descriptors, sized to the client width less a scroll bar:
    // their shares of it where every column fits, otherwise every column at least as wide
    // as its head and widest cell and the label column taking what is left.
    void SetupColumns();
    int GetAvailableWidth() const { return m_availableWidth; }
    // Rebuilds the rows from the report; the rows come in the report's own order again.
    void Fill();
    void SortByColumn(int column);
    // 0 left, 1 centred, 2 right: the cell's own alignment when it has one, else the column's.
    int GetCellTextAlign(const CReportCell &cell, int column) const;

    bool CanEdit() override;
    void ApplyEditedValue(double value) override;
    int GetEditColumn() const override { return 1; }
    bool IsRowEditable(int row) const override;
    double GetEditValue(int) const override { return 0.0; }

    // The "Get Row" command: the report keeps the right-clicked row.
    void OnGetRow();

    int GetSortColumn() const { return m_sortColumn; }
    int GetSortLabelColumn() const { return m_sortLabelColumn; }
    bool IsSortAscending() const { return m_sortAscending; }
    int GetRightClickedRow() const { return m_rightClickedRow; }
    // Whether the column was at least 5 pixels wide when last painted (printing skips it otherwise).
    bool IsColumnVisible(int column) const;
    CReportGridModel *GridModel() const { return m_model; }
    CGridHeaderCtrl *Header() const { return m_header; }
    const CMediaRef &Highlight() const { return m_highlight; }

    // Paints one cell (the item delegate calls it).
    void PaintCell(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void OnHeaderClicked(int column);
    // What each column takes to show its head and its widest cell whole.
    QList<int> MeasureColumnNeeds() const;
    // The report action of a row, then the recompute request.
    void RunRowAction(int row, double value);

    IReportGridSource *m_source = nullptr;
    std::unique_ptr<IReportGridSource> m_ownedSource;
    CReportGridModel *m_model = nullptr;
    CGridHeaderCtrl *m_header = nullptr;
    CMediaRef m_highlight;
    bool m_gridLines = false;
    int m_availableWidth = 0;
    QList<bool> m_columnVisible;
    QList<int> m_columnNeeds;
    int m_rightClickedRow = -1;
    // Sort state of this grid.
    int m_sortColumn = 0;
    int m_sortLabelColumn = 0;
    bool m_sortAscending = false;
};
