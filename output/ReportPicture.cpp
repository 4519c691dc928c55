#include "output/ReportPicture.h"

#include "common/KelvoError.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <algorithm>

KPageMetrics CReportPicture::Reference(const KPageMetrics &printer)
{
    return printer.IsValid() ? printer : KPageMetrics::Fallback(FallbackDpi);
}

void CReportPicture::Render(const KPageMetrics &reference, const std::function<void(CReportPrinter &)> &draw)
{
    m_image = QImage();
    m_svg.clear();
    if (!reference.IsValid())
        throw CKelvoError(QStringLiteral("Clip Failed!"));
    // The scaled page reaches 1.25 times farther from the origin than the printable area.
    const int width = static_cast<int>(reference.width * 1.25);
    const int height = static_cast<int>(reference.height * 1.25);

    const double shrink = std::min(1.0, static_cast<double>(MaxImageDpi) / std::max(reference.dpiX, reference.dpiY));
    QImage image(std::max(1, static_cast<int>(width * shrink)), std::max(1, static_cast<int>(height * shrink)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw CKelvoError(QStringLiteral("Clip Failed!"));
    const int dotsPerMeter = static_cast<int>(reference.dpiX * shrink / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        CReportPrinter printer(image, true, reference, shrink);
        draw(printer);
    }
    m_image = image;

    QBuffer buffer(&m_svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setResolution(reference.dpiX);
    {
        CReportPrinter printer(svg, true, reference);
        draw(printer);
    }
    buffer.close();
}
