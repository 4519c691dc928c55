/*
 * Drives the number prompt through its accept path, checking which texts it refuses and which
 * message each refusal sends through the notifier.
 */
#include "common/ui/NumberEntryDlg.h"

#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

TEST(NumberEntryDlg, TakesOnlyWholeNumbersFromZeroTo100000)
{
    KTest::CRecordingNotifier notifier;
    // Arguments are title, field label, initial text, description, parent and the notifier that
    // receives refusal messages.
    CNumberEntryDlg dialog(QStringLiteral("Cost Point Objective"), QStringLiteral("Objective:  $"),
                           QStringLiteral("100"), QStringLiteral("This is the cost per point you are willing to pay"),
                           nullptr, &notifier);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cost Point Objective"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("numberLabel"))->text(), QStringLiteral("Objective:  $"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("descriptionText"))->text(),
              QStringLiteral("This is the cost per point you are willing to pay"));
    EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("100"));

    // Each refused text leaves the prompt open with its message.
    const QString range = QStringLiteral("Please enter an integer between 0 and 100000.");
    const QString integer = QStringLiteral("Please enter an integer.");
    // Numbers outside 0 to 100000 get the range message; empty, fractional, non-numeric and
    // too-large-to-parse texts get the integer message.
    const std::pair<const char *, QString> refused[] = {
        {"100001", range}, {"-1", range}, {"abc", integer}, {"", integer}, {"12.5", integer}, {"99999999999", integer},
    };
    for (const auto &[text, message] : refused) {
        SCOPED_TRACE(text);
        notifier.messages.clear();
        dialog.Edit()->setText(QString::fromLatin1(text));
        // A refused accept sends exactly one message and leaves the dialog shown.
        dialog.accept();
        EXPECT_EQ(notifier.messages, QStringList{message});
        EXPECT_TRUE(dialog.isVisible());
    }

    notifier.messages.clear();
    // Surrounding spaces are ignored, and 100000 itself is accepted and returned by GetValue.
    dialog.Edit()->setText(QStringLiteral(" 100000 "));
    dialog.accept();
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValue(), 100000);
}
