#include "common/ItemList.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Five respondents, weights 1, 2, 0.5, 1.5 and 3 (held as 100, 200, 50, 150, 300):
//
//        A    B    zip      M4   adult
//   r0   1    0    02116    2    yes
//   r1   0    3    10001    4    yes
//   r2   2    1    "2116 "  0    yes
//   r3  -1    0    02116    6    yes
//   r4   0    0    (blank)  1    no
class RespondentSelectionTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        KTest::CSurveyBuilder b;
        A = b.AddItem(0, QStringLiteral("ITEM A"), 2);
        B = b.AddItem(0, QStringLiteral("ITEM B"));
        b.AddZipLine();
        for (int i = 1; i <= 4; ++i)
            M[i - 1] = b.AddItem(13, QStringLiteral("MEASURE %1").arg(i), 2);
        const char *weights[] = {"1", "2", ".5", "1.50", "3"};
        const int a[] = {1, 0, 2, -1, 0};
        const int bv[] = {0, 3, 1, 0, 0};
        const char *zips[] = {"02116", "10001", "2116", "02116", ""};
        const int m4[] = {2, 4, 0, 6, 1};
        for (int r = 0; r < 5; ++r) {
            b.AddRespondent(QString::fromLatin1(weights[r]));
            b.SetValue(r, A, a[r]);
            b.SetValue(r, B, bv[r]);
            b.SetZip(r, QString::fromLatin1(zips[r]));
            b.SetValue(r, M[3], m4[r]);
        }
        // "2116" right-aligned in five columns reads " 2116"; make it "2116 " as a sloppy producer would.
        b.SetCardText(2, b.FieldOf(b.CodeOfZipLine()).card, b.FieldOf(b.CodeOfZipLine()).column, QStringLiteral("2116 "));
        b.SetAdult(4, false);
        s_survey = new CSurvey(b.WriteTo(s_dir->path()), true);
    }
    static void TearDownTestSuite()
    {
        delete s_survey;
        delete s_dir;
    }

    static CRespondentSet Set(const QList<uint> &respondents)
    {
        CRespondentSet set;
        for (uint r : respondents)
            set.Add(r, 0);
        return set;
    }
    static CRespondentSet All() { return Set({0, 1, 2, 3, 4}); }
    const CSurvey &S() const { return *s_survey; }

    static inline QTemporaryDir *s_dir = nullptr;
    static inline CSurvey *s_survey = nullptr;
    static inline int A = 0, B = 0;
    static inline int M[4] = {};
};

struct SelectCase
{
    const char *name;
    std::function<void(const CSurvey &, const CRespondentSet &, CRespondentSet &)> select;
    QList<uint> respondents;
    QList<uint> codes; // matched codes, by name: 'A', 'B' or a zip number
};

