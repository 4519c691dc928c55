/*
 * Checks how survey files are found and read: the fixed 268-byte header of the sibling format, the
 * one-line companion file that renames a survey, names with a gender prefix, the listing and
 * resolving of surveys in a folder, and logo lookup. Helpers write either a hand-built header or a
 * native survey made by the test builder into a temporary folder. Each test then builds
 * CSurveyInfo, CSurveyDiscovery or CSurveyFileLocator on those files and compares what they
 * return. The indexes given to ResolveSurveyPath are positions in the list that ListSurveyFiles
 * returned for the same discovery object.
 */
#include "survey/SurveyDiscovery.h"
#include "survey/SurveyFileLocator.h"
#include "survey/SurveyInfo.h"
#include "survey/SurveySummary.h"

#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Values that HdmHeader writes into a header: two 16-bit numbers, a name and four info lines.
// Texts longer than their field are cut to the field's size.
struct HdmFields
{
    int first = 0;
    int second = 0;
    QByteArray name;
    QByteArray lines[4];
};

// The 268-byte information header of the sibling format: fields at fixed offsets, each text
// ending with a zero byte unless it fills its field.
QByteArray HdmHeader(const HdmFields &f)
{
    // Starts all zero, so a text shorter than its field is followed by a zero byte and an unset
    // field reads as zero or empty.
    QByteArray header(CSurveyInfo::HeaderSize, '\0');
    // Writes the low byte first; a negative value keeps its low 16 bits, so -2 becomes FE FF and
    // 300 becomes 2C 01.
    auto put16 = [&](int at, int value) {
        header[at] = char(value & 0xFF);
        header[at + 1] = char((value >> 8) & 0xFF);
    };
    auto putText = [&](int at, int size, const QByteArray &text) {
        for (int i = 0; i < qMin(size, int(text.size())); ++i)
            header[at + i] = text[i];
    };
    put16(6, f.first);
    put16(8, f.second);
    putText(10, 32, f.name);
    // Each pair is {offset, size}. The fields lie back to back, 42+45=87, 87+25=112, 112+100=212
    // and 212+56=268, so the last one ends exactly at the header's end.
    const int offsets[4][2] = {{42, 45}, {87, 25}, {112, 100}, {212, 56}};
    for (int i = 0; i < 4; ++i)
        putText(offsets[i][0], offsets[i][1], f.lines[i]);
    return header;
}

// ASSERT_TRUE inside a void helper leaves only the helper on failure, so the calling test goes on
// and fails at its own checks.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The name and first line carry spaces at both ends to test trimming, and first is negative to
// test that the 16-bit field is read as signed.
HdmFields SampleFields()
{
    HdmFields f;
    f.first = -2;
    f.second = 300;
    f.name = "  XYZ METRO  ";
    f.lines[0] = " XYZ Metro Survey ";
    f.lines[1] = "Spring 2005";
    f.lines[2] = "Adults 18+";
    f.lines[3] = "Sibling format";
    return f;
}

// Builds the smallest native survey, with one item and one respondent, under the four header
// lines, and returns the path WriteTo gives.
QString WriteSurvey(const QString &dir, const QString &title, const QStringList &header)
{
    KTest::CSurveyBuilder builder;
    builder.SetHeader(header.value(0), header.value(1), header.value(2), header.value(3));
    builder.AddItem(0, QStringLiteral("MALE"));
    builder.AddRespondent();
    return builder.WriteTo(dir, title);
}

} // namespace

TEST(SurveyInfo, ReadsTheHeaderFieldsBoundedAndTrimmed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xyz105.hdm"));
    HdmFields f = SampleFields();
    f.lines[1] = QByteArray(25, 'B'); // fills its field: no zero byte before line 3
    f.lines[2] = "Adults";
    // The 23 trailing bytes show that only the first 268 bytes are read as the header, whatever
    // follows them.
    WriteFile(path, HdmHeader(f) + QByteArray("respondent data follows", 23));

    CSurveyInfo info(path);
    ASSERT_TRUE(info.IsValid());
    EXPECT_EQ(info.FirstNumber(), -2);
    EXPECT_EQ(info.SecondNumber(), 300);
    EXPECT_EQ(info.GetDisplayName(), QStringLiteral("XYZ METRO"));
    EXPECT_EQ(info.GetInfoLine1(), QStringLiteral("XYZ Metro Survey"));
    EXPECT_EQ(info.GetInfoLine2(), QString(25, QLatin1Char('B'))) << "a full field ends at its size";
    EXPECT_EQ(info.GetInfoLine3or4(0), QStringLiteral("Adults"));
    EXPECT_EQ(info.GetInfoLine3or4(1), QStringLiteral("Sibling format"));
    // The companion has the survey's base name with the .ovf extension, in the same folder.
    EXPECT_EQ(info.CompanionPath(), dir.filePath(QStringLiteral("xyz105.ovf")));
}

