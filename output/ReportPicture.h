#pragma once

#include "output/ReportPrinter.h"

#include <QByteArray>
#include <QImage>

#include <functional>

// One printed page as pictures for the clipboard: an image and the same page as SVG. The
// page is laid out for a reference printer (the default printer, or the fallback page when
// none is set up) in the page printer's scaled mode.
class CReportPicture
{
public:
    // The resolution of the fallback page, and the highest resolution of the image (a picture
    // of a 600 dpi page would otherwise take hundreds of megabytes).
    static constexpr int FallbackDpi = 150;
    static constexpr int MaxImageDpi = 150;
    // The most pixels an image holds (a picture of a long page goes below MaxImageDpi).
    static constexpr qint64 MaxImagePixels = 25'000'000;

    // The page laid out for the printer when it has one (KPageMetrics::Fitted: on paper too
    // small for the text area, the Letter page it is drawn from), so that the picture holds the
    // whole page as the printer prints it; else the fallback page.
    static KPageMetrics Reference(const KPageMetrics &printer);

    // Runs draw on an image and on an SVG document, each with a scaled page printer laid out
    // for the reference page; a drawing whose printer was asked for more room is run again on
    // a page that much longer, so that the picture holds everything it draws. Raises
    // CKelvoError when either cannot be drawn.
    void Render(const KPageMetrics &reference, const std::function<void(CReportPrinter &)> &draw);

    const QImage &Image() const { return m_image; }
    const QByteArray &Svg() const { return m_svg; }
    bool IsValid() const { return !m_image.isNull() && !m_svg.isEmpty(); }

private:
    QImage m_image;
    QByteArray m_svg;
};
