#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class IUserNotifier;
class QWidget;

// A picture of part of a report window: from the top of the description box down to the
// given bottom (or, with "Show Sample Size" on and the control shown, to its bottom), across
// the description box's width. It goes on the clipboard as an image, or into a BMP file.
class CWindowCapture
{
public:
    // The capture is taken at once. control may be null; showSampleSize is the setting.
    CWindowCapture(QWidget *window, QWidget *infoBox, int bottom, QWidget *control, bool showSampleSize);
    virtual ~CWindowCapture() = default;

    virtual bool IsValid() const { return !m_image.isNull(); }
    virtual void CopyToClipboard() const;
    // Writes the picture as a 32-bit BMP file; "Could not open <path>" when it cannot be
    // created, "Could not save to <path>" when writing it fails.
    virtual bool SaveBmp(const QString &path, IUserNotifier &notifier) const;

    const QImage &Image() const { return m_image; }
    // The captured area in the window's coordinates.
    const QRect &Area() const { return m_area; }

private:
    QRect m_area;
    QImage m_image;
};
