// What the grid of a report window shows is what its copies hold: over every report of the
// catalogue and every page, with the respondent column shown and hidden, Clip as Text and the
// workbook hold the columns the grid shows, in its order and under its heads (none where the
// grid shows no head row), and each chart of the workbook draws the figures its graph draws,
// over cells that hold figures alone, and stands clear of the cells the sheet writes.
#include "output/ExcelScriptBuilder.h"
#include "output/ExcelScriptRecord.h"
#include "report/ReportBase.h"
#include "report/ui/LogoImage.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "reports/ReportCatalog.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/window/ui/SampleMarket.h"
#include "window/ui/ReportDlg.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// Answers every question as a user trying each report would: the first candidates offered
// (two, or as many as the choice takes), the first two labels of a range, the campaign
// percentages 40, 5 and 10, the first of two media and the order given. A choice asked again
// and again (the report refused it) is cancelled; every other question is cancelled or No.
class CTryingHost : public KTest::CScriptedReportHost
{
public:
    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        reply = CSelectionReply();
        const QString question = QString::number(request.mode) + QLatin1Char(':') + request.caption;
        if (!request.candidates || ++m_asked[question] > 2)
            return false;
        // Two items, or one when the report refused two.
        const int count = request.arity > 0 ? std::min(request.arity, 2) : 3 - m_asked[question];
        for (int i = 0; i < count && i < request.candidates->GetCount(); ++i) {
            reply.chosen.AddFrom(*request.candidates, i);
            reply.positions.append(static_cast<uint>(i));
        }
        return reply.chosen.GetCount() > 0;
    }
    bool ChooseRange(const QString &, const QStringList &labels, CRange &range) override
    {
        range = CRange(0, std::min<int>(1, static_cast<int>(labels.size()) - 1));
        return !labels.isEmpty();
    }
    bool EditCampaignSettings(const CCalculatorValues &request, CCalculatorValues &reply) override
    {
        campaignPercents = {std::array<double, 3>{40.0, 5.0, 10.0}};
        return CScriptedReportHost::EditCampaignSettings(request, reply);
    }
    int ChooseFirstMedia(const QString &, const QString &, CSelectionRequest::Mode) override { return 0; }
    bool ChooseOrder(const QStringList &names, QList<uint> &order, CSelectionRequest::Mode) override
    {
        order.clear();
        for (int i = 0; i < names.size(); ++i)
            order.append(static_cast<uint>(i));
        return true;
    }

private:
    QHash<QString, int> m_asked;
};

// What the grid of the window shows: the columns it shows text in (a bar column draws bars,
// which no copy can hold), their heads as one line each (none when it shows no head row), and
// each line's texts in those columns.
struct SShownGrid
{
    QList<int> columns;
    QStringList heads;
    QList<QStringList> lines;
};

SShownGrid ShownGrid(CReportDlg &window)
{
    SShownGrid shown;
    const CReportGrid &grid = *window.Grid();
    const CReportGridModel &model = *grid.GridModel();
    for (int c = 0; c < model.columnCount(); ++c) {
        if (grid.columnWidth(c) > 0 && !window.Report().Columns().at(c).IsBarColumn())
            shown.columns.append(c);
    }
    if (!grid.horizontalHeader()->isHidden()) {
        for (int c : shown.columns) {
            QStringList words;
            for (const QString &line : model.headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n'))) {
                if (!line.trimmed().isEmpty())
                    words.append(line.trimmed());
            }
            shown.heads.append(words.join(QLatin1Char(' ')));
        }
    }
    for (int item = 0; item < model.rowCount(); ++item) {
        QStringList texts;
        for (int c : shown.columns)
            texts.append(model.data(model.index(item, c)).toString());
        shown.lines.append(texts);
    }
    return shown;
}

// The grid's lines as a copy holds them: each line's texts separated by tabs.
QStringList LinesOf(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(QLatin1Char('\t')));
    return lines;
}

// Where the lines stand, one after another, among the text's lines; -1 when they do not.
qsizetype FindLines(const QStringList &lines, const QStringList &wanted)
{
    for (qsizetype start = 0; start + wanted.size() <= lines.size(); ++start) {
        if (lines.mid(start, wanted.size()) == wanted)
            return start;
    }
    return -1;
}

