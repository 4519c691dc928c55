#include "common/GzFileStream.h"
#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "survey/ReaderMemory.h"
#include "survey/Survey.h"
#include "survey/SurveyInflater.h"
#include "tests/support/ReadPaths.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Whether a sanitizer instruments the build (GCC and clang say so differently).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELVO_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KELVO_TEST_SANITIZED 1
#endif
#endif
#ifndef KELVO_TEST_SANITIZED
#define KELVO_TEST_SANITIZED 0
#endif

namespace {

using KTest::CReadingBy;
using KTest::CSurveyBuilder;
using KTest::kReadPaths;
using KTest::ReadPath;
using Parts = CSurveyBuilder::Parts;

QString LoadError(const QString &path)
{
    try {
        CSurvey survey(path, true);
    } catch (const CKelvoError &e) {
        return e.text();
    }
    return QStringLiteral("(loaded)");
}

// One gzip member holding raw; members one after the other make a file of several, as
// "gzip -c a; gzip -c b" does. Compressed the quickest way: some texts are tens of MB.
QByteArray Gzip(const QByteArray &raw)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(raw.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return done ? out : QByteArray();
}

// A file of few bytes that describes many item values: 200,000 definition lines alike (with
// the adults line, 200,001 items) over the respondents' card 11.
Parts ManyItemsSurvey(int respondents, const QString &line)
{
    CSurveyBuilder b;
    for (int r = 0; r < respondents; ++r)
        b.AddRespondent();
    Parts parts = b.MakeParts();
    parts.lines = QStringList();
    for (int i = 0; i < 200000; ++i)
        parts.lines.append(line);
    return parts;
}

// Three respondents with cards 11 and 12 and one item on each card.
CSurveyBuilder TwoCardSurvey()
{
    CSurveyBuilder b;
    b.SetCards(11, 12);
    b.AddItemAt(0, 11, 20, 1, QStringLiteral("ON CARD 11"));
    b.AddItemAt(0, 12, 20, 1, QStringLiteral("ON CARD 12"));
    for (int r = 0; r < 3; ++r)
        b.AddRespondent();
    return b;
}

// Replaces the card number (columns 79 and 80) of record i.
void SetCardNumber(QByteArray &block, int record, const char *number)
{
    block.replace(record * 81 + 78, 2, number);
}

struct BadCase
{
    const char *name;
    std::function<void(Parts &)> damage;
    const char *reason; // after "Could not read PATH: "
};

TEST(SurveyBadFile, EachDamageEndsInAnErrorNamingTheFile)
{
    QTemporaryDir dir;
    const BadCase cases[] = {
        {"definition line with three fields", [](Parts &p) { p.lines.append(QStringLiteral("4 11 21")); },
         "the definition line \"4 11 21\" has fewer than four fields"},
        {"media lines with four numbers",
         [](Parts &p) {
             p.lines.append(QStringLiteral("11 11 21:1 X |1 2 3 4"));
             p.lines.append(QStringLiteral("11 11 22:1 X |1 2 3 4 5"));
         },
         "the media line \"11 11 21:1 X (Cume)|1 2 3 4\" has fewer than five numbers"},
        {"media line with a word for a number",
         [](Parts &p) {
             p.lines.append(QStringLiteral("11 11 21:1 X |1 2 3 4 5"));
             p.lines.append(QStringLiteral("11 11 22:1 X |1 2 3 four 5"));
         },
         "the media line \"11 11 22:1 X (MST)|1 2 3 four 5\" has fewer than five numbers"},
        {"media line with four numbers before a line with three fields",
         [](Parts &p) {
             p.lines.append(QStringLiteral("11 11 21:1 X |1 2 3 4"));
             p.lines.append(QStringLiteral("11 11 22:1 X |1 2 3 4 5"));
             p.lines.append(QStringLiteral("4 11 21"));
         },
         "the definition line \"4 11 21\" has fewer than four fields"},
        {"second zip line",
         [](Parts &p) {
             p.lines.append(QStringLiteral("8 11 21:5 ZIP"));
             p.lines.append(QStringLiteral("8 11 26:5 ZIP AGAIN"));
         },
         "the definition line \"8 11 26:5 ZIP AGAIN\" is a second zip-code line"},
        {"field past column 80", [](Parts &p) { p.lines.append(QStringLiteral("0 11 79:3 WIDE")); },
         "the definition line \"0 11 79:3 WIDE\" reads outside the card"},
        {"field at column 0", [](Parts &p) { p.lines.append(QStringLiteral("0 11 0:1 NONE")); },
         "the definition line \"0 11 0:1 NONE\" reads outside the card"},
        {"card the respondents lack", [](Parts &p) { p.lines.append(QStringLiteral("0 14 20:1 LOST")); },
         "item 3 reads card 14, but respondents have cards 11 to 12"},
        {"no card 11 anywhere",
         [](Parts &p) {
             for (int i = 0; i < 6; ++i)
                 SetCardNumber(p.block, i, i % 2 ? "13" : "12");
             p.lines = QStringList{QStringLiteral("0  12 30:1 ADULTS AGE 18+")};
         },
         "respondent 1 has no card 11"},
        {"third respondent lacks card 11", [](Parts &p) { SetCardNumber(p.block, 4, "10"); },
         "respondent 3 has no card 11"},
        {"cards out of order", [](Parts &p) { SetCardNumber(p.block, 3, "13"); },
         "respondent 2 has card 13 where card 12 belongs"},
        {"no respondent records", [](Parts &p) { p.block.clear(); }, "it holds no respondent records"},
        {"negative block length", [](Parts &p) { p.blockLength = QStringLiteral("-5"); },
         "a block length of -5 is negative"},
        {"block shorter than it says", [](Parts &p) { p.blockLength = QString::number(p.block.size() + 10); },
         "the file ends early"},
        {"huge block length", [](Parts &p) { p.blockLength = QStringLiteral("2000000000"); },
         "a block length of 2000000000 is outside 0 to 1073741824"},
        {"negative line count", [](Parts &p) { p.lineCount = QStringLiteral("-1"); },
         "a count of -1 definition lines"},
        {"more definition lines than any survey holds", [](Parts &p) { p.lineCount = QStringLiteral("2000000"); },
         "a count of 2000000 definition lines is outside 0 to 200000"},
        {"more lines counted than present", [](Parts &p) { p.lineCount = QStringLiteral("1000"); },
         "a text length of 538976288 is outside 0 to 1023"}, // four blanks of the block read as a length
    };
    for (const BadCase &c : cases) {
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            Parts parts = TwoCardSurvey().MakeParts();
            c.damage(parts);
            const QString path = dir.filePath(QStringLiteral("bad.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
                << c.name << ", " << readPath.name;
        }
    }
}

// Values that no survey holds end in a message naming the respondent or the limit, on both
// read paths: weights that are not finite numbers (after the scaling by 100, so "1e308" too) or
// are negative (a weight counts people),
// flag bits that the gzip format reserves, and item values that would take more memory than
// any real survey needs (200,000 items of 5,368 respondents reading one field that holds a
// value that is not whole: 8 bytes each, about 8.6 GB, from a file of a few KB).
TEST(SurveyBadFile, HostileValuesEndAlikeOnBothReadPaths)
{
    QTemporaryDir dir;
    const auto weight = [](const char *text) {
        return [text]() {
            CSurveyBuilder b = TwoCardSurvey();
            b.AddRespondent(QString::fromLatin1(text));
            return b.MakeParts();
        };
    };
    const auto headerFlag = [](char flag) {
        return [flag](QByteArray &gz) { gz[3] = static_cast<char>(gz[3] | flag); };
    };
    struct Case
    {
        const char *name;
        std::function<Parts()> make;
        std::function<void(QByteArray &)> damage; // of the gzip bytes
        QString reason; // after "Could not read PATH: "
    };
    const std::function<void(QByteArray &)> none = [](QByteArray &) {};
    const Case cases[] = {
        {"weight nan", weight("nan"), none, "respondent 4 has a weight that is not a finite number"},
        {"weight inf", weight("inf"), none, "respondent 4 has a weight that is not a finite number"},
        {"weight -inf", weight("-inf"), none, "respondent 4 has a weight that is not a finite number"},
        {"weight 1e308", weight("1e308"), none, "respondent 4 has a weight that is not a finite number"},
        {"weight 1e999", weight("1e999"), none, "respondent 4 has a weight that is not a finite number"},
        {"weight -1.00", weight("-1.00"), none, "respondent 4 has a negative weight"},
        {"weight -9999.00", weight("-9999.00"), none, "respondent 4 has a negative weight"},
        {"weight -1e-2", weight("-1e-2"), none, "respondent 4 has a negative weight"},
        {"reserved flag 0x20", [] { return TwoCardSurvey().MakeParts(); }, headerFlag(0x20),
         "unknown header flags set"},
        {"reserved flag 0x80", [] { return TwoCardSurvey().MakeParts(); }, headerFlag(char(0x80)),
         "unknown header flags set"},
        {"values past the memory bound",
         [] {
             Parts parts = ManyItemsSurvey(5368, QStringLiteral("0 11 40:2 HALF"));
             for (int r = 0; r < 5368; ++r)
                 parts.block.replace(r * 81 + 39, 2, ".5");
             return parts;
         },
         none, "200001 items for 5368 respondents need more than 256 MB of memory"},
    };
    for (const Case &c : cases) {
        const Parts parts = c.make();
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            const QString path = dir.filePath(QStringLiteral("hostile.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray gz = file.readAll();
            file.close();
            c.damage(gz);
            CSurveyBuilder::WriteRaw(path, gz);
            EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, c.reason))
                << c.name << ", " << readPath.name;
        }
    }
}

// An item value that no report can use is refused at load, on both read paths, naming the
// respondent and the item: one that is not a finite number, and one larger than its columns hold
// written as digits (99999 to -9999 in five columns, 999 to -99 in three). Written any other way,
// a value those columns could hold loads as the number it is. Where there are several, the first
// respondent's is named, and of its values the first item's: 20,000 respondents are decoded in
// chunks and ranges side by side, and the one named is not the first found.
TEST(SurveyBadFile, ItemValuesThatAreNoUsableNumberAreRefused)
{
    QTemporaryDir dir;
    CSurveyBuilder b;
    b.SetCards(11, 12);
    const int autos = b.AddItemAt(15, 12, 44, 5, QStringLiteral("NEW & USED AUTOS"));
    const int minutes = b.AddItemAt(13, 12, 50, 3, QStringLiteral("MINUTES"));
    b.AddRespondent();
    const QByteArray respondent = b.MakeParts().block; // cards 11 and 12, both fields blank
    ASSERT_EQ(respondent.size(), 2 * 81);

    struct Value
    {
        int respondent; // from 0
        int code;
        const char *text;
        double loaded; // where the survey loads
    };
    struct Case
    {
        const char *name;
        int respondents;
        std::vector<Value> values;
        QString reason; // after "Could not read PATH: ", empty where the survey loads
    };
    const auto named = [](int r, int code, const char *name, const char *what) {
        return QStringLiteral("respondent %1 has a value of item %2 (%3) %4").arg(r).arg(code).arg(name, what);
    };
    const char *const autosName = "NEW & USED AUTOS";
    const std::vector<Value> good = {
        {0, autos, " 1400", 1400},  {0, minutes, "999", 999},   {1, autos, "99999", 99999}, {1, minutes, "-99", -99},
        {2, autos, "-9999", -9999}, {2, minutes, "1e2", 100},   {3, autos, "  1e4", 10000}, {3, minutes, "1.5", 1.5},
        {4, autos, "9.9e4", 99000}, {4, minutes, "abc", 0},     {5, autos, "  -.5", -0.5},  {5, minutes, "   ", 0},
        {6, autos, "1e-99", 1e-99}, {6, minutes, " -0", 0},
    };
    const auto withGood = [&good](Value bad) {
        std::vector<Value> values = good;
        values.push_back(bad);
        return values;
    };
    const Case cases[] = {
        {"values the columns hold", 7, good, QString()},
        {"inf", 7, withGood({2, autos, "  inf", 0}), named(3, autos, autosName, "that is not a finite number")},
        {"nan", 7, withGood({2, autos, "  nan", 0}), named(3, autos, autosName, "that is not a finite number")},
        {"-inf", 7, withGood({6, autos, " -inf", 0}), named(7, autos, autosName, "that is not a finite number")},
        {"inf in three columns", 7, withGood({5, minutes, "inf", 0}), named(6, minutes, "MINUTES", "that is not a finite number")},
        {"past a double's range", 7, withGood({2, autos, "1e999", 0}), named(3, autos, autosName, "that is not a finite number")},
        {"1e99", 7, withGood({2, autos, " 1e99", 0}),
         named(3, autos, autosName, "past 99999, the most its 5 columns hold")},
        {"a whole number past its columns", 7, withGood({2, autos, "  1e5", 0}),
         named(3, autos, autosName, "past 99999, the most its 5 columns hold")},
        {"a fraction past its columns", 7, withGood({2, autos, "1.5e5", 0}),
         named(3, autos, autosName, "past 99999, the most its 5 columns hold")},
        {"a negative value past its columns", 7, withGood({2, autos, " -1e4", 0}),
         named(3, autos, autosName, "past -9999, the least its 5 columns hold")},
        {"past three columns", 7, withGood({0, minutes, "1e3", 0}),
         named(1, minutes, "MINUTES", "past 999, the most its 3 columns hold")},
        {"the first of several", 20000,
         {{19000, autos, "  inf", 0}, {15000, minutes, "nan", 0}, {15000, autos, " 1e99", 0}, {16000, autos, "  nan", 0}},
         named(15001, autos, autosName, "past 99999, the most its 5 columns hold")},
    };
    for (const Case &c : cases) {
        Parts parts = b.MakeParts();
        parts.block = respondent.repeated(c.respondents);
        for (const Value &v : c.values) {
            const CSurveyBuilder::Field field = b.FieldOf(v.code);
            const QByteArray text(v.text);
            ASSERT_EQ(text.size(), field.width) << c.name << ": " << v.text;
            parts.block.replace(v.respondent * 2 * 81 + (field.card - 11) * 81 + field.column - 1, field.width, text);
        }
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            const QString path = dir.filePath(QStringLiteral("values.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            if (!c.reason.isEmpty()) {
                EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, c.reason))
                    << c.name << ", " << readPath.name;
                continue;
            }
            const CSurvey s(path, true);
            for (const Value &v : c.values)
                EXPECT_EQ(s.Value(v.respondent, v.code), v.loaded) << c.name << ": " << v.text << ", " << readPath.name;
        }
    }
}

