#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// One line of a chart legend: a colour swatch and its text. Drawing it uses up part of the
// free rectangle: a vertical legend moves the top down, a horizontal one the left edge right,
// so the next line is drawn after it.
class CLegendLine
{
public:
    CLegendLine(bool horizontal, const QString &text, const QColor &colour, const QRect &free)
        : m_horizontal(horizontal), m_text(text), m_colour(colour), m_free(free) {}
    virtual ~CLegendLine() = default;

    // The extent of "XX" in the painter's font: the swatch's size and the spacing unit.
    virtual QSize GetUnitSize(QPainter &painter) const;
    virtual void Draw(QPainter &painter);

    QRect FreeRect() const { return m_free; }
    void SetFreeRect(const QRect &rect) { m_free = rect; }
    void SetText(const QString &text) { m_text = text; }
    void SetColor(const QColor &colour) { m_colour = colour; }

private:
    bool m_horizontal;
    QString m_text;
    QColor m_colour;
    QRect m_free;
};
