#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "survey/Survey.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using KTest::CSurveyBuilder;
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
        {"a weight more than respondents",
         [](Parts &p) { p.block += p.block.left(81); },
         "it holds 4 weights for 3 respondents"},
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
        Parts parts = TwoCardSurvey().MakeParts();
        c.damage(parts);
        const QString path = dir.filePath(QStringLiteral("bad.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        EXPECT_EQ(LoadError(path), QStringLiteral("Could not read %1: %2").arg(path, QString::fromLatin1(c.reason)))
            << c.name;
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

// A small file may describe more item values than memory holds: 110,000 definitions (with the
// adults line, 110,001 items) of 9,800 respondents make 1,078,009,800 values, above 2^30.
TEST(SurveyBadFile, TooManyValuesAreRefusedBeforeTheyAreAllocated)
{
    QTemporaryDir dir;
    CSurveyBuilder b;
    for (int r = 0; r < 9800; ++r)
        b.AddRespondent();
    Parts parts = b.MakeParts();
    parts.lines.clear();
    for (int i = 0; i < 110000; ++i)
        parts.lines.append(QStringLiteral("0 11 20:1 X"));
    const QString path = dir.filePath(QStringLiteral("huge.kelvo"));
    CSurveyBuilder::WriteParts(path, parts);
    EXPECT_EQ(LoadError(path),
              QStringLiteral("Could not read %1: 110001 items for 9800 respondents make more than 1073741824 values")
                  .arg(path));
}

TEST(SurveyBadFile, UnevenMediaBlock)
{
    QTemporaryDir dir;
    CSurveyBuilder b;
    for (int i = 0; i < 3; ++i)
        b.AddLine(QStringLiteral("11 11 %1:1 M%1 |-1 -1 0 0 1").arg(20 + i));
    b.AddRespondent();
    EXPECT_EQ(LoadError(b.WriteTo(dir.path())), QStringLiteral("FATAL ERROR: Uneven Media Block"));
}

// The loader reads whole records only: the last separator may be missing, and a partial record
// after the last whole one is ignored.
TEST(SurveyBadFile, RecordCountFromTheBlockLength)
{
    QTemporaryDir dir;
    for (int trim : {0, 1, -40}) {
        Parts parts = TwoCardSurvey().MakeParts();
        if (trim > 0)
            parts.block.chop(trim);
        else
            parts.block += QByteArray(-trim, 'x');
        const QString path = dir.filePath(QStringLiteral("n.kelvo"));
        CSurveyBuilder::WriteParts(path, parts);
        CSurvey s(path, true);
        EXPECT_EQ(s.RecordCount(), 6) << trim;
        EXPECT_EQ(s.RespondentCount(), 3) << trim;
    }
}

} // namespace
