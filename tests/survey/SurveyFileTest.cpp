/*
 * Tests that write survey files with CSurveyBuilder into a per-test temporary folder, open them as
 * CSurvey and check what comes back: header texts, weights, item lists and counts, respondent
 * values, media metadata, header-only opens, market detection, and loads of one survey read two
 * ways. The second CSurvey argument chooses a full load (true) or header texts only (false). Names
 * and Codes turn a CItemList into plain lists, and Load gathers a whole survey's results so two
 * loads can be compared field by field.
 */
#include "common/KelvoError.h"
#include "common/ItemList.h"
#include "survey/Survey.h"
#include "survey/SurveyPath.h"
#include "tests/support/ReadPaths.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

using KTest::CSurveyBuilder;

// Collects names in list order, so comparisons also catch wrong order and duplicated items.
QStringList Names(const CItemList &list)
{
    QStringList out;
    for (int i = 0; i < list.GetCount(); ++i)
        out << list.GetName(i);
    return out;
}

QList<uint> Codes(const CItemList &list) { return list.Codes(); }

class SurveyFileTest : public ::testing::Test
{
protected:
    // Files of one name written in the same test overwrite each other; QTemporaryDir removes the
    // folder with the fixture.
    QTemporaryDir dir;
};

TEST_F(SurveyFileTest, LoadsHeaderDefinitionsWeightsAndValues)
{
    CSurveyBuilder b;
    b.SetHeader(QStringLiteral("MARKET"), QStringLiteral("SPRING"), QStringLiteral("LINE 3"), QStringLiteral("LINE 4"));
    const int men = b.AddItem(0, QStringLiteral("male"));
    const int spend = b.AddItem(20, QStringLiteral("A:B  C"), 4);
    const int r0 = b.AddRespondent(QStringLiteral("  123.45"));
    const int r1 = b.AddRespondent(QStringLiteral("0.29"));
    const int r2 = b.AddRespondent(QStringLiteral("1"));
    b.SetValue(r0, men, 1);
    b.SetValue(r0, spend, 12.5);
    b.SetValue(r1, spend, -3);
    b.SetText(r2, spend, QStringLiteral("7x"));
    b.SetAdult(r2, false);
    const QString path = b.WriteTo(dir.path(), QStringLiteral("ABC105"));

    // A full load reads definitions, weights and records, not only the header.
    CSurvey s(path, true);
    CSurveyHeader h;
    s.HeaderTexts(h);
    // The file title is placed third, between the second and third texts given to the builder.
    EXPECT_EQ(h.Texts(), (QStringList{"MARKET", "SPRING", "ABC105", "LINE 3", "LINE 4"}));
    EXPECT_EQ(s.FileTitle(), QStringLiteral("ABC105"));
    EXPECT_EQ(s.Folder(), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(s.RespondentCount(), 3);
    // With no SetCards call the file starts at card 11 with one record per respondent.
    EXPECT_EQ(s.FirstCard(), 11);
    EXPECT_EQ(s.RecordsPerRespondent(), 1);
    // Weights are the card weight times 100, exactly.
    EXPECT_EQ(s.Weight(0), 12345.0);
    // 0.29 must give exactly 29.0; multiplying the double 0.29 by 100 would give
    // 28.999999999999996.
    EXPECT_EQ(s.Weight(1), 29.0);
    EXPECT_EQ(s.Weight(2), 100.0);

    CItemList all;
    s.AllItems(all, 0);
    // An adults item is put first and takes code 0, so "male" gets 1 and the spend item 2; names
    // are upper-cased, and the colon and double space of "A:B  C" each become one space.
    EXPECT_EQ(Names(all), (QStringList{"ADULTS AGE 18+", "MALE", "A B C"}));
    EXPECT_EQ(Codes(all), (QList<uint>{0, 1, 2}));
    // Respondent counts count values above 0 only.
    EXPECT_EQ(all.Counts(), (QList<uint>{2, 1, 2}));
    // The adults count is 2 because r2 is not adult, and spend counts r0 and r2 but not r1's -3.
    EXPECT_EQ(all.Kinds(), (QList<uint>{0, 0, 20}));
    // Spend keeps the width 4 it was given; the other two items are one column wide.
    EXPECT_EQ(all.Widths(), (QList<uint>{1, 1, 4}));

    EXPECT_EQ(s.Value(r0, spend), 12.5);
    EXPECT_EQ(s.Value(r1, spend), -3.0);
    // "7x" reads as 7: the trailing letter is dropped.
    EXPECT_EQ(s.Value(r2, spend), 7.0);
    EXPECT_EQ(s.Value(r1, men), 0.0);
    // Code 0 is the adults item, and r2 was marked not adult.
    EXPECT_EQ(s.Value(r2, 0), 0.0);
    EXPECT_EQ(s.Value(r0, 99), 0.0); // unknown code
}

TEST_F(SurveyFileTest, AdultsLineIsPutInFrontUnlessTheFileStartsWithItsCard12Form)
{
    {
        CSurveyBuilder b;
        b.AddLine(QStringLiteral("0 11 30:1 ADULTS AGE 18+"));
        b.AddRespondent();
        // A card-11 adults line at the top does not stop the added adults item, so the name
        // appears twice.
        CSurvey s(b.WriteTo(dir.path(), QStringLiteral("A")), true);
        CItemList all;
        s.AllItems(all, 0);
        EXPECT_EQ(Names(all), (QStringList{"ADULTS AGE 18+", "ADULTS AGE 18+"}));
    }
    {
        CSurveyBuilder b;
        b.SetCards(11, 12);
        // With cards 11 to 12 and this card-12 form first, the line itself becomes the adults item
        // and nothing is added, so OTHER keeps code 1.
        b.AddLine(QStringLiteral("0  12 30:1 ADULTS AGE 18+"));
        const int item = b.AddItem(0, QStringLiteral("OTHER"));
        const int r = b.AddRespondent();
        b.AddRespondent();
        // Only respondent 0 has a 1 in card 12, column 30, so only it is adult.
        b.SetCardText(r, 12, 30, QStringLiteral("1"));
        CSurvey s(b.WriteTo(dir.path(), QStringLiteral("B")), true);
        CItemList all;
        s.AllItems(all, 0);
        EXPECT_EQ(Names(all), (QStringList{"ADULTS AGE 18+", "OTHER"}));
        EXPECT_EQ(item, 1);
        EXPECT_EQ(s.Field(0).card, 12);
        CRespondentSet adults;
        s.AllAdults(adults);
        EXPECT_EQ(adults.Respondents(), (QList<uint>{0}));
    }
}

TEST_F(SurveyFileTest, MediaBlockPairsCumeAndMst)
{
    CSurveyBuilder b;
    const int city = b.AddItem(9, QStringLiteral("CENTRAL CITY"));
    const QList<int> cume = b.AddMediaBlock({{QStringLiteral("wxyz-fm"), 1, -1, -1, 2, 5},
                                            {QStringLiteral("DAILY NEWS"), 2, 3, 4, 0, 0}});
    const int daypart = b.AddDaypartLine(QStringLiteral("TV 6AM"), -8);
    b.AddRespondent();
    CSurvey s(b.WriteTo(dir.path()), true);

    EXPECT_EQ(s.MediaCount(), 2);
    CItemList all;
    s.AllItems(all, 0);
    // The first tuple number moves to the end of the name's number list: {1, -1, -1, 2, 5} gives
    // "-1 -1 2 5 1". With two entries, both cumes come first and each MST is its cume code plus 2.
    EXPECT_EQ(all.GetName(cume[0]), QStringLiteral("WXYZ-FM (CUME)|-1 -1 2 5 1"));
    EXPECT_EQ(all.GetName(cume[0] + 2), QStringLiteral("WXYZ-FM (MST)|-1 -1 2 5 1"));
    EXPECT_EQ(all.GetName(daypart), QStringLiteral("TV 6AM |-1 -1 0 0 -8 [DAYPART]"));

    CItemList media;
    // Kind 11 lists each medium once, by its plain name and under its cume code.
    s.ItemsOfKind(11, media);
    EXPECT_EQ(Names(media), (QStringList{"WXYZ-FM", "DAILY NEWS"}));
    EXPECT_EQ(Codes(media), (QList<uint>{uint(cume[0]), uint(cume[1])}));

    EXPECT_EQ(s.MediaType(cume[0]), 1);
    EXPECT_EQ(s.MediaType(cume[1] + 2), 2);
    EXPECT_EQ(s.ComboPart1(cume[1]), 3);
    EXPECT_EQ(s.ComboPart2(cume[1]), 4);
    EXPECT_TRUE(s.MediaT2IsTwo(cume[0]));
    EXPECT_EQ(s.MediaT3(cume[0]), 5);
    EXPECT_EQ(s.MediaType(daypart), -8);
    // An item outside the media block gets fixed defaults: type -99, combo part -1, T3 of 1 and T2
    // false.
    EXPECT_EQ(s.MediaType(city), -99);
    EXPECT_EQ(s.ComboPart1(city), -1);
    EXPECT_EQ(s.MediaT3(city), 1);
    EXPECT_FALSE(s.MediaT2IsTwo(city));

    int code = cume[1];
    // Maps the cume code to its MST code in place.
    s.ToMstIndex(code);
    EXPECT_EQ(code, cume[1] + 2);
    QList<uint> codes{uint(cume[0]), uint(cume[1])};
    s.ToMstIndexes(codes);
    EXPECT_EQ(codes, (QList<uint>{uint(cume[0] + 2), uint(cume[1] + 2)}));
}

TEST_F(SurveyFileTest, HeaderOnlyLoadReadsJustTheTexts)
{
    CSurveyBuilder b;
    b.SetHeader(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    b.AddRespondent();
    const QString path = b.WriteTo(dir.path(), QStringLiteral("ABC2005"));
    // A header-only open leaves the title slot empty and reads no respondents.
    CSurvey s(path, false);
    CSurveyHeader h;
    s.HeaderTexts(h);
    EXPECT_EQ(h.Texts(), (QStringList{"1", "2", "", "3", "4"}));
    // The period code comes from the title: "ABC2005" gives "2005".
    EXPECT_EQ(s.PeriodCode(), QStringLiteral("2005"));
    EXPECT_EQ(s.RespondentCount(), 0);

    // Nothing named ABC105.txt was written, so opening it yields nullptr.
    EXPECT_EQ(OpenSurvey(CSurveyPath(dir.filePath(QStringLiteral("ABC105.txt"))), true), nullptr);
    auto opened = OpenSurvey(CSurveyPath(path), false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FileTitle(), QStringLiteral("ABC2005"));
}

// A survey is multi-market when a record's code (columns 8 to 10, any letter case) differs from
// the first's, counting only records that begin before the first zero byte of the block.
TEST_F(SurveyFileTest, MultiMarketFromTheRecordsMarketCodes)
{
    struct Case
    {
        const char *name;
        QStringList codes;
        int zeroRespondent, zeroColumn; // a zero byte on that respondent's card 11, or -1
        bool multi;
    };
    const Case cases[] = {
        {"one market", {"ABC", "ABC", "ABC"}, -1, 0, false},
        {"one market in any letter case", {"ABC", "abc", "aBc"}, -1, 0, false},
        {"a second market in the last record", {"ABC", "ABC", "XYZ"}, -1, 0, true},
        {"a second market after the text ends", {"ABC", "ABC", "XYZ"}, 1, 20, false},
        {"the text ends inside the second code", {"ABC", "ABC", "XYZ"}, 2, 9, true},
    };
    for (const Case &c : cases) {
        CSurveyBuilder b;
        for (int r = 0; r < c.codes.size(); ++r) {
            b.AddRespondent();
            b.SetMarket(r, c.codes[r]);
        }
        if (c.zeroRespondent >= 0)
            b.SetCardText(c.zeroRespondent, 11, c.zeroColumn, QString(QChar(0)));
        const CSurvey s(b.WriteTo(dir.path()), true);
        EXPECT_EQ(s.IsMultiMarket(), c.multi) << c.name;
    }
}

// What a survey's items, weights and zips come to, for comparing two loads of one survey.
struct Loaded
{
    QStringList items, zips;
    QList<uint> counts, zipCounts;
    QByteArray values, weights; // the doubles' bytes, so that -0.0 differs from 0.0
    bool multi = false;
};

// Every field comes from one full load. Values cover each respondent and every definition code in
// order, so any change in item order or code numbering also shows.
Loaded Load(const QString &path)
{
    const CSurvey s(path, true);
    Loaded out;
    CItemList list;
    s.AllItems(list, 0);
    out.items = Names(list);
    for (int i = 0; i < list.GetCount(); ++i)
        out.counts << list.GetItemCount(i);
    // The same list is reused for the kind-8 (zip) items.
    s.ItemsOfKind(8, list);
    out.zips = Names(list);
    for (int i = 0; i < list.GetCount(); ++i)
        out.zipCounts << list.GetItemCount(i);
    for (int r = 0; r < s.RespondentCount(); ++r) {
        const double w = s.Weight(r);
        // The raw bytes are stored so that equal-looking weights must also match in sign.
        out.weights.append(reinterpret_cast<const char *>(&w), sizeof w);
        for (int k = 0; k < s.DefinitionCount(); ++k) {
            const double v = s.Value(r, k);
            out.values.append(reinterpret_cast<const char *>(&v), sizeof v);
        }
    }
    out.multi = s.IsMultiMarket();
    return out;
}

// A survey read while it is inflated, and the same survey followed by an empty gzip member read
// through the gzip stream: every value, weight, count and zip and the market flag come out
// alike, over enough respondents for several chunks decoded side by side, and the values are
// those written.
TEST_F(SurveyFileTest, ReadAlikeWhileInflatingAndThroughTheStream)
{
    // 2100 respondents are enough to span several decoded chunks.
    const int n = 2100;
    const auto flag = [](int r) {
        // "x", "+" and an empty field all read as 0, which flagValue mirrors.
        return r % 97 == 5 ? QStringLiteral("x") : r % 89 == 3 ? QStringLiteral("+") : r % 83 == 7 ? QString()
                                                                                      : QString::number(r % 10);
    };
    const auto flagValue = [](int r) { return r % 97 == 5 || r % 89 == 3 || r % 83 == 7 ? 0.0 : r % 10; };
    // Expected readings are in pairValues: "-0" gives negative zero, "1e" gives 1, " 7" gives 7
    // and "x" gives 0.
    const QStringList pairs = {"-0", "99", "-9", ".5", "1e", " 7", "x", "1", "0", ""};
    const double pairValues[] = {-0.0, 99, -9, 0.5, 1, 7, 0, 1, 0, 0};
    const QStringList wides = {"1", "0", "300", "-200", "2.5", "1e9", "9e9", "", "-0", "1"};
    const double wideValues[] = {1, 0, 300, -200, 2.5, 1e9, 9e9, 0, -0.0, 1};
    // Of these, only "02134", "12345" and "99999" appear as zip items, sorted; " 123" and "123" do
    // not.
    const QStringList zips = {"12345", "02134", " 123", "123", "99999"};
    struct Case
    {
        const char *name;
        std::function<void(CSurveyBuilder &)> change;
        bool multi;
    };
    const Case cases[] = {
        {"values of every kind", [](CSurveyBuilder &) {}, false},
        {"a second market late", [](CSurveyBuilder &b) { b.SetMarket(1900, QStringLiteral("XYZ")); }, true},
        {"a second market after a zero byte",
         [](CSurveyBuilder &b) {
             b.SetMarket(1900, QStringLiteral("XYZ"));
             // The zero byte at respondent 700 stops market checks before respondent 1900, so its
             // XYZ code is not seen.
             b.SetCardText(700, 12, 70, QString(QChar(0)));
         },
         false},
    };
    for (const Case &c : cases) {
        CSurveyBuilder b;
        b.SetCards(11, 18);
        const int one = b.AddItemAt(0, 12, 20, 1, QStringLiteral("FLAG"));
        const int flags = b.AddItemAt(0, 17, 5, 1, QStringLiteral("ZERO OR ONE"));
        const int pair = b.AddItemAt(0, 13, 40, 2, QStringLiteral("PAIR"));
        const int wide = b.AddItemAt(0, 18, 66, 11, QStringLiteral("WIDE")); // holds 9e9 written as digits
        b.AddZipLine();
        for (int r = 0; r < n; ++r) {
            // Weights cycle 1 to 7 and so read back as 100 to 700.
            b.AddRespondent(QString::number(1 + r % 7));
            b.SetText(r, one, flag(r));
            b.SetText(r, flags, QString::number(r % 3 == 0));
            b.SetText(r, pair, pairs[r % pairs.size()]);
            // Dividing by 3 makes each wide value repeat over three respondents in a row.
            b.SetText(r, wide, wides[(r / 3) % wides.size()]);
            b.SetZip(r, zips[r % zips.size()]);
        }
        c.change(b);
        const CSurveyBuilder::Parts parts = b.MakeParts();
        const QString inflating = dir.filePath(QStringLiteral("ABC201.kelvo"));
        const QString streamed = dir.filePath(QStringLiteral("ABC202.kelvo"));
        CSurveyBuilder::WriteParts(inflating, parts);
        QFile file(inflating);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The empty gzip member from the test's comment, appended so the streamed file has a
        // second member.
        const QByteArray emptyMember = QByteArray::fromHex("1f8b08000000000000030300000000000000000000");
        CSurveyBuilder::WriteRaw(streamed, file.readAll() + emptyMember);

        const Loaded a = Load(inflating);
        const Loaded b2 = [&] {
            // The guard lives only for this load, so the inflating load above runs without
            // kReadPaths[1].
            const KTest::CReadingBy stream(KTest::kReadPaths[1]);
            return Load(streamed);
        }();
        EXPECT_EQ(a.items, b2.items) << c.name;
        EXPECT_EQ(a.counts, b2.counts) << c.name;
        EXPECT_EQ(a.zips, b2.zips) << c.name;
        EXPECT_EQ(a.zipCounts, b2.zipCounts) << c.name;
        // Comparing bytes makes -0.0 and 0.0 count as different.
        EXPECT_TRUE(a.values == b2.values) << c.name;
        EXPECT_TRUE(a.weights == b2.weights) << c.name;
        EXPECT_EQ(a.multi, c.multi) << c.name;
        EXPECT_EQ(b2.multi, c.multi) << c.name;
        EXPECT_EQ(a.zips, QStringList({"02134", "12345", "99999"})) << c.name;

        const CSurvey s(inflating, true);
        ASSERT_EQ(s.RespondentCount(), n) << c.name;
        for (int r = 0; r < n; ++r) {
            ASSERT_EQ(s.Value(r, one), flagValue(r)) << c.name << " respondent " << r;
            ASSERT_EQ(s.Value(r, flags), r % 3 == 0) << c.name << " respondent " << r;
            const double p = s.Value(r, pair), w = s.Value(r, wide);
            const double pe = pairValues[r % pairs.size()], we = wideValues[(r / 3) % wides.size()];
            // == treats -0.0 and 0.0 as equal, so signbit also checks the sign.
            ASSERT_TRUE(p == pe && std::signbit(p) == std::signbit(pe)) << c.name << " respondent " << r;
            ASSERT_TRUE(w == we && std::signbit(w) == std::signbit(we)) << c.name << " respondent " << r;
            ASSERT_EQ(s.Weight(r), 100.0 * (1 + r % 7)) << c.name << " respondent " << r;
        }
    }
}

} // namespace
