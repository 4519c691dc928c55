/*
 * Tests the report's logo, banner and text elements by painting them onto small in-memory canvases
 * and reading back single pixels. Each picture is a one-colour BMP written into a temporary
 * directory. Each expected pixel is therefore the picture colour, the background passed to the
 * paint call, white inside a banner area, or the black the canvas starts with. A subclass whose
 * AskFileName answers with no name models a cancelled file choice. A scoped notifier collects the
 * messages a failed load reports.
 */
#include "report/ui/BannerImage.h"
#include "report/ui/LogoImage.h"
#include "report/ui/TextElement.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Distinct from the black canvas and from the red and blue pictures, so a pixel of this colour can
// only come from the logo's background fill.
const QColor Background(165, 201, 239);

// A picture file of one colour, written as BMP.
QString WritePicture(const QTemporaryDir &dir, const QString &name, QSize size, const QColor &colour)
{
    // RGB32 pixels written to BMP read back with the same colour, so the tests can compare pixels
    // with exact QColor values.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "BMP");
    return path;
}

// Starts black, so any pixel a paint call leaves alone stays black; the banner test relies on this
// for the rows above its area.
QImage Canvas(int w, int h)
{
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    return canvas;
}

// With AskFileName returning no name, ChooseFile sees a cancelled choice, and the test checks that
// it keeps the picture already loaded.
class CCancelledChoice : public CLogoImage
{
protected:
    QString AskFileName(QWidget *) override { return QString(); }
};

} // namespace

// A new logo is disabled and paints only the background. A file that does not exist leaves it
// disabled with an empty path. A real picture enables it and is scaled into the rect.
TEST(LogoImageTest, LoadingAndPainting)
{
    QTemporaryDir dir;
    CLogoImage logo;
    EXPECT_TRUE(logo.IsDisabled());
    QImage canvas = Canvas(100, 100);
    {
        QPainter painter(&canvas);
        logo.Paint(painter, QRect(0, 0, 100, 100), Background);
    }
    // With no picture, the centre pixel gets the background colour as well.
    EXPECT_EQ(canvas.pixelColor(50, 50), Background);

    logo.LoadFile(dir.filePath(QStringLiteral("missing.bmp")));
    EXPECT_TRUE(logo.IsDisabled());
    EXPECT_TRUE(logo.GetPath().isEmpty());

    // A 4:1 picture fills the width and touches the top and left edges.
    const QString path = WritePicture(dir, QStringLiteral("abc.bmp"), QSize(40, 10), Qt::red);
    logo.LoadFile(path);
    EXPECT_FALSE(logo.IsDisabled());
    EXPECT_EQ(logo.GetPath(), path);
    {
        QPainter painter(&canvas);
        logo.Paint(painter, QRect(0, 0, 100, 100), Background);
    }
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::red));
    // 40 by 10 scaled to the 100-wide rect gives 100 by 25 at the top left. So (98, 23) is still
    // picture, and (50, 30), below row 24, is background.
    EXPECT_EQ(canvas.pixelColor(98, 23), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(50, 30), Background);

    CLogoImage copy;
    // The copy is enabled and reports the 40 by 10 source size, so CopyFrom carries over the
    // loaded picture itself, not just the path.
    copy.CopyFrom(logo);
    EXPECT_FALSE(copy.IsDisabled());
    EXPECT_EQ(copy.GetImageSize(), QSize(40, 10));
}

// A file with a picture name but text content still loads without disabling the logo. The problem
// only surfaces when the logo is drawn. Over two Draw calls the unsupported message appears
// exactly once, and the logo ends disabled.
TEST(LogoImageTest, UnusableFileIsReportedOnce)
{
    KTest::CScopedAppNotifier notifier;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("notes.gif")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    CLogoImage logo;
    logo.LoadFile(file.fileName());
    EXPECT_FALSE(logo.IsDisabled());
    QImage canvas = Canvas(50, 50);
    QPainter painter(&canvas);
    logo.Draw(painter, QRect(0, 0, 50, 50), Background);
    logo.Draw(painter, QRect(0, 0, 50, 50), Background);
    EXPECT_EQ(notifier.messages, QStringList({CLogoImage::UnsupportedMessage}));
    EXPECT_TRUE(logo.IsDisabled());
}

