/*
 * Makes the pictures of the owner-drawn buttons. Load first looks for a resource file of that
 * name; otherwise it paints one from the kPictures table. Paint fills a 144 by 48 image with a
 * bevel in the key colours, a 30-pixel glyph drawn by DrawGlyph and the caption to its right. When
 * pressed, the glyph and caption move 2 pixels down and right.
 */
#include "common/ui/ButtonImages.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace KButtonImages {

namespace {

constexpr int Width = 144;
constexpr int Height = 48;
// Face, Lit and Shade are the key colours that get replaced; Ink, Paper and Accent stay as
// painted.
const QColor Face(255, 0, 0);
const QColor Lit(0, 255, 0);
const QColor Shade(0, 0, 255);
const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);
const QColor Accent(0, 96, 160);

struct Picture
{
    const char *base;
    const char *caption;
};

// The order here is the order BaseNames returns.
const Picture kPictures[] = {
    {"GRID", "Grid"},   {"GRAPH", "Graph"}, {"PREV", "Prev"},       {"NEXT", "Next"},
    {"PRINT", "Print"}, {"CLIP", "Clip"},   {"REPORTHELP", "Help"},
};

// Draws into a box of any size with a 2-pixel ink pen; an unknown base draws nothing.
void DrawGlyph(QPainter &p, const QString &base, const QRect &box)
{
    p.setPen(QPen(Ink, 2));
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    if (base == QLatin1String("GRID")) {
        p.fillRect(QRect(x, y, w, h), Paper);
        p.fillRect(QRect(x, y, w, h / 4), Accent);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(x, y, w, h));
        // In the 30-pixel box the rules fall at 7, 15 and 22 pixels down.
        for (int i = 1; i < 4; ++i)
            p.drawLine(x, y + i * h / 4, x + w, y + i * h / 4);
        p.drawLine(x + w / 2, y, x + w / 2, y + h);
    } else if (base == QLatin1String("GRAPH")) {
        p.drawLine(x, y, x, y + h);
        p.drawLine(x, y + h, x + w, y + h);
        // For 30 pixels the bars are 6 wide at 4, 13 and 22, and 15, 26 and 10 high; the last bar
        // ends 2 pixels inside the box.
        const int bar = w / 5;
        const int heights[] = {h / 2, h - 4, h / 3};
        for (int i = 0; i < 3; ++i) {
            const QRect r(x + 4 + i * (bar + 3), y + h - heights[i], bar, heights[i]);
            p.fillRect(r, Accent);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    } else if (base == QLatin1String("PREV") || base == QLatin1String("NEXT")) {
        const bool left = base == QLatin1String("PREV");
        QPolygon arrow;
        if (left)
            arrow << QPoint(x, y + h / 2) << QPoint(x + w, y) << QPoint(x + w, y + h);
        else
            arrow << QPoint(x + w, y + h / 2) << QPoint(x, y) << QPoint(x, y + h);
        p.setBrush(Accent);
        p.drawPolygon(arrow);
    } else if (base == QLatin1String("PRINT")) {
        p.setBrush(Paper);
        p.drawRect(QRect(x + w / 5, y, 3 * w / 5, h / 2));
        p.setBrush(Accent);
        p.drawRect(QRect(x, y + h / 3, w, h / 2));
        p.setBrush(Paper);
        p.drawRect(QRect(x + w / 5, y + 2 * h / 3, 3 * w / 5, h / 3));
    } else if (base == QLatin1String("CLIP")) {
        p.setBrush(Accent);
        p.drawRect(QRect(x + 2, y + 3, w - 4, h - 3));
        p.setBrush(Paper);
        p.drawRect(QRect(x + 6, y + 8, w - 12, h - 12));
        p.setBrush(Ink);
        p.drawRect(QRect(x + w / 3, y, w / 3, 6));
        for (int i = 0; i < 3; ++i)
            p.drawLine(x + 10, y + 15 + i * 7, x + w - 10, y + 15 + i * 7);
    } else if (base == QLatin1String("REPORTHELP")) {
        p.setBrush(Accent);
        p.drawEllipse(QRect(x, y, w, h));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(h - 8);
        font.setBold(true);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(Paper);
        p.drawText(QRect(x, y, w, h), Qt::AlignCenter, QStringLiteral("?"));
    }
}

// The key-coloured picture: a face with a lit top-left and a shaded bottom-right edge when
// released; pressed, the shade is top-left and the content moves down and right.
QImage Paint(const Picture &picture, bool pressed)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Face);
    QPainter p(&image);
    // With antialiasing off no blended colours appear, so every face, lit and shade pixel keeps
    // its exact key colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.fillRect(QRect(0, 0, Width, Height), Ink);
    // Released, the lit band shows 2 pixels wide on the top and left, and the shade, painted over
    // it from (3,3), shows 2 pixels on the bottom and right. Pressed, the shade band shows on all
    // four sides.
    p.fillRect(QRect(1, 1, Width - 2, Height - 2), pressed ? Shade : Lit);
    if (!pressed)
        p.fillRect(QRect(3, 3, Width - 4, Height - 4), Shade);
    p.fillRect(QRect(3, 3, Width - 6, Height - 6), Face);

    const int shift = pressed ? 2 : 0;
    const QRect glyph(12 + shift, 9 + shift, 30, 30);
    DrawGlyph(p, QString::fromLatin1(picture.base), glyph);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(Ink);
    // The caption box starts at x 50, right of the glyph, and leaves 6 pixels free on the right.
    p.drawText(QRect(50 + shift, 4 + shift, Width - 56, Height - 8), Qt::AlignCenter,
               QString::fromLatin1(picture.caption));
    p.end();
    return image;
}

} // namespace

QStringList BaseNames()
{
    QStringList names;
    for (const Picture &picture : kPictures)
        names.append(QString::fromLatin1(picture.base));
    return names;
}

QImage Load(const QString &name)
{
    const QString file = QStringLiteral(":/buttons/%1.png").arg(name);
    if (QFile::exists(file)) {
        QImage image(file);
        if (!image.isNull())
            return image;
    }
    // A name must be a base plus one suffix letter: "NEXTD" paints NEXT pressed, while "U" alone
    // or a lower-case suffix gives a null image.
    if (name.size() < 2)
        return QImage();
    const QChar suffix = name.back();
    if (suffix != QLatin1Char('U') && suffix != QLatin1Char('D'))
        return QImage();
    const QString base = name.left(name.size() - 1);
    for (const Picture &picture : kPictures) {
        if (base == QLatin1String(picture.base))
            return Paint(picture, suffix == QLatin1Char('D'));
    }
    return QImage();
}

} // namespace KButtonImages
