/*
 * Drives the logo options dialog through its slots rather than through menu clicks, and checks the
 * colour swatch helper. A subclass overrides ChooseNewImage so that "New Image" either loads a
 * scripted path or cancels, counting each call. With that count, the first test shows each image
 * choice is acted on once and a preview repaint runs none again. The second test shows the options
 * button and menu exist only when a hint is given, and how the alignment and tiling choices affect
 * each other.
 */
#include "common/ui/PopupMenu.h"
#include "report/ui/BannerImage.h"
#include "report/ui/ColorSwatch.h"
#include "report/ui/LogoOptionsDlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// "New Image" answered from a script: the path to load, or Cancel; every call counted.
class CScriptedLogoOptions : public CLogoOptionsDlg
{
public:
    using CLogoOptionsDlg::CLogoOptionsDlg;
    // The path loaded on the next New Image choice; empty means the choice is cancelled.
    QString answer;
    // Counts ChooseNewImage calls, so any extra run of a choice shows up as a higher number.
    int fileDialogs = 0;

protected:
    bool ChooseNewImage() override
    {
        ++fileDialogs;
        if (answer.isEmpty())
            return false;
        // Logo() hands out a const reference, so the cast is needed to load into it.
        const_cast<CLogoImage &>(Logo()).LoadFile(answer);
        // A file that fails to load leaves the logo disabled, which this reports as a failed
        // choice.
        return !Logo().IsDisabled();
    }
};

// An 8 by 2 red BMP; only its path matters to these tests.
QString WritePicture(const QTemporaryDir &dir, const QString &name)
{
    QImage image(8, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    image.save(path, "BMP");
    return path;
}

} // namespace

// A disabled source gives a disabled dialog logo, and the image menu holds three commands. Each
// choice is then applied and checked once.
TEST(LogoOptionsDlgTest, ImageChoicesAreActedOnOnce)
{
    QTemporaryDir dir;
    const QString defaultPath = WritePicture(dir, QStringLiteral("default.bmp"));
    const QString chosen = WritePicture(dir, QStringLiteral("chosen.bmp"));
    CLogoImage source;
    CScriptedLogoOptions dialog(source, defaultPath, QString(), 0);
    EXPECT_TRUE(dialog.Logo().IsDisabled());
    EXPECT_EQ(dialog.ImageMenu()->CommandCount(), 3);

    dialog.OnImageChoice(CLogoOptionsDlg::DefaultImage);
    EXPECT_EQ(dialog.Logo().GetPath(), defaultPath);
    // The pending choice is back to 0 once the default image has been loaded.
    EXPECT_EQ(dialog.PendingImageChoice(), 0);

    dialog.OnImageChoice(CLogoOptionsDlg::NewImage); // cancelled: nothing changes
    EXPECT_EQ(dialog.fileDialogs, 1);
    EXPECT_EQ(dialog.Logo().GetPath(), defaultPath);
    dialog.show();
    dialog.Preview()->repaint(); // a repaint runs no choice again
    EXPECT_EQ(dialog.fileDialogs, 1);

    dialog.answer = chosen;
    dialog.OnImageChoice(CLogoOptionsDlg::NewImage);
    EXPECT_EQ(dialog.Logo().GetPath(), chosen);
    // NoImage disables the logo without asking for a file, so the dialog count stays at 2.
    dialog.OnImageChoice(CLogoOptionsDlg::NoImage);
    EXPECT_TRUE(dialog.Logo().IsDisabled());
    EXPECT_EQ(dialog.fileDialogs, 2);
}

// Without a hint, the options button is hidden and there is no options menu. With the banner hint,
// the alignment argument 2 shows as RightAlign checked. TileImage then gives alignment 1 with
// tiling on and RightAlign unchecked. LeftAlign afterwards gives alignment 0 and turns tiling off.
TEST(LogoOptionsDlgTest, OptionsOnlyWithAHint)
{
    CLogoImage source;
    CLogoOptionsDlg plain(source, QString(), QString(), 0);
    plain.show();
    EXPECT_FALSE(plain.findChild<QPushButton *>(QStringLiteral("optionsButton"))->isVisible());
    EXPECT_EQ(plain.OptionsMenu(), nullptr);

    CLogoOptionsDlg banner(source, QString(), CBannerImage::Hint, 2);
    banner.show();
    EXPECT_TRUE(banner.findChild<QPushButton *>(QStringLiteral("optionsButton"))->isVisible());
    EXPECT_TRUE(banner.OptionsMenu()->IsChecked(CLogoOptionsDlg::RightAlign));
    banner.OnOption(CLogoOptionsDlg::TileImage);
    EXPECT_EQ(banner.GetAlignment(), 1);
    EXPECT_TRUE(banner.IsTiled());
    EXPECT_TRUE(banner.OptionsMenu()->IsChecked(CLogoOptionsDlg::TileImage));
    EXPECT_FALSE(banner.OptionsMenu()->IsChecked(CLogoOptionsDlg::RightAlign));
    banner.OnOption(CLogoOptionsDlg::LeftAlign);
    EXPECT_EQ(banner.GetAlignment(), 0);
    EXPECT_FALSE(banner.IsTiled());
}

// Draw outlines the 10 by 10 rect in the first colour and fills its inside with the second. The
// edge pixels (0, 5) and (9, 9) are red and the centre is blue. The painter's green pen is the
// same afterwards, and Reset sets the pen colour to black.
TEST(ColorSwatchTest, OutlineAndFillLeaveThePainterAsItWas)
{
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::green);
    CColorSwatch swatch(QRect(0, 0, 10, 10), Qt::red, Qt::blue);
    swatch.Draw(painter);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    // The painter is ended before pixels are read, so everything drawn has reached the image.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(0, 5), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::blue));
    swatch.Reset();
    EXPECT_EQ(swatch.PenColour(), QColor(0, 0, 0));
}
