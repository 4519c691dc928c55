/*
 * Tests CDemoGroupTable on a five-respondent survey that the fixture writes with CSurveyBuilder
 * into a temporary folder and loads. Build fills the target, gender, age, ethnicity, income and
 * education groups by matching item labels, and it reports any group whose names are not all found
 * through the notifier. PercentOf and Percent compare weights inside a base. CGroupDistribution
 * derives age brackets from the group labels and throws when the count of home-value items does
 * not fit its brackets.
 */
#include "survey/DemoGroupTable.h"

#include "common/KelvoError.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Five respondents (weights 1, 2, 1, 4 and 0, that is 100, 200, 100, 400 and 0 once loaded):
//   r0 male, 18-34, black, income under 25,000, H.S. graduate
//   r1 male, 35-54, white
//   r2 female, 55+, hispanic
//   r3 female, 18-34, asian, income 50,000 or more
//   r4 weight 0, hispanic
class DemoGroupSurvey : public ::testing::Test
{
protected:
    // Items are added in file order, so each code is its line's index plus 1: MALE is 1 and FEMALE
    // is 2.
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        age1834 = b.AddItem(0, "AGE 18-34");
        age3554 = b.AddItem(0, "AGE 35-54");
        // Starts with AGE but has no number, so IsAgeName rejects it and the ages group still
        // holds three items.
        b.AddItem(0, "AGE OF HEAD");
        age55 = b.AddItem(0, "AGE 55+");
        black = b.AddItem(0, "BLACK");
        // Lower case with spaces around it, yet the ethnicity group still finds it by the name
        // WHITE and keeps its code.
        white = b.AddItem(0, " white ");
        hispanic = b.AddItem(0, "HISPANIC");
        asian = b.AddItem(0, "ASIAN");
        // Kind 4 items, which the income group shows as "< 25K", "25K-50K" and "50K+".
        income0 = b.AddItem(4, "INCOME--UNDER $25,000");
        b.AddItem(4, "INCOME--$25,000-$49,999");
        income2 = b.AddItem(4, "INCOME--$50,000 OR MORE");
        for (const char *name : {"H.S. OR LESS", "H.S. GRADUATE", "SOME COLLEGE", "COLLEGE DEGREE", "ADVANCED DEGREE"})
            education.append(b.AddItem(0, name));

        // Each weight text is loaded as 100 times its value; r4 weighs 0, so it is counted in sets
        // but adds no weight.
        const char *weights[] = {"1", "2", "1", "4", "0"};
        for (const char *w : weights)
            b.AddRespondent(w);
        const QList<QList<int>> answers = {
            {male, age1834, black, income0, education[1]},
            {male, age3554, white},
            {female, age55, hispanic},
            {female, age1834, asian, income2},
            {hispanic},
        };
        // A 1 in an item's field marks the respondent as having that item.
        for (int r = 0; r < answers.size(); ++r)
            for (int code : answers[r])
                b.SetValue(r, code, 1);
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path()), true);
        // Every respondent carries the adults mark by default, so adults holds all five.
        survey->AllAdults(adults);
        survey->AllItems(items, 0);
    }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CItemList items;
    int male, female, age1834, age3554, age55, black, white, hispanic, asian, income0, income2;
    QList<int> education;
};

