/*
 * Tests how a survey's data-set file is chosen and managed. CThirdPartyLocator lists the market's
 * dated sets in a folder and orders them by a year-and-period key. It picks the default named in
 * default_arb.dat in the title's user folder, then the latest set, then the plain title name.
 * CThirdPartyMixinOptions labels the sets by kind, records or clears the default, and writes
 * averages. The fixture gives each test a temporary folder and its own survey title, so default
 * files in the shared user folder do not leak between tests.
 */
#include "survey/ThirdPartyLocator.h"
#include "survey/ThirdPartyMixinOptions.h"

#include "common/UserFolders.h"
#include "survey/ThirdPartyData.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A survey folder with data sets, and the survey title whose user folder holds the default.
class ThirdPartyFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own survey title, so default files of other tests do not matter.
        static int serial = 0;
        // Titles run ABC101, ABC102 and so on, all sharing the prefix abc that the set file names
        // below use.
        title = QStringLiteral("ABC%1").arg(100 + ++serial);
        // The trailing slash lets paths be formed by plain concatenation, as the expectations do.
        folder = dir.path() + QLatin1Char('/');
    }

    void WriteSet(const QString &fileName, const QString &setTitle, const QStringList &stations, int value)
    {
        CThirdPartyData set;
        set.SetVersion(2.0);
        set.SetTitle(setTitle);
        set.SetPopulation(100000);
        set.SetKeyNames(stations);
        for (const QString &s : stations)
            for (int m = 0; m < 2; ++m)
                for (int d = 0; d < 6; ++d)
                    set.SetValue(s, m, d, value);
        // Every station gets the same value in both measures and all six dayparts, so averages are
        // easy to predict.
        set.WriteLineDataSet(folder + fileName);
    }

    void WriteRaw(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(folder + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The default file lives in the user data folder of the survey title, not in the data folder.
    void WriteDefault(const QByteArray &line) { WriteRawPath(GetUserDataFolder(title) + "default_arb.dat", line); }

    static void WriteRawPath(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString DefaultFile() const { return GetUserDataFolder(title) + "default_arb.dat"; }

    QTemporaryDir dir;
    QString folder;
    QString title;
};

TEST_F(ThirdPartyFolder, PeriodKeyIsYearThenPeriod)
{
    // The key is year times 100 plus period: 2004 and 03 give 200403, so December 2003 (200312)
    // sorts before January 2004 (200401). A name without the pattern gives 0.
    EXPECT_EQ(CThirdPartyLocator::PeriodKey("abc_03_2004.arb"), 200403);
    EXPECT_LT(CThirdPartyLocator::PeriodKey("abc_12_2003.arb"), CThirdPartyLocator::PeriodKey("abc_01_2004.arb"));
    EXPECT_EQ(CThirdPartyLocator::PeriodKey("abc"), 0);
}

TEST_F(ThirdPartyFolder, ListsOnlyTheMarketsNewerSets)
{
    // Only abc dated names with .arb pass, in any case. The average file, another market, a
    // one-digit period, another extension and a name without period and year are all left out.
    for (const char *name : {"abc_12_2003.arb", "ABC_01_2004_PPM.ARB", "abc_avg.arb", "xyz_01_2004.arb",
                             "abc_1_2004.arb", "abc_01_2004.txt", "ABC105.arb"})
        WriteRaw(name, "x");
    const CThirdPartyLocator locator(folder, title);
    // Names come back lower-cased and ordered newest first by period key.
    EXPECT_EQ(locator.ListDataSets(), (QStringList{"abc_01_2004_ppm.arb", "abc_12_2003.arb"}));
}

TEST_F(ThirdPartyFolder, PrecedenceOfDefaultLatestAndPlainName)
{
    // Nothing at all: the plain name, not preferred.
    CThirdPartyLocator locator(folder, title);
    // With no set at all, the path falls back to the title plus .arb, and UsedPreferred is false.
    EXPECT_EQ(locator.GetPath(), folder + title + ".arb");
    EXPECT_FALSE(locator.UsedPreferred());

    // The latest by period key; a file stored in capitals is found under its own name.
    WriteRaw("abc_12_2003.arb", "x");
    WriteRaw("ABC_01_2004.ARB", "x");
    WriteRaw("abc_05_2003.arb", "x");
    // Init re-reads the folder. LatestDataSet gives the lower-cased name, while GetPath keeps the
    // name as stored on disk.
    locator.Init(folder, title);
    EXPECT_EQ(locator.LatestDataSet(), folder + "abc_01_2004.arb");
    EXPECT_EQ(locator.GetPath(), folder + "ABC_01_2004.ARB");
    EXPECT_TRUE(locator.UsedPreferred());

    // The default choice wins, even over a later set and even when its file is gone.
    WriteDefault("abc_05_2003");
    locator.Init(folder, title);
    EXPECT_EQ(locator.GetPath(), folder + "abc_05_2003.arb");
    // Only the first line of the default counts, with the CR of a CRLF removed.
    WriteDefault("abc_gone\r\nsecond line");
    locator.Init(folder, title);
    EXPECT_EQ(locator.GetPath(), folder + "abc_gone.arb");
    EXPECT_TRUE(locator.UsedPreferred());
    // An empty default still counts as a choice and yields just .arb in the folder.
    WriteDefault("");
    locator.Init(folder, title);
    EXPECT_EQ(locator.GetPath(), folder + ".arb");
}

// A default that would lead out of the survey's folder is no choice: the latest set is used, as
// without a default file.
TEST_F(ThirdPartyFolder, DefaultOutsideTheFolderIsNoChoice)
{
    WriteRaw("abc_01_2004.arb", "x");
    // The lines name a parent, a subfolder with either slash, the folder itself, and a parent on
    // the first line with a usable name only on the second. All are rejected.
    for (const char *line : {"../abc_02_2004", "sub/abc_02_2004", "sub\\abc_02_2004", ".", "..\r\nabc_02_2004"}) {
        WriteDefault(line);
        const CThirdPartyLocator locator(folder, title);
        EXPECT_EQ(locator.GetPath(), folder + "abc_01_2004.arb") << line;
    }
}

TEST_F(ThirdPartyFolder, EqualPeriodKeysTakeTheFirstListed)
{
    // Both names give key 200403. The sorted listing puts abc_03_2004.arb first because '.' sorts
    // before 'b', and that file is taken.
    WriteRaw("abc_03_2004b.arb", "x");
    WriteRaw("abc_03_2004.arb", "x");
    EXPECT_EQ(CThirdPartyLocator(folder, title).LatestDataSet(), folder + "abc_03_2004.arb");
}

TEST_F(ThirdPartyFolder, ListingLabelsEachSetByItsKind)
{
    WriteSet("abc_01_2004.arb", "CITY WINTER 2004 PPM", {"WAAA"}, 1);
    WriteSet("abc_02_2004.arb", "CITY SPRING 2004", {"WAAA"}, 1);
    // 48 bytes make a 24-byte header titled OLD TITLE plus two zero records. The file reads in the
    // older binary format, which is labelled as diary.
    QByteArray binary("OLD TITLE");
    binary.resize(24 + 24, '\0');
    WriteRaw("abc_03_2004.arb", binary);
    // A line file holding only a version and a title fails to read. It is labelled UNREADABLE
    // without a message to the user.
    WriteRaw("abc_04_2004.arb", CThirdPartyData::ScrambleLine("2.0") + "\n" + CThirdPartyData::ScrambleLine("T"));

    KTest::CRecordingNotifier notifier;
    CThirdPartyMixinOptions options(folder, title, notifier);
    ASSERT_TRUE(options.ListDataSets());
    EXPECT_EQ(options.Labels(), (QStringList{"abc_01_2004 (PPM)", "abc_02_2004 (DIARY)", "abc_03_2004 (DIARY)",
                                             "abc_04_2004 (UNREADABLE)"}));
    EXPECT_TRUE(notifier.messages.isEmpty());
    // Selected indexes come back as names in list order, whatever order they are given in.
    EXPECT_EQ(options.SelectedNames({3, 1}), (QStringList{"abc_02_2004", "abc_04_2004"}));
}

TEST_F(ThirdPartyFolder, NoNewerSetsIsToldAndCloses)
{
    // Only the plain title file exists, which is not a dated set, so the options refuse with a
    // message.
    WriteRaw(title + ".arb", "x");
    KTest::CRecordingNotifier notifier;
    CThirdPartyMixinOptions options(folder, title, notifier);
    EXPECT_FALSE(options.ListDataSets());
    EXPECT_EQ(notifier.messages, QStringList{"This Feature is Only Supported for Newer Files"});
}

TEST_F(ThirdPartyFolder, NameOfLabel)
{
    // Only the last bracketed kind is cut off and trailing spaces are trimmed; earlier brackets
    // stay part of the name.
    EXPECT_EQ(CThirdPartyMixinOptions::NameOfLabel("nyc_03_2004 (DIARY)"), QStringLiteral("nyc_03_2004"));
    EXPECT_EQ(CThirdPartyMixinOptions::NameOfLabel("a (b) (PPM)"), QStringLiteral("a (b)"));
    EXPECT_EQ(CThirdPartyMixinOptions::NameOfLabel("plain  "), QStringLiteral("plain"));
}

TEST_F(ThirdPartyFolder, DefaultChoiceCommands)
{
    WriteSet("abc_01_2004.arb", "A", {"WAAA"}, 1);
    WriteSet("abc_02_2004.arb", "B", {"WAAA"}, 1);
    KTest::CRecordingNotifier notifier;
    CThirdPartyMixinOptions options(folder, title, notifier);

    // Zero or two names are refused with the same message each time, and no default file is
    // written.
    EXPECT_FALSE(options.SetDefaultSelected({}));
    EXPECT_FALSE(options.SetDefaultSelected({"abc_01_2004", "abc_02_2004"}));
    EXPECT_EQ(notifier.messages, QStringList(2, "You Must Select a Single Item!"));
    EXPECT_FALSE(QFile::exists(DefaultFile()));

    EXPECT_TRUE(options.SetDefaultSelected({"abc_01_2004"}));
    QFile file(DefaultFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The default file holds the bare name with no extension or line end, and the locator then
    // prefers it.
    EXPECT_EQ(file.readAll(), QByteArray("abc_01_2004"));
    EXPECT_EQ(CThirdPartyLocator(folder, title).GetPath(), folder + "abc_01_2004.arb");

    // Going back to the latest deletes the default file. A second call with nothing to delete
    // still succeeds quietly.
    EXPECT_TRUE(options.SetDefaultLatest());
    EXPECT_FALSE(QFile::exists(DefaultFile()));
    EXPECT_EQ(CThirdPartyLocator(folder, title).GetPath(), folder + "abc_02_2004.arb");
    EXPECT_TRUE(options.SetDefaultLatest()); // no file: no message
    EXPECT_EQ(notifier.messages.size(), 2);
}

TEST_F(ThirdPartyFolder, DefaultThatCannotBeWrittenIsTold)
{
    KTest::CRecordingNotifier notifier;
    CThirdPartyMixinOptions options(folder, title, notifier);
    // A directory at the default file's path makes the write fail. The message names that path,
    // and the directory is left in place.
    QDir().mkpath(DefaultFile()); // a folder in the way of the file: refused, and named
    EXPECT_FALSE(options.SetDefault("abc_01_2004"));
    EXPECT_EQ(notifier.messages, QStringList{"Could not save to " + DefaultFile()});
    EXPECT_TRUE(QFileInfo(DefaultFile()).isDir());
}

TEST_F(ThirdPartyFolder, CreateAverageWritesTheSetAndMakesItTheDefault)
{
    WriteSet("abc_01_2004.arb", "WINTER", {"WAAA", "WBBB"}, 10);
    WriteSet("abc_02_2004.arb", "SPRING", {"WBBB"}, 21);
    KTest::CRecordingNotifier notifier;
    CThirdPartyMixinOptions options(folder, title, notifier);
    // WAAA is only in the first set, so one message reports it. The average goes to abc_avg.arb
    // and becomes the default.
    ASSERT_TRUE(options.CreateAverage({"abc_01_2004", "abc_02_2004"}));
    EXPECT_EQ(notifier.messages.size(), 1); // WAAA left out
    EXPECT_TRUE(notifier.messages.first().endsWith("average:WAAA"));

    const CThirdPartyLocator locator(folder, title);
    EXPECT_EQ(locator.GetPath(), folder + "abc_avg.arb");
    // The average file is the chosen default, yet it stays out of the dated listing.
    EXPECT_FALSE(locator.ListDataSets().contains("abc_avg.arb"));
    CThirdPartyData average;
    average.ReadLineDataSet(locator.GetPath());
    EXPECT_EQ(average.KeyNames(), QStringList{"WBBB"});
    EXPECT_EQ(average.GetValue("WBBB", 1, 5), 15); // (10 + 21) / 2
}

TEST_F(ThirdPartyFolder, RefusedAveragesWriteNothingAndKeepTheDefault)
{
    WriteSet("abc_01_2004.arb", "WINTER", {"WAAA"}, 10);
    WriteSet("abc_02_2004.arb", "SPRING PPM", {"WAAA"}, 10);
    QByteArray binary("OLD");
    binary.resize(48, '\0');
    WriteRaw("abc_03_2004.arb", binary);
    WriteDefault("abc_01_2004");

    const struct
    {
        QStringList names;
        const char *message;
    } cases[] = {
        {{}, "You Must Select at Least One Item!"},
        {{"abc_01_2004", "abc_02_2004"},
         "You are not allowed to average Diary and PPM items together.\n"
         "Please make sure your selections are one or the other."},
        {{"abc_01_2004", "abc_09_2004"}, nullptr}, // missing file: the reader's message
        {{"abc_03_2004"}, "abc_03_2004 is in the older format, which cannot be averaged."},
    };
    // Each refusal gives exactly one message and writes neither abc_avg.arb nor a prefix-less
    // _avg.arb. abc_01_2004 stays the default.
    for (const auto &c : cases) {
        KTest::CRecordingNotifier notifier;
        CThirdPartyMixinOptions options(folder, title, notifier);
        // The missing abc_09_2004 is reported with the reader's own opening error, not with a text
        // from the options.
        EXPECT_FALSE(options.CreateAverage(c.names));
        ASSERT_EQ(notifier.messages.size(), 1);
        if (c.message)
            EXPECT_EQ(notifier.messages.first(), QString::fromLatin1(c.message));
        else
            EXPECT_TRUE(notifier.messages.first().startsWith("Error opening "));
        EXPECT_FALSE(QFile::exists(folder + "abc_avg.arb"));
        EXPECT_FALSE(QFile::exists(folder + "_avg.arb"));
        EXPECT_EQ(CThirdPartyLocator(folder, title).GetPath(), folder + "abc_01_2004.arb");
    }
}

} // namespace
