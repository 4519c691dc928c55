/*
 * Tests the rating-set reader and writer. Line files are written as clear lines, scrambled line by
 * line, and read from a QBuffer; binary files are built byte by byte. Each read checks header
 * fields, station names, values per measure and daypart, and on-demand combos of slash-joined
 * names. Write tests go through WriteLineDataSet or LineDataSetBytes and read the result back.
 * Error tests catch CKelvoError and check that its text names the source given to the reader.
 */
#include "survey/ThirdPartyData.h"

#include "common/KelvoError.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A line-format file from its clear lines.
QByteArray LineFile(const QStringList &lines, const char *lineEnd = "\n")
{
    QByteArray out;
    for (const QString &line : lines)
        out += CThirdPartyData::ScrambleLine(line.toLatin1()) + lineEnd;
    return out;
}

// A small version-2 set: two stations, WAAA with cume 500 and AQH 50 in every daypart, WBBB
// with cume 300 in daypart 0 and nothing else filled.
QStringList SmallSetLines()
{
    // Header order is version, title, population, description count, descriptions, station count,
    // names, then daypart count. Indexes 3, 5 and 8 are the counts the broken-file test
    // overwrites.
    QStringList lines = {"2.000000", "MARKET FALL 2004", "200000", "1", "DIARY SERVICE", "2", "WAAA", "WBBB", "6"};
    // Values follow per station, measure 0's dayparts first and then measure 1's, so WAAA takes
    // twelve lines: six of 500, then six of 50.
    for (int i = 0; i < 6; ++i)
        lines << "500";
    for (int i = 0; i < 6; ++i)
        lines << "50";
    // This is WBBB's first value line; the eleven empty lines after it are present but hold no
    // number.
    lines << "300";
    for (int i = 1; i < 12; ++i)
        lines << "";
    lines << "END OF DATA";
    return lines;
}

CThirdPartyData ReadLines(const QByteArray &bytes)
{
    // The buffer must be open before reading; the name passed along is the one that error texts
    // carry.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CThirdPartyData set;
    set.ReadLineDataSet(buffer, QStringLiteral("test.arb"));
    return set;
}

