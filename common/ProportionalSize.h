#pragma once

#include <QList>
#include <QSize>

// A width and a height that keep their aspect ratio when fitted into a box.
class CAspectSize
{
public:
    CAspectSize() = default;
    CAspectSize(int width, int height) : m_width(width), m_height(height) {}

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Adds the sizes of this aspect ratio that fill the box's height or its width and fit it:
    // the full-height size first, then the full-width size.
    void Candidates(int boxWidth, int boxHeight, QList<QSize> &candidates) const;

    // The candidate with the largest area; the earlier of equal ones. An empty size for none.
    static QSize LargestCandidate(const QList<QSize> &candidates);

    // Becomes the largest size of its aspect ratio that fits the box. A size without area, or
    // one for which no candidate fits, stays as it is.
    void FitInto(int boxWidth, int boxHeight);

private:
    int m_width = 0;
    int m_height = 0;
};
