/*
 * Checks drawing and layout helpers by painting onto white offscreen images and reading pixels
 * back: box alignment, frame rectangles, legend lines, label font sizing, text labels, item
 * colours and font variants. A fresh Blank image is the reference for "nothing was drawn". Label
 * overflow goes to a recording notifier only once the event loop runs, so the tests process events
 * between drawing and checking.
 */
#include "common/BoxAlign.h"
#include "common/DrawHelpers.h"
#include "common/FrameRect.h"
#include "common/ItemColors.h"
#include "common/LabelFont.h"
#include "common/LegendLine.h"
#include "common/TextLabel.h"
#include "common/ui/WindowHelpers.h"

#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
// Every call builds an equal white image, so comparing against Blank() detects any painted pixel.
QImage Blank(int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

TEST(BoxAlign, PlacesABoxInARectangle)
{
    CBoxAlign align;
    QRect r(0, 0, 10, 10);
    // Horizontal centring only moves x and width: the 5-wide box in a 10-wide rectangle spans x 3
    // to right edge 7, and the height stays 10.
    align.CenterHorizontally(QSize(5, 5), r);
    EXPECT_EQ(r.x(), 3);
    EXPECT_EQ(r.x() + r.width(), 7);
    EXPECT_EQ(r.height(), 10);

    r = QRect(10, 20, 30, 40);
    // Vertical centring keeps x and width even for a zero-wide box: y = 20 + (40 - 10) / 2 = 35.
    align.CenterVertically(QSize(0, 10), r);
    EXPECT_EQ(r, QRect(10, 35, 30, 10));

    r = QRect(10, 20, 30, 40);
    // Right edge 10 + 30 less the box width 8 gives x 32; the top stays at 20.
    align.AlignTopRight(QSize(8, 6), r);
    EXPECT_EQ(r, QRect(32, 20, 8, 6));
}

TEST(FrameRect, EmptyRectangleNeitherGrowsNorDraws)
{
    CFrameRect empty(0, 0, 0, 0);
    // An empty rectangle stays empty after inflating and paints nothing.
    empty.Inflate(2);
    EXPECT_TRUE(empty.IsEmpty());
    QImage image = Blank();
    {
        QPainter p(&image);
        empty.DrawOutline(p);
    }
    EXPECT_EQ(image, Blank());

    // The arguments act as left, top, right and bottom: inflating by 2 gives 8, 8, 22, 17, and all
    // four corners, right and bottom included, get the outline colour.
    CFrameRect frame(10, 10, 20, 15);
    frame.Inflate(2);
    EXPECT_EQ(frame.Left(), 8);
    EXPECT_EQ(frame.Top(), 8);
    EXPECT_EQ(frame.Right(), 22);
    EXPECT_EQ(frame.Bottom(), 17);
    frame.SetColor(QColor(200, 0, 0));
    {
        QPainter p(&image);
        frame.DrawOutline(p);
    }
    for (const QPoint &corner : {QPoint(8, 8), QPoint(22, 8), QPoint(22, 17), QPoint(8, 17)})
        EXPECT_EQ(image.pixel(corner), qRgb(200, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(image.pixel(15, 12), qRgb(255, 255, 255)) << "the outline leaves the inside alone";

    QImage filled = Blank();
    {
        QPainter p(&filled);
        // No pen, so only the fill marks pixels: columns and rows 2 to 5 turn green and 6, the
        // right and bottom edge, stays white.
        p.setPen(Qt::NoPen);
        CFrameRect(2, 2, 6, 6).Fill(p, QColor(0, 128, 0));
    }
    EXPECT_EQ(filled.pixel(2, 2), qRgb(0, 128, 0));
    EXPECT_EQ(filled.pixel(5, 5), qRgb(0, 128, 0));
    EXPECT_EQ(filled.pixel(6, 6), qRgb(255, 255, 255)) << "right and bottom edges are outside";
}

TEST(LegendLine, UsesUpTheFreeRectangle)
{
    QImage image = Blank(300, 200);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetrics metrics(font, p.device());
    // One unit is two X glyphs wide and one line high in the painter's font.
    const QSize unit(metrics.horizontalAdvance(QStringLiteral("XX")), metrics.height());

    CLegendLine vertical(false, QStringLiteral("WAAA"), QColor(0, 0, 200), QRect(10, 10, 200, 100));
    EXPECT_EQ(vertical.GetUnitSize(p), unit);
    vertical.Draw(p);
    // The free area starts below the caption plus half a unit; with a line height of 14 that is 10
    // + 14 + 7 = 31, and the original bottom is kept.
    EXPECT_EQ(vertical.FreeRect().top(), 10 + metrics.height() + unit.height() / 2);
    EXPECT_EQ(vertical.FreeRect().bottom(), QRect(10, 10, 200, 100).bottom());
    EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 200)) << "swatch at the top left";

    CLegendLine horizontal(true, QStringLiteral("WAAA"), QColor(0, 0, 200), QRect(10, 150, 280, 40));
    horizontal.Draw(p);
    // Laid out side by side, the free area starts after the caption's width plus three unit
    // widths.
    EXPECT_EQ(horizontal.FreeRect().left(), 10 + metrics.horizontalAdvance(QStringLiteral("WAAA")) + 3 * unit.width());
}

TEST(LabelFont, SizesToTheBoxByItsRatio)
{
    QImage image = Blank(400, 400);
    QPainter p(&image);
    CLabelFont font(0.3, 700);
    EXPECT_EQ(font.GetFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.GetFont().pointSizeF(), 12.0);
    EXPECT_EQ(font.GetFont().weight(), QFont::Bold);
    font.CreateForRect(p, QRect(0, 0, 95, 40), false);
    EXPECT_EQ(font.Extent(), 95);
    // Horizontal boxes scale from the width: 95 x 0.3 = 28.5, kept as 28 pixels; vertical ones use
    // the height, 40 x 0.3 = 12.
    EXPECT_EQ(font.GetFont().pixelSize(), 28) << "95 x 0.3 = 28.5, truncated";
    font.CreateForRect(p, QRect(0, 0, 95, 40), true);
    EXPECT_EQ(font.GetFont().pixelSize(), 12) << "vertical boxes use the height";

    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPixelSize(20);
    font.Calibrate(p, chosen);
    // Calibrate sets the ratio to the chosen font's line height over the last extent, now 40; with
    // no extent yet the ratio is 0.
    EXPECT_DOUBLE_EQ(font.Ratio(), QFontMetrics(chosen, p.device()).height() / 40.0);
    CLabelFont unsized(0.5, 0);
    unsized.Calibrate(p, chosen);
    EXPECT_EQ(unsized.Ratio(), 0.0) << "no extent yet";
}

TEST(TextLabel, FitsComparesTurnedTextTheOtherWay)
{
    QImage image = Blank(400, 400);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    CTextLabel label;
    const QFontMetrics metrics(font, p.device());
    const int w = metrics.horizontalAdvance(QStringLiteral("Average"));
    const int h = metrics.height();
    label.SetText(QStringLiteral("Average"));
    struct Case
    {
        int escapement;
        QSize box;
        bool fits;
    };
    // Escapements 900 and 2700 swap the roles of width and height, so the h x w box fits and one
    // pixel less does not; 450 fits the unturned box.
    const Case cases[] = {
        {0, QSize(w, h), true},           {0, QSize(w - 1, h), false},  {0, QSize(w, h - 1), false},
        {0, QSize(h, w), false},          {900, QSize(h, w), true},     {2700, QSize(h, w), true},
        {900, QSize(h, w - 1), false},    {900, QSize(w, h), false},    {450, QSize(w, h), true},
    };
    for (const Case &c : cases) {
        label.Font().SetEscapement(c.escapement);
        EXPECT_EQ(label.Fits(p, QRect(QPoint(0, 0), c.box)), c.fits)
            << c.escapement << " " << c.box.width() << "x" << c.box.height();
    }
    label.SetText(QString());
    // Empty text fits even a zero-sized box.
    EXPECT_TRUE(label.Fits(p, QRect(0, 0, 0, 0)));
}

TEST(TextLabel, TextThatDoesNotFitIsReportedOnceAfterPainting)
{
    CTextLabel label;
    label.SetText(QStringLiteral("A very long chart title"));
    QImage image = Blank(40, 40);
    QRect out;
    {
        QPainter p(&image);
        EXPECT_FALSE(label.Draw(out, p, QRect(5, 5, 30, 30), false));
    }
    EXPECT_EQ(image, Blank(40, 40)) << "nothing is drawn";
    // A failed draw paints nothing and still hands back the whole given rectangle in out.
    EXPECT_EQ(out, QRect(5, 5, 30, 30));

    QWidget window;
    KTest::CRecordingNotifier notifier;
    KWindow::ReportLabelOverflowLater(&window, label, notifier);
    // The report is queued, so the notifier sees nothing until events are processed.
    EXPECT_TRUE(notifier.messages.isEmpty()) << "not from inside the paint";
    QCoreApplication::processEvents();
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0],
              QStringLiteral("A very long chart title\nis too large to fit.\nPlease change the label or font"));

    // Repaints of the same text say nothing more; a new text that does not fit is reported.
    for (int i = 0; i < 3; ++i) {
        QPainter p(&image);
        label.Draw(out, p, QRect(5, 5, 30, 30), false);
    }
    KWindow::ReportLabelOverflowLater(&window, label, notifier);
    QCoreApplication::processEvents();
    // Redrawing the same overflowing text queues no second message; a changed text does.
    EXPECT_EQ(notifier.messages.size(), 1);
    label.SetText(QStringLiteral("Another long chart title"));
    {
        QPainter p(&image);
        label.Draw(out, p, QRect(5, 5, 30, 30), false);
    }
    KWindow::ReportLabelOverflowLater(&window, label, notifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier.messages.size(), 2);
}

