// The planner and combo reports run over expenditure categories: their titles, the categories
// offered as targets with the thin ones greyed, and a target standing for its spenders.
#include "tests/reports/audience/RankerFixture.h"

#include "reports/planning/BuyingPowerVariants.h"

#include <gtest/gtest.h>

#include <functional>

using KTestRanker::Choose;
using KTestRanker::PageTexts;
using KTestRanker::ShowPage;

namespace {

// Fifty respondents of weight 1 (100 persons each), all in TARGET (a demographic). CAT1 (kind
// 15) is spent on by r0 to r24 (25 respondents, 2,500 persons), CAT2 (kind 38) by r0 to r23
// (24); WAAA (radio) reaches r0 to r9 (1,000 persons).
struct SpendingSurvey : KTestRanker::LoadedSurvey
{
    SpendingSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int target = b.AddItem(0, "TARGET");
        const int cat1 = b.AddItem(15, "CAT1", 5);
        const int cat2 = b.AddItem(38, "CAT2", 5);
        const int waaa = b.AddMediaBlock({{"WAAA", 1}})[0];
        for (int r = 0; r < 50; ++r) {
            b.AddRespondent(QStringLiteral("1"));
            b.SetValue(r, target, 1);
            if (r < 25)
                b.SetValue(r, cat1, 300);
            if (r < 24)
                b.SetValue(r, cat2, 120);
            if (r < 10)
                b.SetValue(r, waaa, 1);
        }
        Load(b);
    }
};

using Maker = std::function<std::unique_ptr<CReportBase>(const SpendingSurvey &)>;
template <class Report>
Maker MakerOf()
{
    return [](const SpendingSurvey &s) { return std::make_unique<Report>(s.survey.get(), s.adults, s.bases); };
}

} // namespace

// Each variant keeps its own title, offers the expenditure categories (not the demographics) as
// targets and greys CAT2, which has 24 respondents, one under the minimum of 25.
TEST(BuyingPowerVariantsTest, TitlesAndExpenditureTargetsWithThinOnesGreyed)
{
    const struct
    {
        Maker make;
        const char *title;
    } cases[] = {
        {MakerOf<CBuyingPowerAdCampaignReport>(), "Buying Power Ad Campaign Planner"},
        {MakerOf<CBuyingPowerComboReport>(), "Buying Power Combo Builder"},
        {MakerOf<CBuyingPowerReorderComboReport>(), "Buying Power Combo Builder"},
    };
    SpendingSurvey s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<CReportBase> report = c.make(s);
        EXPECT_EQ(report->GetTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(report->TargetCandidates().Names(), (QStringList{"CAT1", "CAT2"}));

        KTest::CScriptedReportHost host;
        report->SetHost(&host);
        EXPECT_FALSE(report->ChooseTargets());
        ASSERT_EQ(host.selectionRequests.size(), 1);
        EXPECT_EQ(host.selectionRequests[0].lowBaseNote, "Gray Rows Have Less than 25 Respondents");
        EXPECT_EQ(host.lowBaseFlags[0], (CFlagArray{1, 0}));
    }
}

// Over CAT1 the planner's target is the 2,500 persons who spend in it: WAAA's 1,000 persons
// are a rating of 40.0 (20.0 over all 5,000 adults).
TEST(BuyingPowerVariantsTest, PlannerRatesTheMediumAmongTheCategorySpenders)
{
    SpendingSurvey s;
    KTest::CScriptedReportHost host;
    CBuyingPowerAdCampaignReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, "CAT1");
    ShowPage(report, 0);
    ASSERT_FALSE(PageTexts(report).isEmpty());
    EXPECT_EQ(PageTexts(report).first(), (QStringList{"WAAA", "1,000", "40.0", "40.0", "40.0"}));
}
