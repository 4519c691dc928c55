/*
 * Tests a dialog base class that builds its tip window on first show and asks its subclass once
 * for the tips to register, keyed by control name. It shows a registered control's tip as plain,
 * wrapped text on a ToolTip help event and hides it on Leave. TipsDialog supplies two named
 * buttons and a scripted tip list, and counts AddToolTips calls; EndingDialog ends itself during
 * initialisation so exec can be checked. Render and HasPixel compare button drawings and look for
 * the key colours that RecolorBitmap replaces with palette colours and that the KButtonImages
 * pictures are drawn in.
 */
#include "common/ui/ButtonImages.h"
#include "common/ui/OwnerDrawButton.h"
#include "common/ui/ToolTipDialog.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A dialog with buttons "ok" and "cancel" whose AddToolTips registers the given (control name,
// text) pairs and counts its own calls.
class TipsDialog : public CToolTipDialog
{
public:
    explicit TipsDialog(QList<QPair<QString, QString>> tips = {}) : m_tips(std::move(tips))
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"ok", "cancel"}) {
            auto *button = new QPushButton(QString::fromLatin1(name), this);
            // The object name is what the tips are registered under and what findChild looks the
            // buttons up by.
            button->setObjectName(QString::fromLatin1(name));
            layout->addWidget(button);
        }
    }
    void AddToolTips() override
    {
        // Counted so a test can check that registration happens once, however often the dialog is
        // shown again.
        ++addCalls;
        for (const auto &[name, text] : m_tips)
            AddToolTip(name, text);
    }
    int addCalls = 0;

private:
    QList<QPair<QString, QString>> m_tips;
};

class EndingDialog : public TipsDialog
{
protected:
    // The base initialisation runs first so the tips exist, and the dialog is then ended before
    // exec's loop would wait; the exec test fails by timing out if that end is lost.
    bool OnInitDialog() override
    {
        TipsDialog::OnInitDialog();
        EndDuringInit(QDialog::Rejected);
        return false;
    }
};

// The white fill and fixed format make two widgets of equal size comparable pixel for pixel.
QImage Render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// Alpha is forced opaque on both sides, so only RGB counts: 0x00FF0000 matches qRgb(255, 0, 0).
bool HasPixel(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u))
                return true;
    return false;
}

} // namespace

TEST(ToolTipDialog, CreatesTipWindowOnFirstShowEvenWithoutTips)
{
    TipsDialog dialog;
    EXPECT_EQ(dialog.ToolTip(), nullptr);
    dialog.show();
    ASSERT_NE(dialog.ToolTip(), nullptr);
    EXPECT_EQ(dialog.ToolTip()->ToolCount(), 0);
    // AddToolTips ran during the first show, even with nothing to register.
    EXPECT_EQ(dialog.addCalls, 1);
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.addCalls, 1) << "tips are registered once";
}

