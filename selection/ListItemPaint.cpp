#include "selection/ListItemPaint.h"

#include <QFontMetrics>

CListItemPaint::CListItemPaint(const QPalette &palette, bool selected)
{
    // A list's own background and text are the palette's Base and Text roles.
    textColor = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
    greyColor = palette.color(QPalette::Disabled, QPalette::Text);
    backgroundColor = palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
    font = QFont(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    backgroundBrush = QBrush(backgroundColor);
    textBrush = QBrush(textColor);
}

QRect MarkerSquare(int widthOfA, const QRect &box)
{
    const int half = widthOfA / 2;
    // Centre of the box with its right and bottom edges exclusive, as the drawing code uses them.
    const int cx = (box.left() + box.left() + box.width()) / 2;
    const int cy = (box.top() + box.top() + box.height()) / 2;
    return QRect(cx - half, cy - half, 2 * half, 2 * half);
}

QRect MarkerSquare(const QFontMetrics &metrics, const QRect &box)
{
    return MarkerSquare(metrics.horizontalAdvance(QLatin1Char('A')), box);
}
