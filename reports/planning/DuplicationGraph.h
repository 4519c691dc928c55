#pragma once

#include "chart/CircleShape.h"
#include "chart/GraphWindowBase.h"

#include <QRect>
#include <QStringList>

#include <array>

class QPainter;

// The drawn views of the Duplicate Reach report: two shapes whose sizes follow the reach of
// the two items and whose overlap follows their duplicated reach, with three label lines
// below. Shape 0 is the first item, shape 1 the overlap, shape 2 the second item; the shares
// (fractions of the combined net reach, in shape order) come from the report's three grid
// rows. The geometry depends only on the drawing area and the shares; the same painting
// serves the screen, the printer and pictures.
class CDuplicationGraph : public CGraphWindowBase
{
public:
    CDuplicationGraph();
    ~CDuplicationGraph() override;

    // ---- Drawing ----
    // Lays the shapes out in the area and draws them, the overlap and the labels.
    void DrawBody(QPainter &painter, const QRect &area) override;
    // Reads the shares and labels from the grid's first three rows and sets the colours: red,
    // blue and their blend for the overlap. Returns 1.
    int InitGraph(int graphIndex, CReportBase *report, IGraphGridRows *grid) override;
    // Moves shape 0 one pixel left and shape 2 one pixel right.
    virtual void SpreadApart();
    // The area of a circle of radius r.
    virtual double CircleArea(int r) const;
    // The radius of the circle of item k (0 or 2): its area is the reference circle's times
    // the item's share of the combined net reach (its own share plus the duplicated one).
    virtual double RadiusFor(int referenceRadius, int k) const;
    // "NAME: 28.6% Unduplicated Reach", "14.3% Duplication" and the second item's line, each
    // after a swatch of its shape's colour, whole: broken at blanks, and in a smaller font,
    // where the area is too narrow or too low for them.
    virtual void DrawLabels(QPainter &painter, const QRect &labelArea);
    // The room the labels have: the label area, reaching on through the strips of the right
    // and the bottom title while those titles are blank.
    QRect LegendRoom(const QRect &labelArea) const;
    virtual void DrawOverlap(QPainter &painter) = 0;
    virtual void AdjustShapes(const QRect &area) = 0;
    virtual void DrawShape(QPainter &painter, const CCircleShape &shape) = 0;

    // Places the shapes for the area: two circles of the items' sizes, concentric under the
    // area's top edge, moved apart two pixels at a time until their lens is no larger than the
    // duplicated share of the reference circle (touching when nothing is duplicated, or when
    // the lens can no longer shrink to that size while they overlap); then AdjustShapes.
    // Returns the number of steps taken apart.
    int PlaceShapes(const QRect &area);

    // ---- The graph interface ----
    void SetSeriesColor(int index, int color) override;
    int GetSeriesColor(int index) override;
    QColor GetItemColor(int index) override;
    void SetItemColor(int index, const QColor &color) override;
    void ToggleDataLabels() override {}
    void GetLabels(QStringList &out) override;
    void ClearLabels() override;
    void AddLabel(const QString &text) override;

    void SetShares(double first, double duplicated, double second);
    double Share(int k) const { return m_shares.at(k); }
    const CCircleShape &Shape(int k) const { return m_shapes.at(k); }
    // Where the labels go: from the reference square's left edge and bottom to the area's
    // right and bottom, as last placed.
    QRect LabelArea() const { return m_labelArea; }

    // The area of the intersection of two circles of radii r1 and r2 whose centres are d apart;
    // not a number while one lies wholly inside the other.
    static double LensArea(int r1, int r2, double d);

protected:
    QStringList m_labels;
    std::array<CCircleShape, 3> m_shapes;
    std::array<double, 3> m_shares{};
    QRect m_labelArea;
};

// The Venn diagram: two circles, their lens filled with the overlap colour.
class CVennGraphWnd : public CDuplicationGraph
{
public:
    void DrawOverlap(QPainter &painter) override;
    void AdjustShapes(const QRect &area) override;
    void DrawShape(QPainter &painter, const CCircleShape &shape) override;
};

// Proportional overlapping bars: the circles' horizontal extents drawn as two bars of one
// band, a fifth of the area's height tall, and their overlap over both.
class COverlapBarsGraphWnd : public CDuplicationGraph
{
public:
    void DrawOverlap(QPainter &painter) override;
    void AdjustShapes(const QRect &area) override;
    void DrawShape(QPainter &painter, const CCircleShape &shape) override;
};
