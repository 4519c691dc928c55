/*
 * Checks the selection helpers against a four-adult survey written to disk: which media and
 * categories are listed, low-base flags, the audience and index columns of a highlight, and the
 * list, search, set-file and numbering rules. The fixture builds the survey into a temporary
 * folder, opens it and fills base with every adult. Targets turns item codes into a target list,
 * and the later tests feed literal values straight to the free functions of KSelection and
 * CMediaOrder.
 */
#include "selection/SelectionChoice.h"

#include "selection/MediaColumns.h"
#include "selection/MediaOrder.h"

#include "selection/StringPairItem.h"
#include "survey/RespondentSet.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Four adults (weights 1 to 4): men r1 and r3, women r2 and r4. Target TEENS holds r1 and r2,
// target SENIORS r2 and r3, target NOBODY no one. Radio WAAA reaches r1, r2 and r4 as cume and
// only r4 most often; television KTV reaches r3; the web site NET nobody.
class SelectionSurveyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        teens = b.AddItem(0, "TEENS");
        seniors = b.AddItem(0, "SENIORS");
        nobody = b.AddItem(0, "NOBODY");
        // Seven media go in, but the basic-media test below expects only five of them to be
        // listed, without EXPO and ODD.
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"KTV", 3}, {"NET", -7}, {"EXPO", 5},
                                                  {"SPECIAL", 9}, {"ODD", -10}, {"WAAA FM", 1}});
        waaa = media[0];
        ktv = media[1];
        // mst is the size of the media block: a medium's most-often answer sits at its first code
        // plus mst, so waaa + mst below marks r4 as hearing WAAA most often.
        const int mst = int(media.size());
        // The worked figures below rest on these weights: all adults weigh 10, the men r1 and r3
        // weigh 4.
        const int r1 = b.AddRespondent("1"), r2 = b.AddRespondent("2"), r3 = b.AddRespondent("3"),
                  r4 = b.AddRespondent("4");
        for (int r : {r1, r3})
            b.SetValue(r, male, 1);
        for (int r : {r2, r4})
            b.SetValue(r, female, 1);
        for (int r : {r1, r2})
            b.SetValue(r, teens, 1);
        for (int r : {r2, r3})
            b.SetValue(r, seniors, 1);
        for (int r : {r1, r2, r4})
            b.SetValue(r, waaa, 1);
        b.SetValue(r4, waaa + mst, 1);
        b.SetValue(r3, ktv, 1);
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path(), "ABC105"), true);
        // Every other test measures against this base of all respondents.
        survey->AllAdults(base);
    }

    // Keeps the order of the codes asked for: each code is matched against every item from
    // AllItems, so an unknown code adds nothing, and code 0 gives the all-adults target used as
    // the total column.
    CItemList Targets(const QList<int> &codes) const
    {
        CItemList all;
        survey->AllItems(all, 0);
        CItemList list;
        for (int code : codes) {
            for (int i = 0; i < all.GetCount(); ++i) {
                if (int(all.GetCode(i)) == code)
                    list.AddFrom(all, i);
            }
        }
        return list;
    }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet base;
    int male = 0, female = 0, teens = 0, seniors = 0, nobody = 0, waaa = 0, ktv = 0;
};

TEST_F(SelectionSurveyTest, BasicMediaAndCategoryMatches)
{
    CItemList media;
    KSelection::CollectBasicMedia(*survey, media);
    // Indices into this list are what CategoryMatches returns: WAAA 0, KTV 1, NET 2, SPECIAL 3,
    // WAAA FM 4.
    EXPECT_EQ(media.Names(), QStringList({"WAAA", "KTV", "NET", "SPECIAL", "WAAA FM"}));

    struct Case
    {
        CStringPairItem category;
        QList<int> expected;
    };
    const Case cases[] = {
        {CStringPairItem("Radio", 1), {0, 4}},
        {CStringPairItem("Television", 3), {1}},
        {CStringPairItem("Cable", 4), {}},                // no medium of the type
        {CStringPairItem("WAAA stations", "WAAA", 0), {0, 4}}, // the pattern wins over the type
        {CStringPairItem("waaa stations", "waaa", 1), {}},     // letter case counts
        {CStringPairItem("Blank", " ", 1), {4}},            // a blank is a pattern
    };
    // A pattern matches names that hold it: "WAAA" finds WAAA and WAAA FM even with type 0, and "
    // " finds only WAAA FM, the one name with a space.
    for (const Case &c : cases)
        EXPECT_EQ(KSelection::CategoryMatches(*survey, media, c.category), c.expected)
            << c.category.GetLabel().toStdString();
}