TEST(ToolTipDialog, ShowsPlainWrappedTipForRegisteredControlsOnly)
{
    const QString longText = QStringLiteral("<b>Closes</b> the dialog box and makes the currently selected survey the "
                                            "default one.  This selection is automatically saved");
    TipsDialog dialog({{QStringLiteral("ok"), longText}});
    dialog.show();
    CDialogToolTip *tip = dialog.ToolTip();
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("ok"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancel"));
    EXPECT_EQ(tip->ToolText(ok), longText);

    // Cancel has no registered tip, so a help event on it must leave the tip hidden.
    QHelpEvent onCancel(QEvent::ToolTip, QPoint(1, 1), cancel->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(cancel, &onCancel);
    EXPECT_FALSE(tip->IsTipShown());

    QHelpEvent onOk(QEvent::ToolTip, QPoint(1, 1), ok->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(ok, &onOk);
    ASSERT_TRUE(tip->IsTipShown());
    EXPECT_EQ(tip->ShownText(), longText) << "the tip text is shown as it stands, markup included";
    EXPECT_EQ(tip->TipWindow()->textFormat(), Qt::PlainText);
    // At most the maximum tip width plus the horizontal margin on each side.
    EXPECT_LE(tip->TipWindow()->width(), CDialogToolTip::MaxTipWidth + 2 * CDialogToolTip::MarginX);
    // Taller than two text lines shows the long text was wrapped rather than kept on one line.
    EXPECT_GT(tip->TipWindow()->height(), tip->TipWindow()->fontMetrics().height() * 2) << "long tips wrap";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ok, &leave);
    EXPECT_FALSE(tip->IsTipShown());

    // After removal, the same help event that showed the tip before shows nothing.
    dialog.RemoveToolTip(QStringLiteral("ok"));
    QApplication::sendEvent(ok, &onOk);
    EXPECT_FALSE(tip->IsTipShown());
}

TEST(ToolTipDialog, TipStaysThreeTimesTheUsualTime)
{
    TipsDialog dialog;
    dialog.show();
    // With a 400 ms double-click interval, usual is 4000 and the expected delay 12000; at 2500 ms,
    // 3 × 25000 = 75000 is clamped to 0xFFFF.
    const int usual = 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
    EXPECT_EQ(dialog.ToolTip()->AutoPopDelay(), qMin(3 * usual, 0xFFFF));
}

TEST(ToolTipDialog, DialogEndedWhileOpeningReturnsFromExec)
{
    EndingDialog dialog;
    bool timedOut = false;
    // If exec never returns, this ends the dialog with 99 and marks the time-out, so the test
    // fails instead of hanging.
    QTimer::singleShot(KTest::kHangGuardMs, &dialog, [&] {
        timedOut = true;
        dialog.done(99);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(timedOut);
}

TEST(ToolTipDialog, RecolorsExactKeyColoursOverTheWholePicture)
{
    TipsDialog dialog;
    const QPalette pal = dialog.palette();
    struct Case
    {
        QRgb in;
        QRgb out;
    };
    // Only exact pure red, green and blue map to Button, Light and Dark; near values such as 254
    // and mixed colours stay as they are.
    const Case cases[] = {
        {qRgb(255, 0, 0), pal.color(QPalette::Button).rgb()},
        {qRgb(0, 255, 0), pal.color(QPalette::Light).rgb()},
        {qRgb(0, 0, 255), pal.color(QPalette::Dark).rgb()},
        {qRgb(254, 0, 0), qRgb(254, 0, 0)},
        {qRgb(0, 0, 254), qRgb(0, 0, 254)},
        {qRgb(255, 255, 0), qRgb(255, 255, 0)},
        {qRgb(0, 0, 0), qRgb(0, 0, 0)},
    };
    // Taller than wide: every column and every row must be visited.
    QImage image(3, 7, QImage::Format_RGB32);
    for (const Case &c : cases) {
        image.fill(c.in);
        dialog.RecolorBitmap(image);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), c.out) << std::hex << c.in << " at " << x << "," << y;
    }
}

TEST(ToolTipDialog, OwnerDrawnButtonsUsePicturesOrTheDefaultLook)
{
    TipsDialog dialog;
    // The cast holds because the TipsDialog constructor installs a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(dialog.layout());
    auto *plain = new COwnerDrawButton(QStringLiteral("Grid"), &dialog);
    auto *unknown = new COwnerDrawButton(QStringLiteral("Grid"), QStringLiteral("NOSUCH"), &dialog);
    auto *grid = new COwnerDrawButton(QStringLiteral("Grid"), QStringLiteral("GRID"), &dialog);
    auto *reference = new QPushButton(QStringLiteral("Grid"), &dialog);
    for (QWidget *w : {static_cast<QWidget *>(plain), static_cast<QWidget *>(unknown), static_cast<QWidget *>(grid),
                       static_cast<QWidget *>(reference)}) {
        // All four get one fixed size so their renderings can be compared with the plain push
        // button's.
        w->setFixedSize(80, 26);
        layout->addWidget(w);
    }
    dialog.show();

    const QImage defaultLook = Render(reference);
    EXPECT_EQ(Render(plain), defaultLook) << "an empty picture name draws the default button";
    EXPECT_EQ(Render(unknown), defaultLook) << "a missing picture falls back to the default button";

    const QImage released = Render(grid);
    // Rendered once down and once up; the down state is then cleared.
    grid->setDown(true);
    const QImage pressed = Render(grid);
    grid->setDown(false);
    EXPECT_NE(released, defaultLook);
    EXPECT_NE(released, pressed) << "pressed and released pictures differ";
    for (const QImage &image : {released, pressed}) {
        EXPECT_FALSE(HasPixel(image, qRgb(255, 0, 0))) << "key colours never reach the screen";
        EXPECT_FALSE(HasPixel(image, qRgb(0, 255, 0)));
    }
}

TEST(ButtonImages, EveryButtonHasReleasedAndPressedPictures)
{
    // Each base name has a released picture ending in "U" and a pressed one ending in "D".
    for (const QString &base : KButtonImages::BaseNames()) {
        const QImage up = KButtonImages::Load(base + QStringLiteral("U"));
        const QImage down = KButtonImages::Load(base + QStringLiteral("D"));
        ASSERT_FALSE(up.isNull()) << base.toStdString();
        ASSERT_FALSE(down.isNull()) << base.toStdString();
        EXPECT_NE(up, down) << base.toStdString();
        EXPECT_TRUE(HasPixel(up, qRgb(255, 0, 0))) << "the face is drawn in the key colour";
    }
    // A base name without its suffix, an empty name, a lone suffix and an unknown name all give a
    // null image.
    for (const char *name : {"GRID", "GRIDX", "", "U", "NOSUCHU"})
        EXPECT_TRUE(KButtonImages::Load(QString::fromLatin1(name)).isNull()) << name;
}