// Returns a marker instead of throwing when the read succeeds, so an unexpectedly good case shows
// up as a failed contains check.
QString ReadError(const QStringList &lines)
{
    try {
        ReadLines(LineFile(lines));
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

TEST(ThirdPartyData, ReadsTheLineFormat)
{
    // Both line endings must give the same set, so a CR before each LF must not end up in titles,
    // names or numbers.
    for (const char *lineEnd : {"\n", "\r\n"}) {
        const CThirdPartyData set = ReadLines(LineFile(SmallSetLines(), lineEnd));
        EXPECT_EQ(set.GetVersion(), 2.0);
        EXPECT_EQ(set.GetTitle(), QStringLiteral("MARKET FALL 2004"));
        EXPECT_EQ(set.GetPopulation(), 200000);
        EXPECT_EQ(set.Descriptions(), QStringList{"DIARY SERVICE"});
        EXPECT_EQ(set.StationNames(), (QStringList{"WAAA", "WBBB"}));
        EXPECT_EQ(set.KeyNames(), set.StationNames());
        EXPECT_EQ(set.GetValue("WAAA", 0, 5), 500);
        EXPECT_EQ(set.GetValue("WAAA", 1, 3), 50);
        EXPECT_EQ(set.GetValue("WBBB", 0, 0), 300);
        EXPECT_EQ(set.GetTrailer(), QStringLiteral("END OF DATA"));
        EXPECT_TRUE(set.HasStation("WAAA"));
        // Station lookup is case sensitive, unlike combo names, which are upper-cased before
        // lookup.
        EXPECT_FALSE(set.HasStation("waaa"));
        EXPECT_FALSE(set.IsLoaded()); // only loading for a survey marks a set loaded
    }
}

TEST(ThirdPartyData, EmptyValueLineIsPresentButNotCombined)
{
    const CThirdPartyData set = ReadLines(LineFile(SmallSetLines()));
    // Measure 1, daypart 2 of WBBB is one of the empty lines: it counts as found, with empty text
    // and a value of 0.
    const CRatingEntry entry = set.GetEntry("WBBB", 1, 2);
    EXPECT_TRUE(entry.Found);
    EXPECT_EQ(entry.FoundText, QString());
    EXPECT_EQ(set.GetValue("WBBB", 1, 2), 0);
}

TEST(ThirdPartyData, CombosOfTwoStationsInALineSet)
{
    const CThirdPartyData set = ReadLines(LineFile(SmallSetLines()));
    // population 200,000; 500 and 300 hundreds: 2000 * (1 - 0.75 * 0.85) = 725
    EXPECT_EQ(set.GetValue("WAAA/WBBB", 0, 0), 725);
    EXPECT_EQ(set.GetValue("waaa//wbbb/", 0, 0), 725); // upper-cased, empty parts skipped
    // A part missing from the set makes the whole combo 0, and so does a three-part name even when
    // all its parts exist.
    EXPECT_EQ(set.GetValue("WAAA/WCCC", 0, 0), 0);
    EXPECT_EQ(set.GetValue("WAAA/WBBB/WAAA", 0, 0), 0);
    EXPECT_EQ(set.GetValue("WAAA", 0, 0), 500);
}

TEST(ThirdPartyData, CombineAudiencesTruncates)
{
    const struct
    {
        int population, a, b, expected;
    } cases[] = {
        {200000, 500, 500, 875},
        {1000000, 1000, 1000, 1899}, // the double result lies just below 1900
        {0, 500, 500, 0}, // no population: no division by zero
    };
    // Population 200,000 gives 2000 * (1 - 0.75 * 0.75) = 875. Population 1,000,000 gives 10000 *
    // (1 - 0.9 * 0.9), which is exactly 1900 but slightly smaller as a double, so truncation
    // yields 1899.
    for (const auto &c : cases) {
        CThirdPartyData set;
        set.SetPopulation(c.population);
        EXPECT_EQ(set.CombineAudiences(c.a, c.b), c.expected) << c.population << " " << c.a << " " << c.b;
    }
}

TEST(ThirdPartyData, BinarySetIsNeverCombinedOnDemand)
{
    CThirdPartyData set;
    // Version 1 marks a binary set, where the same values give 0 for the combo until the version
    // is raised to 2.
    set.SetVersion(1.0);
    set.SetPopulation(200000);
    set.SetValue("WAAA", 0, 0, 500);
    set.SetValue("WBBB", 0, 0, 500);
    EXPECT_EQ(set.GetValue("WAAA/WBBB", 0, 0), 0);
    set.SetVersion(2.0);
    EXPECT_EQ(set.GetValue("WAAA/WBBB", 0, 0), 875);
}

TEST(ThirdPartyData, WriteAndReadBackKeepsEverything)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(QStringLiteral("CITY SPRING 2005 PPM"));
    set.SetPopulation(1234567);
    set.SetDescriptions({"FIRST LINE", "", "Caf\u00e9 line"});
    set.SetKeyNames({"WAAA", "KB-FM"});
    set.SetValue("WAAA", 0, 0, 10);
    set.SetValue("WAAA", 1, 5, 7);
    set.SetValue("KB-FM", 0, 3, 99);
    set.SetTrailer(QStringLiteral("TRAILER"));

    QTemporaryDir dir;
    const QString path = dir.filePath("set.arb");
    set.WriteLineDataSet(path);
    EXPECT_EQ(CThirdPartyData::ReadDataVersion(path), 2.0);

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains("CITY SPRING")); // stored scrambled
    // There is one newline per line: version, title, population, description count, three
    // descriptions, station count, two names, daypart count, 2 * 12 values and the trailer, 36 in
    // all.
    EXPECT_EQ(bytes.count('\n'), 1 + 1 + 1 + 1 + 3 + 1 + 2 + 1 + 2 * 12 + 1);
    // A scrambled byte that would be NUL is refused at write time, as the next test shows.
    EXPECT_FALSE(bytes.contains('\0'));

    CThirdPartyData back;
    back.ReadLineDataSet(path);
    EXPECT_EQ(back.GetVersion(), 2.0);
    EXPECT_EQ(back.GetTitle(), set.GetTitle());
    EXPECT_EQ(back.GetPopulation(), 1234567);
    EXPECT_EQ(back.Descriptions(), set.Descriptions());
    EXPECT_EQ(back.KeyNames(), set.KeyNames());
    EXPECT_EQ(back.GetTrailer(), QStringLiteral("TRAILER"));
    EXPECT_EQ(back.GetValue("WAAA", 1, 5), 7);
    EXPECT_EQ(back.GetValue("KB-FM", 0, 3), 99);
    // Daypart 1 of WAAA's measure 0 was never set, yet its line is written empty and reads back as
    // found.
    const CRatingEntry missing = back.GetEntry("WAAA", 0, 1);
    EXPECT_TRUE(missing.Found);
    EXPECT_TRUE(missing.FoundText.isEmpty());
    // The title ends in " PPM", which IsPpm still detects after the round trip.
    EXPECT_TRUE(back.IsPpm());
}