TEST_F(SelectionSurveyTest, LowBaseFlagsCountRespondentsOfTheBase)
{
    const CItemList targets = Targets({teens, seniors, nobody});
    int steps = 0;
    // Flags count respondents, not weights: TEENS and SENIORS have two each and NOBODY none, so at
    // threshold 2 true marks a target with at least that many, and the progress callback runs once
    // per target.
    EXPECT_EQ(KSelection::ComputeLowBaseFlags(*survey, base, targets, 2, [&] { ++steps; }),
              QList<bool>({true, true, false}));
    EXPECT_EQ(steps, 3);
    // Threshold 3 exceeds every target, while threshold 0 is met even by the empty NOBODY.
    EXPECT_EQ(KSelection::ComputeLowBaseFlags(*survey, base, targets, 3), QList<bool>({false, false, false}));
    EXPECT_EQ(KSelection::ComputeLowBaseFlags(*survey, base, targets, 0), QList<bool>({true, true, true}));

    CRespondentSet men;
    survey->SelectOne(male, false, base, men);
    // Among men only r1 is in TEENS and only r3 in SENIORS, so each has one respondent.
    EXPECT_EQ(KSelection::ComputeLowBaseFlags(*survey, men, targets, 1), QList<bool>({true, true, false}));
    EXPECT_EQ(KSelection::ComputeLowBaseFlags(*survey, men, targets, 2), QList<bool>({false, false, false}));
}

// Worked by hand from the fixture: the highlight WAAA, the first target (all adults) as total.
TEST_F(SelectionSurveyTest, MediaColumnsOfTheHighlight)
{
    struct Case
    {
        const char *what;
        QList<int> targets;
        int sex;
        bool cume;
        QStringList cumeTexts, indexTexts;
    };
    // Total cume: audience r1 r2 r4 (7 of 10). TEENS 3 of 3, index (3/7) / (3/10) = 1.43;
    // SENIORS 2 of 5, index (2/7) / (5/10) = 0.57.
    // Men: audience r1 (1 of 4 men). TEENS 1 of 1, index 1 / (1/4) = 4; SENIORS 0 of 3.
    // Most often: audience r4 (4 of 10); neither target holds r4.
    const Case cases[] = {
        {"total cume", {0, teens, seniors}, CMediaColumns::Total, true,
         {"70.0   ", "100.0   ", "40.0   "}, {"100   ", "142   ", "57   "}},
        {"men", {0, teens, seniors}, CMediaColumns::Male, true,
         {"25.0   ", "100.0   ", "0.0   "}, {"100   ", "400   ", "0   "}},
        {"most often", {0, teens, seniors}, CMediaColumns::Total, false,
         {"40.0   ", "0.0   ", "0.0   "}, {"100   ", "0   ", "0   "}},
        {"target without weight", {0, nobody}, CMediaColumns::Total, true,
         {"70.0   ", "0.0   "}, {"100   ", "0   "}},
        {"first target outside the audience", {nobody, teens}, CMediaColumns::Total, true,
         {"0.0   ", "100.0   "}, {"0   ", "0   "}},
    };
    for (const Case &c : cases) {
        CMediaColumns columns;
        // The highlight is WAAA's single code. Percentages keep one decimal and indexes are cut to
        // whole numbers, so (3/7)/(3/10) = 1.428 shows as 142, not 143; each text ends in three
        // blanks. With NOBODY first, its column is 0.0 and every index comes out 0.
        columns.Compute(*survey, base, Targets(c.targets), {uint(waaa)}, c.sex, c.cume);
        EXPECT_EQ(columns.CumeTexts(), c.cumeTexts) << c.what;
        EXPECT_EQ(columns.IndexTexts(), c.indexTexts) << c.what;
    }

    // A highlight that resolves to no medium: every column is zero.
    CMediaColumns none;
    // An empty highlight reaches no one, so every percentage and index is zero.
    none.Compute(*survey, base, Targets({0, teens}), {}, CMediaColumns::Total, true);
    EXPECT_EQ(none.CumeTexts(), QStringList({"0.0   ", "0.0   "}));
    EXPECT_EQ(none.IndexTexts(), QStringList({"0   ", "0   "}));

    EXPECT_EQ(CMediaColumns::SexCodeForEntry(0), CMediaColumns::Male);
    EXPECT_EQ(CMediaColumns::SexCodeForEntry(1), CMediaColumns::Female);
    EXPECT_EQ(CMediaColumns::SexCodeForEntry(2), CMediaColumns::Total);
}

