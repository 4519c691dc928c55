/*
 * Tests the building of respondent bases from a five-respondent survey, described in the table
 * below. BuildRespondentBase combines the codes or names of a BaseChoice under its NOT and AND
 * flags. CRespondentBaseMode gives per-kind rules: an item limit, when NOT is kept, and whether to
 * offer a save. It also covers EndsWithUnderscore, and CBaseSetFolder, which saves named sets as
 * files and matches their lines back to a list.
 */
#include "selection/RespondentBase.h"

#include "common/KelvoError.h"
#include "survey/RespondentSet.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Four adults cover every pair of two general bases (MALE, EMPLOYED); a fifth respondent
// matches everything but is no adult, so no base may ever hold it.
//   r  MALE EMPLOYED  city   zip
//   0   x     x       NORTH  12345
//   1   x             SOUTH  12346
//   2         x       NORTH  12345
//   3                        99999
//   4   x     x       NORTH  12345   (not an adult)
class RespondentBaseTest : public ::testing::Test
{
protected:
    // Items are added under kinds 0 and 9, and a zip line is added for kind 8. Each row sets all
    // four item values to 1 or 0 plus a zip. Respondent 4 is then marked as no adult, so every
    // expected base below omits it.
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        male = uint(b.AddItem(0, "MALE"));
        employed = uint(b.AddItem(0, "EMPLOYED"));
        north = uint(b.AddItem(9, "NORTH"));
        south = uint(b.AddItem(9, "SOUTH"));
        b.AddZipLine();
        struct Row
        {
            bool male, employed, north, south;
            const char *zip;
        };
        const Row rows[] = {{true, true, true, false, "12345"},
                            {true, false, false, true, "12346"},
                            {false, true, true, false, "12345"},
                            {false, false, false, false, "99999"},
                            {true, true, true, false, "12345"}};
        for (const Row &row : rows) {
            const int r = b.AddRespondent();
            b.SetValue(r, int(male), row.male ? 1 : 0);
            b.SetValue(r, int(employed), row.employed ? 1 : 0);
            b.SetValue(r, int(north), row.north ? 1 : 0);
            b.SetValue(r, int(south), row.south ? 1 : 0);
            b.SetZip(r, row.zip);
        }
        b.SetAdult(4, false);
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path(), "ABC105"), true);
    }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    uint male = 0, employed = 0, north = 0, south = 0;
};

// Results are respondent indexes in ascending order. NOT with AND is the complement of the AND set
// among adults, so {0} becomes {1, 2, 3}. NOT with OR is the complement of {0, 1, 2}, which is
// {3}. Kind 9 combines with OR even when andFlag is set. Kind 8 matches zip names instead of
// codes.
TEST_F(RespondentBaseTest, BuildsEachCombinationOfBases)
{
    struct Case
    {
        const char *what;
        int kind;
        QList<uint> codes;
        QStringList names;
        bool notFlag, andFlag;
        QList<uint> expected;
    };
    const QList<Case> cases = {
        {"one base", 0, {male}, {}, false, true, {0, 1}},
        {"one base NOT", 0, {male}, {}, true, true, {2, 3}},
        {"AND", 0, {male, employed}, {}, false, true, {0}},
        {"OR", 0, {male, employed}, {}, false, false, {0, 1, 2}},
        {"AND with NOT: failing at least one", 0, {male, employed}, {}, true, true, {1, 2, 3}},
        {"OR with NOT: matching none", 0, {male, employed}, {}, true, false, {3}},
        {"cities combine with OR whatever the flag", 9, {north, south}, {}, false, true, {0, 1, 2}},
        {"cities NOT: none of them", 9, {north, south}, {}, true, true, {3}},
        {"zip any", 8, {}, {"12345", "99999"}, false, false, {0, 2, 3}},
        {"zip none", 8, {}, {"12345", "12346"}, true, false, {3}},
    };
    for (const Case &c : cases) {
        BaseChoice choice;
        choice.kind = c.kind;
        choice.codes = c.codes;
        choice.names = c.names;
        choice.notFlag = c.notFlag;
        choice.andFlag = c.andFlag;
        CRespondentSet out;
        BuildRespondentBase(*survey, choice, out);
        EXPECT_EQ(out.Respondents(), c.expected) << c.what;
    }
}

