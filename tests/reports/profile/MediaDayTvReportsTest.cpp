#include "reports/profile/MediaDayTvReports.h"

#include "common/ColorRef.h"
#include "tests/reports/profile/MediaDayFixture.h"

#include <gtest/gtest.h>

using namespace KTestProfile;

namespace {

const QStringList kBlank = {" ", " ", " ", " ", " ", " ", " "};

template <class Report>
struct TvRun
{
    explicit TvRun(const QString &target, const CRespondentSet *base = nullptr)
        : report(s.survey.get(), base ? *base : s.base, s.bases)
    {
        Choose(report, host, {}, target);
    }
    TvSurvey s;
    KTest::CScriptedReportHost host;
    Report report;
};

} // namespace

// r = 1, d = 0: both models give market and target the same shares, income 23.2 / 58.4 / 18.4,
// education 23.2155 / 58.4 / 18.3845, averaged 23.20775 / 58.4 / 18.39225; market cable above
// 20 moves 20 points: 43.20775 / 38.4 / 18.39225 for both.
TEST(MediaDayTvModels, SharesOfBothModelsAndTheirAverage)
{
    TvSurvey s;
    CMediaDayTvReport report(s.survey.get(), s.base, s.bases);
    CTvShares shares{};
    report.EstimateTvShares(1.0, 0.0, shares);
    const double expected[] = {23.20775, 23.20775, 58.4, 58.4, 18.39225, 18.39225};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(shares[i], expected[i], 1e-6) << i;

    // The education model at 1 step: 21.44669 broadcast, at -1 step 26.03745; averaged with the
    // income model's 23.2. A difference of 1.5 is one step, -1.5 minus one.
    const struct
    {
        double difference, broadcast;
    } cases[] = {{1.5, 22.323345}, {1.0, 22.323345}, {-1.5, 24.618725}};
    for (const auto &c : cases) {
        report.EstimateTvShares(1.0, c.difference, shares);
        EXPECT_NEAR(shares[1], c.broadcast, 1e-6) << c.difference;
        EXPECT_NEAR(shares[0], 23.20775, 1e-6);
    }
}

// The TV row of 90 minutes for market and target: 38.89 / 34.56 / 16.55 (43.20775, 38.4 and
// 18.39225 percent). Its share of 75 percent (90 of 120 minutes) splits into 32.4 / 28.8 / 13.8.
TEST(MediaDayTvBreakout, TelevisionRowSplitsInPlace)
{
    TvRun<CMediaDayTvReport> run("ALL ADULTS");
    EXPECT_EQ(run.report.MatchedGroup(), -1);
    ShowPage(run.report, 1);
    const QList<QStringList> expected = {
        {"Broadcast TV", "38.89", "38.89", "32.4", "32.4", "100", "100"},
        {"Local Cable", "34.56", "34.56", "28.8", "28.8", "100", "100"},
        {"Satellite TV", "16.55", "16.55", "13.8", "13.8", "100", "100"},
        {"Radio ", "30.00", "30.00", "25.0", "25.0", "100", "100"},
        kBlank,
        {"Total", "120.00", "120.00", "100.00", "100.00", "", "*"},
    };
    EXPECT_EQ(PageColumns(run.report, 7), expected);
    EXPECT_EQ(run.report.GetRowCount(), 6);
    // Blue, dark red and orange, then the medium colours.
    const QList<QColor> colors = {QColor(0, 0, 255), QColor(128, 0, 0), QColor(255, 128, 64), QColor(0, 255, 0)};
    for (int row = 0; row < colors.size(); ++row)
        EXPECT_EQ(ColorFromRef(run.report.GetBarColor(row)), colors[row]) << row;
}

// Only the TV rows, their percents of the 90 television minutes adding up to 100; the Total
// row keeps the percent sums over all media.
TEST(MediaDayTvBreakout, TvOnlyShowsTheThreeRowsAsSharesOfTelevision)
{
    TvRun<CMediaDayTvOnlyReport> run("ALL ADULTS");
    ShowPage(run.report, 1);
    const QList<QStringList> expected = {
        {"Broadcast TV", "38.89", "38.89", "43.2", "43.2", "100", "100"},
        {"Local Cable", "34.56", "34.56", "38.4", "38.4", "100", "100"},
        {"Satellite TV", "16.55", "16.55", "18.4", "18.4", "100", "100"},
        kBlank,
        {"Total", "90.00", "90.00", "100.00", "100.00", "", "*"},
    };
    EXPECT_EQ(PageColumns(run.report, 7), expected);
    double market = 0.0, target = 0.0;
    for (const CMediaDayRow &row : run.report.Table().rows) {
        market += row.totalPercent;
        target += row.targetPercent;
    }
    EXPECT_NEAR(market, 100.0, 1e-9);
    EXPECT_NEAR(target, 100.0, 1e-9);
    EXPECT_EQ(run.report.GetRowCount(), 5);
}