TEST(ThirdPartyData, WriteRenamesStations)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetKeyNames({"0", "1"});
    set.SetValue("1", 0, 0, 42);
    const QMap<QString, QString> renames{{"1", "WBBB"}};
    // With a rename map, station 1 is written as WBBB and its values follow the new name; names
    // not in the map keep their own.
    const CThirdPartyData back = ReadLines(set.LineDataSetBytes(&renames));
    EXPECT_EQ(back.StationNames(), (QStringList{"0", "WBBB"}));
    EXPECT_EQ(back.GetValue("WBBB", 0, 0), 42);
}

TEST(ThirdPartyData, RefusesTextThatWouldBreakALine)
{
    // Each of these bytes would be stored as a line break, a carriage return or a NUL.
    const char bad[] = {char(KRatings::kScrambleByte ^ '\n'), char(KRatings::kScrambleByte ^ '\r'),
                        KRatings::kScrambleByte};
    // Each key name holds one such byte. The write must throw before any file exists at the path.
    for (char c : bad) {
        CThirdPartyData set;
        set.SetKeyNames({QStringLiteral("W") + QLatin1Char(c) + QStringLiteral("X")});
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.arb");
        EXPECT_THROW(set.WriteLineDataSet(path), CKelvoError) << int(c);
        EXPECT_FALSE(QFile::exists(path));
    }
    // Every printable and Latin-1 letter is kept, and a line break inside a description survives.
    QByteArray all;
    for (int c = 0x20; c < 0x100; ++c)
        all += char(c);
    EXPECT_TRUE(CThirdPartyData::CanScramble(all));
    CThirdPartyData set;
    set.SetDescriptions({QString::fromLatin1(all), QStringLiteral("two\nlines")});
    EXPECT_EQ(ReadLines(set.LineDataSetBytes()).Descriptions(), set.Descriptions());
}

TEST(ThirdPartyData, BrokenLineFilesGiveAMessage)
{
    const QStringList good = SmallSetLines();
    // In SmallSetLines' order, index 8 is the daypart count, 5 the station count and 3 the
    // description count. Seven dayparts, a negative count and a two-billion count must each be
    // refused.
    QStringList sevenDayparts = good;
    sevenDayparts[8] = "7";
    QStringList negativeStations = good;
    negativeStations[5] = "-1";
    QStringList hugeDescriptions = good;
    hugeDescriptions[3] = "2000000000";
    const QStringList cases[] = {
        good.mid(0, 2),                  // cut in the header
        good.mid(0, 7),                  // cut in the station names
        good.mid(0, 20),                 // cut in the values
        sevenDayparts, negativeStations, hugeDescriptions,
    };
    // Every broken case must fail with a CKelvoError whose text names test.arb, the source passed
    // to the reader.
    for (const QStringList &lines : cases)
        EXPECT_TRUE(ReadError(lines).contains("test.arb")) << lines.join('|').toStdString();

    // A failed read leaves the set as it was.
    CThirdPartyData set = ReadLines(LineFile(good));
    // Twenty lines stop inside WBBB's values, so this read fails partway. The earlier 500 must
    // remain, meaning a failed read leaves no trace in the set.
    QBuffer buffer;
    buffer.setData(LineFile(good.mid(0, 20)));
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(set.ReadLineDataSet(buffer, "x"), CKelvoError);
    EXPECT_EQ(set.GetValue("WAAA", 0, 0), 500);

    CThirdPartyData none;
    try {
        // An unopenable path throws with the path in its text, while ReadDataVersion reports 0.0
        // instead of throwing.
        none.ReadLineDataSet(QStringLiteral("/nonexistent/set.arb"));
        FAIL();
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Error opening /nonexistent/set.arb"));
    }
    EXPECT_EQ(CThirdPartyData::ReadDataVersion(QStringLiteral("/nonexistent/set.arb")), 0.0);
}

TEST(ThirdPartyData, FewerDaypartsAndNoTrailer)
{
    // Zero descriptions, one station and two dayparts: 1 and 2 fill measure 0, 3 and 4 fill
    // measure 1, and no trailer line follows.
    QStringList lines = {"2", "T", "100", "0", "1", "WAAA", "2", "1", "2", "3", "4"};
    const CThirdPartyData set = ReadLines(LineFile(lines));
    EXPECT_EQ(set.GetValue("WAAA", 0, 1), 2);
    EXPECT_EQ(set.GetValue("WAAA", 1, 0), 3);
    EXPECT_FALSE(set.GetEntry("WAAA", 0, 2).Found);
    EXPECT_EQ(set.GetTrailer(), QString());
}

