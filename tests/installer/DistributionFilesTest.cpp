/*
 * Tests how the installer reads the distribution's text files: single survey index lines, market
 * codes, the whole index, CDPath.dat and cd.id. The line-level tests are tables whose rows are
 * printed on failure. The fixture tests run against the temporary distribution of
 * CFakeDistribution, whose notifier records each message with its box kind, so both the result and
 * what the user is told are checked.
 */
#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "tests/installer/FakeDistribution.h"

namespace {

using KTest::CFakeDistribution;

TEST(SurveyIndexLine, FieldsAndSkippedLines)
{
    struct Case {
        const char *line;
        bool kept;
        int cd;
        const char *fileName;
        const char *description;
        bool sibling;
    };
    // Kept rows come out with the file name in lower case and the description in upper case,
    // accented letters included: "1|ABCKELVO1|Abc Kelvo" gives "abckelvo1" and "ABC KELVO".
    const Case cases[] = {
        {"2|abc0301|Abc Town Spring", true, 2, "abc0301", "ABC TOWN SPRING", true},
        // The product tag in any case marks our own survey.
        {"1|ABCKELVO1|Abc Kelvo", true, 1, "abckelvo1", "ABC KELVO", false},
        // Runs of "|" separate like one; fields past the third are ignored.
        {"1||abc0301|Abc", true, 1, "abc0301", "ABC", true},
        {"|3|abc0301|Abc|more|", true, 3, "abc0301", "ABC", true},
        {" 12 |xyz0401 extra|Xyz City", true, 12, "xyz0401 extra", "XYZ CITY", true},
        {"1|CDB124.KELVO|Calder Bay", true, 1, "cdb124.kelvo", "CALDER BAY", false},
        // Blanks around the file field are not part of the name.
        {"1 |cdb124.kelvo |x", true, 1, "cdb124.kelvo", "X", false},
        {"1|ab1x|Caf\u00e9 \u00e0 St-\u00c9tienne", true, 1, "ab1x", "CAF\u00c9 \u00c0 ST-\u00c9TIENNE", true},
        // A disc field that is not a disc number.
        {"x|abc0301|Abc", false, 0, "", "", false},
        {"12b|abc0301|Abc", false, 0, "", "", false},
        {"0|abc0301|Abc", false, 0, "", "", false},
        {"-1|abc0301|Abc", false, 0, "", "", false},
        // Too few fields, or a file field that reaches out of its folder, widens a pattern
        // or has no market code of three letters or digits.
        {"", false, 0, "", "", false},
        {"1|c|X", false, 0, "", "", false},
        {"1|ab|X", false, 0, "", "", false},
        {"1|a.bc|X", false, 0, "", "", false},
        {"1|a-b0301|X", false, 0, "", "", false},
        {"1|ab cd|X", false, 0, "", "", false},
        {"1|abc0301", false, 0, "", "", false},
        {"1|../etc/x|Bad", false, 0, "", "", false},
        {"1|sub/abc|Bad", false, 0, "", "", false},
        {"1|sub\\abc|Bad", false, 0, "", "", false},
        {"1|abc..x|Bad", false, 0, "", "", false},
        {"1|abc*|Wild", false, 0, "", "", false},
        {"1|abc?|Wild", false, 0, "", "", false},
        {"1|abc\t1|Tab", false, 0, "", "", false},
        {"1|.x|No code", false, 0, "", "", false},
    };
    // A dropped line has no fields to compare, so its row ends after the has_value check.
    for (const Case &c : cases) {
        const std::optional<CSurveyRecord> record = ParseSurveyIndexLine(QString::fromUtf8(c.line));
        ASSERT_EQ(record.has_value(), c.kept) << c.line;
        if (!record)
            continue;
        EXPECT_EQ(record->GetCdNumber(), c.cd) << c.line;
        EXPECT_EQ(record->GetFileName(), QString::fromUtf8(c.fileName)) << c.line;
        EXPECT_EQ(record->GetDescription(), QString::fromUtf8(c.description)) << c.line;
        EXPECT_EQ(record->IsSiblingSurvey(), c.sibling) << c.line;
    }
}

TEST(SurveyFileInfo, MarketCodeAndSet)
{
    struct Case { const char *field; const char *code; };
    // "abc0301" gives "ABC", "a.b" stops at the dot giving "A", and "  q1" skips the leading
    // blanks giving "Q1".
    const Case cases[] = {
        {"abc0301", "ABC"}, {"xyz0401 extra", "XYZ"}, {"ab", "AB"}, {"a.b", "A"}, {"  q1", "Q1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CSurveyFileInfo(QLatin1String(c.field)).MarketCode(), QLatin1String(c.code))
            << c.field;

    // Lookups ignore case: "ABC" once added matches "abc" and "aBc".
    CMarketCodeSet codes;
    EXPECT_FALSE(codes.Contains(QStringLiteral("ABC")));
    codes.Add(QStringLiteral("ABC"));
    EXPECT_TRUE(codes.Contains(QStringLiteral("abc")));
    EXPECT_TRUE(codes.Contains(QStringLiteral("aBc")));
    EXPECT_FALSE(codes.Contains(QStringLiteral("xyz")));
}

TEST_F(CFakeDistribution, SurveyIndexKeepsTheUsableLinesInOrder)
{
    CSurveyRecordArray index;
    // Of the fixture's seven index lines, the four usable ones are kept in file order, with
    // "ABC0302" lower-cased.
    ASSERT_TRUE(index.ReadSurveyIndex(Dist() + QStringLiteral("surveys.idx"), m_notifier));
    const CSurveyRecordArray expected{
        CSurveyRecord(QStringLiteral("ABC TOWN SPRING"), QStringLiteral("abc0301"), true, 1),
        CSurveyRecord(QStringLiteral("ABC TOWN FALL"), QStringLiteral("abc0302"), true, 1),
        CSurveyRecord(QStringLiteral("XYZ CITY"), QStringLiteral("xyz0401 extra"), true, 2),
        CSurveyRecord(QStringLiteral("ABC KELVO"), QStringLiteral("abckelvo1"), false, 1),
    };
    EXPECT_EQ(index, expected);
    // The two counted are the "../etc/x" and "abc*" lines.
    EXPECT_EQ(index.GetSkippedLines(), 2); // the blank line is not counted
    EXPECT_TRUE(m_notifier.messages.isEmpty());

    // Descriptions of valid UTF-8 read as such, anything else as Latin-1; an empty or binary
    // index gives no survey and counts what it skipped.
    struct Case { QByteArray content; QStringList descriptions; int skipped; };
    // The 0xE9 byte is not valid UTF-8, so the second row reads as Latin-1 and gives the same
    // "CAFÉ". The binary row is 12 bytes in two lines, both skipped. The repeated survey, "
    // ABC0301" on disc 2, is dropped but not counted as skipped.
    const Case cases[] = {
        {"1|abc0301|Caf\xc3\xa9\n", {QString::fromUtf8("CAF\u00c9")}, 0},
        {"1|abc0301|Caf\xe9\n", {QString::fromUtf8("CAF\u00c9")}, 0},
        {"", {}, 0},
        {QByteArray("\x00\x01\xff\xfe|\n\x89PNG\r\n", 12), {}, 2},
        // A survey listed again shows once, as first listed.
        {"1|abc0301|First\n2| ABC0301|Again\n1|abc0302|Other\n", {"FIRST", "OTHER"}, 0},
    };
    for (const Case &c : cases) {
        Write("dist/surveys.idx", c.content);
        CSurveyRecordArray read;
        // The index is asked for as "SURVEYS.IDX" while written in lower case, and the read must
        // still succeed.
        EXPECT_TRUE(read.ReadSurveyIndex(Dist() + QStringLiteral("SURVEYS.IDX"), m_notifier));
        QStringList descriptions;
        for (const CSurveyRecord &record : read)
            descriptions.append(record.GetDescription());
        EXPECT_EQ(descriptions, c.descriptions) << c.content.toHex().constData();
        EXPECT_EQ(read.GetSkippedLines(), c.skipped) << c.content.toHex().constData();
    }
}

TEST_F(CFakeDistribution, UnreadableSurveyIndexIsToldAndEndsTheInstallation)
{
    QFile::remove(Dist() + QStringLiteral("surveys.idx"));
    CSurveyRecordArray index;
    // A missing index gives false, leaves the array empty and raises exactly one Critical message.
    EXPECT_FALSE(index.ReadSurveyIndex(Dist() + QStringLiteral("surveys.idx"), m_notifier));
    EXPECT_TRUE(index.isEmpty());
    EXPECT_EQ(m_notifier.messages,
              QStringList{QStringLiteral("Error opening\n") + Dist()
                          + QStringLiteral("surveys.idx\n(No such file or directory)\n"
                                           "Installation will be aborted.\n"
                                           "Please contact technical support for assistance.")});
    EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Critical});
}

TEST_F(CFakeDistribution, SourceFolderComesFromTheInstallersFolder)
{
    // The final separator is added, blanks and line ends go, and a relative folder is taken
    // from the installer's folder, wherever the installer was started.
    const QString saved = QDir::currentPath();
    // Starting from install/ means a relative line can only come out right if it is resolved
    // against bin/, not the current folder: "../dist" gives dist/, "  ./ " gives bin/.
    QDir::setCurrent(Path("install"));
    struct Case { QByteArray line; QString folder; };
    const Case cases[] = {
        {(m_root.path() + QStringLiteral("/dist\r\n")).toUtf8(), Dist()},
        {(QStringLiteral("  ") + m_root.path() + QStringLiteral("/dist/ \t\n")).toUtf8(), Dist()},
        {"../dist\n", Dist()},
        {"  ./ \n", Path("bin/")},
    };
    for (const Case &c : cases) {
        Write("bin/CDPath.dat", c.line);
        // Cleared so each row's folder comes from its own read, not the previous row's.
        m_installation.SetSourceFolder(QString());
        ASSERT_TRUE(m_installation.ReadSourceFolder(Path("bin"))) << c.line.constData();
        EXPECT_EQ(m_installation.GetSourceFolder(), c.folder) << c.line.constData();
    }
    // Restores the current folder for the tests that follow.
    QDir::setCurrent(saved);
    EXPECT_TRUE(m_notifier.messages.isEmpty());

    // A missing, empty or blank file, or one naming a folder that is not there: the user is
    // told what the file is for, with one sign, and the installer ends.
    const QString cdPath = Path("bin/CDPath.dat");
    const QString purpose = QStringLiteral(
        "\nCDPath.dat, beside the installer, tells it where the distribution is: its first line "
        "must hold the path of the distribution folder (the disc or the folder that holds "
        "surveys.idx).");
    const QString empty = QStringLiteral("The file\n") + cdPath
                          + QStringLiteral("\nnames no folder: its first line is empty.") + purpose;
    struct Bad { const char *content; QString message; };
    // The second row names a folder on its second line, yet counts as empty: only the first line
    // is read. The nullptr row removes the file; "../gone" resolves to a folder that does not
    // exist.
    const Bad bad[] = {
        {"", empty},
        {"   \r\n/elsewhere\n", empty},
        {nullptr, QStringLiteral("Error opening\n%1\n(No such file or directory)").arg(cdPath) + purpose},
        {"../gone\n",
         QStringLiteral("The distribution folder\n%1\ncannot be read (No such file or directory). "
                        "It is named in\n%2\nPut the distribution disc in, or correct the first "
                        "line of CDPath.dat.")
             .arg(Path("gone"), cdPath)},
    };
    for (const Bad &c : bad) {
        // Cleared so each row must produce exactly one message of one kind.
        m_notifier.messages.clear();
        m_notifier.kinds.clear();
        if (c.content)
            Write("bin/CDPath.dat", c.content);
        else
            QFile::remove(cdPath);
        EXPECT_FALSE(m_installation.ReadSourceFolder(Path("bin"))) << c.content;
        EXPECT_EQ(m_notifier.messages, QStringList{c.message}) << c.content;
        EXPECT_EQ(m_notifier.kinds, QList<KMessageKind>{KMessageKind::Critical}) << c.content;
    }
}

TEST_F(CFakeDistribution, DiscNumberIsTheValueOfTheFirstLine)
{
    struct Case { const char *content; int number; };
    // The first line is trimmed and read as a number; a line that is not a number, an empty file
    // or a missing file gives 0, and later lines are ignored ("2\n5\n" gives 2).
    const Case cases[] = {
        {"1\r\n", 1}, {" 3 \n", 3}, {"x\n", 0}, {"2\n5\n", 2}, {"", 0}, {nullptr, 0},
    };
    for (const Case &c : cases) {
        if (c.content)
            Write("dist/cd.id", c.content);
        else
            QFile::remove(Dist() + QStringLiteral("cd.id"));
        EXPECT_EQ(m_installation.ReadCdNumber(), c.number) << (c.content ? c.content : "missing");
    }
    // Reading the disc number, even a bad or missing one, tells the user nothing.
    EXPECT_TRUE(m_notifier.messages.isEmpty());
}

} // namespace