// The workbook a report's export writes, as the steps it is built from: the cell texts of the
// first sheet by row and column, and its charts.
struct SWorkbook
{
    std::map<int, std::map<int, QString>> cells; // one-based row, one-based column
    std::set<int> headRows; // the rows written as column heads (grey)
    QList<CExcelChartStep> charts;
    // Every sheet's cells that show something, by sheet number, and each chart's data sheet and
    // the sheet it stands on.
    std::map<int, std::map<std::pair<int, int>, QString>> written;
    std::map<int, std::set<int>> headRowsOf;
    QList<int> chartDataSheets;
    QList<int> chartPlaceSheets;
    QStringList sheetNames; // by sheet number from 1
    QString file;           // the workbook written

    std::map<std::pair<int, int>, QString> WrittenOn(int sheet) const
    {
        return written.count(sheet) ? written.at(sheet) : std::map<std::pair<int, int>, QString>();
    }

    // Each row's texts from column A on, as many as the wider of the row and `columns`.
    QStringList Lines(int columns, QList<int> *rows = nullptr) const
    {
        QStringList lines;
        for (const auto &[row, texts] : cells) {
            const int width = std::max(columns, texts.empty() ? 0 : texts.rbegin()->first);
            QStringList line;
            for (int c = 1; c <= width; ++c)
                line.append(texts.count(c) ? texts.at(c) : QString());
            lines.append(line.join(QLatin1Char('\t')));
            if (rows)
                rows->append(row);
        }
        return lines;
    }
};

SWorkbook ExportWorkbook(CReportBase &report, const QString &folder)
{
    KTest::CRecordingOpener opener;
    CExcelScriptBuilder builder(&opener);
    builder.SetWorkbookPlace(folder, QStringLiteral("copy"));
    report.ExportReport(builder);
    builder.Finish();
    SWorkbook book;
    int sheet = 1;
    QStringList sheetNames;
    const int grey = CExcelScriptBuilder::ColourIndex(QStringLiteral("gray"));
    for (const CExcelStep &step : builder.Record().Steps()) {
        if (step.kind == CExcelStep::NameSheet) {
            sheetNames.resize(std::max<qsizetype>(sheetNames.size(), step.sheet));
            sheetNames[step.sheet - 1] = step.text;
        } else if (step.kind == CExcelStep::SelectSheet) {
            sheet = step.sheet;
        } else if (step.kind == CExcelStep::CellValue) {
            if (sheet == 1)
                book.cells[step.row][step.column] = step.text;
            if (step.text.trimmed().isEmpty())
                book.written[sheet].erase({step.row, step.column});
            else
                book.written[sheet][{step.row, step.column}] = step.text.trimmed();
        } else if (step.kind == CExcelStep::CellColour && step.colourIndex == grey) {
            if (sheet == 1)
                book.headRows.insert(step.row);
            book.headRowsOf[sheet].insert(step.row);
        } else if (step.kind == CExcelStep::Chart) {
            book.charts.append(step.chart);
            book.chartDataSheets.append(sheet);
            const qsizetype place = sheetNames.indexOf(step.chart.locationName);
            book.chartPlaceSheets.append(place >= 0 ? static_cast<int>(place) + 1 : sheet);
        }
    }
    book.sheetNames = sheetNames;
    book.file = builder.WorkbookFileName();
    return book;
}

bool BarsShown(CReportDlg &window);

