#pragma once

#include <QColor>

class QPainter;

// A rectangle that draws its outline or fills itself. The edges are kept as left, top, right
// and bottom; all four at 0 means "no rectangle": it neither grows nor draws.
class CFrameRect
{
public:
    CFrameRect(int left, int top, int right, int bottom)
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}
    virtual ~CFrameRect() = default;

    virtual void SetColor(const QColor &colour) { m_colour = colour; Changed(); }
    virtual void SetWidth(int width) { m_width = width; Changed(); }
    virtual void Inflate(int n);
    virtual void DrawOutline(QPainter &painter) const;
    // Fills the rectangle with the colour, outlined with the painter's current pen.
    virtual void Fill(QPainter &painter, const QColor &colour) const;

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    QColor Color() const { return m_colour; }
    int Width() const { return m_width; }
    bool IsEmpty() const { return m_left == 0 && m_top == 0 && m_right == 0 && m_bottom == 0; }

protected:
    // Called after a change of colour or width; subclasses may react.
    virtual void Changed() {}

private:
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    QColor m_colour = QColor(0, 0, 0);
    int m_width = 1;
};
