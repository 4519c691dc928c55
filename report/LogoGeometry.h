#pragma once

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <QSize>

// A rectangle kept as its four edges; right and bottom lie just outside it, so that
// width = right - left. Drawing code converts it with ToRect.
struct KEdges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The rectangle with left and right (or top and bottom) put in order.
    QRect ToRect() const
    {
        return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                     QSize(std::abs(right - left), std::abs(bottom - top)));
    }
    static KEdges FromRect(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const KEdges &other) const = default;
};

// Where a logo or banner picture goes inside the rectangle it is given.
namespace KLogoGeom {

enum EPlacement {
    TopCentre, // a new logo's rule: centred across, at the top
    TopLeft,   // the main dialog's logo
    Left,      // banners: at the left, centred vertically
    Centre,    // banners: in the middle
    Right,     // banners: at the right, centred vertically
};

// Centring on one axis: mid = (low + high) / 2 and half = extent / 2 in integer arithmetic;
// the edges become mid - half and mid + half, so an odd extent loses one unit.
void CentreHorizontally(QSize image, KEdges &r);
void CentreVertically(QSize image, KEdges &r);
// Changes the rectangle in place to the image's place under the rule.
void Place(EPlacement rule, QSize image, KEdges &r);

// The largest size of the image's aspect ratio that fits the rectangle, placed in it by the
// rule. An image without area gives an empty rectangle at the top left.
KEdges FitRect(QSize image, const KEdges &r, EPlacement rule);

// The description box: the text area and the logo at its right.
struct CInfoBoxLayout
{
    KEdges text;
    KEdges logo; // empty when the logo is disabled
};
// The client area less 5 pixels left and right is the text area. With a logo, the logo's
// area is the last quarter of it deflated by 5 on every side; the picture is fitted into it
// keeping its proportions and pushed to its right edge at its top; the text ends 5 pixels
// left of the logo.
CInfoBoxLayout InfoBoxLayout(const KEdges &client, bool logoEnabled, QSize image);

} // namespace KLogoGeom
