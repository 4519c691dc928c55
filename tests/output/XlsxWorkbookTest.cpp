#include "chartlib/ChartModel.h"
#include "output/ExcelScriptBuilder.h"
#include "output/XlsxWorkbook.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/RecordingNotifier.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using KTest::CRecordingNotifier;
using KTest::CRecordingOpener;
using KTest::CScopedTempFolder;

CExportRow Row(const QStringList &texts)
{
    CExportRow row;
    for (const QString &text : texts)
        row.AddCell(CExportCell(text));
    return row;
}

// The XML of one cell element ("<c r="B4" ...>...</c>") of a sheet; empty when missing.
QString CellXml(const QString &sheetXml, const QString &ref)
{
    const QRegularExpression cell("<c r=\"" + ref + "\"[^>]*(/>|>.*?</c>)");
    return cell.match(sheetXml).captured(0);
}

class XlsxWorkbook : public ::testing::Test
{
protected:
    // Finishes the builder and returns the workbook it wrote.
    QString Finish(CExcelScriptBuilder &builder)
    {
        builder.Finish();
        EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join("|").toStdString();
        return builder.WorkbookFileName();
    }
    // Charts asked for, the sheet "Corvane" selected and a one-line title block written:
    // the next row is row 19.
    static void StartChartSheet(CExcelScriptBuilder &builder)
    {
        builder.EnableCharts(true);
        builder.SetStartRow(17);
        builder.AddSheet("Corvane");
        builder.SelectSheet(0);
        builder.AddTitleBlock({"T"});
    }
    QString Member(const QString &book, const QString &name)
    {
        return QString::fromUtf8(KTest::UnzipMember(book, name));
    }

    CScopedTempFolder temp;
    CRecordingOpener opener;
    CRecordingNotifier notifier;
};

TEST_F(XlsxWorkbook, CellsValuesColoursBoldAndFormulas)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet("Corvane");
    builder.SelectSheet(0);
    builder.AddTitleBlock({"Report Base: Adults\n"});
    builder.AddTextRow({"Station", "Persons"});
    // Texts read as Latin-1 carry the code page's curly quotes as 0x93 and 0x94.
    CExportRow row = Row({"W" + QString(QChar(0x93)) + "A" + QChar(0x94), "1,234", "*", "12.5", "", "a\nb"});
    row[0].SetColour("green");
    row[4].SetFormula("B3+C3");
    builder.AddRow(row);
    const QString book = Finish(builder);
    ASSERT_FALSE(book.isEmpty());

    // Sheets 2 and 3 were deleted: one sheet left, under the name given.
    const QString workbook = Member(book, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("<sheet name=\"Corvane\""));
    EXPECT_EQ(workbook.count("<sheet "), 1);

    const QString sheet = Member(book, "xl/worksheets/sheet1.xml");
    const QString strings = Member(book, "xl/sharedStrings.xml");
    const QString styles = Member(book, "xl/styles.xml");
    for (const char *text : {"REPORT BASE", "<t>ADULTS</t>", "Station", "Persons",
                             "W\u201cA\u201d", "a b", "<t>*</t>"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // Numbers that the spreadsheet would read as numbers are stored as numbers.
    EXPECT_TRUE(CellXml(sheet, "B4").contains("<v>1234</v>"));
    // A cell the report left unwritten is the text "*" as on screen, not a number.
    EXPECT_TRUE(CellXml(sheet, "C4").contains("t=\"s\""));
    EXPECT_TRUE(CellXml(sheet, "D4").contains("<v>12.5</v>"));
    EXPECT_FALSE(CellXml(sheet, "B4").contains("t=\"s\""));
    EXPECT_TRUE(CellXml(sheet, "E4").contains("<f>B3+C3</f>"));
    EXPECT_TRUE(CellXml(sheet, "A1").contains("t=\"s\""));
    // Heading cells grey, the coloured cell green; bold fonts; fitted column widths.
    EXPECT_TRUE(styles.contains("FFC0C0C0"));
    EXPECT_TRUE(styles.contains("FF99CC00"));
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("#,##0"));
    EXPECT_TRUE(sheet.contains("<cols>"));
    EXPECT_FALSE(CellXml(sheet, "A3").isEmpty());
    EXPECT_NE(CellXml(sheet, "A3").section("s=\"", 1).section('"', 0, 0), "");
}

