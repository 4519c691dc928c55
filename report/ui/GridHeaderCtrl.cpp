/*
 * Draws the report grid's heading row from an IReportGridSource set by the caller. HeadingHeight
 * takes the source's heading line count to size the row, and sizeHint adds a small margin to it.
 * paintSection draws every section's face and dividing lines, then the label and bar scale of the
 * matching column. SetSortedColumn only stores the index and repaints, so the darker face follows
 * the stored value.
 */
#include "report/ui/GridHeaderCtrl.h"

#include "report/ReportGridGeometry.h"
#include "report/ui/ReportGridSource.h"

#include <QPainter>

CGridHeaderCtrl::CGridHeaderCtrl(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("gridHeader"));
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
    // A report hides a column by giving it no width.
    setMinimumSectionSize(0);
    // The heading row right of the last column has the headings' face, not the window's.
    QPalette face = palette();
    // The palette's window colour and the viewport's background role both take the button colour.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    viewport()->setBackgroundRole(QPalette::Button);
}

void CGridHeaderCtrl::SetSortedColumn(int column)
{
    m_sortedColumn = column;
    viewport()->update();
}

int CGridHeaderCtrl::HeadingHeight() const
{
    // With no source, or a count below 1, the row still gets one text line; with a 16-pixel font
    // and 3 lines it is 48 pixels tall.
    const int lines = m_source ? m_source->Columns().GetHeadingLineCount() : 1;
    return fontMetrics().height() * std::max(lines, 1);
}

QSize CGridHeaderCtrl::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // 4 pixels beyond the text lines, so 48 pixels of text give a 52-pixel row.
    size.setHeight(HeadingHeight() + 4);
    return size;
}

void CGridHeaderCtrl::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    // A narrow column's label stays inside its own heading.
    painter->setClipRect(rect);
    painter->fillRect(rect, palette().color(logicalIndex == m_sortedColumn ? QPalette::Dark : QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    // Only the right and bottom edges are drawn, so neighbouring sections share one dividing line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // Sections with no matching column still get their face and lines, only no text.
    if (!m_source || logicalIndex < 0 || logicalIndex >= m_source->Columns().size()) {
        painter->restore();
        return;
    }
    const CColumnItem &column = m_source->Columns().at(logicalIndex);
    // The label and the scale sit 2 pixels in from each side of the section.
    const QRect inner = rect.adjusted(2, 0, -2, 0);
    const QString label = column.GetLabel(true);
    painter->setPen(palette().color(QPalette::ButtonText));
    if (!label.isEmpty()) {
        // Alignment 1 is centred, 2 is right, and any other value is left.
        const int align = column.GetAlignment() == 1 ? Qt::AlignHCenter
                          : column.GetAlignment() == 2 ? Qt::AlignRight : Qt::AlignLeft;
        painter->drawText(inner, align | Qt::AlignTop, label);
    }
    if (column.IsBarColumn() && inner.width() > 50) {
        const int line = fontMetrics().height();
        // The scale fills the last text line of the heading: with the row's top at 0, a 16-pixel
        // line and 3 lines, it spans 32 to 48.
        const int bottom = rect.top() + HeadingHeight();
        CCellPainter scale(inner.left(), bottom - line, inner.left() + inner.width(), bottom);
        scale.DrawScale(*painter, m_source->AxisScale());
    }
    painter->restore();
}
