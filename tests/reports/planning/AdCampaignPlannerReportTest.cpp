// The Ad Campaign Planner: media grouped by category with the net reach building up inside
// each category, the category rows, the mix totals and the category colours of the bars.
#include "tests/reports/planning/PlannerFixture.h"

#include "reports/planning/AdCampaignPlannerReport.h"

#include <gtest/gtest.h>

using KTestRanker::Choose;
using KTestRanker::PageTexts;
using KTestRanker::ShowPage;
using KTestPlanner::PlannerSurvey;

namespace {

struct PlannerTest : ::testing::Test
{
    void Open(const QStringList &media, const QString &target = QStringLiteral("TARGET"))
    {
        Choose(report, host, media, target);
        ShowPage(report, 0);
    }

    PlannerSurvey s;
    KTest::CScriptedReportHost host;
    CAdCampaignPlannerReport report{s.survey.get(), s.adults, s.bases};
};

QStringList Line(const char *name, const char *persons, const char *rating, const char *net)
{
    return {QString::fromLatin1(name), QString::fromLatin1(persons), QString::fromLatin1(rating),
            QString::fromLatin1(net), QString::fromLatin1(net)};
}
const QStringList Separator{" ", " ", " ", " ", " "};

} // namespace

// The page row by row: the radio media from the largest down with the radio net reach
// building up (30.0, then r0-r3 40.0), print, cable with zeros, each followed by a separator;
// the categories; the mix: 900 persons, 90.0, GRPs 30 + 20 + 50 + 0 = 100.0.
TEST_F(PlannerTest, MediaCategoriesAndTheMix)
{
    Open({"WBBB", "NEWS", "CNN", "WAAA"});
    const QList<QStringList> expected = {
        Line("WAAA", "300", "30.0", "30.0"),
        Line("WBBB", "200", "20.0", "40.0"),
        Separator,
        Line("NEWS", "500", "50.0", "50.0"),
        Separator,
        Line("CNN", "*", "*", "*"),
        Separator,
        Line("Radio", "400", "40.0", "40.0"),
        Line("Print", "500", "50.0", "50.0"),
        Line("Cable", "*", "*", "*"),
        Separator,
        {"TOTAL COMBINED NET REACH %", "", "", "90.0", "90.0"},
        {"TOTAL COMBINED NET REACH PERSONS", "900", "", "", ""},
        {"GRPs", "", "100.0", "", ""},
    };
    EXPECT_EQ(report.GetRowCount(), 14);
    EXPECT_EQ(PageTexts(report), expected);

    // Separators after each category's media, the last of them and the one after the
    // categories of style 1.
    QList<int> kinds;
    for (int row : {2, 4, 6, 10})
        kinds.append(report.Cells().Cell(row, 0).GetSeparatorKind());
    EXPECT_EQ(kinds, (QList<int>{2, 2, 1, 1}));

    const KColorRef green = MakeColorRef(0, 255, 0), red = MakeColorRef(255, 0, 0), darkRed = MakeColorRef(128, 0, 0);
    QList<KColorRef> colors;
    for (int row : {0, 1, 3, 5, 7, 8, 9, 11, 12, 13})
        colors.append(report.GetBarColor(row));
    EXPECT_EQ(colors, (QList<KColorRef>{green, green, red, darkRed, green, red, darkRed, 0, 0, 0}));

    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_TRUE(footnote.startsWith(
        "MEDIA MIX HAS A MAXIMUM POTENTIAL REACH OF 900 PERSONS IN THE TARGET AUDIENCE\r\nBASED ON "))
        << footnote.toStdString();

    // Men (r0, r2, r4, r6, r8: 500 persons) from the same categories: WAAA r0 r2 200 40.0,
    // WBBB r2 100 20.0 (radio still 40.0), NEWS r4 r6 r8 300 60.0; the mix 500, 100.0; GRPs 120.0.
    report.SetGender(1);
    const QList<QStringList> men = PageTexts(report);
    EXPECT_EQ(men[0], Line("WAAA", "200", "40.0", "40.0"));
    EXPECT_EQ(men[1], Line("WBBB", "100", "20.0", "40.0"));
    EXPECT_EQ(men[3], Line("NEWS", "300", "60.0", "60.0"));
    EXPECT_EQ(men[11], (QStringList{"TOTAL COMBINED NET REACH %", "", "", "100.0", "100.0"}));
    EXPECT_EQ(men[13], (QStringList{"GRPs", "", "120.0", "", ""}));
}

