/*
 * Tests for a builder that writes VBScript files to drive a spreadsheet application, and for the
 * file, code-page and temporary-file helpers around it. The ExcelScript fixture gives each test a
 * temporary folder for its files. It also gives an opener that records each path it is asked to
 * open and a notifier that records each message. Most tests build an expected script as kOpening +
 * body + kClosing. ScriptText turns it into CRLF-ended bytes, which are compared with the file the
 * builder wrote on Finish. Some tests instead read the builder's recorded steps, or check file
 * names, error messages and stale-file removal.
 */
#include "output/AutomationScript.h"
#include "output/ExcelScriptBuilder.h"
#include "output/VbScriptFile.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using KTest::CRecordingNotifier;
using KTest::CRecordingOpener;
using KTest::CScopedTempFolder;

// Every spreadsheet script starts this way: errors do not stop it, it quits with a message box
// when the application cannot be created, and it keeps the application hidden while a workbook
// `wb` is filled.
const QStringList kOpening = {
    "On Error Resume Next",
    "Set app = CreateObject(\"Excel.Application\")",
    "If app is Nothing Then",
    "   MsgBox \"You Must Have Microsoft Excel Installed\"",
    "   WScript.Quit",
    "End If",
    "app.Visible = false",
    "Set wb = app.WorkBooks.Add",
};
// The last lines show the application and hand it to the user once every cell and chart is
// written.
const QStringList kClosing = {"app.Visible = true", "app.UserControl = true"};