TEST(SelectionChoice, PreselectionAndAddedChoices)
{
    struct Case
    {
        QList<uint> positions;
        int count;
        bool single;
        QList<int> expected;
    };
    const Case cases[] = {
        {{3, 1, 2}, 5, false, {1, 2, 3}},
        {{3, 1, 2}, 5, true, {2}},        // one item: the last stays
        {{1, 9, 1}, 5, false, {1}},       // out of range and repeated
        {{2, 9}, 5, true, {2}},           // the last in range
        {{}, 5, true, {}},
    };
    // Positions come back ascending without repeats, and those not below count are dropped. With
    // single set only the last position in range stays, so {2, 9} gives 2.
    for (const Case &c : cases)
        EXPECT_EQ(KSelection::PreselectedPositions(c.positions, c.count, c.single), c.expected);

    // Added rows merge with the existing ones, sorted and without repeats. In single mode the
    // added rows replace the existing: the first by default, the last with ESingleTakes::Last. An
    // empty addition leaves the existing choice.
    EXPECT_EQ(KSelection::AddChosen({4, 1}, {2, 4}, false), QList<int>({1, 2, 4}));
    EXPECT_EQ(KSelection::AddChosen({4}, {2, 0, 3}, true), QList<int>({2}));
    EXPECT_EQ(KSelection::AddChosen({4}, {2, 0, 3}, true, KSelection::ESingleTakes::Last), QList<int>({3}));
    EXPECT_EQ(KSelection::AddChosen({4}, {}, true), QList<int>({4}));
}

TEST(SelectionChoice, SearchIgnoresCaseAndSurroundingBlanks)
{
    const QStringList names = {"WAAA-FM", "KTV NEWS", "Waaa Talk", "WEB"};
    struct Case
    {
        QString text;
        QList<int> expected;
    };
    const Case cases[] = {
        {"waaa", {0, 2}}, {"  news ", {1}}, {"", {0, 1, 2, 3}}, {"   ", {0, 1, 2, 3}}, {"radio", {}},
    };
    // Text is trimmed and compared without letter case, so "waaa" finds WAAA-FM and Waaa Talk, and
    // empty or blank text lists every name.
    for (const Case &c : cases)
        EXPECT_EQ(KSelection::SearchMatches(c.text, names), c.expected) << c.text.toStdString();
}

