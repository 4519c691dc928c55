/*
 * Tests the range dialog's label splitting and its choice of a start and an end from two lists.
 */
#include "common/ui/RangeDlg.h"

#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QListWidget>

TEST(RangeDlg, SplitsLabelsIntoStartsAndEnds)
{
    QStringList starts, ends;
    // Each label splits at its dash; a trailing plus becomes PLUS, a label with neither goes into
    // both lists, a plus before a dash leaves the rest as the end, and a leading dash leaves an
    // empty start.
    CRangeDlg::SplitRangeLabels({QStringLiteral("18-24"), QStringLiteral("65+"), QStringLiteral("TOTAL"),
                                 QStringLiteral("25+-34"), QStringLiteral("-5")},
                                starts, ends);
    EXPECT_EQ(starts, (QStringList{"18", "65", "TOTAL", "25", ""}));
    EXPECT_EQ(ends, (QStringList{"24", "PLUS", "TOTAL", "-34", "5"}));
}

TEST(RangeDlg, PicksInEitherOrderAndInsistsOnBoth)
{
    const QStringList labels{QStringLiteral("18-24"), QStringLiteral("25-34"), QStringLiteral("35-44"),
                             QStringLiteral("25-34")};
    KTest::CRecordingNotifier notifier;
    CRangeDlg dialog(QStringLiteral("Age Range"), nullptr, &notifier);
    dialog.SetLabels(labels);
    dialog.SetInitialLabels(QStringLiteral("25"), QStringLiteral("44"));
    dialog.show();
    EXPECT_EQ(dialog.StartList()->count(), 4);
    // Initial texts "25" and "44" select start row 3, the later of the two "25-34" labels, and end
    // row 2.
    EXPECT_EQ(dialog.StartList()->currentRow(), 3) << "with duplicates the last one is preselected";
    EXPECT_EQ(dialog.EndList()->currentRow(), 2);

    dialog.EndList()->clearSelection();
    dialog.accept();
    // With no end picked, accept only sends this message and the dialog stays open.
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("You must pick a starting AND ending range")});
    EXPECT_TRUE(dialog.isVisible());

    dialog.StartList()->setCurrentRow(2);
    // A start below the end is still accepted, and the range is put in order as 0 to 2.
    dialog.EndList()->setCurrentRow(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetRange(), CRange(0, 2));
    EXPECT_EQ(dialog.GetStartLabel(), QStringLiteral("18-24"));
    EXPECT_EQ(dialog.GetEndLabel(), QStringLiteral("35-44"));
    // The stale entry is replaced by the labels of rows 0 through 2.
    QStringList selected{QStringLiteral("stale")};
    dialog.GetSelectedLabels(selected);
    EXPECT_EQ(selected, (QStringList{"18-24", "25-34", "35-44"}));
}
