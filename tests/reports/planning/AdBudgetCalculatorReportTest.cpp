// The Annual Ad Budget Calculator over the buying-power survey: the nine lines from the ranker's
// first row and the user's percentages, the settings asked after every category choice and from
// the Customization page, Cancel, and a choice that leaves no ranker row.
#include "reports/planning/AdBudgetCalculatorReport.h"

#include "common/Constants.h"
#include "tests/reports/planning/BuyingPowerFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace KTestBuyingPower;
using namespace KTestRanker;

namespace {

using Percents = std::array<double, 3>;

// The page's 18 lines: a blank line, then label k and its text, for k = 0 .. 8.
QList<QStringList> Lines(const QStringList &texts)
{
    QList<QStringList> lines;
    for (int k = 0; k < CCalculatorValues::kCount; ++k) {
        lines.append(QStringList{"", ""});
        lines.append(QStringList{QLatin1String(CalculatorRowLabels[k].label), texts.value(k)});
    }
    return lines;
}

struct CalculatorTest : ::testing::Test
{
    // Chooses the media (and combos) and CAT1, answering the settings with the percentages
    // (none: Cancel), and shows the report's page.
    void Open(const QStringList &media, std::optional<Percents> percents, const QList<uint> &combos = {})
    {
        host.campaignPercents.append(percents);
        Choose(report, host, media, "CAT1", combos);
        ShowPage(report, 0);
    }

    BuyingPowerSurvey s;
    KTest::CScriptedReportHost host;
    CAdBudgetCalculatorReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

// WAAA's CAT1 spenders are r0 and r1: 200 persons spending 500 and 1,000, $750 each a year.
// With 40, 2 and 10 per cent: margin $300 (40 % of 750), 4 customers (2 % of 200), revenue
// $1,200 (4 × 300), advertising $120 (10 % of 1,200).
TEST_F(CalculatorTest, TheRankersFirstRowAndThePercentagesGiveTheBudget)
{
    EXPECT_EQ(report.GetTitle(), "Annual Ad Budget Calculator");
    EXPECT_EQ(report.Pages().GetPage(0).text, "Annual Ad Budget Calculator Report");
    EXPECT_EQ(report.Pages().GetPage(1).text, "Annual Ad Budget Calculator Customization");
    EXPECT_EQ(report.Options().GetFlags(), CReportOptions::OfferCombos);
    EXPECT_TRUE(report.Options().GraphMenu().isEmpty());
    EXPECT_EQ(report.GetMediaArity(), 1);

    Open({"WAAA"}, Percents{40, 2, 10});
    ASSERT_EQ(host.campaignRequests.size(), 1);
    CCalculatorValues asked;
    asked.Set(0, 750);
    asked.Set(3, 200);
    EXPECT_EQ(host.campaignRequests[0], asked);
    EXPECT_EQ(report.Columns().size(), 2);
    EXPECT_EQ(PageTexts(report),
              Lines({"$750", "40.0%", "$300", "200", "2.0%", "4", "$1,200", "10.0%", "$120"}));
    QStringList selection;
    report.GetSelectionLines(selection);
    EXPECT_EQ(selection, (QStringList{"Media:\tWAAA", "Target:\tCAT1"}));
}

// The Customization page asks again over the values kept and turns back to the list; Cancel
// keeps the percentages; a new category choice starts from zero.
TEST_F(CalculatorTest, SettingsAgainFromCustomizationCancelKeepsNewCategoriesClear)
{
    Open({"WAAA"}, Percents{40, 2, 10});
    const QList<QStringList> budget =
        Lines({"$750", "40.0%", "$300", "200", "2.0%", "4", "$1,200", "10.0%", "$120"});

    ShowPage(report, CAdBudgetCalculatorReport::kCustomizationPage); // no answer: Cancel
    EXPECT_EQ(report.Pages().GetCurrentPage(), 0);
    ASSERT_EQ(host.campaignRequests.size(), 2);
    EXPECT_EQ(host.campaignRequests[1].Get(1), 40.0);
    EXPECT_EQ(PageTexts(report), budget);

    // 50 % of $750 is $375; 4 customers give $1,500; 10 % of it $150.
    host.campaignPercents.append(Percents{50, 2, 10});
    ShowPage(report, CAdBudgetCalculatorReport::kCustomizationPage);
    EXPECT_EQ(report.Pages().GetCurrentPage(), 0);
    EXPECT_EQ(PageTexts(report), Lines({"$750", "50.0%", "$375", "200", "2.0%", "4", "$1,500", "10.0%", "$150"}));

    host.selections.append({true, Pick(report.TargetCandidates(), {"CAT1"})});
    ASSERT_TRUE(report.ChooseTargets()); // the settings are cancelled
    EXPECT_EQ(host.campaignRequests.last().Get(1), 0.0);
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), Lines({"$750", "*%", "$*", "200", "*%", "*", "$*", "*%", "$*"}));
}

// A combo alone is the row the figures come from (WAAA + WBBB reach the same CAT1 spenders as
// WAAA); its definition follows the 18 lines after a blank one.
TEST_F(CalculatorTest, ACombosDefinitionFollowsTheLines)
{
    report.AddOwnCombo(QStringLiteral("AB"), MembersOf(report.MediaCandidates(), {"WAAA", "WBBB"}));
    Open({}, Percents{40, 2, 10}, {0});
    // The combo counts its definition (blank, name, two members) and its ranked row, which the
    // calculator leaves blank.
    EXPECT_EQ(report.GetPageRowCount(), 18 + 5);
    QList<QStringList> expected = Lines({"$750", "40.0%", "$300", "200", "2.0%", "4", "$1,200", "10.0%", "$120"});
    expected << QStringList{"", ""} << QStringList{"AB =", ""} << QStringList{"   WAAA", ""}
             << QStringList{"   WBBB", ""} << QStringList{" ", " "};
    EXPECT_EQ(PageTexts(report), expected);
}

// Without a ranker row (no medium chosen, or the only one left out by the filter: WCCC reaches
// no CAT1 spender) the dollars and the reach are 0 and the settings are still asked.
TEST_F(CalculatorTest, NoRankerRowGivesZeroFigures)
{
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered);
        BuyingPowerSurvey fresh;
        CAdBudgetCalculatorReport calculator(fresh.survey.get(), fresh.adults, fresh.bases);
        KTest::CScriptedReportHost asker;
        calculator.SetHost(&asker);
        asker.campaignPercents.append(Percents{40, 2, 10});
        if (filtered) {
            calculator.FilterRows();
            asker.selections.append({true, Pick(calculator.MediaCandidates(), {"WCCC"})});
            ASSERT_TRUE(calculator.ChooseMedia());
        }
        asker.selections.append({true, Pick(calculator.TargetCandidates(), {"CAT1"})});
        ASSERT_TRUE(calculator.ChooseTargets());
        ASSERT_EQ(asker.campaignRequests.size(), 1);
        EXPECT_EQ(asker.campaignRequests[0], CCalculatorValues());
        ShowPage(calculator, 0);
        EXPECT_EQ(PageTexts(calculator), Lines({"$*", "40.0%", "$*", "*", "2.0%", "*", "$*", "10.0%", "$*"}));
    }
}