TEST(TextLabel, DrawsAFittingTextCentred)
{
    CTextLabel label;
    label.SetText(QStringLiteral("Hi"));
    QImage image = Blank(200, 100);
    QRect out;
    {
        QPainter p(&image);
        EXPECT_TRUE(label.Draw(out, p, QRect(0, 0, 200, 100), false));
    }
    EXPECT_NE(image, Blank(200, 100));
    EXPECT_FALSE(label.HasOverflowReport());
    // Ink on both sides of the middle column, none near the box's left edge.
    int left = 200, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    EXPECT_LT(left, 100);
    EXPECT_GT(right, 100);
    // The midpoint of the inked columns must lie within 6 pixels of the box's centre column 100.
    EXPECT_NEAR((left + right) / 2.0, 100.0, 6.0);
}

TEST(ItemColors, SelectedAndNormalLooks)
{
    CItemColors colours;
    const QPalette pal = QGuiApplication::palette();
    colours.SelectState(true);
    EXPECT_EQ(colours.GetTextColour(), pal.color(QPalette::HighlightedText));
    // Selected colours follow the application palette until overridden; the normal background is
    // the Base colour.
    EXPECT_EQ(colours.GetBackColour(), pal.color(QPalette::Highlight));
    colours.SetNormalTextColour(QColor(128, 128, 128));
    colours.SelectState(false);
    EXPECT_EQ(colours.GetTextColour(), QColor(128, 128, 128));
    EXPECT_EQ(colours.GetBackColour(), pal.color(QPalette::Base));

    QImage image = Blank(20, 20);
    QPainter p(&image);
    colours.SetSelectedColours(QColor(1, 2, 3), QColor(10, 20, 30));
    colours.SelectState(true);
    // The fill covers columns and rows 0 to 9 only, and leaves the selected text colour as the pen
    // with a transparent background.
    colours.PaintBackground(p, QRect(0, 0, 10, 10), false);
    EXPECT_EQ(image.pixel(9, 9), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(p.backgroundMode(), Qt::TransparentMode);
}

TEST(DrawHelpers, FontVariantsAndFrame)
{
    QImage image = Blank(20, 20);
    QPainter p(&image);
    QFont base(QStringLiteral("DejaVu Sans"));
    p.setFont(base);
    // Returns the font from before the change; variants accumulate, so bold keeps the underline.
    const QFont previous = KDraw::SelectFontVariant(p, KDraw::Underline, true);
    EXPECT_EQ(previous.family(), base.family());
    EXPECT_FALSE(previous.underline());
    EXPECT_TRUE(p.font().underline());
    KDraw::SelectFontVariant(p, KDraw::Bold, true);
    EXPECT_EQ(p.font().weight(), QFont::Bold);
    EXPECT_TRUE(p.font().underline());

    KDraw::DrawFrame3d(p, QRect(0, 0, 10, 10), QColor(9, 9, 9));
    const QPalette pal = QGuiApplication::palette();
    // Outer top-left is Dark, outer bottom-right Light, inner top-left Shadow, the middle gets the
    // given colour, and 10,10 outside the rectangle stays white.
    EXPECT_EQ(image.pixel(0, 0), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(9, 9), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(1, 1), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(image.pixel(5, 5), qRgb(9, 9, 9));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
}