TEST_F(XlsxWorkbook, ChartsOfTheGivenKindsAtTheirPlaces)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    StartChartSheet(builder); // its title in row 17, the empty row 18
    CExportSheet request;
    request.append({1, 0, 3});
    request.SetTitle("CUME");
    request.SetLabelColumn(0);
    request.SetValueColumns({1});
    builder.MarkChartRow(request);
    builder.AddTextRow({"Station", "Rating"});
    builder.AddRow(Row({"WAAA", "10"}));
    builder.AddRow(Row({"WBBB", "20"}));
    builder.AddRow(Row({"Total", "30"}));
    builder.AddChart(); // rows 19 to 21: the heading row 19 and the data rows 20 and 21
    const QString book = Finish(builder);

    const QStringList members = KTest::ZipMembers(book);
    ASSERT_TRUE(members.contains("xl/charts/chart1.xml")) << members.join(" ").toStdString();
    const QString column = Member(book, "xl/charts/chart1.xml");
    EXPECT_TRUE(column.contains("<c:barDir val=\"col\"/>"));
    EXPECT_TRUE(column.contains("<c:grouping val=\"stacked\"/>"));
    EXPECT_TRUE(column.contains("<c:f>Corvane!$A$20:$A$21</c:f>"));
    EXPECT_TRUE(column.contains("<c:f>Corvane!$B$20:$B$21</c:f>"));
    EXPECT_TRUE(column.contains("<c:f>Corvane!$B$19</c:f>")); // the heading names the series
    EXPECT_TRUE(column.contains("CUME"));
    EXPECT_TRUE(Member(book, "xl/charts/chart2.xml").contains("<c:pieChart>"));
    const QString rows = Member(book, "xl/charts/chart3.xml");
    EXPECT_TRUE(rows.contains("<c:barDir val=\"bar\"/>"));
    // Kind 3 draws a series per data row, rows 20 and 21, each named by its label.
    EXPECT_EQ(rows.count("<c:ser>"), 2);
    EXPECT_TRUE(rows.contains("<c:f>Corvane!$B$20</c:f>"));
    EXPECT_TRUE(rows.contains("<c:f>Corvane!$A$20</c:f>"));

    // Charts at A1, F1 and K1: the top left corners of their anchors.
    const QString drawing = Member(book, "xl/drawings/drawing1.xml");
    const QRegularExpression from("<xdr:from><xdr:col>(\\d+)</xdr:col><xdr:colOff>\\d+</xdr:colOff>"
                                  "<xdr:row>(\\d+)</xdr:row>");
    QStringList corners;
    for (auto it = from.globalMatch(drawing); it.hasNext();) {
        const auto m = it.next();
        corners.append(m.captured(1) + "," + m.captured(2));
    }
    EXPECT_EQ(corners, QStringList({"0,0", "5,0", "10,0"}));
}

