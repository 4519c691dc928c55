/*
 * Draws one page into a report picture laid out for a reference page, then puts it on the
 * clipboard as an image and an SVG document together. DefaultPrinterMetrics supplies the reference
 * when the caller has none, and Draw must succeed before CopyToClipboard places anything.
 */
#include "output/ui/MetafileClip.h"

#include "common/KelvoError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>

const QString CMetafileClip::SvgMimeType = QStringLiteral("image/svg+xml");

KPageMetrics CMetafileClip::DefaultPrinterMetrics()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return KPageMetrics();
    QPrinter printer(info, QPrinter::HighResolution);
    // Portrait is set before the metrics are read, since printed pages always come out in
    // portrait.
    printer.setPageOrientation(QPageLayout::Portrait);
    return KPageMetrics::Of(printer);
}

CMetafileClip::CMetafileClip(const KPageMetrics &reference) : m_reference(CReportPicture::Reference(reference))
{
}

bool CMetafileClip::Draw(const std::function<void(CReportPrinter &)> &draw)
{
    try {
        m_picture.Render(m_reference, draw);
    } catch (const CKelvoError &) {
        // A render that throws leaves no half-drawn picture behind, so IsValid turns false and
        // nothing is copied.
        m_picture = CReportPicture();
        return false;
    }
    return m_picture.IsValid();
}

QMimeData *CMetafileClip::MakeMimeData() const
{
    auto *data = new QMimeData;
    data->setImageData(m_picture.Image());
    data->setData(SvgMimeType, m_picture.Svg());
    return data;
}

void CMetafileClip::CopyToClipboard() const
{
    if (IsValid())
        QGuiApplication::clipboard()->setMimeData(MakeMimeData());
}