QByteArray BinaryFile(const QByteArray &title, qint32 population, const QList<QList<quint16>> &records)
{
    // Layout built here: a 20-byte title padded with NUL, a 4-byte little-endian population, then
    // records of six little-endian 16-bit values. Values missing from a record become 0 through
    // value().
    QByteArray out = title.left(20);
    out.resize(20, '\0');
    for (int i = 0; i < 4; ++i)
        out += char((quint32(population) >> (8 * i)) & 0xff);
    for (const auto &record : records) {
        for (int d = 0; d < 6; ++d) {
            const quint16 v = record.value(d);
            out += char(v & 0xff);
            out += char(v >> 8);
        }
    }
    return out;
}

CThirdPartyData ReadBinary(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CThirdPartyData set;
    set.ReadBinaryRecords(buffer, QStringLiteral("old.arb"));
    return set;
}

TEST(ThirdPartyData, ReadsTheBinaryFormatByPosition)
{
    // Two stations: records 0 and 1 are the first measure, records 2 and 3 the second.
    QByteArray bytes = BinaryFile("A TITLE LONGER THAN NINETEEN", 150000,
                                  {{1, 2, 3, 4, 5, 6}, {10, 20, 30, 40, 50, 60}, {7, 0, 0, 0, 0, 65535}, {8}});
    bytes += "\x01\x02\x03"; // a partial record at the end is ignored
    const CThirdPartyData set = ReadBinary(bytes);
    EXPECT_EQ(set.GetVersion(), 1.0);
    EXPECT_EQ(set.GetTitle(), QStringLiteral("A TITLE LONGER THAN"));
    EXPECT_EQ(set.GetPopulation(), 150000);
    // Four records give the key names 0 to 3, but values exist only under 0 and 1, one record per
    // station in each measure. Station names stay empty in this format.
    EXPECT_EQ(set.KeyNames(), (QStringList{"0", "1", "2", "3"}));
    EXPECT_TRUE(set.StationNames().isEmpty());
    EXPECT_EQ(set.GetValue("0", 0, 2), 3);
    EXPECT_EQ(set.GetValue("1", 0, 5), 60);
    EXPECT_EQ(set.GetValue("0", 1, 0), 7);
    // 65535 is the largest 16-bit value and must come back unsigned.
    EXPECT_EQ(set.GetValue("0", 1, 5), 65535);
    EXPECT_EQ(set.GetValue("1", 1, 0), 8);
    EXPECT_FALSE(set.GetEntry("2", 0, 0).Found);
}

TEST(ThirdPartyData, BinaryFileLimits)
{
    // Key names stop at kMaxBinaryRecords, below the 1,200 records written. The population bytes
    // of -5 read back as a signed number.
    QList<QList<quint16>> many(1200, QList<quint16>{1, 1, 1, 1, 1, 1});
    const CThirdPartyData set = ReadBinary(BinaryFile("BIG", -5, many));
    EXPECT_EQ(set.KeyNames().size(), KRatings::kMaxBinaryRecords);
    EXPECT_EQ(set.GetPopulation(), -5);

    // 23 bytes is one short of the 24-byte header and throws, while a header with no records reads
    // as an empty set.
    EXPECT_THROW(ReadBinary(QByteArray(23, 'x')), CKelvoError);
    const CThirdPartyData empty = ReadBinary(BinaryFile("EMPTY", 10, {}));
    EXPECT_TRUE(empty.KeyNames().isEmpty());
}

TEST(ThirdPartyData, AverageNoteAndPpm)
{
    CThirdPartyData set;
    set.SetTitle(QStringLiteral("USER AVG."));
    set.SetDescriptions({"Average combining:", "   CITY FALL 2004"});
    // The note is the descriptions upper-cased and joined with newlines, and only when they begin
    // with the average heading. HasAverageNote and ShowAverageNote act only for true, so the
    // notifier sees the note once.
    EXPECT_EQ(set.GetAverageNote(), QStringLiteral("AVERAGE COMBINING:\n   CITY FALL 2004"));
    EXPECT_TRUE(set.HasAverageNote(true));
    EXPECT_FALSE(set.HasAverageNote(false));
    KTest::CRecordingNotifier notifier;
    set.ShowAverageNote(false, notifier);
    set.ShowAverageNote(true, notifier);
    EXPECT_EQ(notifier.messages, QStringList{set.GetAverageNote()});

    set.SetDescriptions({"CITY FALL 2004"});
    EXPECT_EQ(set.GetAverageNote(), QString());
    EXPECT_FALSE(set.IsPpm());
    set.SetDescriptions({"SERVICE ppm"}); // " PPM" may also come from the descriptions
    EXPECT_TRUE(set.IsPpm());
    set.SetDescriptions({});
    set.SetTitle(QStringLiteral("CITY"));
    set.SetDescriptions({"PPM"}); // the title runs straight into the descriptions: "CITYPPM"
    EXPECT_FALSE(set.IsPpm());
}

} // namespace