// The script as written: every line ended by a carriage return and a line feed.
QByteArray ScriptText(const QStringList &lines)
{
    QByteArray text;
    // toLatin1 is enough here because every expected line is ASCII; the code-page bytes are
    // checked on their own in ScriptBytesUseTheCodePageAndCrLf.
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

// The fourteen lines written for one chart: the series range, the chart, its type, its place as an
// object on `sheet`, and its size and position taken from the cells of `place`. An empty typeLine
// or plotBy still stands as an empty CRLF-ended line in the expected script.
QStringList ChartLines(const QString &range, const QString &typeLine, const QString &sheet,
                       const QString &plotBy, const QString &title, const QString &place)
{
    return {"Set range = wb.Activesheet.Range(\"" + range + "\")",
            "wb.Charts.Add",
            typeLine,
            "wb.ActiveChart.SetSourceData range, 2",
            "wb.ActiveChart.Location 2, \"" + sheet + "\"",
            plotBy,
            "wb.ActiveChart.HasTitle = true",
            "wb.ActiveChart.ChartTitle.Text = \"" + title + "\"",
            "Set r = wb.ActiveSheet.Range(\"" + place + "\")",
            "Set c = wb.ActiveChart.Parent",
            "c.Height = r.Height",
            "c.Width = r.Width",
            "c.Top = r.Top",
            "c.Left = r.Left"};
}

// A row of plain cells, one per text, with no bold, colour or formula set.
CExportRow Row(const QStringList &texts)
{
    CExportRow row;
    for (const QString &text : texts)
        row.AddCell(CExportCell(text));
    return row;
}

// Fixture for tests that build a whole script and compare its bytes.
class ExcelScript : public ::testing::Test
{
protected:
    // The bytes of the script file the builder wrote.
    QByteArray Finish(CExcelScriptBuilder &builder)
    {
        // Finish writes the script and runs it through the opener, so RanOk is only meaningful
        // after it.
        builder.Finish();
        EXPECT_TRUE(builder.RanOk());
        return KTest::ReadFileBytes(builder.Script().FileName());
    }

    // The builders write their files into this folder, as FilesAreUniqueKeptAndTheWorkbookIsOpened
    // checks through the script's path.
    CScopedTempFolder temp;
    CRecordingOpener opener;
    CRecordingNotifier notifier;
};

TEST_F(ExcelScript, TableWithoutChartTitleBlockCellsAndQuoting)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet("Corvane");
    builder.SelectSheet(0);
    // The title line comes out split at its colon and tab into three bold, upper-cased cells on
    // row 1, followed by an empty row 2.
    builder.AddTitleBlock({"Report Base: Adults\tTotal\n"});
    builder.AddTextRow({"Station", "Rating"});

    CExportRow row = Row({"*", "**", "say \"hi\"", "12", ""});
    row[3].SetColour("green");
    row[4].SetFormula("SUM(A4:B4)");
    builder.AddRow(row);
    builder.AddRow(CExportRow());
    CExportRow odd = Row({"a\r\nb", "x"});
    // Only the colours the builder knows get an Interior.ColorIndex line: "green" gives 43,
    // "purple" gives none.
    odd[1].SetColour("purple"); // not a colour of the table: no colour line
    odd[1].SetBold(true);
    builder.AddRow(odd);
    // The empty row still takes row 5, so the odd row is written on row 6 and CurrentRow reports
    // that last row written.
    EXPECT_EQ(builder.CurrentRow(), 6);

    // Quotes inside a cell are doubled, the CR and LF of "a\r\nb" each become a space, and a
    // formula gets a leading "=". Unused sheets 3 and 2 are deleted highest first, so deleting one
    // does not renumber the other.
    const QStringList body = {
        "wb.WorkSheets(1).Name = \"Corvane\"",
        "wb.Sheets(1).Select",
        "app.Cells(1,1).Value = \"REPORT BASE\"",
        "app.Cells(1,1).Font.Bold = TRUE",
        "app.Cells(1,2).Value = \" ADULTS\"",
        "app.Cells(1,2).Font.Bold = TRUE",
        "app.Cells(1,3).Value = \"TOTAL \"",
        "app.Cells(1,3).Font.Bold = TRUE",
        "app.Cells(2,1).Value = \"\"",
        "app.Cells(3,1).Value = \"Station\"",
        "app.Cells(3,1).Interior.ColorIndex = 15",
        "app.Cells(3,1).Font.Bold = TRUE",
        "app.Cells(3,2).Value = \"Rating\"",
        "app.Cells(3,2).Interior.ColorIndex = 15",
        "app.Cells(3,2).Font.Bold = TRUE",
        "app.Cells(4,1).Value = \"*\"",
        "app.Cells(4,2).Value = \"**\"",
        "app.Cells(4,3).Value = \"say \"\"hi\"\"\"",
        "app.Cells(4,4).Value = \"12\"",
        "app.Cells(4,4).Interior.ColorIndex = 43",
        "app.Cells(4,5).Value = \"\"",
        "app.Cells(4,5).Formula = \"=SUM(A4:B4)\"",
        "app.Cells(6,1).Value = \"a  b\"",
        "app.Cells(6,2).Value = \"x\"",
        "app.Cells(6,2).Font.Bold = TRUE",
        "wb.WorkSheets(3).Delete",
        "wb.WorkSheets(2).Delete",
        "wb.Sheets(1).Select",
        "wb.ActiveSheet.Columns.AutoFit",
        "wb.Sheets(1).Select",
        "wb.ActiveSheet.Columns.AutoFit",
    };
    EXPECT_EQ(Finish(builder).toStdString(), ScriptText(kOpening + body + kClosing).toStdString());
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// Four chart kinds in one request give four charts, placed three across in bands of five columns,
// with the fourth starting a new band at A16:E30.
TEST_F(ExcelScript, ChartKindsTileThreeToABand)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    EXPECT_FALSE(builder.ChartsRequested());
    builder.EnableCharts(true);
    // Cells start at row 17, below the bands of charts, once charts are enabled.
    builder.SetStartRow(17);
    EXPECT_TRUE(builder.ChartsRequested());
    builder.AddSheet("Corvane");
    builder.SelectSheet(0);
    builder.AddTitleBlock({"T"});
    CExportSheet request;
    request.append({1, 0, 9, 3});
    request.SetTitle("CUME \"A\"");
    request.SetLabelColumn(0);
    request.SetValueColumns({1, 27});
    builder.MarkChartRow(request);
    builder.AddTextRow({"Name"});
    builder.AddRow(Row({"A", "10"}));
    builder.AddRow(Row({"Total", "10"}));
    builder.AddChart(); // one heading row left out at the end: rows 19 to 20
    // Footnotes add no line to the spreadsheet script.
    builder.AddFootnoteLines({"ignored"});

    // The mark comes before the heading row, so the range starts at row 19. One header row is
    // taken off the end, so the range stops at row 20 though Total sits on row 21. Value column 27
    // gives AB: 27 is 1 times 26 plus 1, so A then B.
    const QString range = "A19:A20,B19:B20,AB19:AB20";
    // The title's quotes are doubled like any cell text.
    const QString title = "CUME \"\"A\"\"";
    QStringList body = {
        "wb.WorkSheets(1).Name = \"Corvane\"",
        "wb.Sheets(1).Select",
        "app.Cells(17,1).Value = \"T \"",
        "app.Cells(17,1).Font.Bold = TRUE",
        "app.Cells(18,1).Value = \"\"",
        "app.Cells(19,1).Value = \"Name\"",
        "app.Cells(19,1).Interior.ColorIndex = 15",
        "app.Cells(19,1).Font.Bold = TRUE",
        "app.Cells(20,1).Value = \"A\"",
        "app.Cells(20,2).Value = \"10\"",
        "app.Cells(21,1).Value = \"Total\"",
        "app.Cells(21,2).Value = \"10\"",
    };
    body += ChartLines(range, "wb.ActiveChart.ChartType = 52", "Corvane", "", title, "A1:E15");
    body += ChartLines(range, "wb.ActiveChart.ChartType = 5", "Corvane", "", title, "F1:J15");
    body += ChartLines(range, "", "Corvane", "", title, "K1:O15");
    body += ChartLines(range, "wb.ActiveChart.ChartType = 58", "Corvane",
                       "wb.ActiveChart.PlotBy = 1", title, "A16:E30");
    body += {"wb.WorkSheets(3).Delete", "wb.WorkSheets(2).Delete", "wb.Sheets(1).Select",
             "wb.ActiveSheet.Columns.AutoFit", "wb.Sheets(1).Select",
             "wb.ActiveSheet.Columns.AutoFit"};
    EXPECT_EQ(Finish(builder).toStdString(), ScriptText(kOpening + body + kClosing).toStdString());
}

