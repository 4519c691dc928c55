#include "reports/planning/AdBudgetCalculatorReport.h"

#include "common/ui/PopupMenu.h"
#include "report/ui/ReportGrid.h"
#include "tests/reports/planning/BuyingPowerFixture.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

using KTestRanker::Pick;

// The calculator in its window: choosing the Customization page asks for the percentages
// again and the window comes back to the list, its page menu checking the list's page.
TEST(AdBudgetCalculatorWindow, CustomizationAsksAgainAndShowsTheList)
{
    KTestBuyingPower::BuyingPowerSurvey s;
    KTest::CScriptedReportHost host;
    auto owned = std::make_unique<CAdBudgetCalculatorReport>(s.survey.get(), s.adults, s.bases);
    host.selections.append({true, Pick(owned->MediaCandidates(), {"WAAA"})});
    host.selections.append({true, Pick(owned->TargetCandidates(), {"CAT1"})});
    host.campaignPercents = {std::array<double, 3>{40, 2, 10}, std::array<double, 3>{20, 2, 10}};
    CReportDlg window(std::move(owned), s.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.show();
    CReportGrid *grid = window.Grid();
    ASSERT_EQ(grid->GetCell(17, 1).CellDisplayText(), "$120");

    window.Controller().ChangePage(CAdBudgetCalculatorReport::kCustomizationPage);
    EXPECT_EQ(host.campaignRequests.size(), 2);
    EXPECT_EQ(window.Controller().CurrentPage(), 0);
    EXPECT_TRUE(window.PageMenu().IsChecked(CReportController::PageCommand(0)));
    EXPECT_FALSE(window.PageMenu().IsChecked(CReportController::PageCommand(1)));
    // 20 % of $750 is $150; 4 customers give $600; 10 % of it $60.
    EXPECT_EQ(grid->GetCell(17, 1).CellDisplayText(), "$60");
}
