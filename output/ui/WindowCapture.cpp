/*
 * Takes a picture of part of a window at construction and keeps it for the clipboard or a BMP
 * file. A missing window or box, or an empty area, leaves the image null, so IsValid is false and
 * CopyToClipboard does nothing.
 */
#include "output/ui/WindowCapture.h"

#include "common/KelvoError.h"
#include "common/UserNotifier.h"
#include "output/BmpFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

CWindowCapture::CWindowCapture(QWidget *window, QWidget *infoBox, int bottom, QWidget *control, bool showSampleSize)
{
    if (!window || !infoBox)
        return;
    const QRect box(infoBox->mapTo(window, QPoint(0, 0)), infoBox->size());
    int captureBottom = bottom;
    if (control && showSampleSize && !control->isHidden())
        captureBottom = control->mapTo(window, QPoint(0, control->height())).y();
    // QRect's bottom is inclusive, so subtracting 1 leaves the given bottom row out: a bottom of
    // 300 captures rows up to 299.
    m_area = QRect(QPoint(box.left(), box.top()), QPoint(box.right(), captureBottom - 1));
    if (m_area.width() <= 0 || m_area.height() <= 0)
        return;
    m_image = window->grab(m_area).toImage();
}

void CWindowCapture::CopyToClipboard() const
{
    if (IsValid())
        QGuiApplication::clipboard()->setImage(m_image);
}

bool CWindowCapture::SaveBmp(const QString &path, IUserNotifier &notifier) const
{
    try {
        CBmpFile::Save(m_image, path);
        return true;
    } catch (const CKelvoError &e) {
        notifier.ShowMessage(e.text());
        return false;
    }
}
