/*
 * Drives the selection program's small dialogs as a user would. Each test shows a dialog, types
 * into its line edits or selects list rows, and clicks buttons found by object name. It then
 * checks the dialog's result, its getters, and the messages and questions a recording notifier
 * kept. Functions that open a modal dialog and wait on it are driven through WhenModal. WhenModal
 * queues an action that runs once that dialog's event loop starts, so it must be called before the
 * function that opens the dialog.
 */
#include "selection/ui/SmallSelectionDialogs.h"

#include "selection/SelectionFileSet.h"
#include "selection/ui/QueryResultsDlg.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Looks the child up by object name, searching every level below the dialog, so the name must
// equal the widget's objectName exactly.
template <typename T> T *Find(QWidget &dialog, const QString &name)
{
    return dialog.findChild<T *>(name);
}

void Click(QWidget &dialog, const QString &name)
{
    // click() runs the button's handlers before returning, so a check on the next line already
    // sees the validation message or the accepted result.
    Find<QPushButton>(dialog, name)->click();
}

TEST(MediaOrderDlg, OrdersEveryMediumAndRefusesBadNumbers)
{
    // One case gives the number of media, the texts typed into the first edits in turn, the one
    // message expected (empty means the order is taken), and the order expected from GetOrder.
    struct Case
    {
        int count;
        QStringList entries;
        QString message;
        QList<uint> order;
    };
    // For entries 3, 1, 2, medium 1 goes to position 3, medium 2 to position 1 and medium 3 to
    // position 2. GetOrder lists medium indexes by position, so it gives {1, 2, 0}. Edits left
    // untouched keep their places, as the twelve-media case shows. An empty edit is refused with
    // the lowest-number message.
    const Case cases[] = {
        {3, {"3", "1", "2"}, "", {1, 2, 0}},
        {3, {}, "", {0, 1, 2}}, // unchanged
        {3, {"1", "1", "2"}, "Each position must be a unique number between 1 and 3", {}},
        {3, {"1", "2", "4"}, "The highest number you can enter is 3", {}},
        {3, {"", "2", "3"}, "The lowest number you can use is 1", {}},
        {12, {"2", "1"}, "", {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh notifier so that messages from one case do not carry into the
        // next.
        KTest::CRecordingNotifier notifier;
        CMediaOrderDlg dialog(nullptr, &notifier);
        QStringList names;
        for (int i = 0; i < c.count; ++i)
            names.append(QStringLiteral("MEDIUM %1").arg(i + 1));
        dialog.SetMediaNames(names);
        dialog.show();
        for (int i = 0; i < c.entries.size(); ++i)
            dialog.GetOrderEdits().at(i)->setText(c.entries.at(i));
        Click(dialog, "okButton");
        // On success the dialog ends accepted. On a refusal exactly one message is shown and the
        // dialog stays open for the user to correct the numbers.
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.GetOrder(), c.order);
        } else {
            EXPECT_EQ(notifier.messages, QStringList({c.message}));
            EXPECT_TRUE(dialog.isVisible());
        }
    }

    CMediaOrderDlg two;
    two.SetMediaNames({"A", "B"});
    two.show();
    // The list is headed by what it lists.
    EXPECT_EQ(Find<QLabel>(two, "itemsHeading")->text(), QStringLiteral("Media"));
    two.SetItemsAreTargets(true);
    EXPECT_EQ(Find<QLabel>(two, "itemsHeading")->text(), QStringLiteral("Targets"));
    // With two names only the first two rows show; the third row's edit and label exist but stay
    // hidden.
    EXPECT_TRUE(Find<QLineEdit>(two, "orderEdit2")->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(two, "orderEdit3")->isVisible());
    EXPECT_FALSE(Find<QLabel>(two, "nameLabel3")->isVisible());
    // The original-order button ends the dialog rejected but records the choice. That lets a
    // caller tell it from a plain cancel, which the escape case below leaves unrecorded.
    Click(two, "originalButton");
    EXPECT_EQ(two.result(), QDialog::Rejected);
    EXPECT_TRUE(two.WasOriginalOrderChosen());

    // Escape ends it the same way, and says so.
    CMediaOrderDlg escaped;
    escaped.SetMediaNames({"A", "B"});
    escaped.show();
    escaped.reject();
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_FALSE(escaped.WasOriginalOrderChosen());
}