// Reports hold a count of persons in an int: a survey whose weights (times 100, as loaded) add
// up past 2,147,483,647 is refused, naming the respondent whose weight takes the total past it,
// on both read paths; a total of exactly that loads and counts it whole. The weight field is
// eight columns, so 21474836.47 is written over two respondents.
TEST(SurveyBadFile, WeightsWhoseTotalACountCannotHoldAreRefused)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QStringList weights;
        int refused; // the respondent named (from 1), or 0 where the survey loads
    };
    QStringList sampleSized;
    for (int r = 0; r < 3000; ++r)
        sampleSized.append(QStringLiteral("99999999"));
    const Case cases[] = {
        {"99999999 on every respondent of a sample-sized survey", sampleSized, 1},
        {"1e306 after small weights", {"1", "2.5", "1e306"}, 3},
        {"a thousand million persons each", {"10000000", "10000000", "10000000"}, 3},
        {"one person past the bound", {"21474836", ".48"}, 2},
        {"exactly the bound", {"21474836", ".47"}, 0},
    };
    for (const Case &c : cases) {
        CSurveyBuilder b;
        for (const QString &weight : c.weights)
            b.AddRespondent(weight);
        const Parts parts = b.MakeParts();
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            const QString path = dir.filePath(QStringLiteral("weights.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            if (c.refused > 0) {
                EXPECT_EQ(LoadError(path),
                          QStringLiteral("Could not read %1: respondent %2 takes the weights' total past "
                                         "2147483647, the most a count holds")
                              .arg(path)
                              .arg(c.refused))
                    << c.name << ", " << readPath.name;
                continue;
            }
            const CSurvey s(path, true);
            CRespondentSet adults;
            s.AllAdults(adults);
            EXPECT_EQ(s.WeightedCount(adults), 2147483647.0) << c.name << ", " << readPath.name;
        }
    }
}