// Kind 0 allows at most two items, while kind 9 accepts 500 without complaint. For kind 0,
// FilterNot keeps NOT only for a single item; with two or more it returns false and fills the
// warning. Kind 9 returns the flag unchanged and leaves the message empty. Kind 0's OfferSave
// declines without asking a question.
TEST(RespondentBaseModeTest, GeneralBasesAreLimitedToTwoAndDropNotWhenCombined)
{
    const auto general = CRespondentBaseMode::ForKind(0);
    const auto places = CRespondentBaseMode::ForKind(9);
    EXPECT_FALSE(general->UsesSets());
    EXPECT_TRUE(places->UsesSets());

    EXPECT_EQ(general->TooManyItems(2), QString());
    EXPECT_EQ(general->TooManyItems(3), QString("You can't select more than 2 items"));
    EXPECT_EQ(places->TooManyItems(500), QString());

    struct Case
    {
        bool notFlag;
        int count;
        bool generalNot;
        bool warned;
    };
    for (const Case &c : {Case{true, 1, true, false}, Case{true, 2, false, true}, Case{true, 3, false, true},
                          Case{false, 2, false, false}}) {
        QString message;
        EXPECT_EQ(general->FilterNot(c.notFlag, c.count, message), c.generalNot) << c.count;
        EXPECT_EQ(message.isEmpty(), !c.warned) << c.count;
        if (c.warned) {
            EXPECT_EQ(message, QString("Negate is ignored for multiple general base selections"));
        }
        QString none;
        EXPECT_EQ(places->FilterNot(c.notFlag, c.count, none), c.notFlag);
        EXPECT_TRUE(none.isEmpty());
    }

    KTest::CRecordingNotifier notifier;
    EXPECT_FALSE(general->OfferSave(notifier));
    EXPECT_TRUE(notifier.questions.isEmpty());
}

// Only the final character counts, so an inner underscore does not, and an empty string gives
// false.
TEST(EndsWithUnderscoreTest, LooksOnlyAtTheLastCharacter)
{
    EXPECT_TRUE(EndsWithUnderscore("ABC105_"));
    EXPECT_FALSE(EndsWithUnderscore("ABC_105"));
    EXPECT_FALSE(EndsWithUnderscore(""));
}

// Constructing the folder for "ABC105" already makes the directory exist. A city set is written to
// "<name>.cit" with one line per entry. SetNames lists each kind's own sets in upper case, and
// ReadSet finds "WEST SIDE" from the lower-case file name. Names that climb out of the folder, or
// empty names, give NotOpened. A missing set throws.
TEST(BaseSetFolderTest, SavedSetsRoundTripByTheirUpperCaseNames)
{
    CBaseSetFolder cities("ABC105", 9);
    CBaseSetFolder zips("ABC105", 8);
    EXPECT_TRUE(cities.Folder().endsWith("ABC105/"));
    EXPECT_TRUE(QDir(cities.Folder()).exists());

    ASSERT_EQ(cities.WriteSet("west side", {"NORTH", "R&B TOWN"}), KSave::EResult::Saved);
    ASSERT_EQ(zips.WriteSet("near", {"12345"}), KSave::EResult::Saved);
    QFile file(cities.Folder() + "west side.cit");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("NORTH\nR&B TOWN\n"));

    // Each kind lists only its own sets; the set is found again by the listed name.
    EXPECT_EQ(cities.SetNames(), QStringList({"WEST SIDE"}));
    EXPECT_EQ(zips.SetNames(), QStringList({"NEAR"}));
    EXPECT_EQ(cities.ReadSet("WEST SIDE"), QStringList({"NORTH", "R&B TOWN"}));

    // A name that would leave the folder is refused.
    EXPECT_EQ(cities.WriteSet("../elsewhere", {"NORTH"}), KSave::EResult::NotOpened);
    EXPECT_EQ(cities.WriteSet("", {"NORTH"}), KSave::EResult::NotOpened);

    try {
        cities.ReadSet("GONE");
        FAIL() << "a missing set must raise";
    } catch (const CKelvoError &e) {
        EXPECT_TRUE(e.text().startsWith("Error opening ")) << e.text().toStdString();
    }
    QDir(cities.Folder()).removeRecursively();
}

// The result holds, in the lines' order, the index in the list of each line found, so SOUTH gives
// 1 and NORTH gives 0. Lines not found, like NOWHERE, are counted in missing. Empty lines give an
// empty result and reset missing to 0.
TEST(BaseSetFolderTest, MatchesSetLinesToTheListAndCountsTheMissing)
{
    int missing = -1;
    EXPECT_EQ(CBaseSetFolder::MatchNames({"SOUTH", "NOWHERE", "NORTH"}, {"NORTH", "SOUTH", "EAST"}, missing),
              QList<int>({1, 0}));
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(CBaseSetFolder::MatchNames({}, {"NORTH"}, missing), QList<int>());
    EXPECT_EQ(missing, 0);
}

} // namespace