TEST_F(RespondentSelectionTest, SelectionsTableOfCases)
{
    const uint a = A, b = B;
    const SelectCase cases[] = {
        {"any of A,B", [&](auto &s, auto &in, auto &out) { s.SelectAny({a, b}, false, in, out); }, {0, 1, 2, 3}, {a, b, a, a}},
        {"any of A,B not", [&](auto &s, auto &in, auto &out) { s.SelectAny({a, b}, true, in, out); }, {0, 1, 3, 4}, {b, a, b, a}},
        {"any of none", [&](auto &s, auto &in, auto &out) { s.SelectAny({}, false, in, out); }, {}, {}},
        {"all of A,B", [&](auto &s, auto &in, auto &out) { s.SelectAll({a, b}, false, in, out); }, {2}, {b}},
        {"all of A,B not", [&](auto &s, auto &in, auto &out) { s.SelectAll({a, b}, true, in, out); }, {4}, {b}},
        {"all of none", [&](auto &s, auto &in, auto &out) { s.SelectAll({}, false, in, out); }, {}, {}},
        {"one A (-1 matches)", [&](auto &s, auto &in, auto &out) { s.SelectOne(A, false, in, out); }, {0, 2, 3}, {a, a, a}},
        {"one A not", [&](auto &s, auto &in, auto &out) { s.SelectOne(A, true, in, out); }, {1, 4}, {a, a}},
        {"all-one B", [&](auto &s, auto &in, auto &out) { s.SelectAllOne(B, false, in, out); }, {1, 2}, {b, b}},
        {"unknown code", [&](auto &s, auto &in, auto &out) { s.SelectOne(999, false, in, out); }, {}, {}},
        {"unknown code not", [&](auto &s, auto &in, auto &out) { s.SelectOne(999, true, in, out); }, {0, 1, 2, 3, 4}, {999, 999, 999, 999, 999}},
        {"adults", [&](auto &s, auto &, auto &out) { s.AllAdults(out); }, {0, 1, 2, 3}, {0, 0, 0, 0}},
        {"zip any", [&](auto &s, auto &in, auto &out) { s.SelectZipAny({2116, 10001}, false, in, out); }, {0, 1, 2, 3}, {2116, 10001, 2116, 2116}},
        {"zip one not", [&](auto &s, auto &in, auto &out) { s.SelectZipOne(10001, true, in, out); }, {0, 2, 3, 4}, {10001, 10001, 10001, 10001}},
        {"zip all", [&](auto &s, auto &in, auto &out) { s.SelectZipAll({2116, 10001}, false, in, out); }, {}, {}},
        {"zip all of one", [&](auto &s, auto &in, auto &out) { s.SelectZipAll({10001}, false, in, out); }, {1}, {10001}},
        {"media in target", [&](auto &s, auto &in, auto &out) { CRespondentSet tmp; s.SelectMediaInTarget(A, {b}, out, in, tmp); }, {2}, {b}},
    };
    for (const SelectCase &c : cases) {
        CRespondentSet out = Set({7});
        c.select(S(), All(), out);
        EXPECT_EQ(out.Respondents(), c.respondents) << c.name;
        EXPECT_EQ(out.Codes(), c.codes) << c.name;
        // The same object as input and output gives the same result.
        CRespondentSet inPlace = All();
        c.select(S(), inPlace, inPlace);
        EXPECT_EQ(inPlace.Respondents(), c.respondents) << c.name << " in place";
        EXPECT_EQ(inPlace.Codes(), c.codes) << c.name << " in place";
    }
}

TEST_F(RespondentSelectionTest, SelectionsKeepTheInputOrder)
{
    CRespondentSet out;
    S().SelectAny({uint(A), uint(B)}, false, Set({3, 2, 1, 0}), out);
    EXPECT_EQ(out.Respondents(), (QList<uint>{3, 2, 1, 0}));
}

TEST_F(RespondentSelectionTest, CountsMeansAndIndexes)
{
    EXPECT_EQ(S().Count(All()), 5);
    EXPECT_EQ(S().WeightedCount(All()), 800.0);
    EXPECT_EQ(S().WeightedCount(CRespondentSet()), 0.0);
    // (100*1 + 50*2 + 150*(-1)) / 800
    EXPECT_DOUBLE_EQ(S().WeightedMean({uint(A), uint(B)}, 0, All()), 50.0 / 800.0);
    EXPECT_EQ(S().WeightedMean({uint(A), uint(B)}, 2, All()), 0.0);
    EXPECT_EQ(S().WeightedMean({uint(A)}, 0, CRespondentSet()), 0.0);

    ItemStatsRecord stats;
    S().ItemStats(B, All(), stats);
    EXPECT_DOUBLE_EQ(stats.weightedTotal, 650.0); // 200*3 + 50*1
    EXPECT_DOUBLE_EQ(stats.spenderMean, 2.6);     // 650 / 250
    EXPECT_DOUBLE_EQ(stats.setMean, 650.0 / 800.0);
    EXPECT_DOUBLE_EQ(stats.rawTotal, 4.0);
    EXPECT_DOUBLE_EQ(stats.rawSpenderMean, 2.0);
    EXPECT_DOUBLE_EQ(stats.rawSetMean, 0.8);
    EXPECT_EQ(stats.index, 0);

    S().ItemStats(B, Set({0, 3}), stats); // nobody above 0
    EXPECT_EQ(stats.weightedTotal, 0.0);
    EXPECT_EQ(stats.spenderMean, 0.0);
    EXPECT_EQ(stats.setMean, 0.0);
    EXPECT_EQ(stats.rawSetMean, 0.0);

    // Target mean of users 3 against 2.6: 115.38 truncated.
    S().Index(B, Set({1}), All(), stats);
    EXPECT_EQ(stats.index, 115);
    EXPECT_DOUBLE_EQ(stats.spenderMean, 3.0);
    // Target mean 1 (r2) against 3 (r1): 33.3 truncated; base with no users gives 0.
    S().Index(B, Set({2}), Set({1}), stats);
    EXPECT_EQ(stats.index, 33);
    S().Index(B, Set({2}), Set({0}), stats);
    EXPECT_EQ(stats.index, 0);
}