TEST(SelectionChoice, LowBaseWarningAndDropping)
{
    CItemFlags flags;
    flags.CopyFlags(QList<quint8>{1, 0, 1, 0});
    // A flag of 0 marks a low base. In {3, 0, 1} both 3 and 1 are low, and 1 is returned.
    EXPECT_EQ(KSelection::FirstLowBaseSelected({0, 2}, flags), -1);
    EXPECT_EQ(KSelection::FirstLowBaseSelected({3, 0, 1}, flags), 1);
    EXPECT_EQ(KSelection::FirstLowBaseSelected({7}, flags), -1); // beyond the flags: enough
    // Rows flagged 1 and rows past the end of the flags are kept.
    EXPECT_EQ(KSelection::DropLowBase({0, 1, 2, 3, 7}, flags), QList<int>({0, 2, 7}));
    EXPECT_EQ(KSelection::DropLowBase({1, 3}, flags), QList<int>());

    CItemFlags none;
    EXPECT_FALSE(none.HasFlags());
    EXPECT_EQ(KSelection::FirstLowBaseSelected({0, 1}, none), -1);

    // The message appears only when both counts are zero.
    EXPECT_EQ(KSelection::CheckOk(0, 0), "No Items Selected");
    EXPECT_EQ(KSelection::CheckOk(0, 1), "");
    EXPECT_EQ(KSelection::CheckOk(2, 0), "");
    EXPECT_EQ(KSelection::LowBaseNote(30), "Gray Rows Have Less than 30 Respondents");

    struct Case
    {
        QString text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"0", true, 0},        {"1000000", true, 1000000}, {"1000001", false, 0},
                          {"", false, 0},        {"-1", false, 0},           {"12a", false, 0},
                          {" 75 ", true, 75},    {"99999999999", false, 0}};
    // Accepted values run from 0 to 1000000 after trimming. Signs, letters and overflow fail. The
    // value starts at -5 and is checked only on success.
    for (const Case &c : cases) {
        int value = -5;
        EXPECT_EQ(KSelection::ParseThreshold(c.text, value), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(SelectionChoice, SavedSetLinesMatchListEntriesByName)
{
    const QStringList list = {"WAAA", " ktv ", "Web", "KTV"};
    // Entries are trimmed and upper-cased and written in ascending position order, whatever order
    // the positions come in.
    EXPECT_EQ(KSelection::SetLinesFor({2, 1, 0}, list), QStringList({"WAAA", "KTV", "WEB"}));
    // Each line is compared with the trimmed, upper-cased entries and the first match wins, so KTV
    // gives 1 rather than 3. GONE is skipped, the repeated KTV is not added twice, and results
    // follow line order.
    EXPECT_EQ(KSelection::MatchSetLines({"KTV", "GONE", "WAAA", "KTV"}, list), QList<int>({1, 0}));
    EXPECT_EQ(KSelection::MatchSetLines({"GONE"}, list), QList<int>());
}

TEST(SelectionChoice, SetNames)
{
    const QString fifty(50, u'a');
    struct Case
    {
        QString name;
        QString message;
    };
    const QString plain = "Only letters, spaces, and numbers are allowed";
    const Case cases[] = {
        {fifty, ""},
        {fifty + "b", "The set name must be no longer than 50 characters"},
        {"   ", plain},
        {"", plain},
        {"My 2 Stations 99", ""},
        {"a.b", plain},
        {"a-b", plain},
        {"a_b", plain},
    };
    // Names up to 50 characters of letters, digits and spaces pass; blanks only, empty text and
    // punctuation get the same message.
    for (const Case &c : cases)
        EXPECT_EQ(KSelection::CheckSetName(c.name), c.message) << c.name.toStdString();
}

TEST(MediaOrder, ValidatesNumbersAndOrdersEveryMedium)
{
    struct Case
    {
        QList<uint> numbers;
        int count;
        QString message;
        QList<uint> order;
    };
    const Case cases[] = {
        {{3, 1, 2}, 3, "", {1, 2, 0}},
        {{1, 2, 3}, 3, "", {0, 1, 2}},
        {{1, 1, 2}, 3, "Each position must be a unique number between 1 and 3", {}},
        {{1, 2, 4}, 3, "The highest number you can enter is 3", {}},
        {{1, 0, 2}, 3, "The lowest number you can use is 1", {}},
        {{2, 1}, 2, "", {1, 0}},
        // Twelve media, ten boxes: the two unnumbered media follow in their own order.
        {{10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 12, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11}},
    };
    for (const Case &c : cases) {
        QList<uint> order{99};
        // Each number is the 1-based place of the medium at that index, so {3, 1, 2} puts medium 1
        // first, then 2, then 0. order starts as {99} so that a stale value would show. Media
        // without a box follow in index order.
        EXPECT_EQ(CMediaOrder::Validate(c.numbers, c.count, order), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(order, c.order);
        }
    }
    // Text that is not a number reads as 0, and a number too large for uint saturates to
    // 0xFFFFFFFF.
    EXPECT_EQ(CMediaOrder::ReadNumber(""), 0u);
    EXPECT_EQ(CMediaOrder::ReadNumber("x3"), 0u);
    EXPECT_EQ(CMediaOrder::ReadNumber("12"), 12u);
    EXPECT_EQ(CMediaOrder::ReadNumber("99999999999"), 0xFFFFFFFFu);
    EXPECT_EQ(CMediaOrder::Original(3), QList<uint>({0, 1, 2}));
}

} // namespace
