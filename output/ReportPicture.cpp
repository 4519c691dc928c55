#include "output/ReportPicture.h"

#include "common/KelvoError.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

KPageMetrics CReportPicture::Reference(const KPageMetrics &printer)
{
    return printer.IsValid() ? printer.Fitted() : KPageMetrics::Fallback(FallbackDpi);
}

namespace {

// A drawing that asks for a longer page is drawn again on one; a few rounds settle any
// rounding of line heights against the room given.
constexpr int kLengthenRounds = 4;

} // namespace

void CReportPicture::Render(const KPageMetrics &reference, const std::function<void(CReportPrinter &)> &draw)
{
    m_image = QImage();
    m_svg.clear();
    if (!reference.IsValid())
        throw CKelvoError(QStringLiteral("Clip Failed!"));
    // The scaled page reaches 1.25 times farther from the origin than the printable area.
    const int width = static_cast<int>(reference.width * 1.25);
    const int height = static_cast<int>(reference.height * 1.25);

    // The image: redrawn longer while the drawing asks for more room than the page had.
    int extra = 0;
    QImage image;
    for (int round = 0; round < kLengthenRounds; ++round) {
        const qint64 pixels = static_cast<qint64>(width) * (height + extra);
        double shrink = std::min(1.0, static_cast<double>(MaxImageDpi) / std::max(reference.dpiX, reference.dpiY));
        // A long picture is drawn at less resolution rather than not at all.
        if (pixels * shrink * shrink > MaxImagePixels)
            shrink = std::sqrt(static_cast<double>(MaxImagePixels) / static_cast<double>(pixels));
        image = QImage(std::max(1, static_cast<int>(width * shrink)), std::max(1, static_cast<int>((height + extra) * shrink)),
                       QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw CKelvoError(QStringLiteral("Clip Failed!"));
        const int dotsPerMeter = static_cast<int>(reference.dpiX * shrink / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        CReportPrinter printer(image, true, reference, shrink);
        printer.ExtendPage(extra);
        draw(printer);
        if (printer.ExtraHeightWanted() <= 0)
            break;
        extra += printer.ExtraHeightWanted();
    }
    m_image = image;

    // The same page as SVG, lengthened the same way (its text may measure a little apart).
    int svgExtra = 0;
    for (int round = 0; round < kLengthenRounds; ++round) {
        m_svg.clear();
        QBuffer buffer(&m_svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(width, height + svgExtra));
        svg.setViewBox(QRect(0, 0, width, height + svgExtra));
        svg.setResolution(reference.dpiX);
        int wanted = 0;
        {
            CReportPrinter printer(svg, true, reference);
            printer.ExtendPage(svgExtra);
            draw(printer);
            wanted = printer.ExtraHeightWanted();
        }
        buffer.close();
        if (wanted <= 0)
            break;
        svgExtra += wanted;
    }
}