// Checks the copies of the page the window shows against its grid.
void CheckPage(CReportDlg &window, const QString &folder)
{
    CReportBase &report = window.Report();
    const SShownGrid shown = ShownGrid(window);
    const QStringList expected = LinesOf(shown.lines);
    const qsizetype columns = shown.columns.size();
    // A head row of no heads, as a copy would write it.
    const QString emptyHeads = QStringList(columns, QString()).join(QLatin1Char('\t'));

    window.RunCommand(33060); // Clip as Text
    const QString clip = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(clip.contains(QLatin1Char('\r'))) << "a line of the copy ends otherwise than the others";
    const QStringList clipped = clip.split(QLatin1Char('\n'));
    // The copy holds the cells' texts as the workbook does, without the blanks that pad them.
    QList<QStringList> trimmedLines;
    for (const QStringList &line : shown.lines) {
        QStringList texts;
        for (const QString &text : line)
            texts.append(text.trimmed());
        trimmedLines.append(texts);
    }
    const qsizetype clipAt = FindLines(clipped, LinesOf(trimmedLines));
    EXPECT_GE(clipAt, 0) << "copied:\n" << clipped.join('\n').toStdString() << "\ngrid:\n"
                         << expected.join('\n').toStdString();
    if (clipAt > 0 && !shown.heads.isEmpty())
        EXPECT_EQ(clipped[clipAt - 1], shown.heads.join(QLatin1Char('\t')));
    else if (clipAt > 0 && columns >= 2)
        EXPECT_NE(clipped[clipAt - 1], emptyHeads) << "an empty head row above lines shown without one";

    const SWorkbook book = ExportWorkbook(report, folder);
    QList<int> sheetRows;
    const QStringList sheetLines = book.Lines(static_cast<int>(columns), &sheetRows);
    const qsizetype at = FindLines(sheetLines, expected);
    EXPECT_GE(at, 0) << "workbook:\n" << sheetLines.join('\n').toStdString() << "\ngrid:\n"
                     << expected.join('\n').toStdString();
    if (at < 0)
        return;
    const int firstLineRow = sheetRows[at];
    if (shown.heads.isEmpty()) {
        EXPECT_TRUE(book.headRows.empty()) << "a head row on the sheet of lines shown without one";
    } else {
        EXPECT_TRUE(book.headRows.count(firstLineRow - 1)) << "no head row above the lines";
        EXPECT_EQ(at > 0 ? sheetLines[at - 1] : QString(), shown.heads.join(QLatin1Char('\t')));
    }
    if (!report.Options().HasFlag(CReportOptions::GraphsAllowed))
        return;

    // The graphed column of each chart series: the bars of a grid that shows them, else the
    // first graph's, and with two graphs or more the last one's as well.
    const int graphs = std::max(report.Options().GetValue(3), 1);
    const QList<int> graphed = BarsShown(window) ? QList<int>{report.Columns().GetFirstBarColumn()}
                             : graphs >= 2 ? QList<int>{report.GetValueColumn(0), report.GetValueColumn(graphs - 1)}
                                           : QList<int>{report.GetValueColumn(0)};
    const CReportGridModel &model = *window.Grid()->GridModel();
    const int lastLineRow = expected.isEmpty() ? firstLineRow : sheetRows[at + expected.size() - 1];
    for (const CExcelChartStep &chart : book.charts) {
        // A chart over rows of its own below the lines draws no column of the grid; its figures
        // are held to the window's by the chart test.
        if (chart.firstRow > lastLineRow)
            continue;
        ASSERT_LT(chart.labelColumn, shown.columns.size());
        EXPECT_EQ(shown.columns[chart.labelColumn], report.Columns().GetLabelColumn());
        ASSERT_EQ(chart.valueColumns.size(), graphed.size());
        for (qsizetype s = 0; s < graphed.size(); ++s) {
            ASSERT_LT(chart.valueColumns[s], shown.columns.size());
            const int column = shown.columns[chart.valueColumns[s]];
            // The chart draws the graphed column itself; for a graph of bars, a column that shows
            // on every line the figure the bars draw (which the bars hold in whole numbers).
            if (!report.Columns().at(graphed[s]).IsBarColumn()) {
                EXPECT_EQ(column, graphed[s]);
                continue;
            }
            for (int row = std::max(chart.firstRow, firstLineRow); row <= chart.lastRow; ++row) {
                const int item = row - firstLineRow;
                if (item >= model.rowCount())
                    break;
                const double value = model.Cell(item, graphed[s]).GetValue();
                QString text = model.Cell(item, column).CellDisplayText();
                text.remove(QRegularExpression(QStringLiteral("[$,%\\s]")));
                bool number = false;
                const double drawn = text.toDouble(&number);
                if (!number)
                    continue; // no figure on the line ("*", a text line)
                EXPECT_LE(std::abs(drawn - value), 1.0)
                    << "line " << item << ": the chart draws column " << column << " ("
                    << model.Cell(item, column).CellDisplayText().toStdString() << "), the graph column "
                    << graphed[s] << " (" << model.Cell(item, graphed[s]).CellDisplayText().toStdString() << ")";
            }
        }
    }
}

// The figure a sheet cell shows ("$1,234", "12.5%", "100", "*" for none), and how far from the
// value it stands for it may be: half a unit of its last digit. False for a text or an empty
// cell.
bool SheetFigure(const QString &text, double *figure, double *slack)
{
    if (text == QLatin1String("*")) {
        *figure = 0.0;
        *slack = 0.5;
        return true;
    }
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[$,%\\s]")));
    bool number = false;
    *figure = digits.toDouble(&number);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    *slack = 0.5 * std::pow(10.0, -(point < 0 ? 0 : digits.size() - point - 1)) + 1e-9;
    return number;
}

