#include "report/ui/CaptionPanel.h"
#include "report/ui/CheckOptionsDlg.h"
#include "report/ui/FindDlg.h"
#include "report/ui/FiveColumnListBox.h"
#include "report/ui/FooterTextDlg.h"
#include "report/ui/NoClickEdit.h"
#include "report/ui/PlainFontDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

TEST(FindDlgTest, NextTakesTrimmedUpperCaseTextAndTypingStartsOver)
{
    QWidget owner;
    CFindDlg find(&owner);
    EXPECT_FALSE(find.isModal());
    QSignalSpy next(&find, &CFindDlg::NextRequested);
    find.TextEdit()->setText(QStringLiteral("  wxyz fm "));
    find.OnNext();
    EXPECT_EQ(find.GetText(), QStringLiteral("WXYZ FM"));
    EXPECT_EQ(next.count(), 1);

    find.SetCount(2);
    find.Advance();
    EXPECT_EQ(find.GetPosition(), 1);
    EXPECT_FALSE(find.IsAtEnd());
    find.Advance();
    EXPECT_TRUE(find.IsAtEnd());

    QTest::keyClicks(find.TextEdit(), QStringLiteral("x"));
    EXPECT_EQ(find.GetPosition(), 0);
    EXPECT_TRUE(find.GetText().isEmpty());
}

