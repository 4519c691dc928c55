#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

class QFontMetrics;

// The font, colours and brushes for painting one entry of an owner-drawn list (a name, a count
// and a marker), in its selected or normal state. Built for one entry and dropped after it.
class CListItemPaint
{
public:
    CListItemPaint(const QPalette &palette, bool selected);

    QColor textColor;       // highlighted text when selected, else the list's text colour
    QColor greyColor;       // the disabled-text colour, whatever the state
    QColor backgroundColor; // highlight when selected, else the list's background
    QFont font;             // Arial, 12 pixels, bold
    QBrush backgroundBrush;
    QBrush textBrush;
};

// The square in which an entry's marker is drawn: centred on the box, as wide as the letter
// "A" rounded down to an even number.
QRect MarkerSquare(int widthOfA, const QRect &box);
QRect MarkerSquare(const QFontMetrics &metrics, const QRect &box);