// A range of cells a chart of the workbook file draws: the categories or the values of one
// series, as its formula names them, and its cells on the sheet it names.
struct SChartRange
{
    QString chart;   // the chart's member of the file
    QString formula;
    bool categories = false;
    int sheet = 0;   // the sheet's number; 0 for a name the workbook does not give
    QList<std::pair<int, int>> cells; // one-based row and column
};

// A column's letters as its one-based number.
int ColumnNumber(const QString &letters)
{
    int number = 0;
    for (QChar letter : letters)
        number = number * 26 + (letter.unicode() - 'A' + 1);
    return number;
}

// The ranges every chart of the workbook file draws, read from its chart parts: each a single
// area or several ("(Sheet!$B$2,Sheet!$B$5)").
QList<SChartRange> ChartRanges(const SWorkbook &book)
{
    static const QRegularExpression part(QStringLiteral("^xl/charts/chart\\d+\\.xml$"));
    static const QRegularExpression reference(
        QStringLiteral("<c:(cat|val)>\\s*<c:(?:str|num)Ref>\\s*<c:f>([^<]*)</c:f>"));
    static const QRegularExpression area(
        QStringLiteral("(?:'((?:[^']|'')+)'|([^'!,()]+))!\\$?([A-Z]+)\\$?(\\d+)(?::\\$?([A-Z]+)\\$?(\\d+))?"));
    QList<SChartRange> ranges;
    for (const QString &name : KTest::ZipMembers(book.file)) {
        if (!part.match(name).hasMatch())
            continue;
        const QString xml = QString::fromUtf8(KTest::UnzipMember(book.file, name));
        for (auto refs = reference.globalMatch(xml); refs.hasNext();) {
            const QRegularExpressionMatch ref = refs.next();
            SChartRange range;
            range.chart = name;
            range.categories = ref.captured(1) == QLatin1String("cat");
            range.formula = ref.captured(2).replace(QLatin1String("&apos;"), QLatin1String("'"))
                                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            for (auto areas = area.globalMatch(range.formula); areas.hasNext();) {
                const QRegularExpressionMatch a = areas.next();
                const QString sheet = a.captured(1).isEmpty() ? a.captured(2) : a.captured(1).replace("''", "'");
                range.sheet = static_cast<int>(book.sheetNames.indexOf(sheet)) + 1;
                const int left = ColumnNumber(a.captured(3)), top = a.captured(4).toInt();
                const int right = a.captured(5).isEmpty() ? left : ColumnNumber(a.captured(5));
                const int bottom = a.captured(6).isEmpty() ? top : a.captured(6).toInt();
                for (int row = top; row <= bottom; ++row) {
                    for (int column = left; column <= right; ++column)
                        range.cells.append({row, column});
                }
            }
            ranges.append(range);
        }
    }
    return ranges;
}

// Whether the page is shown as its grid with bars: then they are its one graph.
bool BarsShown(CReportDlg &window)
{
    const CColumnArray &columns = window.Report().Columns();
    const int barColumn = columns.GetFirstBarColumn();
    return !window.Grid()->isHidden() && barColumn >= 0 && columns.at(barColumn).IsBarColumn()
        && window.Grid()->columnWidth(barColumn) > 0
        && window.Report().Options().GetValue(3) < 2;
}

// The figures the window draws for the graph: on a page shown as its grid, the bars of its bar
// column, line by line; else the items of the graph, at most as many as it draws. Figures of 0
// or less draw nothing. `bars` says which of the two it is.
QList<double> ScreenFigures(CReportDlg &window, int graph, bool *bars)
{
    CReportBase &report = window.Report();
    const CReportGridModel &model = *window.Grid()->GridModel();
    const int barColumn = report.Columns().GetFirstBarColumn();
    QList<double> figures;
    *bars = BarsShown(window);
    if (*bars) {
        for (int item = 0; item < model.rowCount(); ++item) {
            const CReportCell cell = model.Cell(item, barColumn);
            if (cell.GetSeparatorKind() == 0 && !cell.IsExcluded() && cell.GetValue() > 0)
                figures.append(cell.GetValue());
        }
        return figures;
    }
    const int column = report.GetValueColumn(graph);
    for (int i = 0; i < report.GetGraphSeriesCount(); ++i) {
        const int row = report.GetGraphRow(i);
        const double value = row >= 0 && row < model.rowCount() ? model.Cell(row, column).GetValue() : 0.0;
        if (value > 0)
            figures.append(value);
    }
    return figures;
}

