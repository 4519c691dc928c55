#include "reports/tabulation/ZipCodeMapper.h"
#include "reports/tabulation/ZipCodeReport.h"

#include "common/KelvoError.h"
#include "selection/SurveyDataFolder.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/audience/CompositionFixture.h"
#include "tests/reports/tabulation/ZipCodeFixture.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using KTestComposition::CNamedPickHost;
using KTestRanker::Heads;
using KTestRanker::PageTexts;
using KTestZip::ZipSurvey;

namespace {

struct Texts
{
    QStringList heading;
    QString footnote;
};

Texts HeadingAndFootnote(CReportBase &report)
{
    Texts texts;
    report.GetHeadingInfo(texts.heading);
    report.GetExtraFootnote(texts.footnote);
    return texts;
}

QString BasedOn(int respondents, int base)
{
    return QStringLiteral("BASED ON %1 RESPONDENTS OUT OF THE TOTAL SAMPLE OF %2 BASE # OF RESPONDENTS")
        .arg(respondents)
        .arg(base);
}

// The map script for the data file and the legend, as the map program reads it.
QByteArray MapScript(const QString &line8Path, const QString &line10Legend)
{
    const QStringList lines = {
        "On Error Resume Next",
        "Set app = CreateObject(\"MapPoint.Application\")",
        "If app is Nothing Then",
        "   MsgBox \"You Must Have Microsoft MapPoint Installed\"",
        "   WScript.Quit",
        "End If",
        "app.Visible = false",
        "Set data = app.ActiveMap.DataSets.ImportData(\"" + line8Path
            + "\", , geoCountryUnitedStates, geoDelimiterComma, geoImportFirstRowIsHeadings)",
        "Set areaMap = data.DisplayDataMap",
        "areaMap.LegendTitle = \"" + line10Legend + "\"",
        "app.ActiveMap.DataSets.ZoomTo",
        "app.Visible = true",
        "app.UserControl = true",
    };
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

} // namespace

// Primary T. 49301: r0 (100, T) and r1 (200): 2 respondents, 1 with T (50.0%), 300 persons,
// 100 with T (33.3%). 49302: r2 alone, all in T. 49303: r3 (50), nobody in T. Heading: base
// 650, T 400 (400 / 650 = 61.5%); footnote 2 respondents with T of 4.
TEST(ZipCodeReportTest, RowsCountThePrimaryInEveryZipCode)
{
    ZipSurvey s;
    CNamedPickHost host;
    CZipCodeReport report(s.survey.get(), s.adults, s.bases);
    report.SetHost(&host);
    EXPECT_EQ(report.GetTitle(), "Quadrell Zip Code Report");
    EXPECT_EQ(report.Pages().GetPageCount(), 1);
    EXPECT_EQ(report.Options().GetText(2), "Primary");
    EXPECT_EQ(report.GetTargetArity(), 0);

    host.picks.append({{"T"}, {}});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets()); // nothing asked
    ASSERT_EQ(host.selectionRequests.size(), 1);
    EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Primary);
    EXPECT_EQ(host.selectionRequests[0].caption, "Primary");
    EXPECT_EQ(host.selectionRequests[0].arity, -1);
    // Remembered with the one-target choices.
    EXPECT_TRUE(QFileInfo::exists(SurveyDataFolder(s.survey->FileTitle()) + "1.tgt"));

    report.Recompute();
    EXPECT_EQ(Heads(report), QStringList({"\n\nZip Code", "\nTotal\nCount", "\nTarget\nCount", "\nTarget\nPercent",
                                          "Weighted\nTotal\nCount", "Weighted\nTarget\nCount",
                                          "Weighted\nTarget\nPercent"}));
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"49301", "2", "1", "50.0%", "300", "100", "33.3%"},
                                                     {"49302", "1", "1", "100.0%", "300", "300", "100.0%"},
                                                     {"49303", "1", "*", "0.0%", "50", "*", "0.0%"}}));
    const Texts texts = HeadingAndFootnote(report);
    EXPECT_EQ(texts.heading, QStringList({"Base Persons: 650", "% in Target: 61.5%", "Primary Persons: 400"}));
    EXPECT_EQ(texts.footnote, BasedOn(2, 4));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Primary:\tT"}));
    lines = QStringList({"x"});
    report.GetMediaHeadingLines(lines);
    EXPECT_TRUE(lines.isEmpty());

    // A column click sorts the zip column by the zip as a number, largest first.
    EXPECT_EQ(report.Cells().Cell(0, 0).GetValue(), 49301.0);
    report.Cells().SetSortColumn(0);
    report.SortRows(CRange(0, -1));
    EXPECT_EQ(PageTexts(report)[0][0], "49303");
}

