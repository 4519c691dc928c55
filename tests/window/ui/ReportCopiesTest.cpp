// What the grid of a report window shows is what its copies hold: over every report of the
// catalogue and every page, with the respondent column shown and hidden, Clip as Text and the
// workbook hold the columns the grid shows, in its order and under its heads (none where the
// grid shows no head row), and each chart of the workbook draws the column its graph draws.
#include "output/ExcelScriptBuilder.h"
#include "report/ReportBase.h"
#include "report/ui/LogoImage.h"
#include "report/ui/ReportGrid.h"
#include "report/ui/ReportGridModel.h"
#include "reports/ReportCatalog.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/reports/audience/RankerFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/ScriptedReportHost.h"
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

// The sample market's surveys, ratings files and all, made small.
struct SampleMarket : KTestRanker::LoadedSurvey
{
    SampleMarket()
    {
        QProcess tool;
        tool.start(QStringLiteral(KELVO_SAMPLE_TOOL), {dir.path(), QStringLiteral("--respondents"), QStringLiteral("40")});
        EXPECT_TRUE(tool.waitForFinished(KTest::kHangGuardMs));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        const QStringList surveys = QDir(dir.path()).entryList({QStringLiteral("*.kelvo")}, QDir::Files, QDir::Name);
        // The latest period, as the program opens it; the earlier ones are its trend.
        if (!surveys.isEmpty())
            Open(QDir(dir.path()).filePath(surveys.last()));
    }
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
    for (const CExcelStep &step : builder.Record().Steps()) {
        if (step.kind == CExcelStep::SelectSheet)
            sheet = step.sheet;
        else if (step.kind == CExcelStep::CellValue && sheet == 1)
            book.cells[step.row][step.column] = step.text;
        else if (step.kind == CExcelStep::CellColour && sheet == 1
                 && step.colourIndex == CExcelScriptBuilder::ColourIndex(QStringLiteral("gray")))
            book.headRows.insert(step.row);
        else if (step.kind == CExcelStep::Chart)
            book.charts.append(step.chart);
    }
    return book;
}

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
    const QStringList clipped = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const qsizetype clipAt = FindLines(clipped, expected);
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

    // The graphed column of each chart series: the first graph's, and with two graphs or more
    // the last one's as well.
    const int graphs = std::max(report.Options().GetValue(3), 1);
    const QList<int> graphed = graphs >= 2 ? QList<int>{report.GetValueColumn(0), report.GetValueColumn(graphs - 1)}
                                           : QList<int>{report.GetValueColumn(0)};
    const CReportGridModel &model = *window.Grid()->GridModel();
    for (const CExcelChartStep &chart : book.charts) {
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

} // namespace

TEST(ReportCopies, EveryReportsCopiesHoldTheColumnsItsGridShows)
{
    SampleMarket market;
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
        for (bool respondents : {true, false}) {
            SCOPED_TRACE(respondents ? "respondent column on" : "respondent column off");
            // As the option of the report's options dialog does.
            window.Report().SetShowRespondentColumn(respondents);
            for (int page = 0; page < window.Controller().PageCount(); ++page) {
                window.Controller().ChangePage(page);
                SCOPED_TRACE(window.Report().Pages().GetPage(-1).text.toStdString());
                if (window.Grid()->isHidden())
                    continue; // a page shown as graphs only
                CheckPage(window, workbooks.path());
            }
        }
        window.hide();
    }
    // The sample market has what every report needs: none is left unchecked.
    EXPECT_TRUE(unopened.isEmpty()) << unopened.join('\n').toStdString();
}