// Charts are written after every cell of every sheet. Each one first selects the sheet its rows
// came from when another sheet is active.
TEST_F(ExcelScript, TwoSheetsKeepTheSecondAndChartTheirOwnSheet)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet("One");
    builder.SelectSheet(0);
    CExportSheet request;
    request.append(6);
    request.SetTitle("T");
    request.SetValueColumns({0});
    builder.MarkChartRow(request);
    builder.AddRow(Row({"a"}));
    builder.AddRow(Row({"b"}));
    // With no header rows the range covers both data rows, 2 and 3. Label and value series both
    // fall in column A here, so A2:A3 appears twice.
    builder.SetChartHeaderRows(0);
    builder.AddChart();
    builder.AddSheet("Two");
    builder.SelectSheet(1);
    builder.AddRow(Row({"y"}));

    QStringList body = {
        "wb.WorkSheets(1).Name = \"One\"",
        "wb.Sheets(1).Select",
        "app.Cells(2,1).Value = \"a\"",
        "app.Cells(3,1).Value = \"b\"",
        "wb.WorkSheets(2).Name = \"Two\"",
        "wb.Sheets(2).Select",
        "app.Cells(2,1).Value = \"y\"",
        // the chart draws the first sheet's cells, which is no longer the active one
        "wb.Sheets(1).Select",
    };
    body += ChartLines("A2:A3,A2:A3", "wb.ActiveChart.ChartType = 51", "One", "", "T", "A1:E15");
    // Only sheet 3 is left unused. Every named sheet is fitted in turn, and then the first is
    // fitted again so it ends up active.
    body += {"wb.WorkSheets(3).Delete",
             "wb.Sheets(1).Select", "wb.ActiveSheet.Columns.AutoFit",
             "wb.Sheets(2).Select", "wb.ActiveSheet.Columns.AutoFit",
             "wb.Sheets(1).Select", "wb.ActiveSheet.Columns.AutoFit"};
    EXPECT_EQ(Finish(builder).toStdString(), ScriptText(kOpening + body + kClosing).toStdString());
}

