#include "reports/audience/MarketComparisonReport.h"

#include "tests/reports/audience/CompositionFixture.h"

#include <gtest/gtest.h>

using namespace KTestComposition;

namespace {

class MarketComparisonTest : public ::testing::Test
{
protected:
    CompositionSurvey s;
    CNamedPickHost host;
    CWithCombos<CMarketComparisonReport> report{s};
};

} // namespace

// WAAA against the market (the values are those of the composition report's tests):
//               T    cume MT  most-often MT  market %  cume comp.  mo comp.  cume index  mo index
//   AGE 18-34   200  100      100            20.0      25.0        50.0      125         250
//   AGE 35-54   500  200      100            50.0      50.0        50.0      100         100
// Persons pages: market T, media MT, difference MT - T. Composition pages: market percent,
// composition, their difference. Index pages: 100, the index, index - 100.
// AGE 35-54 is as large a share of the medium as of the market: its difference is a zero,
// shown as a number and not as the star of a missing figure.
TEST_F(MarketComparisonTest, EachPageSetsTheMediumBesideTheMarket)
{
    Choose(report, host, {"WAAA"}, {"AGE 18-34", "AGE 35-54"});
    EXPECT_EQ(report.GetTitle(), "Composition Reports -- Comparison to Market Total");
    ASSERT_EQ(report.Pages().GetPageCount(), 6);
    const struct
    {
        int page;
        QString title;
        QString word;
        QList<QStringList> rows;
    } cases[] = {
        {0, "Cume Persons", "Persons", {{"AGE 18-34", "1", "200", "100", "-100"}, {"AGE 35-54", "2", "500", "200", "-300"}}},
        {1, "Cume Composition", "Composition", {{"AGE 18-34", "1", "20.0", "25.0", "5.0"}, {"AGE 35-54", "2", "50.0", "50.0", "0.0"}}},
        {2, "Cume Indexes", "Indexes", {{"AGE 18-34", "1", "100", "125", "25"}, {"AGE 35-54", "2", "100", "100", "0"}}},
        {3, "Most Often Persons", "Persons", {{"AGE 18-34", "1", "200", "100", "-100"}, {"AGE 35-54", "1", "500", "100", "-400"}}},
        {4, "Most Often Composition", "Composition", {{"AGE 18-34", "1", "20.0", "50.0", "30.0"}, {"AGE 35-54", "1", "50.0", "50.0", "0.0"}}},
        {5, "Most Often Indexes", "Indexes", {{"AGE 18-34", "1", "100", "250", "150"}, {"AGE 35-54", "1", "100", "100", "0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(report.Pages().GetPage().text, c.title);
        EXPECT_EQ(Heads(report), QStringList({"\nTarget", "Resp.\nBase", "Market\n" + c.word, "Media\n" + c.word,
                                              "\nDifference"}));
        EXPECT_EQ(PageTexts(report), c.rows);
    }
    // The respondent column's width follows its option.
    EXPECT_EQ(report.Columns()[1].GetWidthFraction(), 0.05);
    report.SetShowRespondentColumn(false);
    report.Recompute();
    EXPECT_EQ(report.Columns()[1].GetWidthFraction(), 0.0);
}

// Combo AB = WAAA + WBBB (M = 600): AGE 18-34 has composition 200 / 600 = 33.33 against a
// market of 20.0 and index 166.67. The differences are taken before anything is rounded:
// 13.33 (shown 13.3) and 66.67 (shown 67).
TEST_F(MarketComparisonTest, DifferencesAreTakenFromUnroundedValues)
{
    const uint ab = report.AddCombo("AB", {"WAAA", "WBBB"});
    Choose(report, host, {}, {"AGE 18-34"}, {ab});
    ShowPage(report, 1);
    EXPECT_DOUBLE_EQ(report.Differences().value(0), 200.0 / 600.0 * 100.0 - 20.0);
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"AGE 18-34", "2", "20.0", "33.3", "13.3"}));
    ShowPage(report, 2);
    EXPECT_DOUBLE_EQ(report.Differences().value(0), (200.0 / 600.0) / 0.2 * 100.0 - 100.0);
    EXPECT_EQ(PageTexts(report).value(0), QStringList({"AGE 18-34", "2", "100", "167", "67"}));
}

// With "Show Only Values >= 100" the targets whose index of the page's audience is below 100
// are missing, the persons pages included: FEMALE (cume MT = r3 = 100 of T 500, index 50;
// most often nobody) and NOBODY; AGE 18-34 and AGE 35-54 (index 100) stay.
TEST_F(MarketComparisonTest, FilteredRowsAreMissingOnEveryPage)
{
    Choose(report, host, {"WAAA"}, {"FEMALE", "AGE 18-34", "NOBODY", "AGE 35-54"});
    report.FilterRows();
    for (int page = 0; page < report.Pages().GetPageCount(); ++page) {
        SCOPED_TRACE(page);
        ShowPage(report, page);
        QStringList names;
        for (const QStringList &row : PageTexts(report))
            names.append(row.first());
        EXPECT_EQ(names.mid(0, 2), QStringList({"AGE 18-34", "AGE 35-54"}));
        EXPECT_EQ(report.MarketValues().size(), 2);
        EXPECT_EQ(report.Table().GetRowCount(), 2);
    }
}
