#pragma once

#include "output/ReportPicture.h"

#include <functional>

class QMimeData;

// A printed page on the clipboard as pictures: an image and an SVG document of the page,
// laid out for the default printer (or the fallback page when none is set up).
class CMetafileClip
{
public:
    static const QString SvgMimeType;

    // The page of the default printer; not valid when no printer is set up.
    static KPageMetrics DefaultPrinterMetrics();

    // Laid out for the reference page (the fallback page when it is not valid).
    explicit CMetafileClip(const KPageMetrics &reference);
    virtual ~CMetafileClip() = default;

    // Draws the page with a scaled page printer; false (nothing kept) when drawing failed.
    virtual bool Draw(const std::function<void(CReportPrinter &)> &draw);
    virtual bool IsValid() const { return m_picture.IsValid(); }
    // Puts image and SVG on the clipboard together.
    virtual void CopyToClipboard() const;
    // The clipboard contents CopyToClipboard places.
    QMimeData *MakeMimeData() const;

    const CReportPicture &Picture() const { return m_picture; }
    const KPageMetrics &Reference() const { return m_reference; }

private:
    KPageMetrics m_reference;
    CReportPicture m_picture;
};