// Cable groups replace the target's shares by their own, of the target's share total (100):
// satellite only 46 / 0 / 54 of r2's 90 minutes; not exposed nothing, the Total row keeping
// the 90 minutes counted before the split. The market's split stays.
TEST(MediaDayTvBreakout, CableGroupTargetsTakeTheirFixedSplit)
{
    const struct
    {
        const char *target;
        int group;
        const char *broadcast, *cable, *satellite;
    } cases[] = {{"HAVE SATELLITE TV SERVICE ONLY", 3, "41.40", "0.00", "48.60"},
                 {"NOT EXPOSED TO--TELEVISION--AVERAGE WEEKDAY", 4, "0.00", "0.00", "0.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        TvRun<CMediaDayTvReport> run(QLatin1String(c.target));
        EXPECT_EQ(run.report.MatchedGroup(), c.group);
        ShowPage(run.report, 1);
        const QList<QStringList> rows = PageColumns(run.report, 3);
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[0], QStringList({"Broadcast TV", "38.89", c.broadcast}));
        EXPECT_EQ(rows[1], QStringList({"Local Cable", "34.56", c.cable}));
        EXPECT_EQ(rows[2], QStringList({"Satellite TV", "16.55", c.satellite}));
        EXPECT_EQ(rows[5], QStringList({"Total", "120.00", "90.00"}));
    }
}

// One heavy respondent of low income and the target of the highest: r0 weight 30 at 7,500,
// r1 weight 1 at 175,000, both 60 TV minutes. m = 400,000 / 31, r = 13.5625: the income model
// gives the target cable 17.307716 r + 44.199278 - 3.1069942 r^2 = -292.5701; averaged with the
// education model's 58.4 (no education answers: d = 0) -117.0849, less 20: -137.0849 percent of
// 60 minutes = -82.25; the market keeps 38.4 percent of its 60 minutes, 23.04.
TEST(MediaDayTvBreakout, TwentyPointRuleCanMakeTheTargetCableNegative)
{
    KTest::CSurveyBuilder b;
    b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
    const DemoItems d = AddDemographics(b);
    const int rich = b.AddItem(0, "RICH");
    const int tv = b.AddItem(13, "TELEVISION [MIN]", 3);
    b.AddRespondent("0.3");
    b.AddRespondent("0.01");
    b.SetValue(0, d.income[0], 1);
    b.SetValue(1, d.income[7], 1);
    b.SetValue(1, rich, 1);
    b.SetValue(0, tv, 60);
    b.SetValue(1, tv, 60);
    LoadedSurvey s;
    s.Load(b);
    KTest::CScriptedReportHost host;
    CMediaDayTvReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {}, "RICH");
    ShowPage(report, 1);
    EXPECT_EQ(PageColumns(report, 3).at(1), QStringList({"Local Cable", "23.04", "-82.25"}));
}

// A base without television: no split. The breakout shows the table as it is, the TV only
// breakout no rows above its Total row.
TEST(MediaDayTvBreakout, NoTelevisionRowMeansNoSplit)
{
    TvSurvey s;
    const CRespondentSet radioBase = GenderSurvey::Respondents({3});
    TvRun<CMediaDayTvReport> breakout("RADIO ONLY", &radioBase);
    ShowPage(breakout.report, 1);
    EXPECT_EQ(PageColumns(breakout.report, 7),
              QList<QStringList>({{"Radio ", "60.00", "60.00", "100.0", "100.0", "100", "100"},
                                  kBlank,
                                  {"Total", "60.00", "60.00", "100.00", "100.00", "", "*"}}));
    TvRun<CMediaDayTvOnlyReport> only("RADIO ONLY", &radioBase);
    ShowPage(only.report, 1);
    EXPECT_EQ(PageColumns(only.report, 7),
              QList<QStringList>({kBlank, {"Total", "0.00", "0.00", "100.00", "100.00", "", "*"}}));
    EXPECT_TRUE(only.host.messages.isEmpty());
}

// A target outweighing the base (ALL ADULTS, 3, against r0 alone) is refused and asked again;
// Cancel ends the choice, a target within the base is taken.
TEST(MediaDayTvBreakout, TargetMustNotOutweighTheBase)
{
    TvSurvey s;
    const CRespondentSet small = GenderSurvey::Respondents({0});
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        KTest::CScriptedReportHost host;
        CMediaDayTvReport report(s.survey.get(), small, s.bases);
        report.SetHost(&host);
        host.selections.append({true, Pick(report.TargetCandidates(), {"ALL ADULTS"})});
        if (cancel)
            host.selections.append({false, CSelectionReply()});
        else
            host.selections.append({true, Pick(report.TargetCandidates(), {"HAVE SATELLITE TV SERVICE ONLY"})});
        EXPECT_EQ(report.ChooseTargets(), !cancel);
        EXPECT_EQ(host.messages,
                  QStringList({"The selected target has more people than the base.\nPlease pick another target"}));
        EXPECT_EQ(report.MatchedGroup(), cancel ? -1 : 3);
    }
}
