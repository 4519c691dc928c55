#pragma once

#include "report/LogoGeometry.h"

#include <QList>
#include <QColor>
#include <QPolygon>
#include <QString>

class CDoubleVector;
class CNamedDoubleVector;
class CCellRow;
class QFontMetrics;
class QPainter;

// The rectangle of one grid cell laid out as a bar against the report's scale, or as the
// scale's labels above a bar column. Used by the grid on screen and by its printing.
class CCellPainter
{
public:
    explicit CCellPainter(const KEdges &rect) : m_rect(rect), m_savedLeft(rect.left) {}
    CCellPainter(int left, int top, int right, int bottom) : CCellPainter(KEdges{left, top, right, bottom}) {}
    virtual ~CCellPainter() = default;

    // The left edge before a bar's zero offset was applied.
    virtual int GetSavedLeft() const { return m_savedLeft; }
    // Whether the last bar was longer than the scale.
    virtual bool IsOverflow() const { return m_overflow; }
    // Writes the scale's tick labels along the top of the rectangle as ScaleLabelRects lays
    // them out in the painter's font; nothing when the last tick is 0 or there are fewer than
    // two ticks.
    virtual void DrawScale(QPainter &painter, const CNamedDoubleVector &scale) const;
    // Where the tick labels stand, one rectangle per tick (an empty one for a label left out):
    // at its tick, the first label starting there, the last ending there, the others centred
    // on theirs. Every label shows where all of them keep a blank's width apart inside the
    // rectangle; else every second one from the first, else every third, and so on: as many as
    // fit whole, ending on the last tick where as many do.
    QList<QRect> ScaleLabelRects(const QFontMetrics &metrics, const CNamedDoubleVector &scale) const;
    // 0 (left) for the first label, 2 (right) for the last, 1 (centred) between.
    virtual void FillAlignments(int count, QList<int> &alignments) const;
    // Turns the rectangle into the bar of the value: it starts at the scale's zero tick and
    // runs right (left for a negative value) in proportion to |value| / maximum, at most the
    // whole width; overflow records a value beyond the maximum. With inset the bar keeps 2
    // pixels off the top and 3 off the bottom.
    virtual void SetBar(const CDoubleVector &scale, double value, double maximum, bool inset);
    // |value| / maximum; 0 for a maximum that is not positive.
    virtual double GetRatio(double value, double maximum) const;
    // step x (index of the first tick equal to 0), step = width / (ticks - 1); 0 when no tick
    // is 0 or there are fewer than two ticks.
    virtual int GetZeroOffset(const CDoubleVector &scale) const;
    virtual void SetOverflow(bool overflow) { m_overflow = overflow; }

    // The x of tick i: left + i x (width / (ticks - 1)).
    int ScaleLabelX(int i, int tickCount) const;

    const KEdges &Rect() const { return m_rect; }
    KEdges &Rect() { return m_rect; }

private:
    KEdges m_rect;
    bool m_overflow = false;
    int m_savedLeft = 0;
};

// Geometry and drawing of the grid's painted cells, shared by screen and printing.
namespace KGridGeom {

// A thick separator (kind 1): the band from top + d to bottom - d, d = height x 5 / 11.
KEdges SeparatorBand(const KEdges &cell);
// A thin separator (any other kind): the y of its one-pixel line.
int SeparatorLineY(const KEdges &cell);
// The triangle that marks a bar beyond the scale, arrowWidth wide: at the right edge
// pointing right, or at the saved left edge pointing left.
QPolygon OverflowArrow(const CCellPainter &bar, int arrowWidth, bool pointingRight);
// The x of each dotted reference line through a bar cell: for every value of the top row,
// the right edge of that value's bar (no inset) less one.
QList<int> ReferenceLineXs(const KEdges &cell, const CCellRow &topRow, const CDoubleVector &scale);
// The top-left corners at which the five-column box writes its texts: columns (five unless
// told) of width / columns; a text goes one column right of the previous one, and to a new row
// (one line lower) when less than a column's width is left.
QList<QPoint> FiveColumnOrigins(int count, const KEdges &client, int lineHeight, int columns = 5);

// The widths of a grid's columns on a given width. shares are the columns' widths from
// their fractions, needs what each column's head and widest cell take (0 for a column with
// nothing to show in text, such as a bar column). Where every column fits its share, the
// shares are the layout. Otherwise no column gets less than it needs (a number is never
// cut), columns the report hides (share 0) stay hidden, and the label column takes what is
// left up to the larger of its share and its need, but never less than the smaller of them:
// past that the widths add up to more than the available width and the grid scrolls.
QList<int> FitColumnWidths(const QList<int> &shares, const QList<int> &needs, int labelColumn, int available);

// Drawing (black, as on screen and on paper).
void DrawSeparator(QPainter &painter, const KEdges &cell, int kind);
// A bar of the value in the colour (green cells green); its overflow arrow when longer than
// the scale. Nothing when the scale's last tick is not above 0.
void DrawBar(QPainter &painter, const KEdges &cell, const CDoubleVector &scale, double value,
             bool green, const QColor &colour);
void DrawOverflowArrow(QPainter &painter, const CCellPainter &bar, bool pointingRight);
// Dotted reference lines of a top row with tag 1; nothing for another tag.
void DrawReferenceLines(QPainter &painter, const KEdges &cell, const CCellRow &topRow,
                        const CDoubleVector &scale);

} // namespace KGridGeom
