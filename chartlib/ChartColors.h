#pragma once

#include <QColor>
#include <QList>

class QPainter;
class QPainterPath;

// Chart colour indexes and fill patterns.
//
// A chart colour index is 0 to 15 for the sixteen standard colours and 32 to 126 for the
// extended hues. The colour list shows them in one run of 111 entries: entry i stands for
// index i below 16 and for index i + 16 from there on.
namespace KChartColor {

constexpr int kListSize = 111;
constexpr int kPatternCount = 8;

// Pattern indexes: 0 solid, 1 white (hollow), 2 to 7 hatches.
enum EPattern {
    PatternSolid = 0,
    PatternWhite = 1,
    PatternHorizontal = 2,
    PatternVertical = 3,
    PatternForwardDiagonal = 4,
    PatternBackwardDiagonal = 5,
    PatternCross = 6,
    PatternDiagonalCross = 7,
};

// The colour of list entry i (0 to 110); black outside the list.
QColor ListEntryColor(int entry);

// The chart colour index that list entry i stands for, and back; -1 when there is none.
int IndexOfListEntry(int entry);
int ListEntryOfIndex(int chartIndex);

bool IsValidIndex(int chartIndex);

// The first chart colour index whose colour is exactly this one; -1 when there is none.
int IndexOfColor(const QColor &color);

// The colour of a chart colour index; an index outside the list gives `fallback`.
QColor IndexColor(int chartIndex, const QColor &fallback = Qt::black);

// Fills a shape with a colour in a pattern: solid fill, white fill, or hatch lines in the
// colour over white (or over the background given). The hatch spacing is in the painter's
// own units, so a chart drawn at any resolution keeps the same hatch.
void FillPattern(QPainter &painter, const QPainterPath &shape, const QColor &color, int pattern,
                 qreal spacing = 6.0, const QColor &background = Qt::white);

} // namespace KChartColor