TEST(SurveyInfo, ShortOrMissingFilesAreUnreadable)
{
    QTemporaryDir dir;
    const QByteArray full = HdmHeader(SampleFields());
    struct Case
    {
        const char *name;
        int bytes; // -1: no file
    };
    const Case cases[] = {{"missing.hdm", -1}, {"empty.hdm", 0}, {"short.hdm", 50}, {"almost.hdm", 267}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.bytes >= 0)
            WriteFile(path, full.left(c.bytes));
        CSurveyInfo info(path);
        EXPECT_FALSE(info.IsValid()) << c.name;
        // An unreadable file yields empty texts, never partial ones.
        EXPECT_TRUE(info.GetInfoLine1().isEmpty() && info.GetDisplayName().isEmpty()) << c.name;
    }
    WriteFile(dir.filePath(QStringLiteral("exact.hdm")), full);
    EXPECT_TRUE(CSurveyInfo(dir.filePath(QStringLiteral("exact.hdm"))).IsValid());
}

TEST(SurveyInfo, OneLineCompanionFileRenamesTheSurvey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABC105.hdm"));
    WriteFile(path, HdmHeader(SampleFields()));
    struct Case
    {
        QByteArray companion; // empty: no companion file
        QString expected;
    };
    // A single trimmed line renames the survey with or without a trailing LF or CRLF, while two
    // lines leave the header's name in place.
    const Case cases[] = {
        {"", QStringLiteral("XYZ METRO")},
        {" New Name \n", QStringLiteral("New Name")},
        {" New Name ", QStringLiteral("New Name")},
        {"New Name\r\n", QStringLiteral("New Name")},
        {"First\nSecond\n", QStringLiteral("XYZ METRO")},
    };
    for (const Case &c : cases) {
        // Removing the file first keeps a companion written by an earlier case from leaking into
        // the next one.
        QFile::remove(dir.filePath(QStringLiteral("ABC105.ovf")));
        if (!c.companion.isEmpty())
            WriteFile(dir.filePath(QStringLiteral("ABC105.ovf")), c.companion);
        CSurveyInfo info(path);
        EXPECT_EQ(info.GetDisplayName(), c.expected) << c.companion.toStdString();
    }
}