// Rows count respondents having every primary item, the heading and footnote those having any.
TEST(ZipCodeReportTest, PrimariesAndBases)
{
    ZipSurvey s;
    CRespondentSet withT;
    s.survey->SelectOne(s.t, false, s.adults, withT);
    const struct
    {
        const char *name;
        QStringList primaries;
        bool baseWithT;
        QList<QStringList> rows;
        QStringList heading;
        QString footnote;
    } cases[] = {
        // T and U: r2 alone in the rows; T or U: r0, r1, r2, 600 persons (600 / 650 = 92.3%).
        {"two primaries",
         {"T", "U"},
         false,
         {{"49301", "2", "*", "0.0%", "300", "*", "0.0%"},
          {"49302", "1", "1", "100.0%", "300", "300", "100.0%"},
          {"49303", "1", "*", "0.0%", "50", "*", "0.0%"}},
         {"Base Persons: 650", "% in Target: 92.3%", "Primary Persons: 600"},
         BasedOn(3, 4)},
        // None chosen: nobody is in the primary group.
        {"no primary",
         {},
         false,
         {{"49301", "2", "*", "0.0%", "300", "*", "0.0%"},
          {"49302", "1", "*", "0.0%", "300", "*", "0.0%"},
          {"49303", "1", "*", "0.0%", "50", "*", "0.0%"}},
         {"Base Persons: 650", "% in Target: 0.0%", "Primary Persons: *"},
         QString()},
        // Base r0 and r2 (400), primary U: r2 (300, 75.0%). The total count stays the zip's
        // count in the whole survey; 49303 has nobody of the base.
        {"base without a zip",
         {"U"},
         true,
         {{"49301", "2", "*", "0.0%", "100", "*", "0.0%"},
          {"49302", "1", "1", "100.0%", "300", "300", "100.0%"},
          {"49303", "1", "*", "0.0%", "*", "*", "0.0%"}},
         {"Base Persons: 400", "% in Target: 75.0%", "Primary Persons: 300"},
         BasedOn(1, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CNamedPickHost host;
        CZipCodeReport report(s.survey.get(), c.baseWithT ? withT : s.adults, s.bases);
        report.SetHost(&host);
        host.picks.append({c.primaries, {}});
        ASSERT_TRUE(report.ChooseMedia());
        report.Recompute();
        EXPECT_EQ(PageTexts(report), c.rows);
        const Texts texts = HeadingAndFootnote(report);
        EXPECT_EQ(texts.heading, c.heading);
        if (!c.footnote.isEmpty()) {
            EXPECT_EQ(texts.footnote, c.footnote);
        }
    }
}

namespace {

// A mapper over the zip survey with its files kept in a temporary folder of their own and
// handed to a recording opener.
struct MapperRun
{
    KTest::CScopedTempFolder temp;
    KTest::CRecordingOpener opener;
    CNamedPickHost host;

    // The data file and the script the last export wrote.
    QString DataFile() const { return FileEndingIn(".csv"); }
    QString ScriptFile() const { return FileEndingIn(".vbs"); }
    QString FileEndingIn(const QString &extension) const
    {
        for (const QString &name : temp.Files()) {
            if (name.endsWith(extension))
                return temp.path() + "/" + name;
        }
        return QString();
    }

    // Chooses the medium (or combos) and the target, then computes.
    void Run(CZipCodeMapper &mapper, const QStringList &media, const QStringList &target,
             const QList<uint> &combos = {})
    {
        mapper.SetHost(&host);
        mapper.SetExportOpener(&opener);
        if (!media.isEmpty() || !combos.isEmpty())
            host.picks.append({media, combos});
        host.picks.append({target, {}});
        ASSERT_TRUE(mapper.ChooseMedia());
        ASSERT_TRUE(mapper.ChooseTargets());
        mapper.Recompute();
    }
};

} // namespace

// Target T: the rows of the zip report with primary T; 49301 holds 100 persons of T and
// 49302 300, 49303 none.
TEST(ZipCodeMapperTest, TargetMapperWritesTheDataFileAndTheScriptAndCloses)
{
    ZipSurvey s;
    MapperRun run;
    CTargetZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
    EXPECT_EQ(mapper.GetTitle(), "Target Zip Code Mapper");
    run.Run(mapper, {}, {"T"});
    ASSERT_EQ(run.host.selectionRequests.size(), 1); // the target alone
    EXPECT_EQ(run.host.selectionRequests[0].mode, CSelectionRequest::Targets);
    EXPECT_EQ(mapper.Media().Names(), QStringList({"T"}));
    EXPECT_EQ(PageTexts(mapper)[0], QStringList({"49301", "2", "1", "50.0%", "300", "100", "33.3%"}));

    const QString data = run.DataFile();
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(KTest::ReadFileBytes(data), "\"Zip\",\"Value\"\r\n49301,100\r\n49302,300\r\n");
    EXPECT_EQ(KTest::ReadFileBytes(run.ScriptFile()), MapScript(data, "(ADULTS AGE 18+) *AND* T"));
    EXPECT_EQ(run.opener.opened, QStringList({data}));
    EXPECT_EQ(run.host.closeRequests, 1);
    EXPECT_TRUE(run.host.messages.isEmpty());
}

// The legend and the data file's path enter the script as quoted strings: a quote in either is
// doubled, and a caption pointing at the base lines is replaced.
TEST(ZipCodeMapperTest, LegendAndPathAreQuotedInTheScript)
{
    CBaseLabelDisplay pointing;
    pointing.SetKind(CBaseLabelDisplay::KindZipCodes);
    pointing.SetNames({"49301", "49302"});
    const CMeasuredCaptionArea narrow([](const QString &) { return 1000; }, 10);
    pointing.Build(&narrow, 0);
    ASSERT_TRUE(pointing.GetCaption().contains("Click Here"));

    const struct
    {
        const char *name;
        QString target;
        bool pointingCaption;
        QString folderSuffix;
        QString legend; // as line 10 quotes it
    } cases[] = {
        {"caption pointing at the base lines", "T", true, "", "(Base Suppressed Due to Length) *AND* T"},
        {"quote in the target", "SAYS \"HI\"", false, "", "(ADULTS AGE 18+) *AND* SAYS \"\"HI\"\""},
        {"quote in the path", "T", false, "/a\"b", "(ADULTS AGE 18+) *AND* T"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZipSurvey s({"1", "2", "3", "0.5"}, c.target);
        MapperRun run;
        QString folder = run.temp.path() + c.folderSuffix;
        ASSERT_TRUE(QDir().mkpath(folder));
        KTest::CScopedTempFolder inner(folder);
        CTargetZipCodeMapper mapper(s.survey.get(), s.adults, c.pointingCaption ? pointing : s.bases);
        run.Run(mapper, {}, {c.target});
        ASSERT_EQ(run.opener.opened.size(), 1);
        const QString data = run.opener.opened[0];
        QString quotedPath = data;
        quotedPath.replace("\"", "\"\"");
        QByteArray script;
        for (const QString &name : QDir(folder).entryList({"*.vbs"}, QDir::Files))
            script = KTest::ReadFileBytes(folder + "/" + name);
        EXPECT_EQ(script, MapScript(quotedPath, c.legend));
        EXPECT_EQ(KTest::ReadFileBytes(data), "\"Zip\",\"Value\"\r\n49301,100\r\n49302,300\r\n");
    }
}

// Weights of 0.004 and less: no zip holds a whole person of T. The data file keeps its heading
// line and the script is still written and handed on.
TEST(ZipCodeMapperTest, NoZipWithAWholePersonLeavesTheHeadingLineOnly)
{
    ZipSurvey s({"0.004", "0.002", "0.009", "0.001"});
    MapperRun run;
    CTargetZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
    run.Run(mapper, {}, {"T"});
    EXPECT_EQ(KTest::ReadFileBytes(run.DataFile()), "\"Zip\",\"Value\"\r\n");
    EXPECT_FALSE(run.ScriptFile().isEmpty());
    EXPECT_EQ(run.opener.opened, QStringList({run.DataFile()}));
    EXPECT_EQ(run.host.closeRequests, 1);
}

// The media mapper maps T among the chosen medium's audience: WAAA holds r1 and r2, of whom r2
// (49302, 300) has T. Of two combos the first (WBBB: r0, 49301, 100) is mapped, under its name.
TEST(ZipCodeMapperTest, MediaMapperMapsTheTargetWithinTheAudience)
{
    {
        ZipSurvey s;
        MapperRun run;
        CMediaZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
        EXPECT_EQ(mapper.GetTitle(), "Media Zip Code Mapper");
        run.Run(mapper, {"WAAA"}, {"T"});
        ASSERT_EQ(run.host.selectionRequests.size(), 2);
        EXPECT_EQ(run.host.selectionRequests[0].mode, CSelectionRequest::Media);
        EXPECT_NE(run.host.selectionRequests[0].combos, nullptr);
        EXPECT_EQ(mapper.Media().Names(), QStringList({"WAAA"})); // the target is not appended
        EXPECT_EQ(PageTexts(mapper)[1], QStringList({"49302", "1", "1", "100.0%", "300", "300", "100.0%"}));
        EXPECT_EQ(KTest::ReadFileBytes(run.DataFile()), "\"Zip\",\"Value\"\r\n49302,300\r\n");
        EXPECT_EQ(KTest::ReadFileBytes(run.ScriptFile()),
                  MapScript(run.DataFile(), "(ADULTS AGE 18+) *AND* WAAA *AND* T"));
    }
    {
        ZipSurvey s;
        MapperRun run;
        CMediaZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
        CItemList first, second;
        first.Add("WBBB", static_cast<uint>(s.wbbb), 0, 0, 11);
        second.Add("WAAA", static_cast<uint>(s.waaa), 0, 0, 11);
        mapper.AddOwnCombo("FIRST", first);
        mapper.AddOwnCombo("SECOND", second);
        run.Run(mapper, {}, {"T"}, {0, 1});
        EXPECT_EQ(mapper.MediaName(), "FIRST");
        EXPECT_EQ(KTest::ReadFileBytes(run.DataFile()), "\"Zip\",\"Value\"\r\n49301,100\r\n");
        EXPECT_EQ(KTest::ReadFileBytes(run.ScriptFile()),
                  MapScript(run.DataFile(), "(ADULTS AGE 18+) *AND* FIRST *AND* T"));
    }
}

namespace {

// The mapper, with the temporary folder gone once its data file is written, so that its script
// cannot be.
class CScriptlessMapper : public CTargetZipCodeMapper
{
public:
    using CTargetZipCodeMapper::CTargetZipCodeMapper;
    QString WriteZipCsv() override
    {
        const QString written = CTargetZipCodeMapper::WriteZipCsv();
        gone.emplace(QFileInfo(written).path() + "/gone");
        return written;
    }
    std::optional<KTest::CScopedTempFolder> gone;
};

} // namespace

// Nothing opens the data file: a message names it and the script. A temporary folder that
// cannot take the data file stops the export with its message, before any script; one that
// cannot take the script stops it too, saying why, and the data file, named nowhere, goes.
TEST(ZipCodeMapperTest, FailuresAreTold)
{
    {
        ZipSurvey s;
        MapperRun run;
        run.opener.accept = false;
        CTargetZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
        run.Run(mapper, {}, {"T"});
        ASSERT_EQ(run.host.messages.size(), 1);
        EXPECT_EQ(run.host.messages[0], "Nothing opened the map data file\n" + run.DataFile()
                                            + "\n\nIts map script is\n" + run.ScriptFile());
        EXPECT_EQ(mapper.ExportedFiles(), QStringList({run.DataFile(), run.ScriptFile()}));
    }
    {
        ZipSurvey s;
        MapperRun run;
        CScriptlessMapper mapper(s.survey.get(), s.adults, s.bases);
        QString told;
        try {
            run.Run(mapper, {}, {"T"});
        } catch (const CKelvoError &error) {
            told = error.text();
        }
        EXPECT_EQ(told, "Could not save to " + run.temp.path() + "/gone: No such file or directory\n\n"
                            + KTest::kTempFolderAdvice);
        EXPECT_TRUE(run.host.messages.isEmpty()) << run.host.messages.join('\n').toStdString();
        EXPECT_TRUE(run.opener.opened.isEmpty());
        EXPECT_EQ(run.temp.Files(), QStringList());
        EXPECT_TRUE(mapper.ExportedFiles().isEmpty());
    }
    {
        ZipSurvey s;
        MapperRun run;
        const QString missing = run.temp.path() + "/gone";
        KTest::CScopedTempFolder inner(missing);
        CTargetZipCodeMapper mapper(s.survey.get(), s.adults, s.bases);
        mapper.SetHost(&run.host);
        mapper.SetExportOpener(&run.opener);
        run.host.picks.append({{"T"}, {}});
        ASSERT_TRUE(mapper.ChooseTargets());
        try {
            mapper.Recompute();
            ADD_FAILURE() << "no error";
        } catch (const CKelvoError &error) {
            EXPECT_EQ(error.text(), "Could not save to " + missing + ": No such file or directory");
        }
        EXPECT_TRUE(run.opener.opened.isEmpty());
        EXPECT_TRUE(run.temp.Files().isEmpty());
    }
}

namespace {

// The mapper, with the disk filled once its data file is written, so that writing its script
// fails.
class CFillingMapper : public CTargetZipCodeMapper
{
public:
    CFillingMapper(KTest::CFullDisk &disk, const ZipSurvey &s)
        : CTargetZipCodeMapper(s.survey.get(), s.adults, s.bases), m_disk(disk)
    {
    }
    QString WriteZipCsv() override
    {
        const QString written = CTargetZipCodeMapper::WriteZipCsv();
        filled = m_disk.Fill();
        return written;
    }
    bool filled = false;

private:
    KTest::CFullDisk &m_disk;
};

} // namespace

// The disk fills before the data file is written or between it and the script: the run stops
// with a message that names the file that could not be written and the system's reason (the
// script's with the advice on the temporary folder), and leaves neither file there.
TEST(ZipCodeMapperTest, AWriteThatFailsLeavesNoFile)
{
    for (const bool beforeTheDataFile : {true, false}) {
        SCOPED_TRACE(beforeTheDataFile ? "data file" : "script");
        ZipSurvey s;
        MapperRun run;
        const QString folder = run.temp.path() + "/disk";
        ASSERT_TRUE(QDir().mkpath(folder));
        KTest::CFullDisk disk(folder);
        KTest::CScopedTempFolder inner(folder);
        CFillingMapper mapper(disk, s);
        mapper.SetHost(&run.host);
        mapper.SetExportOpener(&run.opener);
        run.host.picks.append({{"T"}, {}});
        ASSERT_TRUE(mapper.ChooseTargets());
        if (beforeTheDataFile && !disk.Fill())
            GTEST_SKIP() << disk.SkipReason().toStdString();
        QString told;
        try {
            mapper.Recompute();
        } catch (const CKelvoError &error) {
            told = error.text();
        }
        if (!beforeTheDataFile && !mapper.filled)
            GTEST_SKIP() << disk.SkipReason().toStdString();
        // A full tmpfs has no space; a file size limit of 0 finds every file too large.
        const QString reason = disk.IsMounted() ? "No space left on device" : "File too large";
        const QString file = QRegularExpression::escape(folder) + "/kelvo[A-Za-z0-9]{6}"
                             + (beforeTheDataFile ? "\\.csv" : "\\.vbs");
        const QString after = beforeTheDataFile ? QString() : "\n\n" + KTest::kTempFolderAdvice;
        const QRegularExpression expected("^Could not save to " + file + QRegularExpression::escape(": " + reason + after)
                                          + "$");
        EXPECT_TRUE(expected.match(told).hasMatch()) << told.toStdString();
        EXPECT_TRUE(run.host.messages.isEmpty()) << run.host.messages.join('\n').toStdString();
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.removeAll("filler");
        EXPECT_EQ(left, QStringList());
        EXPECT_TRUE(run.opener.opened.isEmpty());
        EXPECT_TRUE(mapper.ExportedFiles().isEmpty());
    }
}