TEST_F(RespondentSelectionTest, MeanAndMedianOfTheFourthMediaDayMeasure)
{
    double weightedSum = -1, weightSum = -1, mean = -1, median = -1;
    QList<double> weights{42};
    S().MeanAndMedian(All(), weightedSum, weightSum, weights, mean, median);
    // users: r0 2 (100), r1 4 (200), r3 6 (150), r4 1 (300)
    EXPECT_EQ(weightedSum, 2200.0);
    EXPECT_EQ(weightSum, 750.0);
    EXPECT_EQ(weights, (QList<double>{42, 100, 200, 150, 300})); // appended to
    EXPECT_DOUBLE_EQ(mean, 2200.0 / 750.0);
    // sorted 1 (300), 2 (400), 4 (600), 6 (750): half 375 falls in value 2, and so does 374
    EXPECT_EQ(median, 2.0);
    S().MeanAndMedian(Set({2}), weightedSum, weightSum, weights, mean, median);
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(median, 0.0);
}

TEST_F(RespondentSelectionTest, ZipListIsAscendingWithCounts)
{
    CItemList zips;
    S().ItemsOfKind(8, zips);
    S().ItemsOfKind(8, zips); // emptied first
    ASSERT_EQ(zips.GetCount(), 2);
    EXPECT_EQ(zips.GetName(0), QStringLiteral("02116"));
    EXPECT_EQ(zips.GetItemCount(0), 2u);
    EXPECT_EQ(zips.GetName(1), QStringLiteral("10001"));
    EXPECT_EQ(zips.GetItemCount(1), 1u);
    EXPECT_EQ(zips.GetKind(0), 8u);
    EXPECT_EQ(zips.GetWidth(0), 5u);
}

TEST(RespondentSet, CopyAppendClear)
{
    CRespondentSet a;
    a.Add(3, 9);
    a.PairList().firstValues.append(1);
    CRespondentSet b;
    b.Copy(a);
    EXPECT_EQ(b.Respondents(), (QList<uint>{3}));
    EXPECT_TRUE(b.PairList().firstValues.isEmpty());
    b.Append(b);
    EXPECT_EQ(b.Respondents(), (QList<uint>{3, 3}));
    EXPECT_EQ(b.Codes(), (QList<uint>{9, 9}));
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_TRUE(a.PairList().firstValues.isEmpty());
}

} // namespace