TEST(SurveyInfo, GenderNames)
{
    struct Case
    {
        QString name;
        int gender;
        bool escape;
        QString expected;
    };
    // Gender 0 prefixes MALE and 1 prefixes FEMALE, other values add nothing, and escape doubles
    // each '&'.
    const Case cases[] = {
        {QStringLiteral("ADULTS"), 1, false, QStringLiteral("FEMALE ADULTS")},
        {QStringLiteral("ADULTS"), 0, false, QStringLiteral("MALE ADULTS")},
        {QStringLiteral("A&B"), 2, true, QStringLiteral("A&&B")},
        {QStringLiteral("A&B"), -1, false, QStringLiteral("A&B")},
        {QStringLiteral("R&R"), 0, true, QStringLiteral("MALE R&&R")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SurveyGenderName(c.name, c.gender, c.escape), c.expected);
}

TEST(SurveyDiscovery, ListsEachTitleOnceAndPrefersOwnFormat)
{
    QTemporaryDir dir;
    // Ends in a slash, the form that DataFolder and the record's dataFolder take.
    const QString folder = dir.path() + QLatin1Char('/');
    WriteSurvey(dir.path(), QStringLiteral("ABC105"), {"ABC Metro", "Fall 2005", "Persons 12+", "Diary"});
    WriteSurvey(dir.path(), QStringLiteral("abd105"), {"ABD Metro", "Fall 2005", "Persons 12+", "Diary"});
    // ABC105 exists in both formats but is listed once and resolves to its .kelvo file (case 0).
    // The upper-case .HDM extension is still found, and notes.txt is ignored.
    WriteFile(dir.filePath(QStringLiteral("ABC105.hdm")), HdmHeader(SampleFields()));
    WriteFile(dir.filePath(QStringLiteral("xyz105.HDM")), HdmHeader(SampleFields()));
    WriteFile(dir.filePath(QStringLiteral("notes.txt")), "x");

    CSurveyDiscovery discovery;
    // Titles are listed upper-cased, while resolved paths keep each file's own case, as
    // abd105.kelvo shows.
    EXPECT_EQ(discovery.ListSurveyFiles(dir.path()), (QStringList{"ABC105", "ABD105", "XYZ105"}));
    EXPECT_EQ(discovery.DataFolder(), folder);

    struct Case
    {
        int index;
        QString path;
        bool native;
        QString description;
    };
    const Case cases[] = {
        {0, folder + "ABC105.kelvo", true, "ABC Metro\nFall 2005\nPersons 12+\nDiary"},
        {1, folder + "abd105.kelvo", true, "ABD Metro\nFall 2005\nPersons 12+\nDiary"},
        {2, folder + "xyz105.HDM", false, "XYZ Metro Survey\nSpring 2005\nAdults 18+\nSibling format"},
    };
    for (const Case &c : cases) {
        CSurveyFileLocator record;
        discovery.ResolveSurveyPath(c.index, record);
        EXPECT_EQ(record.listIndex, c.index);
        EXPECT_EQ(record.dataFolder, folder);
        EXPECT_EQ(record.surveyPath.GetPath(), c.path);
        // native starts as the opposite of the expected value, so the check below proves that
        // Describe sets it in each case.
        bool native = !c.native;
        EXPECT_EQ(CSurveyDiscovery::Describe(record.surveyPath.GetPath(), native), c.description);
        EXPECT_EQ(native, c.native);
    }
    // An index outside the list sets listIndex to -1 and leaves the path that was already there.
    CSurveyFileLocator outside;
    outside.surveyPath.SetPath(QStringLiteral("/kept"));
    discovery.ResolveSurveyPath(7, outside);
    EXPECT_EQ(outside.listIndex, -1);
    EXPECT_EQ(outside.surveyPath.GetPath(), QStringLiteral("/kept"));
}

TEST(SurveyDiscovery, DamagedOrVanishedSurveysAreDescribedAsUnreadable)
{
    QTemporaryDir dir;
    // Covers a native file with no survey content and a header cut to 100 bytes; the GONE files
    // are never written.
    WriteFile(dir.filePath(QStringLiteral("BAD105.kelvo")), "not a survey at all");
    WriteFile(dir.filePath(QStringLiteral("CUT105.hdm")), QByteArray(100, 'x'));
    const QString paths[] = {dir.filePath(QStringLiteral("BAD105.kelvo")), dir.filePath(QStringLiteral("CUT105.hdm")),
                             dir.filePath(QStringLiteral("GONE105.kelvo")), dir.filePath(QStringLiteral("GONE105.hdm"))};
    for (const QString &path : paths) {
        bool native = false;
        EXPECT_EQ(CSurveyDiscovery::Describe(path, native), CSurveyDiscovery::UnreadableText()) << path.toStdString();
    }
}

TEST(SurveyFileLocator, LogoBesideTheSurveys)
{
    QTemporaryDir dir;
    CSurveyFileLocator record;
    record.dataFolder = dir.path() + QLatin1Char('/');
    record.surveyPath.SetPath(dir.filePath(QStringLiteral("ABC105.kelvo")));
    // With no image present, the result is the .gif path built from the survey's file name.
    EXPECT_EQ(record.GetLogoPath(), dir.filePath(QStringLiteral("ABC.gif"))) << "no logo: the gif path";

    WriteFile(dir.filePath(QStringLiteral("abc.JPG")), "jpg");
    // Lookup ignores case, as abc.JPG is found, and once both images exist the .bmp is returned.
    EXPECT_EQ(record.GetLogoPath(), dir.filePath(QStringLiteral("abc.JPG")));
    WriteFile(dir.filePath(QStringLiteral("ABC.bmp")), "bmp");
    EXPECT_EQ(record.GetLogoPath(), dir.filePath(QStringLiteral("ABC.bmp")));

    QString path;
    // Returns false for a png that does not exist, but still fills in the path.
    EXPECT_FALSE(record.BuildMarketFilePath(path, QStringLiteral("png")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("ABC.png")));

    // Round trip through SurveyChoice must keep all three fields.
    const SurveyChoice choice = record.ToChoice();
    const CSurveyFileLocator back = CSurveyFileLocator::FromChoice(choice);
    EXPECT_EQ(back.listIndex, record.listIndex);
    EXPECT_EQ(back.surveyPath.GetPath(), record.surveyPath.GetPath());
    EXPECT_EQ(back.dataFolder, record.dataFolder);
}
