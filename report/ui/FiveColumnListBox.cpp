/*
 * Paints the texts at the origins KGridGeom gives for this column count and line height. Each text
 * is clipped to one line and one column width and starts with a space.
 */
#include "report/ui/FiveColumnListBox.h"

#include "report/ReportGridGeometry.h"

#include <QPainter>

CFiveColumnListBox::CFiveColumnListBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fiveColumnBox"));
    setFocusPolicy(Qt::NoFocus);
}

QList<QPoint> CFiveColumnListBox::TextOrigins() const
{
    return KGridGeom::FiveColumnOrigins(static_cast<int>(m_texts.size()), KEdges::FromRect(rect()),
                                        fontMetrics().height(), m_columns);
}

void CFiveColumnListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    const QList<QPoint> origins = TextOrigins();
    // The column width is the widget width divided by the column count; for example, 503 / 5 gives
    // 100. Drawing uses at least 1 pixel so a very narrow widget still gets a valid rectangle.
    const int w = width() / m_columns;
    const int h = fontMetrics().height();
    for (int i = 0; i < origins.size(); ++i)
        painter.drawText(QRect(origins[i], QSize(std::max(w, 1), h)), Qt::AlignLeft | Qt::TextSingleLine,
                         QLatin1Char(' ') + m_texts[i]);
}