TEST(SelectionManagerDlg, DeletesPickedSetsAndSaysWhichWereGone)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // The upper-case ".UMS" file is listed with the ".ums" kind, and its set is shown lower-cased
    // and without its suffix.
    for (const char *name : {"Drive.ums", "EVENING.UMS", "north.zcd"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CSelectionFileSet kinds({{"Zipcodes", folder, ".zcd"}, {"Media", folder, ".ums"}});
    KTest::CRecordingNotifier notifier;
    CSelectionManagerDlg dialog(kinds, nullptr, &notifier);
    dialog.show();
    // Both kinds are listed, but no sets appear until a kind is picked.
    EXPECT_EQ(dialog.KindList()->count(), 2);
    EXPECT_EQ(dialog.SetList()->count(), 0);

    Click(dialog, "deleteButton"); // no kind picked: nothing happens
    EXPECT_TRUE(notifier.questions.isEmpty());

    // Row 1 is the Media kind; its two sets are listed with "drive" first and "evening" second.
    dialog.KindList()->setCurrentRow(1);
    ASSERT_EQ(dialog.SetList()->count(), 2);
    EXPECT_EQ(dialog.SetList()->item(1)->text(), "evening");
    dialog.SetList()->item(0)->setSelected(true);
    dialog.SetList()->item(1)->setSelected(true);
    // The file disappears after the list was filled, so the delete finds that set already gone.
    QFile::remove(folder + "Drive.ums"); // gone since the list was made
    // The notifier answers the delete questions in order: No to the first, Yes to the second.
    notifier.answers = {false, true};
    Click(dialog, "deleteButton");
    EXPECT_TRUE(QFile::exists(folder + "EVENING.UMS")); // No keeps them
    Click(dialog, "deleteButton");
    EXPECT_FALSE(QFile::exists(folder + "EVENING.UMS"));
    EXPECT_EQ(notifier.questions.last(), "Are you sure you want to delete these item(s)?");
    ASSERT_EQ(notifier.messages.size(), 1);
    // Only one message is expected, and the missing set's shown name ends it after a line break.
    EXPECT_TRUE(notifier.messages.first().endsWith("\ndrive"));
    EXPECT_EQ(dialog.SetList()->count(), 0);
    // Sets of the other kind are left alone.
    EXPECT_TRUE(QFile::exists(folder + "north.zcd"));
}

TEST(SmallSelectionDialogs, SetNameThresholdAndQueryResults)
{
    KTest::CRecordingNotifier notifier;
    {
        CSetNameDlg dialog("Old", nullptr, &notifier);
        dialog.show();
        // A dot is refused and the dialog stays open; letters, a space and a digit are accepted.
        Find<QLineEdit>(dialog, "nameEdit")->setText("a.b");
        Click(dialog, "okButton");
        EXPECT_EQ(notifier.messages.last(), "Only letters, spaces, and numbers are allowed");
        EXPECT_TRUE(dialog.isVisible());
        Find<QLineEdit>(dialog, "nameEdit")->setText("Drive 2");
        Click(dialog, "okButton");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetName(), "Drive 2");
    }
    {
        CLowBaseDlg dialog(30, nullptr, &notifier);
        dialog.show();
        EXPECT_EQ(Find<QLineEdit>(dialog, "thresholdEdit")->text(), "30");
        // The OK button refuses this value and keeps the dialog open. Ignore accepts it with a
        // threshold of 0.
        Find<QLineEdit>(dialog, "thresholdEdit")->setText("1000001");
        Click(dialog, "okButton");
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, "ignoreButton");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetThreshold(), 0);
    }
    {
        CQueryResultsDlg dialog(nullptr, &notifier);
        // The item is added with index 4 but shows in row 0; GetChosenIndexes reports the added
        // index, not the row.
        dialog.AddItem(4, "WAAA");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Results Matching Your Query");
        EXPECT_EQ(dialog.List()->selectionMode(), QAbstractItemView::SingleSelection);
        Click(dialog, "okButton");
        EXPECT_EQ(notifier.messages.last(), "You Must Select at Least 1 Item");
        dialog.List()->item(0)->setSelected(true);
        Click(dialog, "okButton");
        EXPECT_EQ(dialog.GetChosenIndexes(), QList<uint>({4}));
    }
    {
        CQueryResultsDlg viewer(nullptr, &notifier);
        // A list that cannot be selected from hides Cancel, and OK accepts with nothing chosen.
        viewer.SetSelectable(false);
        viewer.AddNames({"A", "B"});
        viewer.show();
        EXPECT_FALSE(Find<QPushButton>(viewer, "cancelButton")->isVisible());
        Click(viewer, "okButton");
        EXPECT_EQ(viewer.result(), QDialog::Accepted);
        EXPECT_TRUE(viewer.GetChosenIndexes().isEmpty());
    }
}

