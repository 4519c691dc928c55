#include "reports/planning/ZarnReport.h"

#include "report/ui/ReportGrid.h"
#include "tests/reports/planning/ZarnFixture.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QTest>

using KTestRanker::Pick;

// The report in its window on the Cume Buying page. WAAA (50,000 persons) at 500 and rating 5
// has a CPM of 50; WBBB (150,000) at 9,000 and rating 5 one of 900. The grid shows WBBB first
// by persons; sorted by the CPM head, lowest first, WAAA comes first, and a right click on the
// first grid line edits WAAA, the medium it shows.
TEST(ZarnWindow, ARightClickAfterASortEditsTheMediumClicked)
{
    KTestZarn::ZarnSurvey s;
    KTest::CScriptedReportHost host;
    auto owned = std::make_unique<CZarnReport>(s.survey.get(), s.adults, s.bases);
    CItemList candidates;
    owned->ListProjectMedia(candidates);
    host.selections.append({true, Pick(candidates, {"WAAA", "WBBB"})});
    host.selections.append({true, Pick(owned->TargetCandidates(), {"ADULTS 25-54"})});
    CReportDlg window(std::move(owned), s.bases, CLogoImage(), false, &host);
    ASSERT_TRUE(window.Open());
    window.resize(1200, 600);
    window.show();
    window.Controller().GoToPage(CZarnReport::CumeBuyingPage);
    CReportGrid *grid = window.Grid();
    const auto rightClick = [grid](int line) {
        const QRect row = grid->visualRect(grid->model()->index(line, 1));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, row.center());
    };
    ASSERT_EQ(grid->GetCell(0, 1).CellDisplayText(), "WBBB");
    host.zarnData = {CZarnDataReply{9000, 5, 0}, CZarnDataReply{500, 5, 0}};
    rightClick(0);
    rightClick(1);
    ASSERT_EQ(host.zarnDataRequests.size(), 2);
    EXPECT_EQ(host.zarnDataRequests[1].mediaName, "WAAA");
    ASSERT_EQ(grid->GetCell(1, 8).CellDisplayText(), "50.00");

    grid->SortByColumn(8);
    ASSERT_EQ(grid->GetCell(0, 1).CellDisplayText(), "WAAA");
    host.zarnData = {CZarnDataReply{400, 5, 0}};
    rightClick(0);
    ASSERT_EQ(host.zarnDataRequests.size(), 3);
    EXPECT_EQ(host.zarnDataRequests[2].mediaName, "WAAA");
    EXPECT_EQ(window.Controller().Report().Rates(), QList<double>({400.0, 9000.0}));
    EXPECT_TRUE(window.Controller().Report().IsModified());
}
