/*
 * Exercises a list selector's modes and selection round trip, a popup menu's command signal and
 * single check mark, an edit that ignores typing and clicks, and static window helpers for trimmed
 * text, text width, work area and list scrolling, checking widget state directly after each call.
 */
#include "common/ui/ListSelector.h"
#include "common/ui/PopupMenu.h"
#include "common/ui/ReadOnlyEdit.h"
#include "common/ui/WindowHelpers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

TEST(ListSelector, ReadsAndSetsSelectionInBothModes)
{
    struct Case
    {
        int mode;
        QList<int> set;
        QList<int> expected;
    };
    // Any mode other than SingleMode gives extended selection; single mode keeps only 2 of {2, 0},
    // and multiple mode returns {3, 1} in row order as {1, 3}.
    const Case cases[] = {
        {CListSelector::SingleMode, {}, {}},
        {CListSelector::SingleMode, {2, 0}, {2}},
        {0, {}, {}},
        {0, {3, 1}, {1, 3}},
        {2, {0}, {0}},
    };
    for (const Case &c : cases) {
        QListWidget list;
        CListSelector selector;
        selector.Create(c.mode, &list);
        EXPECT_EQ(selector.IsMultiple(), c.mode != CListSelector::SingleMode);
        EXPECT_EQ(list.selectionMode(), c.mode == CListSelector::SingleMode ? QAbstractItemView::SingleSelection
                                                                            : QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(list.font().weight(), QFont::Bold);
        for (const char *text : {"wabc", "wdef", "wxyz", "wqrs"})
            selector.AddString(QString::fromLatin1(text));
        selector.SetSelection(c.set);
        // Seeded with 99 so the check proves GetSelection replaces the list, leaving it empty when
        // it returns false.
        QList<int> got = {99};
        EXPECT_EQ(selector.GetSelection(got), !c.expected.isEmpty());
        EXPECT_EQ(got, c.expected) << "mode " << c.mode;
    }
    QListWidget list;
    CListSelector selector;
    selector.Create(1, &list);
    selector.AddString(QStringLiteral("Wabc-Fm"));
    EXPECT_EQ(selector.GetCount(), 1);
    EXPECT_EQ(selector.GetTextUpper(0), QStringLiteral("WABC-FM"));
    // Index 5 is past the single row, so the upper-cased text comes back empty.
    EXPECT_EQ(selector.GetTextUpper(5), QString());
}

TEST(PopupMenu, ASingleItemSendsItsCommandWithoutOpening)
{
    QWidget owner;
    QWidget anchor(&owner);
    anchor.setObjectName(QStringLiteral("anchor"));
    CPopupMenu menu;
    menu.Create(&owner);
    QList<int> commands;
    QObject::connect(&menu, &CPopupMenu::Command, [&](int id) { commands.append(id); });
    // The anchor is looked up by object name; with no items nothing is emitted.
    menu.TrackUnderControl(QStringLiteral("anchor"));
    EXPECT_EQ(commands.count(), 0) << "an empty menu does nothing";

    menu.AppendItem(QStringLiteral("Only"), 32842);
    // With exactly one item the menu is not shown: its command is emitted at once.
    menu.TrackUnder(&anchor);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0), 32842);

    // A false condition adds nothing and returns false, so the count below is 2, not 3.
    EXPECT_FALSE(menu.AppendItemIf(false, QStringLiteral("Hidden"), 1));
    EXPECT_TRUE(menu.AppendRecordIf(true, {QStringLiteral("Second"), 2}));
    EXPECT_EQ(menu.CommandCount(), 2);
    menu.Action(2)->trigger();
    EXPECT_EQ(commands.last(), 2);
    menu.RemoveAll();
    EXPECT_EQ(menu.CommandCount(), 0);
}

TEST(PopupMenu, ChecksOneItemAtATime)
{
    CPopupMenu menu;
    menu.Create(nullptr);
    for (int id : {10, 11, 12})
        menu.AppendItem(QStringLiteral("Item %1").arg(id), id);
    // Checking 11 after 10 clears 10, so at most one item carries the mark.
    menu.CheckItem(10);
    menu.CheckItem(11);
    EXPECT_FALSE(menu.IsChecked(10));
    EXPECT_TRUE(menu.IsChecked(11));
    EXPECT_FALSE(menu.IsChecked(12));
    menu.RestoreCheck();
    EXPECT_FALSE(menu.IsChecked(11));
    // Items checked once and then unchecked look like the items never checked.
    for (int id : {10, 11, 12})
        EXPECT_FALSE(menu.Action(id)->isCheckable()) << id;

    bool flag = false;
    // ToggleCheck flips both the caller's flag and the item's mark, so two calls return to the
    // start.
    menu.ToggleCheck(12, flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(menu.IsChecked(12));
    menu.ToggleCheck(12, flag);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(menu.IsChecked(12));
}

TEST(ReadOnlyEdit, IgnoresTypingAndShowsMarkupAsText)
{
    CReadOnlyEdit edit;
    edit.setPlainText(QStringLiteral("<b>METRO</b> & area"));
    edit.show();
    // A typed key and a viewport click must leave the text and selection untouched; the tags stay
    // literal because setPlainText was used.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&edit, &key);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &click);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("<b>METRO</b> & area"));
    EXPECT_FALSE(edit.textCursor().hasSelection());
}

TEST(WindowHelpers, TextsWidthsAndScrolling)
{
    QLabel label(QStringLiteral("  Data in: /surveys/ \n"));
    QLineEdit line(QStringLiteral(" typed "));
    QWidget bare;
    bare.setWindowTitle(QStringLiteral(" Title "));
    // Labels, line edits and plain widgets are read from their text or window title, with spaces
    // and the trailing newline trimmed.
    EXPECT_EQ(KWindow::GetTrimmedWindowText(&label), QStringLiteral("Data in: /surveys/"));
    EXPECT_EQ(KWindow::GetTrimmedWindowText(&line), QStringLiteral("typed"));
    EXPECT_EQ(KWindow::GetTrimmedWindowText(&bare), QStringLiteral("Title"));

    label.setFixedWidth(100);
    EXPECT_TRUE(KWindow::TextFitsWindow(&label, QStringLiteral("ab")));
    EXPECT_FALSE(KWindow::TextFitsWindow(&label, QString(60, QLatin1Char('W'))));

    const QRect work = KWindow::GetWorkAreaRect();
    // The work area stops 10 pixels above the bottom of the primary screen's available area.
    EXPECT_EQ(work.bottom(), QGuiApplication::primaryScreen()->availableGeometry().bottom() - 10);

    QListWidget list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QStringLiteral("SURVEY%1").arg(i));
    list.resize(200, 10 * list.sizeHintForRow(0) + 2 * list.frameWidth());
    list.show();
    // Number of fully visible rows; the list is sized for about ten.
    const int rows = list.viewport()->height() / list.sizeHintForRow(0);
    KWindow::CenterListBoxItem(&list, 2);
    EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), 0) << "rows near the top stay where they are";
    // Row 50 is centred, putting 50 - rows / 2 at the top (45 for ten rows); row 2 would need a
    // negative top, so the view stayed at 0.
    KWindow::CenterListBoxItem(&list, 50);
    EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), 50 - rows / 2);
}