TEST(LogoImageTest, CancelledChoiceChangesNothing)
{
    QTemporaryDir dir;
    CCancelledChoice logo;
    const QString path = WritePicture(dir, QStringLiteral("abc.bmp"), QSize(4, 4), Qt::red);
    logo.LoadFile(path);
    // ChooseFile returns false for the cancelled choice, and the path and enabled state from the
    // earlier LoadFile stay as they were.
    EXPECT_FALSE(logo.ChooseFile());
    EXPECT_EQ(logo.GetPath(), path);
    EXPECT_FALSE(logo.IsDisabled());
}

TEST(BannerImageTest, AlignedTiledAndFive)
{
    QTemporaryDir dir;
    CBannerImage banner;
    // The banner area of (0, 0, 200, 50) is (0, 20, 200, 40): 20 high.
    banner.SetImage(WritePicture(dir, QStringLiteral("wide.bmp"), QSize(20, 10), Qt::blue), 2, false);
    // SetImage records the picture's path as the default path.
    EXPECT_EQ(banner.GetDefaultPath(), dir.filePath(QStringLiteral("wide.bmp")));
    QImage canvas = Canvas(200, 50);
    {
        QPainter painter(&canvas);
        banner.DrawBanner(painter, QRect(0, 0, 200, 50));
    }
    EXPECT_EQ(canvas.pixelColor(180, 30), QColor(Qt::blue)); // 40 by 20 at the right
    // Inside the area but left of the 40-wide picture, the strip is white.
    EXPECT_EQ(canvas.pixelColor(100, 30), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(100, 10), QColor(Qt::black)); // above the area: untouched

    banner.SetTiled(true); // five 40-wide tiles cover the strip
    canvas = Canvas(200, 50);
    {
        QPainter painter(&canvas);
        banner.DrawBanner(painter, QRect(0, 0, 200, 50));
    }
    for (int x : {1, 60, 100, 150, 198})
        EXPECT_EQ(canvas.pixelColor(x, 30), QColor(Qt::blue)) << x;

    // 8:1 fitted 160 wide: only one copy fits, so five 40-wide copies (40 by 5) are drawn
    banner.SetImage(WritePicture(dir, QStringLiteral("long.bmp"), QSize(80, 10), Qt::blue), 1, true);
    canvas = Canvas(200, 50);
    {
        QPainter painter(&canvas);
        banner.DrawBanner(painter, QRect(0, 0, 200, 50));
    }
    EXPECT_EQ(canvas.pixelColor(20, 30), QColor(Qt::blue));
    // Each copy is only 5 high, so there is white inside the area above it: row 22 is white while
    // row 30 is blue.
    EXPECT_EQ(canvas.pixelColor(20, 22), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(199, 30), QColor(Qt::blue));
}

// FitLine gives the pixel size that fits one line into a rect. The long line is measured in the
// middle 30-high third of the 90-high area and must get a smaller size than "A" does. After Draw,
// the element's font uses the long line's size for every line.
TEST(TextElementTest, LinesShareTheHeightOfTheLongest)
{
    CTextElement element;
    element.SetLines({QStringLiteral("A"), QStringLiteral("A much longer footer line"), QStringLiteral("B")});
    const QRect area(0, 0, 150, 90);
    const int longest = element.FitLine(element.Lines()[1], QRect(0, 30, 150, 30));
    EXPECT_GT(longest, 0);
    EXPECT_LT(longest, element.FitLine(QStringLiteral("A"), QRect(0, 0, 150, 30)));
    QImage canvas = Canvas(150, 90);
    QPainter painter(&canvas);
    element.Draw(painter, area);
    EXPECT_EQ(element.Font().pixelSize(), longest);

    CTextElement tiny;
    tiny.SetLines({QStringLiteral("Hello")});
    const QFont before = tiny.Font();
    tiny.Draw(painter, QRect(0, 0, 3, 1));
    EXPECT_EQ(tiny.Font(), before); // height 0: the default size stays
}

// An empty line edit adds no line, and the other text is kept exactly as typed, ampersand
// included.
TEST(TextElementTest, LinesFromControlsSkipEmptyTexts)
{
    QLineEdit first;
    QLineEdit second;
    second.setText(QStringLiteral("Second & last"));
    CTextElement element;
    element.SetLinesFromControls({&first, &second});
    EXPECT_EQ(element.Lines(), QStringList({QStringLiteral("Second & last")}));
}
