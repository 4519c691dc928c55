#include "report/ui/CostPointDlg.h"
#include "report/ui/SpotsDlg.h"

#include "common/ui/NumberEntryDlg.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

CScheduleRowRequest Request(bool showExposure)
{
    CScheduleRowRequest request;
    request.name = QStringLiteral("DAILY HERALD");
    request.ads = 12;
    request.costPerAd = 125.5;
    request.exposureIndex = showExposure ? 80 : -1;
    request.showExposure = showExposure;
    return request;
}

// Answers the next modal prompt with the text, by OK.
void AnswerPromptLater(const QString &text)
{
    QTimer::singleShot(0, [text] {
        auto *prompt = qobject_cast<CNumberEntryDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->Edit()->setText(text);
        prompt->accept();
    });
}

} // namespace

TEST(ScheduleDialogs, DigitEditsTakeAtMostNineDigits)
{
    CSpotsDlg spots(Request(true));
    CCostPointDlg costPoint;
    for (QLineEdit *edit : {spots.AdsEdit(), spots.CostEdit(), spots.ExposureEdit(), costPoint.Edit()}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12a-3.4 5678901"));
        EXPECT_EQ(edit->text(), QStringLiteral("123456789"));
        EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    }
}

TEST(ScheduleDialogs, SpotsDialogShowsTheRowAndFindsTheCostForAnObjective)
{
    // The row's values rounded to whole numbers; 125.5 rounds to the even 126.
    CSpotsDlg shown(Request(true));
    shown.show();
    EXPECT_EQ(shown.GetTexts().ads, QStringLiteral("12"));
    EXPECT_EQ(shown.GetTexts().costPerAd, QStringLiteral("126"));
    EXPECT_EQ(shown.GetTexts().exposureIndex, QStringLiteral("80"));
    EXPECT_TRUE(shown.ExposureEdit()->isVisible());
    EXPECT_TRUE(shown.findChild<QLabel *>(QStringLiteral("exposureLabel"))->isVisible());

    // A kind without exposure index: the fields are hidden and the edit holds -1.
    CSpotsDlg hidden(Request(false));
    hidden.show();
    EXPECT_FALSE(hidden.ExposureEdit()->isVisible());
    EXPECT_FALSE(hidden.findChild<QLabel *>(QStringLiteral("exposureLabel"))->isVisible());
    EXPECT_EQ(hidden.GetTexts().exposureIndex, QStringLiteral("-1"));

    // Find: the objective from the prompt and the texts of the edit as they stand go to the
    // row's cost; only the cost edit changes.
    CScheduleRowRequest request = Request(true);
    QList<std::pair<double, QStringList>> asked;
    request.costForObjective = [&asked](double objective, const CScheduleRowReply &texts) {
        asked.append({objective, {texts.ads, texts.costPerAd, texts.exposureIndex}});
        return 250.0;
    };
    KTest::CRecordingNotifier notifier;
    CSpotsDlg spots(request, nullptr, &notifier);
    spots.show();
    spots.AdsEdit()->setText(QStringLiteral("1"));
    spots.ExposureEdit()->setText(QStringLiteral("150"));
    AnswerPromptLater(QStringLiteral("100"));
    spots.OnFindCostPoint();
    EXPECT_EQ(asked, (QList<std::pair<double, QStringList>>{{100.0, {"1", "126", "150"}}}));
    EXPECT_EQ(spots.GetTexts().costPerAd, QStringLiteral("250"));
    EXPECT_EQ(spots.GetTexts().ads, QStringLiteral("1"));
    EXPECT_EQ(spots.GetTexts().exposureIndex, QStringLiteral("150"));

    // A cancelled prompt changes nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    spots.OnFindCostPoint();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(spots.GetTexts().costPerAd, QStringLiteral("250"));
}

TEST(ScheduleDialogs, SpotsDialogOpensBelowTheRowOrAboveItNearTheBottom)
{
    // A work area 1,000 high at the top of the screen; a dialog 100 high; rows 20 high.
    const QRect area(0, 0, 1600, 1000);
    struct SCase
    {
        int clickY;
        int top;
    };
    const SCase cases[] = {
        {300, 320},         // far from the bottom: below the row
        {899, 919},         // 101 from the bottom: still below
        {900, 780},         // 100 from the bottom, the dialog's height: above (900 - 20 - 100)
        {990, 870},         // near the bottom: above
        {1100, 980},        // 100 below the area's height: above
        {1101, 1121},       // further below: below again
    };
    for (const SCase &c : cases)
        EXPECT_EQ(SpotsDialogTop(c.clickY, 20, 100, area), c.top) << c.clickY;
}

TEST(ScheduleDialogs, CostPointDialogEndsByItsButtons)
{
    struct SCase
    {
        const char *button; // null: Escape
        const char *text;
        int result;
        double objective;
    };
    const SCase cases[] = {
        {"applyToAllButton", "100", CCostPointDlg::ApplyToAll, 100.0},
        {"applyToSelectionsButton", "250", CCostPointDlg::ApplyToSelections, 250.0},
        {"applyToAllButton", "", CCostPointDlg::ApplyToAll, 0.0},
        {"cancel", "250", CCostPointDlg::Cancelled, 0.0},
        {nullptr, "250", CCostPointDlg::Cancelled, 0.0},
    };
    EXPECT_EQ(CCostPointDlg::ApplyToAll, 1);
    EXPECT_EQ(CCostPointDlg::ApplyToSelections, 0);
    EXPECT_EQ(CCostPointDlg::Cancelled, 2);
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        CCostPointDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cost Point Objective"));
        EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("100"));
        QTimer::singleShot(0, &dialog, [&] {
            dialog.Edit()->setText(QString::fromLatin1(c.text));
            if (c.button)
                dialog.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_DOUBLE_EQ(dialog.GetObjective(), c.objective);
    }
}
