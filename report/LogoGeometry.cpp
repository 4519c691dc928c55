/*
 * Works out where a logo or banner picture sits inside a rectangle. FitRect scales the image to
 * its largest proportional fit through CAspectSize, then hands that size to Place. Place sets the
 * edges by rule, using the two centring helpers. InfoBoxLayout splits a description box into a
 * text area and a logo area at its right.
 */
#include "report/LogoGeometry.h"

#include "common/ProportionalSize.h"

namespace KLogoGeom {

void CentreHorizontally(QSize image, KEdges &r)
{
    const int mid = (r.left + r.right) / 2;
    const int half = image.width() / 2;
    r.left = mid - half;
    r.right = mid + half;
}

void CentreVertically(QSize image, KEdges &r)
{
    const int mid = (r.top + r.bottom) / 2;
    const int half = image.height() / 2;
    r.top = mid - half;
    r.bottom = mid + half;
}

void Place(EPlacement rule, QSize image, KEdges &r)
{
    switch (rule) {
    case TopCentre:
        CentreHorizontally(image, r);
        r.bottom = r.top + image.height();
        break;
    case TopLeft:
        r.right = r.left + image.width();
        r.bottom = r.top + image.height();
        break;
    case Left:
        r.right = r.left + image.width();
        CentreVertically(image, r);
        break;
    case Centre:
        CentreHorizontally(image, r);
        CentreVertically(image, r);
        break;
    case Right:
        r.left = r.right - image.width();
        CentreVertically(image, r);
        break;
    }
}

KEdges FitRect(QSize image, const KEdges &r, EPlacement rule)
{
    // An image with no area cannot be scaled, so the result collapses to the rectangle's top-left
    // corner.
    if (image.width() <= 0 || image.height() <= 0)
        return {r.left, r.top, r.left, r.top};
    CAspectSize size(image.width(), image.height());
    // A rectangle of negative width or height is fitted as zero.
    size.FitInto(std::max(r.Width(), 0), std::max(r.Height(), 0));
    KEdges placed = r;
    Place(rule, QSize(size.GetWidth(), size.GetHeight()), placed);
    return placed;
}

CInfoBoxLayout InfoBoxLayout(const KEdges &client, bool logoEnabled, QSize image)
{
    CInfoBoxLayout layout;
    KEdges area = client;
    area.left += 5;
    area.right -= 5;
    layout.text = area;
    if (!logoEnabled) {
        layout.logo = {};
        return layout;
    }
    KEdges logo = area;
    // Example: an area 400 wide starting at 10 puts the logo's left at 10 + 300 = 310, then 315
    // after the inset.
    logo.left = area.left + static_cast<int>(area.Width() * 0.75);
    logo.left += 5;
    logo.top += 5;
    logo.right -= 5;
    logo.bottom -= 5;
    QSize fitted;
    if (image.width() > 0 && image.height() > 0) {
        CAspectSize size(image.width(), image.height());
        size.FitInto(std::max(logo.Width(), 0), std::max(logo.Height(), 0));
        fitted = QSize(size.GetWidth(), size.GetHeight());
    }
    logo.left = logo.right - fitted.width();
    logo.bottom = logo.top + fitted.height();
    layout.logo = logo;
    // The 5-pixel gap keeps the text clear of the logo's left edge.
    layout.text.right = logo.left - 5;
    return layout;
}

} // namespace KLogoGeom