// The first chart of a report's request looks like the chart on the screen: its type (the
// file's 2D equivalent where the screen shows 3D; the script asks for the 3D type) and the
// colours of its bars or slices. The request's other charts keep the report's kinds.
TEST_F(XlsxWorkbook, FirstChartTakesTheScreensTypeAndColours)
{
    using namespace KChartProp;
    struct Case
    {
        const char *what;
        int chartType, arrangement, elevation; // as the screen's chart has them
        int scriptType;
        QString drawn; // what the workbook's chart XML says it is
    };
    const Case cases[] = {
        {"horizontal 3D bars", 4, 1, 0, 60, "<c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>"},
        {"flat columns", 3, 0, 0, 51, "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>"},
        {"3D pie", 2, 0, -4, -4102, "<c:pieChart>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three bars in blue, red and green (chart colour indexes 9, 12 and 10).
        CChartModel screen;
        screen.SetValue(ChartType, c.chartType);
        screen.SetValue(Arrangement, c.arrangement);
        screen.SetValue(Elevation, c.elevation);
        screen.SetValue(SetCount, 1);
        screen.SetValue(PointCount, 3);
        const int colours[] = {9, 12, 10};
        for (int j = 0; j < 3; ++j) {
            screen.SetValue(Value, 0, j, 10.0 * (j + 1));
            screen.SetValue(PointColor, j, 0, colours[j]);
        }

        CExcelScriptBuilder builder(&opener, &notifier);
        builder.SetScreenCharts({ExcelChartLookOf(screen)});
        builder.EnableCharts(true);
        builder.SetStartRow(17);
        builder.AddSheet("Corvane");
        builder.SelectSheet(0);
        CExportSheet request;
        request.append({1, 0});
        request.SetTitle("CUME");
        request.SetLabelColumn(0);
        request.SetValueColumns({1});
        builder.MarkChartRow(request);
        builder.AddTextRow({"Station", "Rating"});
        for (const char *name : {"WAAA", "WBBB", "WCCC"})
            builder.AddRow(Row({name, "10"}));
        builder.AddChart();
        const QString book = Finish(builder);

        QList<CExcelChartStep> charts;
        for (const CExcelStep &step : builder.Record().Steps())
            if (step.kind == CExcelStep::Chart)
                charts.append(step.chart);
        ASSERT_EQ(charts.size(), 2);
        EXPECT_EQ(charts[0].chartType, c.scriptType);
        EXPECT_EQ(charts[0].colours.colours,
                  (QList<QColor>{QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0)}));
        EXPECT_TRUE(charts[0].colours.byPoint);
        CExcelStep first;
        first.kind = CExcelStep::Chart;
        first.chart = charts[0];
        const QStringList script = CExcelScriptRecord::ScriptLines(first);
        EXPECT_TRUE(script.contains(QStringLiteral("wb.ActiveChart.ChartType = %1").arg(c.scriptType)));
        EXPECT_TRUE(script.contains("wb.ActiveChart.SeriesCollection(1).Points(2).Interior.Color = RGB(255, 0, 0)"));
        EXPECT_EQ(charts[1].chartType, 5) << "the report's pie stays";
        EXPECT_TRUE(charts[1].colours.colours.isEmpty());

        const QString xml = Member(book, "xl/charts/chart1.xml");
        EXPECT_TRUE(xml.contains(c.drawn)) << xml.toStdString();
        QStringList fills;
        const QRegularExpression fill("<a:srgbClr val=\"([0-9A-F]{6})\"/>");
        for (auto it = fill.globalMatch(xml); it.hasNext();)
            fills.append(it.next().captured(1));
        EXPECT_EQ(fills, QStringList({"0000FF", "FF0000", "00FF00"}));
    }
}

// A report marks its chart below the column headings: the headings name the series, and the
// cells hold their texts without the blanks around them.
TEST_F(XlsxWorkbook, ChartMarkedUnderTheHeadingsIsNamedByThem)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    StartChartSheet(builder); // its title in row 17, the empty row 18
    builder.AddTextRow({"Station", "Rating"});
    CExportSheet request;
    request.append(1);
    request.SetTitle("CUME");
    request.SetLabelColumn(0);
    request.SetValueColumns({1});
    builder.MarkChartRow(request);
    builder.AddRow(Row({" WAAA  ", "10"}));
    builder.AddRow(Row({"WBBB", " 20 "}));
    builder.SetChartHeaderRows(0);
    builder.AddChart();
    const QString book = Finish(builder);

    const QString chart = Member(book, "xl/charts/chart1.xml");
    EXPECT_TRUE(chart.contains("<c:f>Corvane!$A$20:$A$21</c:f>"));
    EXPECT_TRUE(chart.contains("<c:f>Corvane!$B$20:$B$21</c:f>"));
    EXPECT_TRUE(chart.contains("<c:f>Corvane!$B$19</c:f>"));
    const QString strings = Member(book, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("<t>WAAA</t>")) << strings.toStdString();
    EXPECT_TRUE(CellXml(Member(book, "xl/worksheets/sheet1.xml"), "B21").contains("<v>20</v>"));
}