// An export that names its sheet and writes its heads straight away, with no title block and
// no sheet selection, still starts at its start row, below the band of charts.
TEST_F(ExcelScript, TheStartRowHoldsWithoutATitleBlock)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.SetChartHeaderRows(0);
    builder.SetStartRow(17);
    builder.AddSheet("Reach");
    builder.AddTextRow({"Medium", "Reach"});
    CExportSheet request;
    request.append({3, 0, 4});
    request.SetValueColumns({1});
    builder.MarkChartRow(request);
    for (const char *name : {"A", "B", "A+B"})
        builder.AddRow(Row({name, "10"}));
    builder.AddChart();
    builder.Finish();
    QList<CExcelChartStep> charts;
    int firstCellRow = 0;
    // The recorded steps are read here in place of the script text: the first cell written and
    // every chart step.
    for (const CExcelStep &step : builder.Record().Steps()) {
        if (step.kind == CExcelStep::CellValue && firstCellRow == 0)
            firstCellRow = step.row;
        if (step.kind == CExcelStep::Chart)
            charts.append(step.chart);
    }
    EXPECT_EQ(firstCellRow, 17);
    ASSERT_EQ(charts.size(), 3);
    for (const CExcelChartStep &chart : charts)
        EXPECT_EQ(CExcelScriptRecord::SeriesRange(chart), "A18:A20,B18:B20");
    EXPECT_EQ(CExcelScriptRecord::PlacementRange(charts.last()), "K1:O15");
}

TEST_F(ExcelScript, DisabledChartsIgnoreStartRowMarksAndCharts)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.EnableCharts(false);
    // ChartsRequested reports that the choice has been made, not which way: it is true after
    // EnableCharts(false) too.
    EXPECT_TRUE(builder.ChartsRequested());
    builder.SetStartRow(17);
    // With charts off the start row stays 1, so the first row after the sheet's setup is row 2, as
    // with no charts at all.
    EXPECT_EQ(builder.StartRow(), 1);
    builder.AddSheet("S");
    builder.SelectSheet(0);
    CExportSheet request;
    request.append(1);
    builder.MarkChartRow(request);
    builder.AddRow(Row({"a"}));
    builder.AddChart();
    const QByteArray script = Finish(builder);
    EXPECT_FALSE(script.contains("Charts.Add"));
    EXPECT_TRUE(script.contains("app.Cells(2,1).Value = \"a\"\r\n"));
}

TEST(ExcelScriptText, QuotingAndColumnLetters)
{
    // Quotes are doubled, and LF, CR and tab each become a space. A cell text therefore cannot end
    // its string line and start a statement of its own, as "line\nMsgBox 1" would.
    const struct { QString text; QString quoted; } quotes[] = {
        {"", "\"\""},
        {"\"", "\"\"\"\""},
        {"a\"b", "\"a\"\"b\""},
        {"line\nMsgBox 1", "\"line MsgBox 1\""},
        {"t\tr\r", "\"t r \""},
    };
    for (const auto &c : quotes)
        EXPECT_EQ(QuoteVbsString(c.text), c.quoted) << c.text.toStdString();

    // Columns count from 0 in base 26 with letters for digits and no zero: 25 is Z, 26 wraps to
    // AA, 701 is ZZ and 702 is AAA.
    const struct { int column; QString name; } letters[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
    };
    for (const auto &c : letters)
        EXPECT_EQ(CExcelScriptRecord::ColumnName(c.column), c.name) << c.column;
}

TEST(ExcelScriptText, WindowsCodePage)
{
    // Latin-1 characters keep their byte, the code page's own characters get theirs, the
    // rest become "?".
    const QString text = QString::fromUtf8("Caf\u00e9 \u201cx\u201d \u20ac") + QChar(0x93)
                         + QChar(0x4E2D);
    EXPECT_EQ(ToWindows1252(text), QByteArray("Caf\xE9 \x93x\x94 \x80\x93?"));
    // Reading back treats each character below 0x100 as a Windows-1252 byte: 0x93 becomes U+201C,
    // while 0x81, which the code page leaves unassigned, and 0xE9 stay as they are.
    EXPECT_EQ(FromWindows1252Latin1(QString(QChar(0x93)) + QChar(0x81) + QChar(0xE9)),
              QString(QChar(0x201C)) + QChar(0x81) + QChar(0xE9));
}

