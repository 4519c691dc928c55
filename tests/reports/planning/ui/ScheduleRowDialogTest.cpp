#include "reports/planning/RfScheduleEdit.h"

#include "common/ui/NumberEntryDlg.h"
#include "report/ui/SpotsDlg.h"
#include "tests/reports/planning/ScheduleRow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

TEST(ScheduleRowDialog, FindOnARowAndCancelLeaveTheRowAsItWas)
{
    // A print row: M 12,500 of T 500,000 at exposure index 100 rates 2.5 % with one ad; 3 ads
    // at 80 each.
    const auto row = MakeScheduleRow({.kind = 2, .cume = 50000.0, .mostOften = 12500.0, .ads = 3, .name = "HERALD"});
    row->GetLine().SetCostPerAd(80.0);
    CSpotsDlg dialog(ScheduleRowRequest(*row, 0, 0));
    QTimer::singleShot(0, [] {
        auto *prompt = qobject_cast<CNumberEntryDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Edit()->text(), QStringLiteral("100"));
        prompt->accept();
    });
    dialog.show();
    dialog.OnFindCostPoint();
    // 2.5 x 100 per point.
    EXPECT_EQ(dialog.CostEdit()->text(), QStringLiteral("250"));

    // At an exposure index of 50 in the edit the row's one ad rates 1.25 %: 125.
    dialog.ExposureEdit()->setText(QStringLiteral("50"));
    QTimer::singleShot(0, [] { qobject_cast<CNumberEntryDlg *>(QApplication::activeModalWidget())->accept(); });
    dialog.OnFindCostPoint();
    EXPECT_EQ(dialog.CostEdit()->text(), QStringLiteral("125"));

    dialog.reject();
    EXPECT_EQ(row->GetLine().GetAds(), 3);
    EXPECT_DOUBLE_EQ(row->GetLine().GetCostPerAd(), 80.0);
    EXPECT_EQ(row->GetLine().GetExposureIndex(), 100);
}
