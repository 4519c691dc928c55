/*
 * Tests a dialog for one medium's cost, rating and ad count. A request built by the local helper
 * fills its fields, and the ad fields are hidden when showAds is false. Accepting with a bad entry
 * sends a message to the recording notifier and leaves the dialog open; good entries close it and
 * GetValues returns the parsed numbers.
 */
#include "report/ui/ZarnDataDlg.h"

#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace {

CZarnDataRequest Request(bool showAds)
{
    CZarnDataRequest request;
    request.mediaName = QStringLiteral("WAAA");
    request.cost = 500;
    request.rating = 12.5;
    request.ads = 3;
    request.showAds = showAds;
    return request;
}

} // namespace

TEST(ZarnDataDlg, ShowsTheRequestedFields)
{
    // The ad edit still holds "3" when hidden, so only the visibility depends on showAds.
    for (bool showAds : {false, true}) {
        CZarnDataDlg dialog(Request(showAds));
        EXPECT_EQ(dialog.windowTitle(), "Zarn Data");
        EXPECT_EQ(dialog.findChild<QLabel *>("mediaName")->text(), "WAAA");
        EXPECT_EQ(dialog.findChild<QLabel *>("ratingLabel")->text(), "User Media Rating:");
        EXPECT_EQ(dialog.CostEdit()->text(), "500.");
        EXPECT_EQ(dialog.RatingEdit()->text(), "12.5");
        EXPECT_EQ(dialog.AdsEdit()->text(), "3");
        EXPECT_EQ(dialog.AdsEdit()->isHidden(), !showAds);
        EXPECT_EQ(dialog.findChild<QLabel *>("adsLabel")->isHidden(), !showAds);
        EXPECT_FALSE(dialog.RatingEdit()->isHidden());
    }
}

// A refused entry is named and the dialog stays open with the texts as typed; a good one closes
// it with the values read.
TEST(ZarnDataDlg, OkChecksTheEntries)
{
    KTest::CRecordingNotifier notifier;
    CZarnDataDlg dialog(Request(true), nullptr, &notifier);
    dialog.show();
    dialog.RatingEdit()->setText("150");
    // A rating of 150 is above the 100 limit, so accept is refused.
    dialog.accept();
    EXPECT_EQ(notifier.messages, QStringList{"Rating must be > 0 and <= 100"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.RatingEdit()->text(), "150");

    dialog.RatingEdit()->setText("7.5");
    dialog.AdsEdit()->setText("4.9");
    // "4.9" is read as 4 ads. The untouched cost keeps 500.
    dialog.accept();
    // The count stays at 1, so the valid entries added no message.
    EXPECT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetValues().cost, 500.0);
    EXPECT_EQ(dialog.GetValues().rating, 7.5);
    EXPECT_EQ(dialog.GetValues().ads, 4);
}
