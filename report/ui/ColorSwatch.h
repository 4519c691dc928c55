#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// A rectangle drawn with a one-pixel outline of one colour and filled with another; the
// painter's pen and brush are left as they were.
class CColorSwatch
{
public:
    CColorSwatch(const QRect &rect, const QColor &pen, const QColor &brush) : m_rect(rect), m_pen(pen), m_brush(brush) {}
    virtual ~CColorSwatch() = default;

    virtual void Draw(QPainter &painter) const;
    // Both colours back to black.
    virtual void Reset()
    {
        m_pen = QColor(0, 0, 0);
        m_brush = QColor(0, 0, 0);
    }

    QColor PenColour() const { return m_pen; }
    QColor BrushColour() const { return m_brush; }

private:
    QRect m_rect;
    QColor m_pen;
    QColor m_brush;
};
