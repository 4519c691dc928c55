/*
 * Tests averaging of several rating sets. Sets go in through AddSet or Accumulate. Finish divides,
 * writes a line-format file at the given path, and reports through the notifier every station not
 * found in all sets. The written file is read back with CThirdPartyData to check its stations,
 * title, population, descriptions and truncated averages, while Result gives the averaged set
 * without a read.
 */
#include "survey/ThirdPartyAverager.h"

#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A version-2 set whose stations all have `value` in every measure and daypart, plus an
// offset of the daypart so that dayparts differ.
CThirdPartyData MakeSet(const QString &title, const QStringList &stations, int value)
{
    // Version 2 matters: the data tests show only such sets combine slash-joined names on demand,
    // which the combo test below relies on.
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(title);
    set.SetPopulation(100000);
    set.SetKeyNames(stations);
    for (const QString &s : stations)
        for (int m = 0; m < 2; ++m)
            for (int d = 0; d < 6; ++d)
                set.SetValue(s, m, d, value + d);
    return set;
}

TEST(ThirdPartyAverager, StationMissingFromOneSetIsLeftOut)
{
    KTest::CRecordingNotifier notifier;
    CThirdPartyAverager averager(notifier);
    // WAAA is absent from the second set and WDDD appears only in the third. Both are named in the
    // one message, and only WBBB and WCCC, in first-set order, reach the file.
    averager.AddSet(MakeSet("FALL 2003", {"WAAA", "WBBB", "WCCC"}, 10));
    averager.AddSet(MakeSet("WINTER 2004", {"WBBB", "WCCC"}, 20));
    averager.AddSet(MakeSet("SPRING 2004", {"WCCC", "WAAA", "WBBB", "WDDD"}, 31));

    QTemporaryDir dir;
    const QString path = dir.filePath("abc_avg.arb");
    averager.Finish(path);
    EXPECT_EQ(notifier.messages,
              QStringList{"The following radio stations\nare not in all sets and so will\n"
                          "be left out of the average:WAAA\n\tWDDD"});

    CThirdPartyData back;
    back.ReadLineDataSet(path);
    EXPECT_EQ(back.KeyNames(), (QStringList{"WBBB", "WCCC"}));
    EXPECT_EQ(back.GetTitle(), QStringLiteral("USER AVG."));
    EXPECT_EQ(back.GetPopulation(), 0);
    EXPECT_EQ(back.Descriptions(),
              (QStringList{"Average combining:", "   FALL 2003", "   WINTER 2004", "   SPRING 2004"}));
    // (10 + 20 + 31) / 3 = 20 (61 / 3 truncated); daypart 4: (14 + 24 + 35) / 3 = 24
    EXPECT_EQ(back.GetValue("WBBB", 0, 0), 20);
    EXPECT_EQ(back.GetValue("WCCC", 1, 4), 24);
    EXPECT_FALSE(back.HasStation("WAAA"));
    // The descriptions begin with the average heading, so the read-back set reports an average
    // note for the true case.
    EXPECT_TRUE(back.HasAverageNote(true));
}

TEST(ThirdPartyAverager, OneSetAveragesToItself)
{
    KTest::CRecordingNotifier notifier;
    CThirdPartyAverager averager(notifier);
    const CThirdPartyData only = MakeSet("CITY FALL 2004", {"WAAA", "WBBB"}, 7);
    averager.AddSet(only);
    QTemporaryDir dir;
    averager.Finish(dir.filePath("x_avg.arb"));
    // With one set no station can be missing, so nothing is reported and every value comes back
    // unchanged.
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(averager.Result().KeyNames(), only.KeyNames());
    for (const QString &s : only.KeyNames())
        for (int m = 0; m < 2; ++m)
            for (int d = 0; d < 6; ++d)
                EXPECT_EQ(averager.Result().GetValue(s, m, d), only.GetValue(s, m, d));
    EXPECT_EQ(averager.Result().GetAverageNote(), QStringLiteral("AVERAGE COMBINING:\n   CITY FALL 2004"));
}

TEST(ThirdPartyAverager, ComboNameMissingFromASetIsCombinedThere)
{
    KTest::CRecordingNotifier notifier;
    CThirdPartyAverager averager(notifier);
    CThirdPartyData first = MakeSet("A", {"WAAA/WBBB"}, 100);
    CThirdPartyData second = MakeSet("B", {"WAAA", "WBBB"}, 500);
    second.SetPopulation(200000);
    averager.AddSet(first);
    averager.Accumulate(second); // the combo's value in the second set: 875 in daypart 0
    // After one AddSet and one Accumulate, Result holds the undivided sum. The combo's 875 comes
    // from 500 and 500 at population 200,000: 2000 * (1 - 0.75 * 0.75).
    EXPECT_EQ(averager.Result().GetValue("WAAA/WBBB", 0, 0), 100 + 875);
}

} // namespace