// A target of nobody: every figure is 0, no rating divides by the empty target.
TEST_F(PlannerTest, NoTargetPersonsGiveZeroRatings)
{
    Open({"WAAA", "WBBB"}, QStringLiteral("NOBODY"));
    const QList<QStringList> rows = PageTexts(report);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0], Line("WAAA", "*", "*", "*"));
    EXPECT_EQ(rows[3], Line("Radio", "*", "*", "*"));
    EXPECT_EQ(rows[7], (QStringList{"GRPs", "", "*", "", ""}));
}

// Types 5 to 8 fall into "Other", listed in the order the sort leaves them; ties keep the
// order the exchange sort gives: persons 5, 5, 7 come out 7, then the second 5, then the first.
TEST_F(PlannerTest, OtherTypesAndTies)
{
    Open({"OTHER1", "OTHER2", "OTHER3", "OTHER4"});
    const QList<QStringList> rows = PageTexts(report);
    ASSERT_EQ(rows.size(), 10);
    // All four reach 100 persons and equal persons are never exchanged: the order chosen stays.
    EXPECT_EQ(rows[0][0], "OTHER1");
    EXPECT_EQ(rows[3], Line("OTHER4", "100", "10.0", "40.0"));
    EXPECT_EQ(rows[5], Line("Other", "400", "40.0", "40.0"));
    EXPECT_EQ(report.GetBarColor(5), KColorRef(0));

    CCategoryMediaList list;
    list.persons = {5, 5, 7};
    list.mediaIndexes = {0, 1, 2};
    list.ratings = {0.5, 0.6, 0.7};
    list.SortByPersons();
    EXPECT_EQ(list.persons, (QList<int>{7, 5, 5}));
    EXPECT_EQ(list.mediaIndexes, (QList<uint>{2, 1, 0}));
    EXPECT_EQ(list.ratings, (QList<double>{0.7, 0.6, 0.5}));
}

// The categories of the media types, with their colours (black where there is none).
TEST(AdCampaignPlanner, CategoriesOfTheMediaTypes)
{
    PlannerSurvey s;
    CAdCampaignPlannerReport report(s.survey.get(), s.adults, s.bases);
    const struct
    {
        int type;
        int index;
        const char *name;
        KColorRef color;
    } cases[] = {
        {9, 0, "Radio", MakeColorRef(0, 255, 0)},       {-8, 2, "Television", MakeColorRef(0, 0, 255)},
        {-10, 8, "Web Sites, Aided Recall", 0},         {0, 9, "Outdoor", MakeColorRef(159, 0, 255)},
        {-5, 12, "Direct Mail", MakeColorRef(128, 128, 128)}, {5, 13, "Other", 0},
        {8, 13, "Other", 0},                             {-99, 13, "Other", 0},
    };
    for (const auto &c : cases) {
        const CMediaCategory category = report.GetCategory(c.type);
        EXPECT_EQ(category.GetIndex(), c.index) << c.type;
        EXPECT_EQ(category.GetName(), c.name) << c.type;
        EXPECT_EQ(category.GetColor(), c.color) << c.type;
    }
}

// Computed before any medium is chosen, the page is the closing separator and the three
// total rows, every value 0, and the footnote names 0 persons.
TEST_F(PlannerTest, NoMediumLeavesTheTotalsAtZero)
{
    report.SetHost(&host);
    host.selections.append({true, KTestRanker::Pick(report.TargetCandidates(), {"TARGET"})});
    ASSERT_TRUE(report.ChooseTargets());
    ShowPage(report, 0);
    EXPECT_EQ(report.GetRowCount(), 4);
    EXPECT_EQ(PageTexts(report), (QList<QStringList>{Separator,
                                                     {"TOTAL COMBINED NET REACH %", "", "", "*", "*"},
                                                     {"TOTAL COMBINED NET REACH PERSONS", "*", "", "", ""},
                                                     {"GRPs", "", "*", "", ""}}));
    EXPECT_EQ(report.Cells().Cell(0, 0).GetSeparatorKind(), 1);
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_TRUE(footnote.startsWith("MEDIA MIX HAS A MAXIMUM POTENTIAL REACH OF 0 PERSONS")) << footnote.toStdString();
}
