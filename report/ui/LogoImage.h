#pragma once

#include "report/LogoGeometry.h"

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;
class QWidget;

// A logo: a picture of the program's own or a picture file of the user's (BMP, JPEG or
// GIF), drawn as large as its proportions allow in a rectangle and placed there by a rule.
// A new logo shows nothing (it is disabled).
class CLogoImage
{
public:
    static const QString UnsupportedMessage;

    CLogoImage() = default;
    virtual ~CLogoImage() = default;
    CLogoImage(const CLogoImage &) = default;
    CLogoImage &operator=(const CLogoImage &) = default;

    virtual bool IsDisabled() const { return m_disabled; }
    virtual void Disable() { m_disabled = true; }
    // Takes the other logo's picture, path, margins and disabled flag.
    virtual void CopyFrom(const CLogoImage &other);
    // Fills the rectangle with the background, then draws the picture.
    virtual void Draw(QPainter &painter, const QRect &rect, const QColor &background);
    // Draws the picture fitted into the rectangle; a file that is no usable picture is
    // reported once and disables the logo.
    virtual void DrawImage(QPainter &painter, const QRect &rect);
    // Draw, then a black one-pixel frame.
    virtual void DrawFramed(QPainter &painter, const QRect &rect, const QColor &background);
    // The background only when disabled; otherwise the picture at the top left.
    virtual void Paint(QPainter &painter, const QRect &rect, const QColor &background);
    virtual void SetMargins(int x, int y)
    {
        m_marginX = x;
        m_marginY = y;
    }
    // Asks for a picture file; true when the logo now shows one. Cancel changes nothing.
    virtual bool ChooseFile(QWidget *parent = nullptr);
    virtual QString GetPath() const { return m_path; }
    // One of the program's own pictures (a resource path); enabled when it loads.
    virtual void LoadResourceBitmap(const QString &resource);
    // A picture file: a missing file disables the logo and empties its path.
    virtual void LoadFile(const QString &path);
    virtual QSize GetImageSize() const { return m_image.size(); }
    // The picture's size fitted into the rectangle and placed by the rule.
    virtual QRect FitRect(int width, int height, const QRect &rect) const;
    virtual void SetPlacement(KLogoGeom::EPlacement rule) { m_placement = rule; }
    virtual void Erase(QPainter &painter, const QRect &rect, const QColor &colour) const;

    KLogoGeom::EPlacement GetPlacement() const { return m_placement; }
    const QImage &Image() const { return m_image; }

protected:
    // The file dialog of ChooseFile; an empty name for Cancel.
    virtual QString AskFileName(QWidget *parent);

private:
    QImage m_image;
    int m_marginX = 10;
    int m_marginY = 10;
    KLogoGeom::EPlacement m_placement = KLogoGeom::TopCentre;
    QString m_path;
    bool m_disabled = true;
};