TEST_F(DemoGroupSurvey, BuildFillsEveryGroup)
{
    KTest::CRecordingNotifier notifier;
    CDemoGroupTable table(&notifier);
    // The target group holds only the given code, 42, under the name TARGET.
    table.Build(*survey, adults, items, 42);

    EXPECT_EQ(table.Count(KDemoTarget), 1);
    EXPECT_EQ(table.Code(KDemoTarget, 0), 42u);
    EXPECT_EQ(table.ItemName(KDemoTarget, 0), QStringLiteral("TARGET"));

    EXPECT_EQ(table.ItemNames(KDemoGenders), (QStringList{"MALE", "FEMALE"}));
    EXPECT_EQ(table.Code(KDemoGenders, 1), 2u);

    EXPECT_EQ(table.ItemNames(KDemoAges), (QStringList{"18-34", "35-54", "55+"}));
    EXPECT_EQ(table.Code(KDemoAges, 2), uint(age55));
    EXPECT_EQ(table.QualifiedItemName(KDemoAges, 0), QStringLiteral("AGES--18-34"));

    // The survey's order, with each name beside its own code; OTHER is missing.
    EXPECT_EQ(table.ItemNames(KDemoEthnicity), (QStringList{"BLACK", "WHITE", "HISPANIC", "ASIAN"}));
    EXPECT_EQ(table.Code(KDemoEthnicity, 0), uint(black));
    EXPECT_EQ(table.Code(KDemoEthnicity, 1), uint(white));
    // Five names were searched and four found, because the survey has no OTHER item; the message
    // lists the names in the searched order, not the survey's order.
    EXPECT_EQ(notifier.messages,
              QStringList{"Error finding group WHITE, BLACK, HISPANIC, ASIAN, OTHER.  5 items were searched, "
                          "but 4 items were found"});

    EXPECT_EQ(table.ItemNames(KDemoIncome), (QStringList{"< 25K", "25K-50K", "50K+"}));
    EXPECT_EQ(table.Code(KDemoIncome, 2), uint(income2));

    ASSERT_EQ(table.Count(KDemoEducation), 5);
    EXPECT_EQ(table.Code(KDemoEducation, 4), uint(education[4]));

    // GENDERS 3, AGES 4, ETHNICITY 5, INCOME 4, EDUCATION 6 entries, in this order.
    EXPECT_EQ(table.Colours().size(), 22);
    // The colours run GENDERS 3, AGES 4, ETHNICITY 5, INCOME 4, EDUCATION 6, which is 22 in all.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.Colour(i), 255u);
    EXPECT_EQ(table.Colour(3), 16711680u);
    EXPECT_EQ(table.Colour(7), 0u);
    EXPECT_EQ(table.Colour(12), 128u);
    EXPECT_EQ(table.Colour(21), 65280u);
    // Index 22 is one past the end and reads 0.
    EXPECT_EQ(table.Colour(22), 0u);

    EXPECT_EQ(table.GroupName(KDemoEducation), QStringLiteral("EDUCATION"));
    // Indexes outside the groups give a fixed name instead of failing.
    EXPECT_EQ(table.GroupName(6), QStringLiteral("INVALID DEMO"));
    EXPECT_EQ(table.GroupName(-1), QStringLiteral("INVALID DEMO"));
    EXPECT_EQ(table.Count(9), 0);
}

TEST_F(DemoGroupSurvey, RebuildReplacesTheGroupsAndAllNamesFoundGiveNoMessage)
{
    KTest::CRecordingNotifier notifier;
    CDemoGroupTable table(&notifier);
    table.Build(*survey, adults, items, 1);
    notifier.messages.clear();
    // MatchNames replaces a single group, and it reports nothing when every name is found.
    table.MatchNames(items, KDemoEthnicity, {"WHITE", "BLACK"});
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(table.ItemNames(KDemoEthnicity), (QStringList{"BLACK", "WHITE"}));
    // A second Build replaces the groups rather than adding to them, so the target and ethnicity
    // counts stay as after the first build.
    table.Build(*survey, adults, items, 3);
    EXPECT_EQ(table.Count(KDemoTarget), 1);
    EXPECT_EQ(table.Count(KDemoEthnicity), 4);
}

TEST_F(DemoGroupSurvey, PercentOfABase)
{
    CDemoGroupTable table;
    // With no groups built, the base weighs nothing and the result is 0.
    EXPECT_EQ(table.PercentOf(male, 0), 0.0); // before Build
    table.Build(*survey, adults, items, 0);
    // all adults weigh 800, the men 300
    EXPECT_DOUBLE_EQ(table.PercentOf(male, 0), 37.5);
    // 18-34 weigh 100 + 400, the men among them 100
    EXPECT_DOUBLE_EQ(table.PercentOf(male, age1834), 20.0);
    // black or asian: 500; female among them: 400
    EXPECT_DOUBLE_EQ(table.Percent(female, {uint(black), uint(asian)}), 80.0);
    // hispanic: r2 (100) and r4 (0)
    EXPECT_DOUBLE_EQ(table.PercentOf(female, hispanic), 100.0);

    // A base that weighs nothing gives 0.
    CRespondentSet weightless;
    // From the hispanic respondents r2 and r4, the two calls with true leave out men and then
    // women. Only r4, weighing 0, remains, so the base below weighs nothing.
    survey->SelectOne(hispanic, false, adults, weightless);
    survey->SelectOne(male, true, weightless, weightless);
    survey->SelectOne(female, true, weightless, weightless);
    ASSERT_EQ(weightless.Count(), 1);
    table.Build(*survey, weightless, items, 0);
    EXPECT_EQ(table.PercentOf(hispanic, 0), 0.0);
}

