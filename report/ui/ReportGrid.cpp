/*
 * Shows one report page as a table view over a model of copied rows, with every cell drawn by
 * PaintCell through a delegate. Attach sets the source, and Fill must follow it: Fill copies the
 * rows, measures each column's widest head and cell, sizes the columns from those needs and resets
 * the sort state. Header clicks reorder the model's items through SortByColumn, and CanEdit
 * refuses an edit until the table's own sort column is back. Right clicks and accepted edits run
 * the source's row action, then ask the source for a recompute.
 */
#include "report/ui/ReportGrid.h"

#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "report/ReportGridGeometry.h"
#include "report/ReportOptions.h"
#include "report/ui/GridHeaderCtrl.h"
#include "report/ui/ReportGridAdapter.h"
#include "report/ui/ReportGridModel.h"
#include "report/ui/ReportGridSource.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>
#include <exception>

// CanEdit shows this when the grid's sort column differs from the table's; the embedded line
// breaks split it over four lines.
const QString CReportGrid::SortChangedMessage = QStringLiteral(
    "This report's sort order was changed.  To\navoid confusion while editing, the sort order will\n"
    "be returned to the default prior to editing.  Please\nclick again on the item you wish to edit");

namespace {

// Hands the painting of each cell to the grid. The grid is its QObject parent, so Qt deletes the
// delegate along with the grid.
class CReportGridDelegate : public QStyledItemDelegate
{
public:
    explicit CReportGridDelegate(CReportGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_grid->PaintCell(*painter, option, index);
    }

private:
    CReportGrid *m_grid;
};

} // namespace