TEST_F(ExcelScript, ScriptBytesUseTheCodePageAndCrLf)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet(QString::fromUtf8("Fr\u00e9d \u2013 1"));
    const QByteArray script = Finish(builder);
    // The en dash of the sheet name becomes the code page's byte 0x96 and é keeps its Latin-1 byte
    // 0xE9.
    EXPECT_TRUE(script.contains("wb.WorkSheets(1).Name = \"Fr\xE9" "d \x96 1\"\r\n"));
    // Every line feed in the file comes with its carriage return.
    EXPECT_EQ(script.count("\n"), script.count("\r\n"));
}

TEST_F(ExcelScript, FilesAreUniqueKeptAndTheWorkbookIsOpened)
{
    QString first;
    {
        CExcelScriptBuilder builder(&opener, &notifier);
        builder.AddSheet("A");
    } // destruction finishes, writes and opens
    {
        CExcelScriptBuilder builder(&opener, &notifier);
        builder.AddSheet("B");
        builder.Finish();
        first = builder.Script().FileName();
        EXPECT_TRUE(builder.WorkbookFileName().endsWith(".xlsx"));
        // The opener is given the workbook, not the script. Entry 1 is this builder's because the
        // first builder's destructor opened its own workbook.
        EXPECT_EQ(opener.opened.value(1), builder.WorkbookFileName());
    }
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_NE(opener.opened.at(0), opener.opened.at(1));
    const QStringList files = temp.Files();
    // Each builder leaves one .vbs and one .xlsx, under names the two builders do not share.
    ASSERT_EQ(files.size(), 4) << files.join(" ").toStdString(); // no stray empty file
    EXPECT_EQ(files.filter(".vbs").size(), 2);
    EXPECT_EQ(files.filter(".xlsx").size(), 2);
    EXPECT_TRUE(first.startsWith(temp.path() + "/"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ExcelScript, RefusedOpeningIsToldUnlessQuiet)
{
    opener.accept = false;
    {
        CExcelScriptBuilder builder(&opener, &notifier);
        builder.Finish();
        // A refused opening makes Finish report failure and tell the user once.
        EXPECT_FALSE(builder.RanOk());
        ASSERT_EQ(notifier.messages.size(), 1);
        // The workbook is there: the message says where, and that nothing could open it.
        EXPECT_TRUE(QFile::exists(builder.WorkbookFileName()));
        EXPECT_EQ(notifier.messages.at(0), "Saved as " + builder.WorkbookFileName()
                                                + "\n\nNo program on this computer could open it.");
    }
    // A script file on its own names itself in the failure message, after the label it was made
    // with.
    CVbScriptFile script("mapper", ".vbs", &opener, &notifier);
    script.append("x");
    EXPECT_FALSE(script.Run());
    EXPECT_EQ(notifier.messages.value(1), "mapper " + script.FileName() + " failed");
    script.SetQuiet(true);
    // Quiet mode still returns the failure but adds no message, so the count stays at 2.
    EXPECT_FALSE(script.Run());
    EXPECT_EQ(notifier.messages.size(), 2);
}

TEST(ExcelScriptFailure, UnwritableTemporaryFolderNamesTheFolder)
{
    QTemporaryDir base;
    const QString missing = base.path() + "/gone";
    // The temporary folder points at a path that does not exist, so the builder cannot write its
    // files.
    CScopedTempFolder temp(missing);
    CRecordingOpener opener;
    CRecordingNotifier notifier;
    {
        CExcelScriptBuilder builder(&opener, &notifier);
        builder.AddSheet("S");
    }
    ASSERT_EQ(notifier.messages.size(), 1);
    // The message names the folder and the system's reason, adds the shared advice, and nothing is
    // opened.
    EXPECT_EQ(notifier.messages.at(0),
              "Could not save to " + missing + ": No such file or directory\n\n" + KTest::kTempFolderAdvice);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(AutomationScript, OpensItsOwnScriptWithOpeningAndClosingLines)
{
    CScopedTempFolder temp;
    CRecordingOpener opener;
    CRecordingNotifier notifier;
    QString name;
    {
        // The given application name goes into CreateObject, and the message text is quoted like
        // any script string.
        CAutomationScript script("Map.Application", "Need \"Map\"", &opener, &notifier);
        script.AddLine("app.Go");
        script.Finish();
        name = script.Script().FileName();
    }
    // Here the opener gets the script itself, as there is no workbook to open.
    ASSERT_EQ(opener.opened, QStringList{name});
    EXPECT_TRUE(name.endsWith(".vbs"));
    // Compared with kOpening, there is no workbook line; the added line sits between the hide and
    // show lines.
    EXPECT_EQ(KTest::ReadFileBytes(name),
              "On Error Resume Next\r\nSet app = CreateObject(\"Map.Application\")\r\n"
              "If app is Nothing Then\r\n   MsgBox \"Need \"\"Map\"\"\"\r\n   WScript.Quit\r\n"
              "End If\r\napp.Visible = false\r\napp.Go\r\napp.Visible = true\r\n"
              "app.UserControl = true\r\n");

    const QString data = MakeTempFileName(".txt");
    EXPECT_TRUE(data.endsWith(".txt"));
    // MakeTempFileName creates the file it names, and a second call gives a different name.
    EXPECT_TRUE(QFileInfo::exists(data));
    EXPECT_NE(MakeTempFileName(".txt"), data);
}

// At start-up the program's own temporary files of earlier runs go once a day old; files of
// other names, links and newer files stay.
TEST(StaleTempFiles, OnlyTheProgramsOwnFilesOlderThanADayGo)
{
    CScopedTempFolder temp;
    const QDateTime now = QDateTime::currentDateTime();
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("kept.txt");
    struct Case
    {
        const char *name;
        qint64 ageHours;
        bool link;
        bool removed;
    } cases[] = {
        {"kelvoAb12Cd.vbs", 25, false, true},
        {"kelvoXYZ789.xlsx", 48, false, true},
        {"kelvoAb12Ce.csv", 23, false, false}, // less than a day old
        {"kelvoAb12.vbs", 48, false, false},   // not a name the program makes
        {"report.csv", 48, false, false},
        {"kelvoAb12Cf.vbs", 48, true, false},  // a link, whatever it points at
    };
    for (const Case &c : cases) {
        const QString path = temp.path() + "/" + c.name;
        if (c.link) {
            QFile target(outside);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly));
            target.close();
            ASSERT_TRUE(QFile::link(outside, path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
            ASSERT_TRUE(file.flush());
            // Ages are set by modification time relative to `now`, which is also passed to the
            // removal, so 23 and 25 hours fall on either side of a day.
            ASSERT_TRUE(file.setFileTime(now.addSecs(-3600 * c.ageHours), QFileDevice::FileModificationTime));
        }
    }
    // The count returned is the number of files removed, here the two old files with the program's
    // names.
    EXPECT_EQ(RemoveStaleTempFiles(now), 2);
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(temp.path() + "/" + c.name), !c.removed) << c.name;
    // Removing or keeping the link never touches the file it points at.
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST(FreeFileName, TitlesBecomeNamesInsideTheFolder)
{
    // Separators and wildcards cannot lead out of the folder or into a name the desktop
    // refuses, leading dots would hide the file; a title of nothing usable gets the
    // program's own name.
    const struct
    {
        QString title;
        QString name;
    } cases[] = {
        {QStringLiteral("Ranker"), QStringLiteral("Ranker.xlsx")},
        {QStringLiteral("Media Plan/Buy"), QStringLiteral("Media Plan Buy.xlsx")},
        {QStringLiteral("../../x*?\\"), QStringLiteral("x.xlsx")},
        {QStringLiteral(".."), QStringLiteral("Kelvo Report.xlsx")},
        {QStringLiteral("  \t "), QStringLiteral("Kelvo Report.xlsx")},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString made = MakeFreeFileName(dir.path(), c.title, QStringLiteral(".xlsx"));
        EXPECT_EQ(made, dir.filePath(c.name)) << c.title.toStdString();
        EXPECT_TRUE(QFileInfo::exists(made));
        // Each title is tried in a folder of its own. The made file is the folder's only entry, so
        // nothing is left behind but the reserved name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.name});
    }
}

} // namespace