// Every chart's series is named by its column's heading, whether the headings stand right above
// its rows or further up (the later charts of a sheet of several groups); a first row that
// shows "*" is one of the chart's values, not its series' name.
TEST_F(XlsxWorkbook, SeriesAreNamedByTheHeadingsOfTheirColumns)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    StartChartSheet(builder); // its title in row 17, the empty row 18
    builder.SetChartHeaderRows(0);
    builder.AddTextRow({"Demographic", "Percent"}); // row 19
    CExportSheet request;
    request.append(1);
    request.SetLabelColumn(0);
    request.SetValueColumns({1});
    const struct
    {
        const char *title;
        QList<QStringList> rows;
    } groups[] = {
        {"GENDER", {{"FEMALE", "*"}, {"MALE", "12.5"}}},           // rows 20 and 21
        {"AGE", {{"AGE 18-24", "*"}, {"AGE 25-34", "4.0"}, {"AGE 35+", "7.5"}}}, // rows 22 to 24
    };
    for (const auto &group : groups) {
        request.SetTitle(group.title);
        builder.MarkChartRow(request);
        for (const QStringList &row : group.rows)
            builder.AddRow(Row(row));
        builder.AddChart();
    }
    const QString book = Finish(builder);

    const struct
    {
        const char *member, *labels, *values;
    } charts[] = {
        {"xl/charts/chart1.xml", "Corvane!$A$20:$A$21", "Corvane!$B$20:$B$21"},
        {"xl/charts/chart2.xml", "Corvane!$A$22:$A$24", "Corvane!$B$22:$B$24"},
    };
    for (const auto &c : charts) {
        SCOPED_TRACE(c.member);
        const QString chart = Member(book, c.member);
        EXPECT_EQ(chart.count("<c:ser>"), 1);
        EXPECT_TRUE(chart.contains(QStringLiteral("<c:tx><c:strRef><c:f>Corvane!$B$19</c:f>")))
            << chart.toStdString();
        EXPECT_TRUE(chart.contains(QStringLiteral("<c:cat><c:strRef><c:f>%1</c:f>").arg(c.labels)));
        EXPECT_TRUE(chart.contains(QStringLiteral("<c:val><c:numRef><c:f>%1</c:f>").arg(c.values)));
    }
}

// A number cell holds the number as the report showed it, not the sixteen-digit text of the
// nearest binary fraction; the sheet's other cells and the package's other members stay readable.
TEST_F(XlsxWorkbook, NumbersAreStoredAsTheCellShowsThem)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet("Corvane");
    builder.SelectSheet(0);
    CExportRow row = Row({"80.24", "9.2", "45.6%", "1,234.5", "0.1", "WAAA", "0"});
    row[6].SetFormula("A1*2");
    builder.AddRow(row);
    const QString book = Finish(builder);

    const QString sheet = Member(book, "xl/worksheets/sheet1.xml");
    const struct { const char *ref, *stored; } cells[] = {
        {"A2", "<v>80.24</v>"}, {"B2", "<v>9.2</v>"}, {"C2", "<v>0.456</v>"},
        {"D2", "<v>1234.5</v>"}, {"E2", "<v>0.1</v>"}, {"G2", "<f>A1*2</f>"},
    };
    for (const auto &c : cells)
        EXPECT_TRUE(CellXml(sheet, c.ref).contains(c.stored)) << c.ref << ": " << CellXml(sheet, c.ref).toStdString();
    EXPECT_TRUE(CellXml(sheet, "F2").contains("t=\"s\""));
    EXPECT_TRUE(Member(book, "xl/sharedStrings.xml").contains("<t>WAAA</t>"));
    EXPECT_TRUE(Member(book, "xl/styles.xml").contains("0.0%"));
}

TEST(XlsxNumbers, TextsTheSpreadsheetReadsAsNumbers)
{
    const struct { QString text; bool number; double value; QString format; } cases[] = {
        {"12", true, 12, ""},
        {" 1,234 ", true, 1234, "#,##0"},
        {"-3.50", true, -3.5, "0.00"},
        {"45%", true, 0.45, "0%"},
        {"12.5%", true, 0.125, "0.0%"},
        {"$1,200", true, 1200, "$#,##0"},
        {"1,23", false, 0, ""},
        {"12a", false, 0, ""},
        {"", false, 0, ""},
        {"-", false, 0, ""},
        {"*", false, 0, ""},
    };
    for (const auto &c : cases) {
        double value = 0;
        QString format;
        EXPECT_EQ(CXlsxWorkbook::ParseNumber(c.text, &value, &format), c.number) << c.text.toStdString();
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text.toStdString();
            EXPECT_EQ(format, c.format) << c.text.toStdString();
        }
    }
}

TEST_F(XlsxWorkbook, RefusedSheetNamesKeepTheDefaultAndTwoSheetsStay)
{
    CExcelScriptBuilder builder(&opener, &notifier);
    builder.AddSheet("Bad:Name");
    builder.AddSheet("Second");
    builder.SelectSheet(1);
    builder.AddRow(Row({"x"}));
    const QString book = Finish(builder);
    const QString workbook = Member(book, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("<sheet name=\"Sheet1\""));
    EXPECT_TRUE(workbook.contains("<sheet name=\"Second\""));
    EXPECT_EQ(workbook.count("<sheet "), 2);
    EXPECT_TRUE(Member(book, "xl/worksheets/sheet2.xml").contains("<c r=\"A2\""));
}

} // namespace
