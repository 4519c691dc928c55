/*
 * Fits a width and height into a box while keeping their ratio. Candidates offers the full-height
 * size and the full-width size when each fits the box, LargestCandidate picks the one with the
 * most area, and FitInto takes it over.
 */
#include "common/ProportionalSize.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero of a non-negative size, kept inside the int range.
int TruncateSize(double value)
{
    // The negated test also sends a NaN or a negative product to 0.
    if (!(value > 0.0))
        return 0;
    // Clamped before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(value, 2147483647.0));
}

} // namespace

void CAspectSize::Candidates(int boxWidth, int boxHeight, QList<QSize> &candidates) const
{
    if (m_width <= 0 || m_height <= 0)
        return;
    const double ratio = static_cast<double>(m_width) / m_height;
    // For a 4x3 size in a 100x60 box the ratio is 1.333, so the full-height width is 80 and 80x60
    // fits. The full-width height is 75, which exceeds 60, so only one candidate is added.
    const int fullHeightWidth = TruncateSize(boxHeight * ratio);
    if (boxWidth >= fullHeightWidth)
        candidates.append(QSize(fullHeightWidth, boxHeight));
    const int fullWidthHeight = TruncateSize(boxWidth * (1.0 / ratio));
    if (boxHeight >= fullWidthHeight)
        candidates.append(QSize(boxWidth, fullWidthHeight));
}

QSize CAspectSize::LargestCandidate(const QList<QSize> &candidates)
{
    QSize best;
    long long bestArea = -1;
    for (const QSize &c : candidates) {
        const long long area = static_cast<long long>(c.width()) * c.height();
        if (area > bestArea) {
            best = c;
            bestArea = area;
        }
    }
    return best;
}

void CAspectSize::FitInto(int boxWidth, int boxHeight)
{
    QList<QSize> candidates;
    Candidates(boxWidth, boxHeight, candidates);
    if (candidates.isEmpty())
        return;
    // Both candidates fit only when the box is proportional or truncation allows it; the larger
    // area then wins.
    const QSize chosen = candidates.size() == 1 ? candidates.first() : LargestCandidate(candidates);
    m_width = chosen.width();
    m_height = chosen.height();
}
