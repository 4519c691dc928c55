/*
 * Holds a logo picture together with its path, margins, placement rule and a disabled flag, which
 * decides whether anything is drawn. Loading sets the flag: LoadResourceBitmap enables the logo
 * only when the picture decodes, while LoadFile enables it for any existing file. An undecodable
 * picture is found at the first DrawImage, which then disables the logo and shows
 * UnsupportedMessage. Draw erases and then draws, DrawFramed adds a frame, and Paint switches the
 * placement to top left before drawing. FitRect hands the size, the rectangle's edges and the
 * placement to KLogoGeom.
 */
#include "report/ui/LogoImage.h"

#include "common/UserNotifier.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>

const QString CLogoImage::UnsupportedMessage = QStringLiteral(
    "The image you have chosen is not supported by Kelvo.  This may be due to an non-standard format.  "
    "Please contact technical support as they may assist you in converting this image to a format usable by "
    "Kelvo.  This issue is only temporary.");

void CLogoImage::CopyFrom(const CLogoImage &other)
{
    // The placement rule is not copied; the target keeps its own.
    m_marginX = other.m_marginX;
    m_marginY = other.m_marginY;
    m_path = other.m_path;
    m_image = other.m_image;
    m_disabled = other.m_disabled;
}

void CLogoImage::Draw(QPainter &painter, const QRect &rect, const QColor &background)
{
    Erase(painter, rect, background);
    DrawImage(painter, rect);
}

void CLogoImage::DrawImage(QPainter &painter, const QRect &rect)
{
    // A disabled logo draws nothing, but Draw has already filled the background.
    if (m_disabled)
        return;
    if (m_image.isNull()) {
        // Shown once: the logo shows nothing from now on.
        m_disabled = true;
        AppNotifier().ShowMessage(UnsupportedMessage);
        return;
    }
    // An empty fitted rectangle, for example from a zero-size target, draws nothing.
    const QRect target = FitRect(m_image.width(), m_image.height(), rect);
    if (!target.isEmpty())
        painter.drawImage(target, m_image);
}

void CLogoImage::DrawFramed(QPainter &painter, const QRect &rect, const QColor &background)
{
    Draw(painter, rect, background);
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CLogoImage::Paint(QPainter &painter, const QRect &rect, const QColor &background)
{
    if (m_disabled) {
        painter.fillRect(rect, background);
        return;
    }
    // The top-left rule stays set on the logo, so later Draw calls also place the picture at the
    // top left.
    SetPlacement(KLogoGeom::TopLeft);
    Draw(painter, rect, background);
}

bool CLogoImage::ChooseFile(QWidget *parent)
{
    const QString path = AskFileName(parent);
    if (path.isEmpty())
        return false;
    // LoadFile clears the disabled flag for any existing file, so the result shows that a file was
    // taken; whether it decodes is learnt at the first drawing.
    LoadFile(path);
    return !m_disabled;
}

QString CLogoImage::AskFileName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                        QStringLiteral("Images (*.bmp *.jpg *.jpeg *.gif)"));
}

void CLogoImage::LoadResourceBitmap(const QString &resource)
{
    m_image = QImage(resource);
    // A built-in picture has no file path, so GetPath returns empty for it.
    m_path.clear();
    m_disabled = m_image.isNull();
}

void CLogoImage::LoadFile(const QString &path)
{
    // The old picture stays in m_image, but it is no longer drawn once the logo is disabled.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_disabled = true;
        m_path.clear();
        return;
    }
    // A file that is not a picture stays enabled with no image; the first drawing reports it.
    m_image = QImage(path);
    m_disabled = false;
    m_path = path;
}

QRect CLogoImage::FitRect(int width, int height, const QRect &rect) const
{
    return KLogoGeom::FitRect(QSize(width, height), KEdges::FromRect(rect), m_placement).ToRect();
}

void CLogoImage::Erase(QPainter &painter, const QRect &rect, const QColor &colour) const
{
    painter.fillRect(rect, colour);
}