namespace {

// Two sets hold the same respondents when their respondents read the same in the same
// order, whether kept as lists or as bitmaps; the codes they entered by do not count.
TEST(RespondentSet, SameRespondents)
{
    const auto listOf = [](const QList<uint> &respondents, uint code = 7) {
        CRespondentSet set;
        for (uint r : respondents)
            set.Add(r, code);
        return set;
    };
    const auto bitsOf = [](const QList<uint> &respondents, int size = 130) {
        auto bits = std::make_shared<CRespondentSet::Bits>();
        bits->size = size;
        bits->ascending = true;
        bits->words.assign(static_cast<size_t>((size + 63) / 64), 0);
        for (uint r : respondents)
            bits->words[r / 64] |= uint64_t(1) << (r % 64);
        CRespondentSet set;
        set.AssignBits(bits, 3, static_cast<int>(respondents.size()));
        return set;
    };
    const struct
    {
        const char *name;
        CRespondentSet a;
        CRespondentSet b;
        bool same;
    } cases[] = {
        {"both empty", CRespondentSet(), CRespondentSet(), true},
        {"same list", listOf({1, 5, 9}), listOf({1, 5, 9}), true},
        {"other codes", listOf({1, 5, 9}, 1), listOf({1, 5, 9}, 2), true},
        {"other order", listOf({5, 1, 9}), listOf({1, 5, 9}), false},
        {"one more", listOf({1, 5}), listOf({1, 5, 9}), false},
        {"one other", listOf({1, 5, 8}), listOf({1, 5, 9}), false},
        {"same bits", bitsOf({0, 64, 129}), bitsOf({0, 64, 129}), true},
        {"other bits", bitsOf({0, 64, 128}), bitsOf({0, 64, 129}), false},
        {"bits and list", bitsOf({2, 70}), listOf({2, 70}), true},
        {"bits and other list", bitsOf({2, 70}), listOf({70, 2}), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.a.HasSameRespondents(c.b), c.same) << c.name;
        EXPECT_EQ(c.b.HasSameRespondents(c.a), c.same) << c.name;
    }
}

// Large input sets take a faster road (bitmaps); whatever the road, every selection must give
// what the respondent-by-respondent rule gives, for sets in respondent order and in any order.
TEST(RespondentSelectionLarge, SameResultsAsTheRuleOnLargeSets)
{
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    const int a = b.AddItem(0, QStringLiteral("A"));
    const int bb = b.AddItem(0, QStringLiteral("B"), 2);
    const int n = 700;
    for (int r = 0; r < n; ++r) {
        b.AddRespondent();
        b.SetValue(r, a, (r * 7) % 3 == 0 ? 1 : 0);
        b.SetValue(r, bb, (r * 11) % 5 == 0 ? 0 : (r % 2 ? -2 : 12));
        if (r % 13 == 0)
            b.SetAdult(r, false);
    }
    const CSurvey s(b.WriteTo(dir.path()), true);
    auto rule = [&](const QList<uint> &in, const QList<uint> &codes, bool notFlag, bool all) {
        QList<uint> resp, matched;
        for (uint r : in) {
            bool every = true;
            int first = -1;
            for (uint c : codes) {
                const bool q = (s.Value(int(r), int(c)) != 0) != notFlag;
                every = every && q;
                if (q && first < 0)
                    first = int(c);
            }
            if (all ? (every && !codes.isEmpty()) : first >= 0) {
                resp << r;
                matched << (all ? codes.last() : uint(first));
            }
        }
        return std::make_pair(resp, matched);
    };
    QList<uint> ascending, shuffled;
    for (int r = 0; r < n; ++r) {
        ascending << uint(r);
        shuffled << uint((r * 389) % n);
    }
    for (const QList<uint> &order : {ascending, shuffled}) {
        CRespondentSet in;
        for (uint r : order)
            in.Add(r, 5);
        for (bool notFlag : {false, true}) {
            for (const QList<uint> &codes : {QList<uint>{uint(a)}, QList<uint>{uint(bb)}, QList<uint>{uint(a), uint(bb)}, QList<uint>{0},
                                              QList<uint>{uint(bb), 9999, uint(a)}}) {
                CRespondentSet out;
                s.SelectAll(codes, notFlag, in, out);
                auto expected = rule(order, codes, notFlag, true);
                EXPECT_EQ(out.Respondents(), expected.first);
                EXPECT_EQ(out.Codes(), expected.second);
                s.SelectAny(codes, notFlag, in, out);
                expected = rule(order, codes, notFlag, false);
                EXPECT_EQ(out.Respondents(), expected.first);
                EXPECT_EQ(out.Codes(), expected.second);
                // A chained selection on the result, as reports narrow a base step by step.
                CRespondentSet narrowed;
                s.SelectOne(a, false, out, narrowed);
                EXPECT_EQ(narrowed.Respondents(), rule(expected.first, {uint(a)}, false, false).first);
                EXPECT_DOUBLE_EQ(s.WeightedCount(narrowed), 100.0 * narrowed.Count());
                // One code counted without its set gives the figures of the set.
                if (codes.size() == 1) {
                    int members = -1;
                    EXPECT_EQ(s.WeightedCountOne(int(codes[0]), notFlag, in, &members), 100.0 * expected.first.size());
                    EXPECT_EQ(members, expected.first.size());
                }
            }
        }
    }
    CRespondentSet adults;
    s.AllAdults(adults);
    EXPECT_EQ(adults.Respondents(), rule(ascending, {0}, false, false).first);
}

} // namespace