// Acts on the modal dialog that the next call opens.
void WhenModal(const std::function<void(QWidget &)> &act)
{
    // A zero-delay timer fires on the next pass of an event loop, which is the modal dialog's own
    // loop, so the dialog is the active modal widget then. A failed ASSERT here only returns from
    // the lambda.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

TEST(FirstMedia, TheClickedNameComesFirstAndEscapeKeepsTheOrder)
{
    struct Case
    {
        const char *action;
        int first, second;
    };
    // Escape rejects the dialog and must leave the first name first, the same order as clicking
    // the first button.
    const Case cases[] = {{"firstButton", 0, 1}, {"secondButton", 1, 0}, {"escape", 0, 1}};
    for (const Case &c : cases) {
        const QString action = c.action;
        WhenModal([action](QWidget &dialog) {
            if (action == "escape")
                static_cast<QDialog &>(dialog).reject(); // what Escape does
            else
                Click(dialog, action);
        });
        // Both outputs start at -1 so the checks prove that ChooseFirstMedia writes each of them.
        int first = -1, second = -1;
        ChooseFirstMedia("WAAA", "KTV", first, second);
        EXPECT_EQ(first, c.first) << c.action;
        EXPECT_EQ(second, c.second) << c.action;
    }
}

TEST(FindMatchingItems, PickedMatchesJoinTheSelection)
{
    KTest::CRecordingNotifier notifier;
    const QStringList names = {"WAAA", "KTV", "WAAA FM"};
    QLineEdit search;
    QListWidget many;
    many.setSelectionMode(QAbstractItemView::ExtendedSelection);
    many.addItems(names);
    many.item(1)->setSelected(true);
    // The leading space and the lower case still match "WAAA" and "WAAA FM", so the results list
    // holds two rows.
    search.setText(" waaa");
    WhenModal([](QWidget &dialog) {
        auto *list = dialog.findChild<QListWidget *>("resultList");
        ASSERT_EQ(list->count(), 2);
        // Picking result row 1 selects item 2 in the many list. Item 1, selected before, stays
        // selected, and item 0 stays unselected.
        list->item(1)->setSelected(true);
        Click(dialog, "okButton");
    });
    FindMatchingItems(-1, &search, names, &many, &notifier);
    EXPECT_TRUE(many.item(1)->isSelected());
    EXPECT_TRUE(many.item(2)->isSelected());
    EXPECT_FALSE(many.item(0)->isSelected());

    // No name matches, so only the one message is expected and no dialog is queued to answer.
    search.setText("radio");
    FindMatchingItems(-1, &search, names, &many, &notifier);
    EXPECT_EQ(notifier.messages, QStringList({"No Matches Found"}));
}

} // namespace