// Checks the charts of the page's workbook: each stands clear of every cell its sheet writes;
// its rows lie below the heads, and every cell its file draws holds a figure (a name for the
// categories); and where the workbook charts one range, as the window charts the page, its
// figures are those the window draws, in order.
void CheckCharts(CReportDlg &window, const QString &folder)
{
    CReportBase &report = window.Report();
    const SWorkbook book = ExportWorkbook(report, folder);
    bool oneRange = true;
    for (qsizetype k = 0; k < book.charts.size(); ++k) {
        const CExcelChartStep &chart = book.charts[k];
        SCOPED_TRACE("chart " + std::to_string(k) + " " + chart.title.toStdString());
        const CExcelChartStep &first = book.charts.first();
        oneRange = oneRange && chart.firstRow == first.firstRow && chart.lastRow == first.lastRow
                && chart.valueColumns == first.valueColumns && book.chartDataSheets[k] == book.chartDataSheets[0];

        // Five columns by fifteen rows from its top left cell.
        const int left = chart.slotColumn + 1;
        const int top = chart.slotRow;
        for (const auto &[cell, text] : book.WrittenOn(book.chartPlaceSheets[k])) {
            const bool under = cell.first >= top && cell.first < top + 15 && cell.second >= left && cell.second < left + 5;
            EXPECT_FALSE(under) << "the chart at " << CExcelScriptRecord::PlacementRange(chart).toStdString()
                                << " covers " << CExcelScriptRecord::ColumnName(cell.second - 1).toStdString()
                                << cell.first << " (\"" << text.toStdString() << "\")";
        }

        // The rows the workbook draws: a range marked on its heads row starts below it.
        const int firstRow = chart.headingRow == chart.firstRow ? chart.firstRow + 1 : chart.firstRow;
        ASSERT_GE(chart.firstRow, 1);
        ASSERT_LE(firstRow, chart.lastRow) << "rows " << chart.firstRow << " to " << chart.lastRow;
        const std::set<int> &heads = book.headRowsOf.count(book.chartDataSheets[k])
                                         ? book.headRowsOf.at(book.chartDataSheets[k]) : std::set<int>();
        for (int row = firstRow; row <= chart.lastRow; ++row)
            EXPECT_FALSE(heads.count(row)) << "the heads row " << row << " among the chart's rows";
    }

    // Every cell the charts of the file draw holds a figure, or for the categories a name: a
    // range over a blank or a label line draws what the page does not.
    const QList<SChartRange> ranges = ChartRanges(book);
    EXPECT_EQ(ranges.isEmpty(), book.charts.isEmpty()) << "the file's charts draw no range";
    for (const SChartRange &range : ranges) {
        SCOPED_TRACE(range.chart.toStdString() + (range.categories ? " categories " : " values ")
                     + range.formula.toStdString());
        ASSERT_GT(range.sheet, 0) << "a range on a sheet the workbook does not name";
        const auto cells = book.WrittenOn(range.sheet);
        for (const auto &[row, column] : range.cells) {
            const auto at = cells.find({row, column});
            const QString text = at != cells.end() ? at->second : QString();
            const std::string cell = CExcelScriptRecord::ColumnName(column - 1).toStdString() + std::to_string(row);
            double figure = 0.0, slack = 0.0;
            if (range.categories)
                EXPECT_FALSE(text.isEmpty()) << "no name in " << cell;
            else
                EXPECT_TRUE(SheetFigure(text, &figure, &slack)) << "no figure in " << cell << " (\""
                                                                 << text.toStdString() << "\")";
        }
    }
    if (book.charts.isEmpty() || !oneRange)
        return;

    const CExcelChartStep &chart = book.charts.first();
    const auto cells = book.WrittenOn(book.chartDataSheets[0]);
    const int firstRow = chart.headingRow == chart.firstRow ? chart.firstRow + 1 : chart.firstRow;
    // Compares the figures above 0 of the chart's columns, row by row and in each row column by
    // column, with those the window draws.
    auto compare = [&](const QList<double> &screen, const QList<int> &columns, bool bars, const std::string &what) {
        QList<std::pair<double, double>> sheet; // figure, slack
        QStringList shown;
        for (int row = firstRow; row <= chart.lastRow; ++row) {
            for (int column : columns) {
                const auto at = cells.find({row, column + 1});
                double figure = 0.0, slack = 0.0;
                if (at != cells.end() && SheetFigure(at->second, &figure, &slack) && figure > 0) {
                    sheet.append({figure, slack});
                    shown.append(at->second);
                }
            }
        }
        const std::string drawn = [&] {
            QStringList texts;
            for (double value : screen)
                texts.append(QString::number(value));
            return texts.join(QLatin1Char(' ')).toStdString();
        }();
        // The bars stand on every line of the range; the window's graph draws the first items
        // of it (at most eight, and a report may add a line of its own, such as an average).
        if (bars)
            EXPECT_EQ(sheet.size(), screen.size()) << what << ": " << shown.join(' ').toStdString()
                                                   << "; the bars: " << drawn;
        else
            EXPECT_FALSE(sheet.isEmpty()) << what << " draws no figure; the graph: " << drawn;
        for (qsizetype i = 0; i < std::min(sheet.size(), screen.size()); ++i) {
            // The bars draw whole figures beside a column that may show tenths.
            const double slack = bars ? std::max(sheet[i].second, 1.0) : sheet[i].second;
            EXPECT_LE(std::abs(sheet[i].first - screen[i]), slack)
                << what << " point " << i << ": the chart draws " << shown[i].toStdString()
                << " where the window draws " << screen[i];
        }
    };
    if (BarsShown(window)) {
        // The grid's bars, line by line, are the chart's figures, of one series or of several
        // (the market's and the target's lines of each medium, say) taken a category at a time.
        bool bars = true;
        compare(ScreenFigures(window, 0, &bars), chart.valueColumns, true, "the chart");
        return;
    }
    // The graphed column of each series: the first graph's, and with two graphs or more the
    // last one's as well.
    const int graphs = std::max(report.Options().GetValue(3), 1);
    const QList<int> graphed = graphs >= 2 ? QList<int>{0, graphs - 1} : QList<int>{0};
    ASSERT_EQ(chart.valueColumns.size(), graphed.size());
    for (qsizetype s = 0; s < graphed.size(); ++s) {
        bool bars = false;
        compare(ScreenFigures(window, graphed[s], &bars), {chart.valueColumns[s]}, false,
                "series " + std::to_string(s));
    }
}