namespace {

// A set made by a bitmap selection lists its respondents only when read; until then and after,
// it must behave as any other set: counted, weighted, copied, added to, appended to itself and
// used as input and output of one selection.
TEST(RespondentSelectionLarge, SetsFromBitmapsBehaveAsLists)
{
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    const int a = b.AddItem(0, QStringLiteral("A"));
    const int c = b.AddItem(0, QStringLiteral("C"));
    const int n = 300;
    QList<uint> withA, withAandC;
    double weightA = 0;
    for (int r = 0; r < n; ++r) {
        // Weights 0.01 .. 0.07 (x100: 1 .. 7), not whole after the factor of 100 for r % 9 == 0.
        const QString weight = r % 9 == 0 ? QStringLiteral("0.015") : QStringLiteral("0.0%1").arg(1 + r % 7);
        b.AddRespondent(weight);
        const bool hasA = r % 3 != 0;
        const bool hasC = r % 4 == 0;
        b.SetValue(r, a, hasA ? 1 : 0);
        b.SetValue(r, c, hasC ? 1 : 0);
        if (hasA) {
            withA << uint(r);
            weightA += r % 9 == 0 ? 1.5 : double(1 + r % 7);
        }
        if (hasA && hasC)
            withAandC << uint(r);
    }
    const CSurvey s(b.WriteTo(dir.path()), true);
    CRespondentSet adults;
    s.AllAdults(adults);
    ASSERT_EQ(adults.Count(), n);

    CRespondentSet set;
    s.SelectOne(a, false, adults, set);
    EXPECT_EQ(set.Count(), withA.size());
    EXPECT_FALSE(set.IsEmpty());
    EXPECT_DOUBLE_EQ(s.WeightedCount(set), weightA);
    int members = -1;
    EXPECT_DOUBLE_EQ(s.WeightedCountOne(a, false, adults, &members), weightA);
    EXPECT_EQ(members, withA.size());

    CRespondentSet copy;
    copy.Copy(set);
    EXPECT_EQ(copy.Respondents(), withA);
    EXPECT_EQ(copy.Codes(), QList<uint>(withA.size(), uint(a)));
    EXPECT_EQ(set.RespondentAt(0), withA.first());

    // The same object as input and output.
    s.SelectOne(c, false, set, set);
    EXPECT_EQ(set.Respondents(), withAandC);
    EXPECT_EQ(set.CodeAt(0), uint(c));

    CRespondentSet grown;
    s.SelectOne(a, false, adults, grown);
    grown.Add(7, 99);
    EXPECT_EQ(grown.Count(), withA.size() + 1);
    EXPECT_EQ(grown.Respondents().last(), 7u);
    EXPECT_EQ(grown.Codes().last(), 99u);

    CRespondentSet twice;
    s.SelectOne(c, true, adults, twice);
    const int once = twice.Count();
    twice.Append(twice);
    EXPECT_EQ(twice.Count(), 2 * once);
    EXPECT_EQ(twice.Respondents().mid(0, once), twice.Respondents().mid(once));

    CRespondentSet none;
    s.SelectAll({uint(a), uint(c)}, true, adults, none);
    s.SelectOne(a, false, none, none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_DOUBLE_EQ(s.WeightedCount(none), 0.0);
}

} // namespace

namespace {

// Weighted counts of bitmap sets add whole weights many at a time. Each respondent here weighs
// its own number plus one (weight text 0.01 * (r + 1), held as r + 1), so a respondent counted
// from the wrong word, byte or lane, or counted twice, changes the total. The expected totals
// are the sums of r + 1 over the chosen respondents, worked out below. Weights that fit in 16
// bits are added in their own way, several words' weights in 16-bit lanes when their sum cannot
// overflow one: the same survey again with an offset added to every weight (held as offset + r
// + 1), where each chosen respondent adds the offset. Up to 10,130 three words' weights share a
// lane, up to 16,130 two, up to 32,730 one; 40,130 takes the 32-bit road.
TEST(RespondentSelectionLarge, WholeWeightsCountedAcrossWordAndByteEdges)
{
    const int n = 130; // two full bitmap words and two respondents in a third
    struct Case
    {
        const char *what;
        QList<int> respondents;
        double total;
    };
    const QList<Case> cases = {
        {"first and last of every word", {0, 63, 64, 127, 128, 129}, 1 + 64 + 65 + 128 + 129 + 130},
        {"one in each byte of a word", {0, 9, 18, 27, 36, 45, 54, 63}, 1 + 10 + 19 + 28 + 37 + 46 + 55 + 64},
        {"the last respondent alone", {129}, 130},
        {"nobody", {}, 0},
        {"everybody", {}, 8515}, // 1 + 2 + ... + 130 = 130 * 131 / 2
    };
    for (const int offset : {0, 10000, 16000, 32600, 40000}) {
        QTemporaryDir dir;
        KTest::CSurveyBuilder b;
        QList<int> codes;
        for (const Case &c : cases)
            codes << b.AddItem(0, QString::fromLatin1(c.what).toUpper().left(20));
        for (int r = 0; r < n; ++r) {
            b.AddRespondent(QStringLiteral("%1").arg((offset + r + 1) / 100.0, 0, 'f', 2));
            for (int i = 0; i < cases.size(); ++i) {
                const bool everybody = i == cases.size() - 1;
                b.SetValue(r, codes[i], everybody || cases[i].respondents.contains(r) ? 1 : 0);
            }
        }
        const CSurvey s(b.WriteTo(dir.path()), true);
        CRespondentSet adults;
        s.AllAdults(adults);
        ASSERT_EQ(adults.Count(), n);
        const double all = 8515.0 + offset * n;
        for (int i = 0; i < cases.size(); ++i) {
            CRespondentSet set;
            s.SelectOne(codes[i], false, adults, set);
            const double total = cases[i].total + double(offset) * set.Count();
            EXPECT_EQ(s.WeightedCount(set), total) << cases[i].what << " " << offset;
            // Counted without building the set, and its complement.
            int members = -1;
            EXPECT_EQ(s.WeightedCountOne(codes[i], false, adults, &members), total) << cases[i].what;
            EXPECT_EQ(members, set.Count()) << cases[i].what;
            EXPECT_EQ(s.WeightedCountOne(codes[i], true, adults, &members), all - total) << cases[i].what;
            EXPECT_EQ(members, n - set.Count()) << cases[i].what;
        }
    }

    // Weights of the largest total a survey may have, 2,147,483,647: 129 of 166,471 (held as
    // 16,647,100) and a last one of 77.47 (7,747). Every count of them is exact, whole or in
    // part: the odd respondents hold 64 of the large weights and the last one.
    KTest::CSurveyBuilder heavy;
    const int pick = heavy.AddItem(0, QStringLiteral("PICK"));
    for (int r = 0; r < n; ++r) {
        heavy.AddRespondent(r == n - 1 ? QStringLiteral("77.47") : QStringLiteral("166471"));
        heavy.SetValue(r, pick, r % 2);
    }
    QTemporaryDir heavyDir;
    const CSurvey h(heavy.WriteTo(heavyDir.path()), true);
    CRespondentSet all, odd;
    h.AllAdults(all);
    h.SelectOne(pick, false, all, odd);
    const double oddTotal = 64.0 * 16647100.0 + 7747.0;
    EXPECT_EQ(h.WeightedCount(odd), oddTotal);
    EXPECT_EQ(h.WeightedCountOne(pick, false, all, nullptr), oddTotal);
    EXPECT_EQ(h.WeightedCountOne(pick, true, all, nullptr), 65.0 * 16647100.0);
    EXPECT_EQ(h.WeightedCount(all), 2147483647.0);
}

// Loading decodes runs of respondents side by side; an item with a value wider than a byte is
// decoded again as a whole. Those values may stand in any run: early, late, or in both
// halves of the respondents. Every value must come out as written wherever it stands.
TEST(RespondentSelectionLarge, WideValuesAnywhereInALargeSurvey)
{
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    const int n = 4200;
    const int early = b.AddItem(0, QStringLiteral("EARLY"), 4);
    const int late = b.AddItem(0, QStringLiteral("LATE"), 4);
    const int both = b.AddItem(0, QStringLiteral("BOTH"), 4);
    const int digit = b.AddItem(0, QStringLiteral("DIGIT"));
    struct Written
    {
        int code, respondent;
        double value;
    };
    const QList<Written> wide = {
        {early, 3, 300}, {late, n - 1, 2.5}, {late, n - 70, -129}, {both, 10, 1000}, {both, n - 2, 0.25},
    };
    for (int r = 0; r < n; ++r) {
        b.AddRespondent();
        b.SetValue(r, early, r % 5);
        b.SetValue(r, late, r % 7);
        b.SetValue(r, both, r % 3);
        b.SetValue(r, digit, r % 10);
    }
    for (const Written &w : wide)
        b.SetValue(w.respondent, w.code, w.value);
    const CSurvey s(b.WriteTo(dir.path()), true);
    for (int r = 0; r < n; ++r) {
        double expected[4] = {double(r % 5), double(r % 7), double(r % 3), double(r % 10)};
        for (const Written &w : wide) {
            if (w.respondent == r)
                expected[w.code == early ? 0 : w.code == late ? 1 : 2] = w.value;
        }
        ASSERT_EQ(s.Value(r, early), expected[0]) << r;
        ASSERT_EQ(s.Value(r, late), expected[1]) << r;
        ASSERT_EQ(s.Value(r, both), expected[2]) << r;
        ASSERT_EQ(s.Value(r, digit), expected[3]) << r;
    }
    // Selections read the match bits: respondent n - 70 (value -129 in place of (n - 70) % 7 = 0)
    // joins the LATE holders, respondent n - 2 (0.25 in place of (n - 2) % 3 = 1) stays.
    CRespondentSet adults, holders;
    s.AllAdults(adults);
    s.SelectOne(late, false, adults, holders);
    EXPECT_TRUE(holders.Respondents().contains(uint(n - 70)));
    EXPECT_EQ(holders.Count(), n - (n / 7 - 1)); // multiples of 7 below 4200: 600, less the one
    s.SelectOne(both, false, adults, holders);
    EXPECT_TRUE(holders.Respondents().contains(uint(n - 2)));
}

} // namespace

namespace {

// Loading reads runs of 64 respondents side by side on several threads (a survey of this size
// gets two or more wherever the machine has two cores), items whose values fit a byte into match
// bits only, wider ones into columns. Whatever the text of a field and whichever run holds it,
// every value, every item's count of respondents above 0 and every selection must be what the
// field says.
constexpr int kThreadedRespondents = 2100; // 32 whole words of respondents and one of 52

double WideValue(int r)
{
    return r == 3 ? 300.0 : r == 1000 ? -200.0 : r == kThreadedRespondents - 1 ? 32767.0 : r % 7;
}

TEST(RespondentSelectionLarge, EveryFieldReadAsWrittenAcrossThreadedRuns)
{
    struct Field
    {
        const char *name;
        int width;
        std::function<QString(int)> text; // the field's text for respondent r
        double (*value)(int);             // and the value it holds
    };
    const int n = kThreadedRespondents;
    const Field fields[] = {
        {"FLAG", 1,
         [](int r) {
             if (r % 97 == 5)
                 return QStringLiteral("x");
             if (r % 89 == 3)
                 return QStringLiteral("+");
             return r % 83 == 7 ? QString() : QString::number(r % 10);
         },
         [](int r) { return r % 97 == 5 || r % 89 == 3 || r % 83 == 7 ? 0.0 : r % 10; }},
        {"BYTE", 4, [](int r) { return r % 50 == 0 ? QString() : QString::number((r * 37) % 256 - 128); },
         [](int r) { return r % 50 == 0 ? 0.0 : (r * 37) % 256 - 128; }},
        // Values past a byte in the first, a middle and the last run.
        {"WIDE", 5,
         [](int r) { return QString::number(WideValue(r)); }, WideValue},
        // A fraction in the last run, and "-0", which is not a whole number, in the first.
        {"FRACTION", 5,
         [](int r) { return r == n - 50 ? QStringLiteral("2.5") : r == 17 ? QStringLiteral("-0") : QString::number(r % 5); },
         [](int r) { return r == n - 50 ? 2.5 : r == 17 ? 0.0 : r % 5; }},
    };
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    QList<int> codes;
    for (const Field &f : fields)
        codes << b.AddItem(0, QString::fromLatin1(f.name), f.width);
    for (int r = 0; r < n; ++r) {
        b.AddRespondent();
        for (int i = 0; i < codes.size(); ++i)
            b.SetText(r, codes[i], fields[i].text(r));
    }
    const CSurvey s(b.WriteTo(dir.path()), true);
    ASSERT_EQ(s.RespondentCount(), n);
    CItemList items;
    s.AllItems(items, 0);
    CRespondentSet adults, holders;
    s.AllAdults(adults);
    for (int i = 0; i < codes.size(); ++i) {
        const Field &f = fields[i];
        uint above = 0;
        QList<uint> nonZero;
        for (int r = 0; r < n; ++r) {
            ASSERT_EQ(s.Value(r, codes[i]), f.value(r)) << f.name << " respondent " << r;
            above += f.value(r) > 0;
            if (f.value(r) != 0)
                nonZero << uint(r);
        }
        EXPECT_EQ(items.GetItemCount(static_cast<int>(items.Codes().indexOf(uint(codes[i])))), above) << f.name;
        s.SelectOne(codes[i], false, adults, holders);
        EXPECT_EQ(holders.Respondents(), nonZero) << f.name;
    }
}

} // namespace
