#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "tests/reports/audience/RankerFixture.h"

#include <gtest/gtest.h>

using namespace KTestRanker;

// A click on a column head sorts the ranked rows of the grid; the market line stays the first
// line whichever column sorts them.
TEST(MarketIndexGridTest, MarketLineStaysFirstWhenAColumnHeadSorts)
{
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    CMarketIndexMultiMediaReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34");
    ShowPage(report, 0);
    CReportGrid grid;
    grid.resize(600, 300);
    grid.Attach(report, CMediaRef());
    grid.Fill();

    auto names = [&] {
        QStringList out;
        for (int i = 0; i < grid.GridModel()->rowCount(); ++i)
            out << grid.GetCell(i, 1).GetText();
        return out;
    };
    EXPECT_EQ(names(), QStringList({" MARKET INDEX = 100", "NEWS", "WBBB", "WAAA"}));
    for (int column : {1, 3, 4}) {
        SCOPED_TRACE(column);
        grid.SortByColumn(column);
        EXPECT_EQ(names().first(), " MARKET INDEX = 100");
        EXPECT_EQ(names().size(), 4);
    }
    // The media column sorts by name (by the item codes the names stand for: WAAA first).
    grid.SortByColumn(1);
    EXPECT_EQ(names(), QStringList({" MARKET INDEX = 100", "WAAA", "WBBB", "NEWS"}));
}