// Qt's own sorting stays off, because row order comes only from SortByColumn moving the model's
// items. The vertical header is hidden, but its fixed section size still sets each row's height.
CReportGrid::CReportGrid(QWidget *parent) : CEditableListCtrl(parent)
{
    setObjectName(QStringLiteral("reportGrid"));
    m_model = new CReportGridModel(this);
    m_header = new CGridHeaderCtrl(this);
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new CReportGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_gridLines = CAppSettings().GetShowGridKey();
    setShowGrid(m_gridLines);
    connect(m_header, &QHeaderView::sectionClicked, this, &CReportGrid::OnHeaderClicked);
    // A resized section changes where PaintCell cuts text and whether the column counts as
    // visible, so the whole viewport is repainted.
    connect(m_header, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

CReportGrid::~CReportGrid() = default;

// The adapter goes into m_ownedSource only after the inner Attach. That call drops any earlier
// owned adapter because it differs from the new one, and the grid then keeps the new adapter alive
// while it points at it.
void CReportGrid::Attach(CReportBase &report, const CMediaRef &highlight)
{
    auto adapter = std::make_unique<CReportGridAdapter>(report);
    Attach(adapter.get(), highlight);
    m_ownedSource = std::move(adapter);
}

void CReportGrid::Attach(IReportGridSource *source, const CMediaRef &highlight)
{
    // An owned adapter is released when a different source arrives. A source passed here directly
    // is not owned, so its caller must keep it alive while it stays attached.
    if (m_ownedSource && m_ownedSource.get() != source)
        m_ownedSource.reset();
    m_source = source;
    m_highlight.Copy(highlight);
    m_header->SetSource(source);
}

// Item numbers are model rows, including the top row when it is shown. With five items and items 1
// and 3 selected, selectedOnly gives {1, 3} and returns 2.
int CReportGrid::GetRowIndexes(bool selectedOnly, QList<uint> &out) const
{
    out.clear();
    const int rows = m_model->rowCount();
    for (int i = 0; i < rows; ++i) {
        if (!selectedOnly || selectionModel()->isRowSelected(i, QModelIndex()))
            out.append(static_cast<uint>(i));
    }
    return static_cast<int>(out.size());
}

int CReportGrid::GetCount(bool selectedOnly) const
{
    QList<uint> rows;
    return GetRowIndexes(selectedOnly, rows);
}

void CReportGrid::SetGridLines(bool on)
{
    m_gridLines = on;
    setShowGrid(on);
}

void CReportGrid::ShowGrid()
{
    show();
    SetGridLines(m_gridLines);
}

CReportCell CReportGrid::GetCell(int item, int column) const
{
    return m_model->Cell(item, column);
}

// The width left for columns is the widget width less both frame sides and one scroll bar, never
// below 0: a 600-pixel grid with a 1-pixel frame and a 16-pixel bar gives 582. Each column's share
// of that width comes from its descriptor. Visibility is reset to true for every column until
// PaintCell sees it again.
void CReportGrid::SetupColumns()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_availableWidth = std::max(width() - 2 * frameWidth() - scrollBar, 0);
    const int count = m_source ? static_cast<int>(m_source->Columns().size()) : 0;
    m_columnVisible.fill(true, count);
    QList<int> shares;
    for (int i = 0; i < count; ++i)
        shares.append(m_source->Columns().at(i).GetPixelWidth(m_availableWidth));
    // The needs measured at Fill are reused; they are measured again only if the column count has
    // changed since then.
    if (m_columnNeeds.size() != count)
        m_columnNeeds = MeasureColumnNeeds();
    const QList<int> widths = m_source ? KGridGeom::FitColumnWidths(shares, m_columnNeeds,
                                                                    m_source->Columns().GetLabelColumn(),
                                                                    m_availableWidth)
                                       : shares;
    // Only sections the model has are sized, because the model's column count comes from the last
    // Fill.
    for (int i = 0; i < count && i < m_model->columnCount(); ++i)
        m_header->resizeSection(i, widths[i]);
    m_header->setFixedHeight(m_header->sizeHint().height());
    // Columns without a single head (a calculator's lines) show no empty grey row above them.
    m_header->setVisible(m_source && m_source->Columns().HasHeads());
}

// A column needs the widest of its head lines plus 5, with bar columns' heads not counted, and the
// widest of its cells plus 1, each measured as PaintCell draws it. A cell "12" is measured as "
// 12  ", in bold when the row's label-column text matches the highlighted medium. Every model item
// is measured, the top row included.
QList<int> CReportGrid::MeasureColumnNeeds() const
{
    QList<int> needs;
    if (!m_source)
        return needs;
    const CColumnArray &columns = m_source->Columns();
    const int labelColumn = columns.GetLabelColumn();
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics plain = fontMetrics();
    const QFontMetrics bold(boldFont);
    const QFontMetrics head = m_header->fontMetrics();
    for (int c = 0; c < columns.size(); ++c) {
        const CColumnItem &column = columns.at(c);
        int need = 0;
        // A head is drawn 2 pixels in from either side of its section.
        if (!column.IsBarColumn()) {
            for (const QString &line : column.GetLabel(true).split(QLatin1Char('\n')))
                need = std::max(need, head.horizontalAdvance(line) + 5);
        }
        for (int item = 0; item < m_model->rowCount(); ++item) {
            const CReportCell cell = m_model->Cell(item, c);
            // Separator cells draw no text, nor do the bars of a bar column.
            if (cell.GetSeparatorKind() != 0 || (column.IsBarColumn() && !cell.IsExcluded()))
                continue;
            // As painted: two blanks in front, two behind; the highlighted medium's rows in bold.
            const QString shown = QStringLiteral("  ") + cell.CellDisplayText() + QStringLiteral("  ");
            const bool matches = m_highlight.Matches(m_model->Cell(item, labelColumn).CellDisplayText());
            need = std::max(need, (matches ? bold : plain).horizontalAdvance(shown) + 1);
        }
        needs.append(need);
    }
    return needs;
}

// Any editor is discarded before the model resets. The model is filled before measuring because
// measuring reads its items; SetupColumns then finds needs of the right size and keeps them.
void CReportGrid::Fill()
{
    DiscardEditor();
    m_model->Fill(m_source);
    m_columnNeeds = MeasureColumnNeeds();
    SetupColumns();
    // The rows are in the table's order again.
    m_sortColumn = m_source ? m_source->Cells().ResolveSortColumn() : 0;
    m_header->SetSortedColumn(-1);
}

void CReportGrid::OnHeaderClicked(int column)
{
    scrollToTop();
    SortByColumn(column);
}

// Sorts only when the report has the SortableColumns flag and the table's row-0 cell in that
// column is sortable. Columns right of the label column sort by value in the column's own
// direction. The label column always sorts rising by whole part, so 3.7 and 3.2 both count as 3
// and keep their order. Bar columns and columns left of the label column are not moved. The
// header's mark is cleared first and set again only when a sort runs.
void CReportGrid::SortByColumn(int column)
{
    m_header->SetSortedColumn(-1);
    if (!m_source || !(m_source->GetOptionFlags() & CReportOptions::SortableColumns)) {
        m_header->viewport()->update();
        return;
    }
    const CColumnArray &columns = m_source->Columns();
    const CGridTable &table = m_source->Cells();
    const int labelColumn = columns.GetLabelColumn();
    m_sortLabelColumn = labelColumn;
    if (column >= 0 && column < columns.size() && table.HasCell(0, column) && table.Cell(0, column).IsSortable()) {
        const bool ascending = columns.at(column).IsAscending();
        m_sortAscending = ascending;
        if (!columns.at(column).IsBarColumn() && column >= labelColumn) {
            if (column > labelColumn) {
                m_model->SortItems(column, [ascending](const CReportCell &a, const CReportCell &b) {
                    return ascending ? a.GetValue() < b.GetValue() : a.GetValue() > b.GetValue();
                });
            } else {
                m_model->SortItems(column, [](const CReportCell &a, const CReportCell &b) {
                    return std::trunc(a.GetValue()) < std::trunc(b.GetValue());
                });
            }
            m_sortColumn = column;
            m_header->SetSortedColumn(column);
        }
    }
    m_header->viewport()->update();
}

// For example, a cell with no alignment of its own in a column whose alignment is 2 gives 2.
// Outside the columns, or without a source, the result is 0.
int CReportGrid::GetCellTextAlign(const CReportCell &cell, int column) const
{
    if (cell.HasAlignment())
        return cell.GetAlignment();
    if (m_source && column >= 0 && column < m_source->Columns().size())
        return m_source->Columns().at(column).GetTextAlign();
    return 0;
}

// An edit is allowed only while the grid shows the table's own sort column. Otherwise the user is
// told, the rows are sorted by that column again and m_sortColumn is set to it even if
// SortByColumn could not sort. The method then returns false, so the click that began the edit
// does nothing and must be repeated.
bool CReportGrid::CanEdit()
{
    if (!m_source)
        return false;
    const int tableColumn = m_source->Cells().ResolveSortColumn();
    if (m_sortColumn != tableColumn) {
        AppNotifier().ShowMessage(SortChangedMessage);
        SortByColumn(tableColumn);
        m_sortColumn = tableColumn;
        return false;
    }
    return true;
}

// Negative values are dropped with no action and no recompute; any other value goes to the edit
// row's action.
void CReportGrid::ApplyEditedValue(double value)
{
    if (value < 0.0)
        return;
    RunRowAction(GetEditRow(), value);
}

// The grid item is first mapped to its table row. The top row and items outside the grid map to -1
// and are never editable; any other row needs the table's EditableRow flag.
bool CReportGrid::IsRowEditable(int row) const
{
    if (!m_source)
        return false;
    const int tableRow = m_model->TableRow(row);
    return tableRow >= 0 && (m_source->Cells().GetRowFlag(tableRow) & CGridTable::EditableRow) != 0;
}

// The recompute is requested only after OnRowClicked returns. If that call throws, no recompute is
// requested and the error passes to the caller.
void CReportGrid::RunRowAction(int row, double value)
{
    if (!m_source)
        return;
    m_source->OnRowClicked(row, value);
    m_source->RequestRecompute();
}

void CReportGrid::OnGetRow()
{
    if (m_source)
        m_source->SetCurrentRowItem(m_model->TableRow(m_rightClickedRow));
}

bool CReportGrid::IsColumnVisible(int column) const
{
    return column >= 0 && column < m_columnVisible.size() && m_columnVisible[column];
}

// Buttons other than the right one go to the base class. A right click records the item under the
// cursor, or -1 outside any item, and is accepted without being passed on.
void CReportGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        CEditableListCtrl::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    m_rightClickedRow = index.isValid() ? index.row() : -1;
    event->accept();
    if (m_rightClickedRow < 0 || !m_source)
        return;
    // A row action may raise (a file it cannot write, say): the user is told here, since no
    // error may leave an event handler. The clicked row becomes the report's current row
    // first: a report whose rows the user re-sorted reads the clicked row's cells from it.
    try {
        OnGetRow();
        // The report gets the click's viewport coordinates and decides whether this row and
        // position take an action, which then runs with the value 0.
        if (m_source->AcceptsRowClick(m_rightClickedRow, pos.x(), pos.y()))
            RunRowAction(m_rightClickedRow, 0.0);
    } catch (const CKelvoError &e) {
        m_source->ShowMessage(e.text());
    } catch (const std::exception &e) {
        m_source->ShowMessage(QString::fromLocal8Bit(e.what()));
    }
}