TEST(FindDlgTest, OpensWhereItCoversNeitherThePageButtonsNorTheCurrentRow)
{
    // Screen 1600 x 1000, owner window 1000 x 800 at (100, 0), box 400 x 80: centred across the
    // owner at x = 100 + (1000 - 400) / 2 = 400, 4 pixels clear of what it avoids.
    const QRect screen(0, 0, 1600, 1000);
    const QRect owner(100, 0, 1000, 800);
    const QSize box(400, 80);
    const struct
    {
        const char *name;
        QRect owner;
        QList<QRect> keepClear;
        QPoint expected;
    } cases[] = {
        // buttons y 10..39: below them from 44; the row at 200 is well clear.
        {"below the buttons", owner, {QRect(300, 10, 600, 30), QRect(110, 200, 980, 20)}, QPoint(400, 44)},
        // the row y 50..69 is under the box below the buttons: below the row, from 74.
        {"below the current row", owner, {QRect(300, 10, 600, 30), QRect(110, 50, 980, 20)}, QPoint(400, 74)},
        // buttons y 930..959 and row y 900..919 at the screen's foot: nothing fits below them,
        // above the buttons (846..925) covers the row, above the row (816..895) is clear.
        {"above the row", QRect(100, 200, 1000, 800), {QRect(300, 930, 600, 30), QRect(110, 900, 980, 20)},
         QPoint(400, 816)},
        {"nothing to avoid", owner, {}, QPoint(400, 0)},
        // an owner half off the screen's left edge: x = -300 + 100 is kept on the screen.
        {"kept on the screen", QRect(-300, 0, 600, 800), {QRect(0, 10, 200, 30)}, QPoint(0, 44)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFindDlg::ChoosePlace(screen, c.owner, box, QMargins(), c.keepClear), c.expected) << c.name;
}

TEST(FindDlgTest, TheWindowFrameIsKeptClearAsWellAsTheInside)
{
    // Screen 1600 x 1000, owner 1000 x 800 at (100, 0), box inside 400 x 80; the buttons at
    // y 10..39, the current row at y 140..159. The frame, centred across the owner at
    // x = 100 + (1000 - frame width) / 2, tries y = 39 + 1 + 4 = 44 first; one that reaches
    // the row there goes below the row, to y = 159 + 1 + 4 = 164. The inside sits the frame's
    // left and top margins further in.
    const QRect screen(0, 0, 1600, 1000);
    const QRect owner(100, 0, 1000, 800);
    const QSize box(400, 80);
    const QList<QRect> keepClear{QRect(300, 10, 600, 30), QRect(110, 140, 980, 20)};
    const struct
    {
        const char *name;
        QMargins frame;
        QPoint expected;
    } cases[] = {
        // 44..123 is clear of the row.
        {"no frame", QMargins(), QPoint(400, 44)},
        // 402 x 82 at (399, 44): 44..125 is clear; inside at (400, 45).
        {"thin border", QMargins(1, 1, 1, 1), QPoint(400, 45)},
        // 408 x 108 at (396, 44) reaches 151 and the row: at (396, 164), inside at (400, 188).
        {"title bar", QMargins(4, 24, 4, 4), QPoint(400, 188)},
        // 416 x 118 at (392, 44) reaches 161: at (392, 164), inside at (400, 194).
        {"tall title bar", QMargins(8, 30, 8, 8), QPoint(400, 194)},
        // 420 x 108 at (390, 44) reaches the row: at (390, 164), inside at (400, 188).
        {"wide left edge", QMargins(10, 24, 10, 4), QPoint(400, 188)},
    };
    for (const auto &c : cases) {
        const QPoint inside = CFindDlg::ChoosePlace(screen, owner, box, c.frame, keepClear);
        EXPECT_EQ(inside, c.expected) << c.name;
        const QRect frame = QRect(inside, box).marginsAdded(c.frame);
        EXPECT_TRUE(screen.contains(frame)) << c.name;
        for (const QRect &area : keepClear)
            EXPECT_FALSE(frame.intersects(area)) << c.name;
    }
}

TEST(CheckOptionsDlgTest, BoxesFollowTheOptions)
{
    CCheckOptionsDlg dialog;
    dialog.SetCaption(QStringLiteral("Options and Settings"));
    dialog.SetNote(QStringLiteral("A & B"));
    dialog.AddOption(QStringLiteral("Show Zeros"), true);
    dialog.AddOption(QStringLiteral("Hide Difference Column"), false);
    dialog.AddOption(QStringLiteral("Left Out"), true, false);
    dialog.AddOption(QString(), true);
    dialog.AddOption(QStringLiteral("Show Zeros"), false); // the later one counts
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options and Settings"));
    EXPECT_EQ(dialog.NoteLabel()->text(), QStringLiteral("A & B"));
    for (int i = 0; i < CCheckOptionsDlg::MaxOptions; ++i)
        EXPECT_EQ(dialog.CheckBox(i)->isVisible(), i < 3) << i;
    EXPECT_TRUE(dialog.CheckBox(0)->isChecked());
    EXPECT_FALSE(dialog.HasLabel(QStringLiteral("Left Out")));
    EXPECT_FALSE(dialog.GetValue(QStringLiteral("Show Zeros")));

    dialog.CheckBox(1)->setChecked(true);
    dialog.CheckBox(2)->setChecked(true);
    dialog.accept();
    EXPECT_TRUE(dialog.GetValue(QStringLiteral("Hide Difference Column")));
    EXPECT_TRUE(dialog.GetValue(QStringLiteral("Show Zeros")));
    EXPECT_FALSE(dialog.GetValue(QStringLiteral("Unknown")));
}

TEST(CheckOptionsDlgTest, FirstSizeShowsEveryBoxAndTheWholeNote)
{
    CCheckOptionsDlg dialog;
    dialog.SetNote(QStringLiteral("These settings are for the current report only and are not saved. "
                                  "However, some of the settings can be activated (and saved) for all "
                                  "reports. To access these settings, please select 'Options' then "
                                  "'Preferences' from the main window."));
    for (int i = 0; i < CCheckOptionsDlg::MaxOptions; ++i)
        dialog.AddOption(QStringLiteral("Option number %1").arg(i), false);
    dialog.show();
    QLabel *note = dialog.NoteLabel();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    QCheckBox *last = dialog.CheckBox(CCheckOptionsDlg::MaxOptions - 1);
    EXPECT_GE(last->height(), last->sizeHint().height());
    EXPECT_LE(last->geometry().bottom(), note->geometry().top());
}

TEST(CheckOptionsDlgTest, NoteLinesKeepTheirOwnBreaksOnly)
{
    // A note laid out in lines of its own: each line fits the label, so none is broken again.
    const QStringList lines = {QStringLiteral("These settings are for the current report only and are not saved.  However, some"),
                               QStringLiteral("of the settings can be activated (and saved) for all reports.  To access"),
                               QStringLiteral("menu.")};
    CCheckOptionsDlg dialog;
    dialog.SetNote(lines.join(QLatin1Char('\n')));
    dialog.AddOption(QStringLiteral("Short"), false);
    dialog.show();
    QLabel *note = dialog.NoteLabel();
    for (const QString &line : lines)
        EXPECT_GE(note->contentsRect().width(), note->fontMetrics().horizontalAdvance(line)) << line.toStdString();
}

namespace {

class CScriptedFooterDlg : public CFooterTextDlg
{
public:
    using CFooterTextDlg::CFooterTextDlg;
    QFont answer;
    bool ok = true;

protected:
    bool RunFontDialog(QFont &font) override
    {
        font = answer;
        return ok;
    }
};

} // namespace

TEST(FooterTextDlgTest, LinesAndFont)
{
    CTextElement element;
    element.SetLines({QStringLiteral("Only line")});
    CScriptedFooterDlg dialog(element);
    EXPECT_EQ(dialog.Line1()->text(), QStringLiteral("Only line"));
    EXPECT_TRUE(dialog.Line2()->text().isEmpty());

    dialog.answer = QFont(QStringLiteral("Courier"), 10);
    dialog.OnFont();
    dialog.Line1()->clear();
    dialog.Line2()->setText(QStringLiteral("Second"));
    dialog.accept();
    CTextElement result;
    dialog.GetResult(result);
    EXPECT_EQ(result.Lines(), QStringList({QStringLiteral("Second")}));
    EXPECT_EQ(result.Font().family(), QStringLiteral("Courier"));
}

TEST(FooterTextDlgTest, FooterFontHasNoSizeChoice)
{
    CFooterFontDlg dialog;
    dialog.setCurrentFont(QFont(QStringLiteral("Arial"), 14));
    dialog.show();
    EXPECT_TRUE(dialog.IsSizeChoiceHidden());
    EXPECT_EQ(dialog.ChosenFont().pointSize(), 10);
}

TEST(CaptionPanelTest, TextsAreComposed)
{
    CCaptionPanel panel;
    panel.SetTexts(QStringLiteral("Market"), QStringLiteral("One"), QStringLiteral("Period"),
                   QStringLiteral("Two"), QStringLiteral("Three"));
    EXPECT_EQ(panel.LeftText(), QStringLiteral(" Market"));
    EXPECT_EQ(panel.CentreText(), QStringLiteral("One\nTwo\nThree"));
    EXPECT_EQ(panel.RightText(), QStringLiteral("Period "));
}

TEST(FiveColumnListBoxTest, ElevenTextsMakeTwoRowsAndOne)
{
    CFiveColumnListBox box;
    box.resize(500, 100);
    QStringList texts;
    for (int i = 0; i < 11; ++i)
        texts << QString::number(i);
    box.SetTexts(texts);
    const QList<QPoint> origins = box.TextOrigins();
    const int line = box.fontMetrics().height();
    ASSERT_EQ(origins.size(), 11);
    EXPECT_EQ(origins[4], QPoint(400, 0));
    EXPECT_EQ(origins[5], QPoint(0, line));
    EXPECT_EQ(origins[10], QPoint(0, 2 * line));
}

TEST(NoClickEditTest, ClicksNeitherFocusNorMoveTheCaret)
{
    QWidget window;
    CNoClickEdit edit(&window);
    edit.setText(QStringLiteral("hello world"));
    edit.setCursorPosition(0);
    window.show();
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit.width() - 3, edit.height() / 2));
    EXPECT_EQ(edit.cursorPosition(), 0);
    EXPECT_FALSE(edit.hasFocus());
}