// A weight of 0 loads, on both read paths, and so do "-0.00" and weights past a double's range
// at the small end, which atof reads as 0 (with a minus, -0, which would print as "-0.0" in a
// total of such weights): all are 0, counting the respondent but no people.
TEST(SurveyBadFile, WeightsOfZeroLoad)
{
    QTemporaryDir dir;
    CSurveyBuilder b = TwoCardSurvey(); // three respondents of weight 1
    for (const char *weight : {"0", "-0.00", "1e-999", "-1e-999"})
        b.AddRespondent(QString::fromLatin1(weight));
    const Parts parts = b.MakeParts();
    for (const ReadPath &readPath : kReadPaths) {
        const CReadingBy reading(readPath);
        const QString path = dir.filePath(QStringLiteral("zero.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        const CSurvey s(path, true);
        EXPECT_EQ(s.Weight(2), 100.0) << readPath.name;
        for (int r = 3; r < 7; ++r) {
            EXPECT_EQ(s.Weight(r), 0.0) << r << ", " << readPath.name;
            EXPECT_FALSE(std::signbit(s.Weight(r))) << r << ", " << readPath.name;
        }
        CRespondentSet adults;
        s.AllAdults(adults);
        EXPECT_EQ(adults.Count(), 7) << readPath.name;
        EXPECT_EQ(s.WeightedCount(adults), 300.0) << readPath.name;
    }
}

TEST(SurveyBadFile, DamagedStreamsEndInAnError)
{
    QTemporaryDir dir;
    const Parts parts = TwoCardSurvey().MakeParts();
    const QByteArray raw = CSurveyBuilder::StreamBytes(parts);
    const QString good = dir.filePath(QStringLiteral("good.kelvo"));
    CSurveyBuilder::WriteParts(good, parts);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray gz = file.readAll();

    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    QByteArray longText = raw;
    longText.replace(0, 4, QByteArray::fromHex("00040000"));
    const Case cases[] = {
        {"plain stream, not gzip", raw, "it is not a gzip file"},
        {"gzip cut short", gz.left(gz.size() - 30), "the file ends early"},
        {"text length 1024", longText, "a text length of 1024 is outside 0 to 1023"},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("damaged.kelvo"));
        if (QByteArray(c.name).startsWith("text")) {
            CGzFileStream out;
            out.OpenWrite(path);
            out.WriteBlock(c.bytes.constData(), static_cast<int>(c.bytes.size()));
            out.Close();
        } else {
            CSurveyBuilder::WriteRaw(path, c.bytes);
        }
        EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
            << c.name;
    }
    EXPECT_EQ(LoadError(dir.filePath(QStringLiteral("none.kelvo"))), dir.filePath(QStringLiteral("none.kelvo")) + " not found!");
}

// Every gzip member is read to its end and its checksum and length checked, on both read paths,
// in a file of one member or of two: 20,000 respondents of two cards make a block of 3,240,000
// bytes, well past what either path inflates ahead of what it reads. A member's last 1 to 8
// bytes cut is refused as the file ending early; the last weight changed from 2.39 to 9999.0
// (the data no longer what the checksum was taken of) is refused by the checksum while its 4
// bytes are there, and as ending early where they are cut too. Bytes after the last member are
// refused, as gzip -t refuses them; an empty member after it, or zero bytes padding the file,
// are not faults.
TEST(SurveyBadFile, EveryMemberIsCheckedToItsEnd)
{
    QTemporaryDir dir;
    CSurveyBuilder one = TwoCardSurvey();
    Parts parts = one.MakeParts();
    parts.block = parts.block.left(2 * 81).repeated(20000);
    const qsizetype lastWeight = parts.block.size() - 2 * 81 + 11; // columns 12 to 19 of card 11
    ASSERT_EQ(parts.block.mid(lastWeight, 8), QByteArray("       1"));
    parts.block.replace(lastWeight, 8, "    2.39");
    const QByteArray intact = CSurveyBuilder::StreamBytes(parts);
    parts.block.replace(lastWeight, 8, "  9999.0");
    const QByteArray changed = CSurveyBuilder::StreamBytes(parts);
    ASSERT_EQ(intact.size(), changed.size());

    // The file of the stream in members, the second from the middle of the block; with the
    // data changed, the members are those of the changed text but for the last one's trailer,
    // which is the intact text's.
    const auto members = [&](const QByteArray &text, int count) {
        const qsizetype split = count == 1 ? text.size() : text.size() - parts.block.size() / 2;
        QByteArray file = Gzip(text.left(split));
        if (count == 2)
            file += Gzip(text.mid(split));
        return file;
    };
    const auto damaged = [&](int count) {
        QByteArray file = members(changed, count);
        const QByteArray right = members(intact, count);
        return file.replace(file.size() - 8, 8, right.right(8));
    };
    const QByteArray emptyMember = QByteArray::fromHex("1f8b08000000000000030300000000000000000000");

    struct Case
    {
        QString name;
        std::function<QByteArray(int)> file; // of the given number of members
        const char *reason;                  // nullptr where the survey loads
    };
    std::vector<Case> cases = {
        {"intact", [&](int count) { return members(intact, count); }, nullptr},
        {"an empty member after", [&](int count) { return members(intact, count) + emptyMember; }, nullptr},
        {"zero bytes after", [&](int count) { return members(intact, count) + QByteArray(100, '\0'); }, nullptr},
        {"the data changed", damaged, "incorrect data check"},
        {"the length changed",
         [&](int count) {
             QByteArray file = members(intact, count);
             file[file.size() - 1] = static_cast<char>(file[file.size() - 1] ^ 1);
             return file;
         },
         "incorrect length check"},
        {"bytes after the last member", [&](int count) { return members(intact, count) + "trailing"; },
         "there are bytes after the end of its compressed data"},
        {"half a member's header after", [&](int count) { return members(intact, count) + QByteArray("\x1f\x8b", 2); },
         "the file ends early"},
    };
    for (int cut = 1; cut <= 8; ++cut) {
        cases.push_back({QStringLiteral("last %1 bytes cut").arg(cut),
                         [&, cut](int count) { return members(intact, count).chopped(cut); }, "the file ends early"});
        // The checksum is the trailer's first 4 bytes, the length its last 4.
        cases.push_back({QStringLiteral("the data changed and the last %1 bytes cut").arg(cut),
                         [&, cut](int count) { return damaged(count).chopped(cut); },
                         cut <= 4 ? "incorrect data check" : "the file ends early"});
    }
    const QString path = dir.filePath(QStringLiteral("end.kelvo"));
    for (int count : {1, 2}) {
        for (const Case &c : cases) {
            CSurveyBuilder::WriteRaw(path, c.file(count));
            for (const ReadPath &readPath : kReadPaths) {
                const CReadingBy reading(readPath);
                const std::string where =
                    QStringLiteral("%1, %2 member(s), %3").arg(c.name).arg(count).arg(readPath.name).toStdString();
                if (!c.reason) {
                    const CSurvey s(path, true);
                    EXPECT_EQ(s.RespondentCount(), 20000) << where;
                    EXPECT_EQ(s.Weight(19999), 239.0) << where;
                    continue;
                }
                EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
                    << where;
            }
        }
    }
}

// A small file may describe more match bits than any survey needs: 200,000 definitions (with
// the adults line, 200,001 items) of 11,000 respondents take 200,001 x 172 words of 8 bytes,
// about 275 MB, past the 256 MB bound; they are refused before anything is decoded.
TEST(SurveyBadFile, TooManyMatchBitsAreRefusedBeforeTheyAreAllocated)
{
    QTemporaryDir dir;
    const Parts parts = ManyItemsSurvey(11000, QStringLiteral("0 11 20:1 X"));
    for (const ReadPath &readPath : kReadPaths) {
        const CReadingBy reading(readPath);
        const QString path = dir.filePath(QStringLiteral("huge.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        EXPECT_EQ(LoadError(path),
                  QStringLiteral("Could not read %1: 200001 items for 11000 respondents need more than 256 MB of memory")
                      .arg(path))
            << readPath.name;
    }
}

// The bytes the reader's large buffers held at most while the survey at path loaded (or
// failed to), beyond what they held before.
size_t LoadPeak(const QString &path, QString *error = nullptr)
{
    const size_t before = KSurveyFile::CReaderMemory::Held();
    KSurveyFile::CReaderMemory::ResetPeak();
    const QString text = LoadError(path);
    if (error)
        *error = text;
    return KSurveyFile::CReaderMemory::Peak() - before;
}

// The error of loading the survey at path in a child process whose address space may grow by
// no more than moreBytes beyond what it has when it starts; "(not run)" where it cannot be
// limited so (a sanitizer reserves far more address space than it uses).
QString LoadErrorWithin(const QString &path, size_t moreBytes)
{
#if KELVO_TEST_SANITIZED
    return QStringLiteral("(not run)");
#else
    QFile status(QStringLiteral("/proc/self/status"));
    size_t used = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                used = line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
        }
    }
    int ends[2];
    if (used == 0 || ::pipe(ends) != 0)
        return QStringLiteral("(not run)");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const rlimit limit{used + moreBytes, used + moreBytes};
        const QByteArray text =
            ::setrlimit(RLIMIT_AS, &limit) == 0 ? LoadError(path).toUtf8() : QByteArray("(not run)");
        const bool written = ::write(ends[1], text.constData(), static_cast<size_t>(text.size())) == text.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t got; child > 0 && (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    ::close(ends[0]);
    int result = 0;
    if (child < 0 || ::waitpid(child, &result, 0) != child || !WIFEXITED(result) || WEXITSTATUS(result) != 0)
        return QStringLiteral("(the child failed)");
    return QString::fromUtf8(text);
#endif
}

// A block length larger than the file is told as the file's fault, however little memory is
// left: the stream reads the block into a buffer that grows as the data comes, never reserving
// the declared length. 10 respondents of 203 cards (164,430 bytes) declaring 1 GB: on either
// read path the reader's buffers hold no more than the 1 MB the stream's buffer starts with, and
// where the address space may grow by 256 MB only, the file still ends early.
TEST(SurveyBadFile, AFalseBlockLengthIsTheFilesFaultUnderAMemoryLimit)
{
    QTemporaryDir dir;
    CSurveyBuilder b;
    b.SetCards(11, 213);
    b.AddItemAt(0, 213, 40, 1, QStringLiteral("ON THE LAST CARD"));
    for (int r = 0; r < 10; ++r)
        b.AddRespondent();
    Parts parts = b.MakeParts();
    ASSERT_EQ(parts.block.size(), 10 * 203 * 81);
    parts.blockLength = QString::number(1 << 30);
    const QString path = dir.filePath(QStringLiteral("false.kelvo"));
    CSurveyBuilder::WriteParts(path, parts);
    const QString early = QStringLiteral("Could not read %1: the file ends early").arg(path);
    for (const ReadPath &readPath : kReadPaths) {
        const CReadingBy reading(readPath);
        QString error;
        EXPECT_LE(LoadPeak(path, &error), size_t(2) << 20) << readPath.name;
        EXPECT_EQ(error, early) << readPath.name;
        const QString limited = LoadErrorWithin(path, size_t(256) << 20);
        if (limited != QStringLiteral("(not run)")) {
            EXPECT_EQ(limited, early) << readPath.name;
        }
    }
}

// Respondents of many cards are read whole through the stream where the block holds fewer than
// 4 runs of 64 of them, and decoded as the file is inflated, a run at a time, where it holds
// more; either way the reader holds no more than the block once.
//   65 respondents on 2,000 cards: a block of 65 x 2,000 x 81 = 10,530,000 bytes, in which one
//   run of 64 respondents (10.4 MB) is far more than a chunk of about 1 MB. Whichever way the
//   file is read, the reader holds the block once and its values (65 weights and the match bits
//   of two items, a few hundred bytes) besides, and no chunk larger than about 1 MB: not
//   buffers of whole runs of respondents, each nearly the block's size.
//   256 and 2,048 respondents of 203 cards (16,443 bytes each, a run 1,052,352 and 64 bytes
//   that the decoder may read past it): blocks of 4,209,408 and 33,675,264 bytes, of which the
//   reader holds, as it inflates the file, one run where one thread decodes (below 32 runs), and
//   one more than the threads where more do, no more than one for each 16 runs: 3 runs of the
//   2,048 respondents; and 1 MB besides. The stream holds the block.
TEST(SurveyBadFile, RespondentsOfManyCardsTakeTheBlockOnceAtMost)
{
    struct Case
    {
        const char *name;
        int respondents;
        int lastCard; // from card 11
        size_t inflatingMost; // the most the reader's buffers hold as the file is inflated
    };
    const Case cases[] = {
        {"65 respondents on 2,000 cards", 65, 2010, size_t(65) * 2000 * 81 + (size_t(1) << 20)},
        {"256 respondents on 203 cards", 256, 213, size_t(1052352 + 64) + (size_t(1) << 20)},
        {"2,048 respondents on 203 cards", 2048, 213, 3 * size_t(1052352 + 64) + (size_t(1) << 20)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        CSurveyBuilder b;
        b.SetCards(11, c.lastCard);
        const int odd = b.AddItemAt(0, c.lastCard, 20, 1, QStringLiteral("ON THE LAST CARD"));
        for (int r = 0; r < 2; ++r)
            b.SetValue(b.AddRespondent(), odd, r);
        Parts parts = b.MakeParts();
        const qsizetype stride = parts.block.size() / 2;
        parts.block = parts.block.repeated(c.respondents / 2) + parts.block.left(c.respondents % 2 * stride);
        const size_t block = static_cast<size_t>(c.respondents) * static_cast<size_t>(c.lastCard - 10) * 81;
        ASSERT_EQ(static_cast<size_t>(parts.block.size()), block) << c.name;
        const QString path = dir.filePath(QStringLiteral("cards.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            QString error;
            const size_t most = readPath.throughStream ? block + (size_t(1) << 20) : c.inflatingMost;
            EXPECT_LE(LoadPeak(path, &error), most) << c.name << ", " << readPath.name;
            EXPECT_EQ(error, QStringLiteral("(loaded)")) << c.name << ", " << readPath.name;
            const CSurvey s(path, true);
            EXPECT_EQ(s.RespondentCount(), c.respondents) << c.name;
            for (int r : {0, 1, c.respondents - 2, c.respondents - 1})
                EXPECT_EQ(s.Value(r, odd), r % 2) << c.name << ", " << r << ", " << readPath.name;
        }
    }
}

// A fault of a file whose block is large is named where it is found, as the stream names it,
// whether the file is one gzip member or two, and the reader's buffers never hold half the
// block: 300,000 respondents of two cards make a block of 48,600,000 bytes. The stream reads the
// file whole before it checks anything else, so a fault of the file itself (its end cut, its
// checksum, bytes after it, its data damaged, a block longer than the data) comes before a wrong
// card or a budget passed, and a wrong card before match bits past their budget. The faults: a
// wrong card in respondent 6, or in the last one; 120 items reading a ".5" of every respondent,
// each a column of 300,000 values of 8 bytes (2.4 MB), beyond the 256 MB that the values may
// take; 8,000 more items, whose match bits take 8,003 x 4,688 words of 8 bytes (300,144,512
// bytes); the first byte of the last member's data made a block of the type deflate reserves
// (with one member, within the head).
TEST(SurveyBadFile, AFaultInALargeBlockCostsNoMoreThanFindingIt)
{
    QTemporaryDir dir;
    const Parts two = TwoCardSurvey().MakeParts();
    const QByteArray respondent = two.block.left(2 * 81);
    const size_t block = static_cast<size_t>(respondent.size()) * 300000;
    const auto wrongCard = [](int respondent) {
        return [respondent](Parts &p) { SetCardNumber(p.block, (respondent - 1) * 2 + 1, "13"); }; // its second card
    };
    const auto manyItems = [](Parts &p) {
        for (int i = 0; i < 8000; ++i)
            p.lines.append(QStringLiteral("0 11 20:1 X"));
    };
    using FileDamage = std::function<void(QByteArray &, qsizetype)>; // the file, where its last member begins
    const FileDamage asWritten = [](QByteArray &, qsizetype) {};
    const auto bytesAfter = [](const char *bytes) { return [bytes](QByteArray &file, qsizetype) { file += bytes; }; };
    const char *const after = "there are bytes after the end of its compressed data";
    struct Fault
    {
        const char *name;
        FileDamage damage;
        const char *reason; // after "Could not read PATH: "
    };
    struct Case
    {
        const char *name;
        std::function<void(Parts &)> damage; // of the survey, whose file each fault then damages
        std::vector<Fault> faults;
    };
    const Case cases[] = {
        {"intact",
         [](Parts &) {},
         {{"a byte after the last member", bytesAfter("x"), after},
          {"the last 4 bytes cut", [](QByteArray &file, qsizetype) { file.chop(4); }, "the file ends early"},
          {"a bit of the last checksum flipped",
           [](QByteArray &file, qsizetype) { file[file.size() - 8] = static_cast<char>(file[file.size() - 8] ^ 4); },
           "incorrect data check"},
          {"the last member's data damaged",
           [](QByteArray &file, qsizetype last) { file[last + 10] = 0x07; }, // after the 10-byte gzip header
           "invalid block type"}}},
        {"a wrong card in respondent 6",
         wrongCard(6),
         {{"as written", asWritten, "respondent 6 has card 13 where card 12 belongs"},
          {"7 bytes after", bytesAfter("trailin"), after}}},
        {"every value .5",
         [](Parts &p) {
             for (qsizetype r = 0; r < 300000; ++r)
                 p.block.replace(r * 2 * 81 + 81 + 39, 2, ".5"); // columns 40 and 41 of card 12
             for (int i = 0; i < 120; ++i)
                 p.lines.append(QStringLiteral("0 12 40:2 HALF"));
         },
         {{"as written", asWritten, "123 items for 300000 respondents need more than 256 MB of memory"}}},
        {"a block longer than the data",
         [](Parts &p) { p.blockLength = QString::number(p.block.size() + 100); },
         {{"as written", asWritten, "the file ends early"}}},
        {"match bits past the budget",
         manyItems,
         {{"as written", asWritten, "8003 items for 300000 respondents need more than 256 MB of memory"},
          {"a byte after", bytesAfter("x"), after}}},
        {"match bits past the budget and a wrong card in the last respondent",
         [&](Parts &p) {
             manyItems(p);
             wrongCard(300000)(p);
         },
         {{"as written", asWritten, "respondent 300000 has card 13 where card 12 belongs"}}},
    };
    const QString path = dir.filePath(QStringLiteral("large.kelvo"));
    for (const Case &c : cases) {
        Parts parts = two;
        parts.block = respondent.repeated(300000);
        c.damage(parts);
        const QByteArray text = CSurveyBuilder::StreamBytes(parts);
        const qsizetype split = text.size() - parts.block.size() / 2;
        for (int count : {1, 2}) {
            const QByteArray first = Gzip(count == 1 ? text : text.left(split));
            const QByteArray written = count == 1 ? first : first + Gzip(text.mid(split));
            for (const Fault &fault : c.faults) {
                QByteArray file = written;
                fault.damage(file, count == 1 ? 0 : first.size());
                CSurveyBuilder::WriteRaw(path, file);
                for (const ReadPath &readPath : kReadPaths) {
                    const CReadingBy reading(readPath);
                    const std::string where = std::string(c.name) + ", " + fault.name + ", " + std::to_string(count)
                        + " member(s), " + readPath.name;
                    QString error;
                    const size_t peak = LoadPeak(path, &error);
                    EXPECT_EQ(error, QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(fault.reason)))
                        << where;
                    if (!readPath.throughStream) {
                        EXPECT_LT(peak, block / 2) << where;
                    }
                }
            }
        }
    }
}

// A value column that gets no memory ends the load as lack of memory, on both read paths, and
// leaves nothing charged to the values' budget: a later column is not refused for memory that
// was never taken.
TEST(SurveyBadFile, AFailedAllocationIsToldAsLackOfMemoryAndNotCharged)
{
    struct CFailValueColumns
    {
        CFailValueColumns() { KSurveyFile::CReaderMemory::FailValueColumns(true); }
        ~CFailValueColumns() { KSurveyFile::CReaderMemory::FailValueColumns(false); }
    };
    QTemporaryDir dir;
    CSurveyBuilder b = TwoCardSurvey();
    const int count = b.AddItemAt(0, 12, 30, 2, QStringLiteral("HOW MANY"));
    b.SetValue(1, count, 5); // a value other than 0 and 1 needs a column of values
    const Parts parts = b.MakeParts();
    for (const ReadPath &readPath : kReadPaths) {
        const CReadingBy reading(readPath);
        const QString path = dir.filePath(QStringLiteral("memory.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        {
            const CFailValueColumns failing;
            EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: there is not enough memory to load it").arg(path))
                << readPath.name;
            EXPECT_EQ(KSurveyFile::CReaderMemory::Charged(), 0u) << readPath.name;
        }
        const CSurvey s(path, true);
        EXPECT_EQ(s.Value(1, count), 5.0);
        EXPECT_EQ(KSurveyFile::CReaderMemory::Charged(), 3u) << "a column of a byte for each of 3 respondents";
    }
}

// Sets the budget of the items' names and values while it lives.
class CValueBudget
{
public:
    explicit CValueBudget(size_t bytes) { KSurveyFile::CReaderMemory::SetValueBudget(bytes); }
    ~CValueBudget() { KSurveyFile::CReaderMemory::SetValueBudget(0); }
    CValueBudget(const CValueBudget &) = delete;
    CValueBudget &operator=(const CValueBudget &) = delete;
};

// A head of long definition lines is held as the bytes it is, once, and its names count against
// the budget of the values, on both read paths. Under a budget of 4 MB (4,194,304 bytes), each
// line is "0 11 40:2 line NNNNN   xx...x" (1,012 bytes) and its name "LINE NNNNN XX...X" 1,000:
// with the adults line's 14, L lines have names of L x 1,000 + 14 bytes and L + 1 items of match
// bits, a word each for up to 64 respondents. Every respondent's ".5" in columns 40 and 41 gives
// each line's item a column of 64 doubles and a word of where they stand: 520 bytes.
//   3,000 lines:                3,000,014 + 24,008                     = 3,024,022: loads
//   4,500 lines:                4,500,014 + 36,008                     = 4,536,022: refused
//   2,000 lines and values:     2,000,014 + 16,008 + 2,000 x 520       = 3,056,022: loads
//   3,000 lines and values:     3,000,014 + 24,008 + 3,000 x 520       = 4,584,022: refused
// (the values of the last would fit if the names were not counted).
TEST(SurveyBadFile, ALongHeadIsHeldOnceAndCountsAgainstTheValuesBudget)
{
    namespace M = KSurveyFile;
    const CValueBudget budget(size_t(4) << 20);
    struct Case
    {
        const char *name;
        int lines;
        int respondents;
        bool halves; // ".5" for every respondent in every line's field
        bool loads;
    };
    const Case cases[] = {
        {"names within the budget", 3000, 3, false, true},
        {"names past the budget", 4500, 3, false, false},
        {"names and values within it", 2000, 64, true, true},
        {"names and values past it together", 3000, 64, true, false},
    };
    const auto name = [](int i) { return QStringLiteral("LINE %1 ").arg(i, 5, 10, QLatin1Char('0')) + QString(989, 'X'); };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        CSurveyBuilder b;
        for (int r = 0; r < c.respondents; ++r)
            b.AddRespondent();
        Parts parts = b.MakeParts();
        parts.lines.clear();
        size_t head = 24; // the adults line "0 11 30:1 ADULTS AGE 18+"
        for (int i = 0; i < c.lines; ++i) {
            parts.lines.append(QStringLiteral("0 11 40:2 line %1   ").arg(i, 5, 10, QLatin1Char('0')) + QString(989, 'x'));
            head += static_cast<size_t>(parts.lines.last().size());
        }
        ASSERT_EQ(head, 24 + size_t(1012) * c.lines);
        for (int r = 0; c.halves && r < c.respondents; ++r)
            parts.block.replace(r * 81 + 39, 2, ".5");
        const size_t names = size_t(1000) * c.lines + 14;
        const size_t bits = size_t(c.lines + 1) * 8;
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            const QString path = dir.filePath(QStringLiteral("head.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            const size_t before = M::CReaderMemory::Held();
            M::CReaderMemory::ResetPeak();
            // The lines once, with the eighth their buffer grows by at a time, and less than
            // 256 KB for all else the reader's buffers hold: the match bits, the weights and the
            // block of at most 64 respondents.
            const size_t most = head + head / 8 + (size_t(256) << 10);
            if (!c.loads) {
                EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2 items for %3 respondents need more "
                                                          "than 4 MB of memory")
                                               .arg(path).arg(c.lines + 1).arg(c.respondents))
                    << c.name << ", " << readPath.name;
                EXPECT_LE(M::CReaderMemory::Peak() - before, most) << c.name << ", " << readPath.name;
                continue;
            }
            const CSurvey s(path, true);
            EXPECT_LE(M::CReaderMemory::Peak() - before, most) << c.name << ", " << readPath.name;
            // What the survey keeps: the names as their bytes, and the match bits.
            EXPECT_EQ(M::CReaderMemory::Held() - before, names + bits) << c.name << ", " << readPath.name;
            EXPECT_EQ(M::CReaderMemory::Charged(), c.halves ? size_t(520) * c.lines : 0) << c.name;
            CItemList all;
            s.AllItems(all, 0);
            ASSERT_EQ(all.GetCount(), c.lines + 1) << c.name;
            EXPECT_EQ(all.GetName(0), QStringLiteral("ADULTS AGE 18+"));
            EXPECT_EQ(all.GetName(1), name(0)) << c.name;
            EXPECT_EQ(all.GetName(c.lines), name(c.lines - 1)) << c.name;
            EXPECT_EQ(s.Value(c.respondents - 1, c.lines), c.halves ? 0.5 : 0.0) << c.name;
        }
    }
}

TEST(SurveyBadFile, UnevenMediaBlock)
{
    QTemporaryDir dir;
    CSurveyBuilder b;
    for (int i = 0; i < 3; ++i)
        b.AddLine(QStringLiteral("11 11 %1:1 M%1 |-1 -1 0 0 1").arg(20 + i));
    b.AddRespondent();
    const QString path = b.WriteTo(dir.path());
    EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: FATAL ERROR: Uneven Media Block").arg(path));
}

// The loader reads whole records: the last separator may be missing. (Bytes after the last
// record are refused: RecordsAfterTheLastWholeRespondentAreRefused.)
TEST(SurveyBadFile, RecordCountFromTheBlockLength)
{
    QTemporaryDir dir;
    for (int trim : {0, 1}) {
        Parts parts = TwoCardSurvey().MakeParts();
        parts.block.chop(trim);
        const QString path = dir.filePath(QStringLiteral("n.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        CSurvey s(path, true);
        EXPECT_EQ(s.RecordCount(), 6) << trim;
        EXPECT_EQ(s.RespondentCount(), 3) << trim;
    }
}

// Records after the last whole respondent begin one more, cut short: named as any respondent is
// where its records are wrong, else as cut short before the end of the card after its last whole
// record; bytes after the last record that are too few for another are no record at all. All are
// refused on both read paths. Three respondents of cards 11 and 12, or of cards 10 to 12 (a block
// of 729 bytes, where the last 2 bytes cut leave 8 records, cards 10 and 11 of respondent 3, and
// the last 160 bytes cut leave 7, card 10 of respondent 3).
TEST(SurveyBadFile, RecordsAfterTheLastWholeRespondentAreRefused)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        int firstCard;
        std::function<QByteArray(const QByteArray &)> block; // of the intact block
        const char *reason;                                  // after "Could not read PATH: "
    };
    const auto after = [](std::function<QByteArray(const QByteArray &)> more) {
        return [more](const QByteArray &block) { return block + more(block); };
    };
    const Case cases[] = {
        {"a lone card-11 record", 11, after([](const QByteArray &block) { return block.left(81); }),
         "respondent 4 is cut short before the end of its card 12"},
        {"a lone card-12 record", 11, after([](const QByteArray &block) { return block.mid(81, 81); }),
         "respondent 4 has no card 11"},
        {"a card-12 record and 40 bytes", 11,
         after([](const QByteArray &block) { return block.mid(81, 81) + QByteArray(40, ' ').replace(7, 3, "ABC"); }),
         "respondent 4 has no card 11"},
        {"a card-12 record without its separator", 11, after([](const QByteArray &block) { return block.mid(81, 80); }),
         "respondent 4 has no card 11"},
        {"40 bytes", 11, after([](const QByteArray &) { return QByteArray(40, 'x'); }),
         "its respondent records end in 40 bytes that make no whole record"},
        {"a line feed", 11, after([](const QByteArray &) { return QByteArray("\n"); }),
         "its respondent records end in 1 byte that makes no whole record"},
        {"a card-10 record", 10, after([](const QByteArray &block) { return block.left(81); }),
         "respondent 4 is cut short before the end of its card 11"},
        {"a card-12 record where card 10 begins a respondent", 10,
         after([](const QByteArray &block) { return block.mid(2 * 81, 81); }),
         "respondent 4 has card 12 where card 10 belongs"},
        {"the last 2 bytes cut", 10, [](const QByteArray &block) { return block.chopped(2); },
         "respondent 3 is cut short before the end of its card 12"},
        {"the last 160 bytes cut", 10, [](const QByteArray &block) { return block.chopped(160); },
         "respondent 3 is cut short before the end of its card 11"},
    };
    for (const Case &c : cases) {
        CSurveyBuilder b;
        b.SetCards(c.firstCard, 12);
        b.AddItemAt(0, 12, 20, 1, QStringLiteral("ON CARD 12"));
        for (int r = 0; r < 3; ++r)
            b.AddRespondent();
        Parts parts = b.MakeParts();
        ASSERT_EQ(parts.block.size(), 3 * (13 - c.firstCard) * 81) << c.name;
        parts.block = c.block(parts.block);
        for (const ReadPath &readPath : kReadPaths) {
            const CReadingBy reading(readPath);
            const QString path = dir.filePath(QStringLiteral("tail.kelvo"));
            CSurveyBuilder::WriteParts(path, parts);
            EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
                << c.name << ", " << readPath.name;
        }
    }
}

// A record out of its place, one byte too many or too few anywhere before its end, is refused on
// both read paths, in files of one gzip member or two, naming the respondent and the card where
// the records leave their places: the number after the last blank would still read as the card,
// and the values after it one column off. 20,000 respondents of cards 11 to 13 (a block of
// 4,860,000 bytes, read in several chunks); a byte is deleted (the block's length one less) or
// inserted (one more) at a respondent's card and column counted from 1, column 81 being the
// separator. Beside them, files whose records all stand in their places load: the block without
// its last separator, carriage returns for separators, and cards 9 to 11, whose 9 is one digit.
TEST(SurveyBadFile, RecordsOutOfTheirPlaceAreRefused)
{
    QTemporaryDir dir;
    constexpr int kRespondents = 20000;
    // Respondents of three cards from first on, with a flag in column 40 of the second card set
    // for every third respondent from the first.
    const auto survey = [](int first, int *flag) {
        CSurveyBuilder b;
        b.SetCards(first, first + 2);
        *flag = b.AddItemAt(0, first + 1, 40, 1, QStringLiteral("EVERY THIRD"));
        b.AddRespondent(QStringLiteral("2.5"));
        Parts parts = b.MakeParts();
        const QByteArray respondent = parts.block;
        parts.block.clear();
        for (int r = 0; r < kRespondents; ++r) {
            parts.block += respondent;
            if (r % 3 == 0)
                parts.block[r * 3 * 81 + 81 + 39] = '1';
        }
        return parts;
    };
    // Where column (from 1) of a respondent's card (both from 1, cards from 11) stands in the block.
    const auto at = [](int respondent, int card, int column) {
        return (respondent - 1) * 3 * 81 + (card - 11) * 81 + column - 1;
    };
    struct Case
    {
        const char *name;
        int firstCard;
        std::function<void(QByteArray &)> damage; // of the block
        const char *reason;                        // after "Could not read PATH: ", nullptr where it loads
    };
    const Case cases[] = {
        {"intact", 11, [](QByteArray &) {}, nullptr},
        {"without its last separator", 11, [](QByteArray &block) { block.chop(1); }, nullptr},
        {"carriage returns for separators", 11,
         [](QByteArray &block) {
             for (qsizetype i = 80; i < block.size(); i += 81)
                 block[i] = '\r';
         },
         nullptr},
        {"cards 9 to 11", 9, [](QByteArray &) {}, nullptr},
        {"a byte deleted in respondent 33's card 12, column 40", 11,
         [&](QByteArray &block) { block.remove(at(33, 12, 40), 1); }, "respondent 33 has card 12 out of its place"},
        {"a byte inserted in respondent 1000's card 13, column 1", 11,
         [&](QByteArray &block) { block.insert(at(1000, 13, 1), '7'); },
         "respondent 1000 has card 13 out of its place"},
        {"respondent 5000's card 11 without its separator", 11,
         [&](QByteArray &block) { block.remove(at(5000, 11, 81), 1); }, "respondent 5000 has card 11 out of its place"},
        {"an empty line after respondent 12345", 11,
         [&](QByteArray &block) { block.insert(at(12345, 13, 81) + 1, '\n'); },
         "respondent 12346 has card 11 out of its place"},
        {"respondent 7's card number a column to the left", 11,
         [&](QByteArray &block) { block.replace(at(7, 12, 78), 3, "12 "); },
         "respondent 7 has card 12 out of its place"},
        {"a byte deleted in the last respondent's last card", 11,
         [&](QByteArray &block) { block.remove(at(kRespondents, 13, 10), 1); },
         "respondent 20000 has card 13 out of its place"},
        {"a byte inserted in the first card", 11, [&](QByteArray &block) { block.insert(at(1, 11, 5), ' '); },
         "respondent 1 has its first card out of its place"},
    };
    const QString path = dir.filePath(QStringLiteral("places.kelvo"));
    for (const Case &c : cases) {
        int flag = 0;
        Parts parts = survey(c.firstCard, &flag);
        c.damage(parts.block);
        const QByteArray text = CSurveyBuilder::StreamBytes(parts);
        const qsizetype split = text.size() - parts.block.size() / 2;
        for (int count : {1, 2}) {
            CSurveyBuilder::WriteRaw(path, count == 1 ? Gzip(text) : Gzip(text.left(split)) + Gzip(text.mid(split)));
            for (const ReadPath &readPath : kReadPaths) {
                const CReadingBy reading(readPath);
                const std::string where =
                    std::string(c.name) + ", " + std::to_string(count) + " member(s), " + readPath.name;
                if (c.reason) {
                    EXPECT_EQ(LoadError(path),
                              QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
                        << where;
                    continue;
                }
                const CSurvey s(path, true);
                EXPECT_EQ(s.RespondentCount(), kRespondents) << where;
                EXPECT_EQ(s.FirstCard(), c.firstCard) << where;
                EXPECT_EQ(s.Weight(kRespondents - 1), 250.0) << where;
                for (int r : {30, 31, 32, kRespondents - 2, kRespondents - 1})
                    EXPECT_EQ(s.Value(r, flag), r % 3 == 0 ? 1.0 : 0.0) << where << ", respondent " << r + 1;
            }
        }
    }
}

} // namespace