TEST_F(DemoGroupSurvey, AgeBracketsFromTheGroupNames)
{
    CDemoGroupTable table;
    table.Build(*survey, adults, items, 0);
    CGroupDistribution ages;
    ages.InitFromGroupLabels(table);
    ASSERT_EQ(ages.brackets.RowCount(), 3);
    EXPECT_EQ(ages.brackets.Low(0), 18);
    // Mid is the average of the bounds: (18 + 34) / 2 = 26, and (35 + 54) / 2 = 44.5 in the next
    // row.
    EXPECT_EQ(ages.brackets.Mid(0), 26);
    EXPECT_EQ(ages.brackets.High(0), 34);
    EXPECT_EQ(ages.brackets.Mid(1), 44.5);
    EXPECT_EQ(ages.brackets.Low(2), 75);
    EXPECT_EQ(ages.brackets.Mid(2), 80);
    EXPECT_EQ(ages.brackets.High(2), 81);
    // The codes follow the groups' order, one for each bracket row.
    EXPECT_EQ(ages.codes, (QList<uint>{uint(age1834), uint(age3554), uint(age55)}));
}

TEST(DemoGroupNames, IsAgeName)
{
    // Only the upper-case form counts, with a space and an age after it. "AGE 0-0", "AGES 18-24"
    // and a lone "AGE" are all rejected.
    const struct
    {
        const char *name;
        bool age;
    } cases[] = {
        {"AGE 18-24", true}, {"AGE 65+", true},   {"AGE OF HEAD", false}, {"age 18-24", false},
        {"AGE 0-0", false},  {"AGES 18-24", false}, {"AGE 18", true},    {"AGE", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAgeName(QString::fromLatin1(c.name)), c.age) << c.name;
}

TEST(DemoGroupNames, FixedTexts)
{
    EXPECT_EQ(DemographicDisplayOrder(), (QList<int>{2, 1, 3, 4, 5}));
    EXPECT_TRUE(DemographicsNote().startsWith("DEMOGRAPHICS MAY NOT ADD UP TO 100%"));
}

TEST(DemoGroupHomeValue, ItemsMustFitTheBrackets)
{
    const struct
    {
        int items;
        // Each case gives the number of home-value items written and the bracket rows expected.
        int rows; // -1: refused
    } cases[] = {{8, 8}, {7, 7}, {6, -1}, {9, -1}, {0, -1}};
    // Seven or eight items are accepted; six, nine and none make InitHomeValueGroups throw.
    for (const auto &c : cases) {
        KTest::CSurveyBuilder b;
        QList<uint> codes;
        for (int i = 0; i < c.items; ++i)
            codes.append(uint(b.AddItem(14, QStringLiteral("HOME VALUE %1").arg(i))));
        b.AddRespondent();
        QTemporaryDir dir;
        const CSurvey survey(b.WriteTo(dir.path()), true);
        CGroupDistribution home;
        if (c.rows < 0) {
            try {
                home.InitHomeValueGroups(survey);
                ADD_FAILURE() << c.items;
            } catch (const CKelvoError &e) {
                EXPECT_EQ(e.text(), QStringLiteral("Wrong # of Home Value Groups"));
            }
            // A refused count leaves the brackets empty instead of partly filled.
            EXPECT_EQ(home.brackets.RowCount(), 0);
            continue;
        }
        home.InitHomeValueGroups(survey);
        ASSERT_EQ(home.brackets.RowCount(), c.rows) << c.items;
        EXPECT_EQ(home.codes, codes);
        // The top bound depends on the count: eight items end at 1250000, the fixed table's top,
        // and seven end at 999999.
        EXPECT_EQ(home.brackets.High(c.rows - 1), c.rows == 8 ? 1250000 : 999999);
    }
}

} // namespace