// Opens every report of the catalogue on the sample market in a window, as a user trying each
// would, and calls `check` on every page of each, with the respondent column shown and hidden
// when `bothColumns`; the page shown as graphs only is passed over unless `graphPages`.
void ForEveryPage(bool bothColumns, bool graphPages, const std::function<void(CReportDlg &, const QString &)> &check)
{
    KTestWindow::SampleMarket market;
    ASSERT_TRUE(market.survey);
    QTemporaryDir workbooks;
    QStringList unopened;
    for (const CReportCatalogEntry &entry : ReportCatalog()) {
        SCOPED_TRACE(entry.title.toStdString());
        std::unique_ptr<CReportBase> report = entry.maker(*market.survey, market.adults, market.bases);
        QString refusal;
        if (report->GetRunError(refusal) || (entry.needsRatings && !report->ThirdParty().IsLoaded())) {
            unopened.append(entry.title + QStringLiteral(": ") + refusal);
            continue;
        }
        CTryingHost host;
        CReportDlg window(std::move(report), market.bases, CLogoImage(), false, &host);
        if (!window.Open()) {
            unopened.append(entry.title + QStringLiteral(": ") + host.messages.join(QLatin1Char('|')));
            continue;
        }
        // The report's own setting, or the respondent column shown and hidden in turn.
        for (int respondents : bothColumns ? QList<int>{1, 0} : QList<int>{-1}) {
            SCOPED_TRACE(respondents < 0 ? "" : respondents ? "respondent column on" : "respondent column off");
            // As the option of the report's options dialog does.
            if (respondents >= 0)
                window.Report().SetShowRespondentColumn(respondents != 0);
            for (int page = 0; page < window.Controller().PageCount(); ++page) {
                window.Controller().ChangePage(page);
                SCOPED_TRACE(window.Report().Pages().GetPage(-1).text.toStdString());
                if (window.Grid()->isHidden() && !graphPages)
                    continue;
                check(window, workbooks.path());
            }
        }
        window.hide();
    }
    // The sample market has what every report needs: none is left unchecked.
    EXPECT_TRUE(unopened.isEmpty()) << unopened.join('\n').toStdString();
}

} // namespace

TEST(ReportCopies, EveryReportsCopiesHoldTheColumnsItsGridShows)
{
    ForEveryPage(true, false, CheckPage);
}

TEST(ReportCopies, EveryWorkbookChartDrawsWhatItsGraphDrawsClearOfTheCells)
{
    ForEveryPage(false, true, CheckCharts);
}