// Fills the cell with the base colour, then draws a separator, a bar over the top row's reference
// lines, or text. Bar cells take the report's colour for their item, and a row whose label-column
// text matches the highlighted medium is drawn bold in the highlight's colour. Text is cut with an
// ellipsis to the cell width; unselected rows in the report's highlight range are drawn blue.
void CReportGrid::PaintCell(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!m_source)
        return;
    const int item = index.row();
    const int column = index.column();
    const CColumnArray &columns = m_source->Columns();
    if (column >= columns.size())
        return;
    const QRect rect = option.rect;
    if (column < m_columnVisible.size())
        m_columnVisible[column] = rect.width() >= 5;
    const KEdges edges = KEdges::FromRect(rect);

    const CReportCell cell = m_model->Cell(item, column);
    const QString label = m_model->Cell(item, columns.GetLabelColumn()).CellDisplayText();
    const QString text = QLatin1Char(' ') + cell.CellDisplayText() + QStringLiteral("  ");

    const bool barCell = columns.at(column).IsBarColumn() && !cell.IsExcluded();
    QColor colour = barCell ? ColorFromRef(m_source->GetBarColor(item)) : palette().color(QPalette::Text);
    const bool matches = m_highlight.Matches(label);
    if (matches)
        colour = ColorFromRef(m_highlight.GetColor());
    painter.save();
    QFont font = option.font;
    font.setBold(matches);
    painter.setFont(font);
    painter.fillRect(rect, palette().color(QPalette::Base));

    if (cell.GetSeparatorKind() != 0) {
        KGridGeom::DrawSeparator(painter, edges, cell.GetSeparatorKind());
    } else if (barCell) {
        KGridGeom::DrawReferenceLines(painter, edges, m_source->TopRow(), m_source->AxisScale());
        KGridGeom::DrawBar(painter, edges, m_source->AxisScale(), cell.GetValue(), cell.IsGreen(), colour);
    } else {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor background = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base);
        QColor foreground = selected ? palette().color(QPalette::HighlightedText) : colour;
        painter.fillRect(rect, background);
        const CRange highlightRows = m_source->GetHighlightRows();
        if (highlightRows.Contains(item) && !selected)
            foreground = QColor(0, 0, 255);
        // With this blank added, "12" is drawn as "  12  ", the same string MeasureColumnNeeds
        // measured.
        const QString shown = QLatin1Char(' ') + text;
        const QString elided = painter.fontMetrics().elidedText(shown, Qt::ElideRight, rect.width());
        Qt::Alignment align = Qt::AlignLeft;
        // Only a cell without its own alignment can be right-aligned, and only when its column's
        // alignment is 2. Every other cell, centred ones included, is drawn from the left.
        if (!cell.HasAlignment() && GetCellTextAlign(cell, column) == 2)
            align = Qt::AlignRight;
        painter.setPen(foreground);
        painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, elided);
    }
    painter.restore();
}
