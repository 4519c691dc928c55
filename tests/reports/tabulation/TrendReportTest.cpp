/*
 * Runs the media and target trending reports over the four-period TrendMarket and a few ad hoc
 * markets. A scripted host answers selection and range questions from queues that the test fills
 * before each call that asks. ChooseMedia takes the medium or target, then ChooseTargets takes the
 * range of periods with data. CCountingReport counts the period surveys loaded, to show which
 * later steps reopen surveys. PageRows recomputes one page and returns its first two columns, and
 * CChartRecorder keeps only the chart requests of an export.
 */
#include "reports/tabulation/TrendingReports.h"

#include "common/ItemList.h"
#include "report/ExportReportWriter.h"
#include "survey/SurveyHeader.h"
#include "tests/output/ExportTestSupport.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/reports/tabulation/TrendFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KTestTrend;

namespace {

// The candidate of the name: the reply of a scripted selection.
KTest::CScriptedReportHost::SelectionAnswer Pick(const CItemList &candidates, const QString &name)
{
    KTest::CScriptedReportHost::SelectionAnswer answer;
    // Every candidate whose name matches is added together with its position; with no match the
    // reply is empty.
    for (int i = 0; i < candidates.GetCount(); ++i) {
        if (candidates.GetName(i) == name) {
            answer.reply.chosen.AddFrom(candidates, i);
            answer.reply.positions.append(static_cast<uint>(i));
        }
    }
    return answer;
}

// Counts the period surveys a report loads.
template <class Report>
class CCountingReport : public Report
{
public:
    using Report::Report;
    int loads = 0;

protected:
    // The call is forwarded to the real report, so counting leaves the loading itself unchanged.
    std::unique_ptr<CSurveyBase> LoadPeriodSurvey(const QString &path) override
    {
        ++loads;
        return Report::LoadPeriodSurvey(path);
    }
};

using CMediaTrending = CCountingReport<CMediaTrendingReport>;
using CTargetTrending = CCountingReport<CTargetTrendingReport>;

// Keeps the chart requests of an export.
class CChartRecorder : public CExportTarget
{
public:
    void AddTitleBlock(const QStringList &) override {}
    void AddTextRow(const QStringList &) override {}
    void AddRow(const CExportRow &) override {}
    void AddSheet(const QString &) override {}
    void SelectSheet(int) override {}
    void SetStartRow(int) override {}
    void SetChartHeaderRows(int count) override { headerRows = count; }
    // Answering true makes the export writer go on to send chart requests, which this recorder
    // exists to capture.
    bool ChartsRequested() const override { return true; }
    void EnableCharts(bool) override {}
    void MarkChartRow(const CExportSheet &request) override { requests.append(request); }
    void AddChart() override {}
    void AddFootnoteLines(const QStringList &) override {}

    // A value of -1 shows that SetChartHeaderRows was never called.
    int headerRows = -1;
    QList<CExportSheet> requests;
};

QStringList PageRows(CReportBase &report, int page)
{
    // Rows are computed only for the current page, so the page is set before Recompute. Each row
    // is read as "label value".
    report.Pages().SetCurrentPage(page);
    report.Recompute();
    QStringList rows;
    for (int i = 0; i < report.GetRowCount(); ++i)
        rows.append(report.Cells().Cell(i, 0).CellDisplayText() + " " + report.Cells().Cell(i, 1).CellDisplayText());
    return rows;
}

class MediaTrendingTest : public ::testing::Test
{
protected:
    // Chooses the medium and the range of positions among the periods with data.
    bool Open(CTrendReport &report, const QString &medium, CRange range)
    {
        // The host is set first because both choose calls ask it questions. The answers are queued
        // before the calls that consume them.
        report.SetHost(&host);
        host.selections.append(Pick(report.MediaCandidates(), medium));
        host.ranges.append(range);
        // && skips ChooseTargets when ChooseMedia has already refused.
        return report.ChooseMedia() && report.ChooseTargets();
    }
    // Chooses the target and the range, as Open does the medium.
    bool OpenTarget(CTrendReport &report, const QString &target, CRange range)
    {
        report.SetHost(&host);
        host.selections.append(Pick(report.TargetCandidates(), target));
        host.ranges.append(range);
        return report.ChooseMedia() && report.ChooseTargets();
    }

    TrendMarket m;
    KTest::CScriptedReportHost host;
};

} // namespace

TEST_F(MediaTrendingTest, EveryPageShowsTheRangeWithMissingPeriodsInterpolated)
{
    CMediaTrending report(m.survey.get(), m.adults, m.bases);
    // Only ABC103 and ABC403 have WAAA data, so positions 0 to 1 span the whole market. ABC203 and
    // ABC303 are interpolated and starred.
    ASSERT_TRUE(Open(report, "WAAA", CRange(0, 1)));
    // Only periods with data are offered, under the caption "Surveys".
    ASSERT_EQ(host.rangeQuestions.size(), 1);
    EXPECT_EQ(host.rangeQuestions[0].caption, "Surveys");
    EXPECT_EQ(host.rangeQuestions[0].labels, QStringList({"ABC103", "ABC403"}));
    // Each of the four periods is loaded once, and that single load serves both audiences, cume
    // and most often.
    EXPECT_EQ(report.loads, 4); // one load per period and gathering, both audiences from it
    EXPECT_EQ(host.progressTexts, QStringList({"Computing..."}));
    EXPECT_EQ(host.progressSteps, 4);

    const struct
    {
        int gender;
        int page;
        QStringList rows;
    } cases[] = {
        {0, 0, {"ABC103 100", "ABC203* 200", "ABC303* 300", "ABC403 400"}},
        {0, 1, {"ABC103 40", "ABC203* 60", "ABC303* 80", "ABC403 100"}},
        {0, 2, {"ABC103 10.0", "ABC203* 20.0", "ABC303* 30.0", "ABC403 40.0"}},
        {0, 3, {"ABC103 4.0", "ABC203* 6.0", "ABC303* 8.0", "ABC403 10.0"}},
        {1, 0, {"ABC103 40", "ABC203* 60", "ABC303* 80", "ABC403 100"}},
        {1, 2, {"ABC103 8.0", "ABC203* 12.0", "ABC303* 16.0", "ABC403 20.0"}},
        {2, 0, {"ABC103 60", "ABC203* 140", "ABC303* 220", "ABC403 300"}},
        {2, 2, {"ABC103 12.0", "ABC203* 28.0", "ABC303* 44.0", "ABC403 60.0"}},
        {2, 1, {"ABC103 *", "ABC203* *", "ABC303* *", "ABC403 *"}}, // no woman listens most often
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.gender << " page " << c.page);
        report.Pages().SetCurrentPage(c.page);
        // Gender and page change only what is read from the series already gathered, which the
        // unchanged load count below confirms.
        report.SetGender(c.gender);
        EXPECT_EQ(PageRows(report, c.page), c.rows);
    }
    EXPECT_EQ(report.loads, 4); // pages and genders reopen no survey
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("|").toStdString();

    CSurveyHeader header;
    report.GetSurveyInfo(header);
    // The survey name lists every period in the range, with the interpolated ones starred.
    EXPECT_EQ(header.surveyName, "ABC103, ABC203*, ABC303*, ABC403");
    EXPECT_EQ(header.headerLine2, QString());
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_TRUE(footnote.startsWith("* = missing survey"));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA"}));
    EXPECT_EQ(report.GetGraphSeriesCount(), 4);
}

TEST_F(MediaTrendingTest, NamesAndBasesAreFoundInEveryPeriod)
{
    // WXYZ-AM now, WXYZ in the oldest period; an AND base with an item the second period lacks
    // leaves that period missing.
    QTemporaryDir dir;
    const QList<Person> people = {{"2", true, {"WXYZ"}, {}, {"OWNER"}}, {"8", false, {}, {}, {"OWNER"}}};
    const QList<Person> peopleAm = {{"2", true, {"WXYZ-AM"}, {}, {"OWNER"}}, {"8", false, {}, {}, {"OWNER"}}};
    // ABC203 is written without OWNER, so the AND base cannot be formed there and that period has
    // no data.
    WritePeriod(dir.path(), "ABC103", {"WXYZ"}, people, {"OWNER"});
    WritePeriod(dir.path(), "ABC203", {"WXYZ-AM"}, {{"2", true, {"WXYZ-AM"}, {}}, {"8", false, {}, {}}});
    WritePeriod(dir.path(), "ABC303", {"WXYZ-AM"}, peopleAm, {"OWNER"});
    CSurvey survey(dir.filePath("ABC303.kelvo"), true);
    CRespondentSet adults;
    survey.AllAdults(adults);
    CBaseLabelDisplay bases;
    bases.SetNames({"MALE", "OWNER"});
    bases.SetAnd(true);
    bases.Build(&m.wideArea, 0);
    CRespondentSet men;
    CItemList owner;
    survey.ItemsByName("OWNER", owner);
    survey.SelectAll({1, owner.GetCode(0)}, false, adults, men);

    CMediaTrending report(&survey, men, bases);
    // The medium is chosen by its current name, WXYZ-AM, and is still found in ABC103 under the
    // name WXYZ.
    ASSERT_TRUE(Open(report, "WXYZ-AM", CRange(0, 1)));
    EXPECT_EQ(host.rangeQuestions[0].labels, QStringList({"ABC103", "ABC303"}));
    // 200 persons in each period with data, over a base of the 200 men who own.
    EXPECT_EQ(PageRows(report, 0), QStringList({"ABC103 200", "ABC203* 200", "ABC303 200"}));
    // The rating of the missing period is shown as a star rather than as an interpolated value.
    EXPECT_EQ(PageRows(report, 2), QStringList({"ABC103 100.0", "ABC203* *", "ABC303 100.0"}));
}

TEST_F(MediaTrendingTest, RefusalsAndMessages)
{
    {
        SCOPED_TRACE("a market of one period");
        QTemporaryDir dir;
        // With no other period file present, ChooseMedia refuses before any range question is
        // asked.
        WritePeriod(dir.path(), "ABC103", {"WAAA"}, {{"1", true, {"WAAA"}, {}}});
        CSurvey survey(dir.filePath("ABC103.kelvo"), true);
        CMediaTrending report(&survey, m.adults, m.bases);
        report.SetHost(&host);
        host.selections.append(Pick(report.MediaCandidates(), "WAAA"));
        EXPECT_FALSE(report.ChooseMedia());
        EXPECT_EQ(host.messages, QStringList({"Could not find enough existing data to trend"}));
    }
    {
        SCOPED_TRACE("a medium with data in one period only");
        host.messages.clear();
        QTemporaryDir dir;
        WritePeriod(dir.path(), "ABC103", {"WAAA"}, {{"1", true, {"WAAA"}, {}}});
        // WONE exists only in ABC203, so ChooseMedia accepts it, but ChooseTargets finds no second
        // period and names ABC203 in its message.
        WritePeriod(dir.path(), "ABC203", {"WAAA", "WONE"}, {{"1", true, {"WONE"}, {}}});
        CSurvey survey(dir.filePath("ABC203.kelvo"), true);
        CMediaTrending report(&survey, m.adults, m.bases);
        report.SetHost(&host);
        host.selections.append(Pick(report.MediaCandidates(), "WONE"));
        ASSERT_TRUE(report.ChooseMedia());
        EXPECT_FALSE(report.ChooseTargets());
        EXPECT_EQ(host.messages, QStringList({"The data you selected is not available in other periods.\n"
                                              "Please pick something different\nABC203"}));
    }
    {
        SCOPED_TRACE("the same period as start and end");
        host.messages.clear();
        CMediaTrending report(m.survey.get(), m.adults, m.bases);
        // A range starting and ending at position 1 picks a single period and is refused.
        EXPECT_FALSE(Open(report, "WAAA", CRange(1, 1)));
        EXPECT_EQ(host.messages, QStringList({"Please select 2 distinct periods"}));
    }
    {
        SCOPED_TRACE("run refusals");
        CMediaTrending report(m.survey.get(), m.adults, m.bases);
        QString message;
        // The plain fixture report has nothing to refuse, so no message is set.
        EXPECT_FALSE(report.GetRunError(message));
        CBaseLabelDisplay zips;
        zips.SetKind(CBaseLabelDisplay::KindZipCodes);
        zips.SetNames({"12345"});
        zips.Build(&m.wideArea, 0);
        CMediaTrending zipReport(m.survey.get(), m.adults, zips);
        EXPECT_TRUE(zipReport.GetRunError(message));
        EXPECT_EQ(message, "Zip codes are not supported");

        QTemporaryDir dir;
        // ABCXYZ is not a period code, so the report refuses to run on that survey.
        WritePeriod(dir.path(), "ABCXYZ", {"WAAA"}, {{"1", true, {"WAAA"}, {}}});
        CSurvey odd(dir.filePath("ABCXYZ.kelvo"), true);
        CMediaTrending oddReport(&odd, m.adults, m.bases);
        EXPECT_TRUE(oddReport.GetRunError(message));
        EXPECT_EQ(message, "Only regular & internet surveys can be used with this report");
    }
}

TEST_F(MediaTrendingTest, AnotherMediumNeverShowsThePreviousValues)
{
    CMediaTrending report(m.survey.get(), m.adults, m.bases);
    ASSERT_TRUE(Open(report, "WAAA", CRange(0, 1)));
    EXPECT_EQ(PageRows(report, 0).size(), 4);

    // WBBB is found in every period (no listener at the ends reads 0, which is data): the kept
    // range is collected again for it.
    host.selections.append(Pick(report.MediaCandidates(), "WBBB"));
    // Choosing another medium gathers the kept range again: four more loads, for eight in all.
    ASSERT_TRUE(report.ChooseMedia());
    EXPECT_EQ(PageRows(report, 0), QStringList({"ABC103 *", "ABC203 500", "ABC303 500", "ABC403 *"}));
    EXPECT_EQ(report.loads, 8);

    // A medium missing at the kept ends: no rows until a range is chosen, and the range question
    // says the selections were cleared.
    QTemporaryDir dir;
    WritePeriod(dir.path(), "ABC103", {"WAAA"}, {{"1", true, {"WAAA"}, {}}});
    WritePeriod(dir.path(), "ABC203", {"WAAA", "WCCC"}, {{"1", true, {"WAAA", "WCCC"}, {}}});
    WritePeriod(dir.path(), "ABC303", {"WAAA", "WCCC"}, {{"1", true, {"WAAA", "WCCC"}, {}}});
    CSurvey survey(dir.filePath("ABC303.kelvo"), true);
    CRespondentSet adults;
    survey.AllAdults(adults);
    CMediaTrending other(&survey, adults, m.bases);
    // In this market WAAA is present in all three periods, so the range runs from position 0 to 2.
    ASSERT_TRUE(Open(other, "WAAA", CRange(0, 2)));
    EXPECT_EQ(PageRows(other, 0), QStringList({"ABC103 100", "ABC203 100", "ABC303 100"}));
    host.selections.append(Pick(other.MediaCandidates(), "WCCC"));
    // WCCC is missing from ABC103, which was an end of the kept range, so the range is dropped and
    // the page stays empty until a new range is chosen.
    ASSERT_TRUE(other.ChooseMedia());
    EXPECT_TRUE(PageRows(other, 0).isEmpty());
    host.messages.clear();
    host.ranges.append(CRange(0, 1));
    ASSERT_TRUE(other.ChooseTargets());
    EXPECT_EQ(host.messages, QStringList({"The available surveys have changed so your survey selections were cleared"}));
    // A preselection of -1, -1 means the range question offers no earlier choice.
    EXPECT_EQ(host.rangeQuestions.last().preselected, CRange(-1, -1));
    // Positions 0 to 1 now index the periods that have WCCC, ABC203 and ABC303.
    EXPECT_EQ(PageRows(other, 0), QStringList({"ABC203 100", "ABC303 100"}));
}

TEST_F(MediaTrendingTest, TrendLineOptionsAndExportChart)
{
    CMediaTrending report(m.survey.get(), m.adults, m.bases);
    const struct
    {
        int option;
        int kind;
    } cases[] = {{2, 16}, {0, 0}, {1, 8}, {7, 8}};
    // Per the table, option 2 maps to kind 16, option 0 to kind 0, and both 1 and 7 map to kind 8.
    // The parameter stays 0 in every case.
    for (const auto &c : cases) {
        report.SetOption(c.option);
        int kind = -1, parameter = -1;
        report.GetTrendRange(&kind, &parameter);
        EXPECT_EQ(kind, c.kind) << c.option;
        EXPECT_EQ(parameter, 0);
    }
    QStringList labels;
    report.GetOptionLabels(labels);
    EXPECT_EQ(labels, QStringList({"Trends", "None", "Line", "Curve"}));
    EXPECT_EQ(report.GetNoteLineCount(false), 2);
    EXPECT_EQ(report.Options().GetFlags(), 0x5500);

    // One chart, a line and its companion kind, of the persons over the period column.
    ASSERT_TRUE(Open(report, "WAAA", CRange(0, 1)));
    // Page 0 is computed first so that the export has rows to chart.
    PageRows(report, 0);
    CChartRecorder export_;
    CExportReportWriter::ExportReport(report, export_);
    EXPECT_EQ(export_.headerRows, 0);
    ASSERT_EQ(export_.requests.size(), 1);
    const CExportSheet &chart = export_.requests[0];
    // The chart takes its labels from column 0 and its values from column 1 only.
    EXPECT_EQ(QList<uint>(chart), QList<uint>({1, 7}));
    EXPECT_EQ(chart.GetLabelColumn(), 0);
    EXPECT_EQ(chart.ValueColumns(), QList<uint>({1}));
    EXPECT_EQ(chart.GetTitle(), "CUME PERSONS");
}

TEST_F(MediaTrendingTest, TargetTrendingShowsPersonsAndPercent)
{
    CTargetTrending report(m.survey.get(), m.adults, m.bases);
    ASSERT_TRUE(OpenTarget(report, "MALE", CRange(0, 3)));
    // In every period MALE is the 500 men, 50.0 percent of a base of 1,000.
    EXPECT_EQ(PageRows(report, 0), QStringList({"ABC103 500", "ABC203 500", "ABC303 500", "ABC403 500"}));
    EXPECT_EQ(PageRows(report, 1), QStringList({"ABC103 50.0", "ABC203 50.0", "ABC303 50.0", "ABC403 50.0"}));
    QString footnote = "stale";
    report.GetExtraFootnote(footnote);
    // The footnote starts out as "stale", so an empty result shows it is cleared when nothing was
    // interpolated.
    EXPECT_EQ(footnote, QString());
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tMALE"}));
}

// Each page heads its value column by what the column shows there, and the workbook writes
// that head (which also names its chart's series) above the page's figures: ratings under
// "Cume Ratings", never under "Persons". The figures are those worked out above.
TEST_F(MediaTrendingTest, EachPageHeadsItsColumnByWhatItShows)
{
    CMediaTrending media(m.survey.get(), m.adults, m.bases);
    // The media report is opened before the target report, and each one queues its answers on the
    // shared host.
    ASSERT_TRUE(Open(media, "WAAA", CRange(0, 1)));
    CTargetTrending target(m.survey.get(), m.adults, m.bases);
    ASSERT_TRUE(OpenTarget(target, "MALE", CRange(0, 3)));

    const struct
    {
        CTrendReport *report;
        int page;
        QString head;
        QString firstRow;
    } cases[] = {
        {&media, 0, "Cume Persons", "ABC103|100"},
        {&media, 1, "Most Often Persons", "ABC103|40"},
        {&media, 2, "Cume Ratings", "ABC103|10.0"},
        {&media, 3, "Most Often Ratings", "ABC103|4.0"},
        {&media, 0, "Cume Persons", "ABC103|100"},
        {&target, 0, "Persons", "ABC103|500"},
        {&target, 1, "Percent", "ABC103|50.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.head.toStdString());
        PageRows(*c.report, c.page);
        EXPECT_EQ(c.report->Columns().at(1).GetDisplayLabel(true), c.head);
        KTest::CRecordingTarget workbook;
        workbook.requested = true;
        CExportReportWriter::ExportReport(*c.report, workbook);
        // indexOf returns -1 when the heading line is absent, and the assertion then prints the
        // whole log.
        const qsizetype heads = workbook.log.indexOf("headings Period|" + c.head);
        ASSERT_GE(heads, 0) << workbook.log.join('\n').toStdString();
        // The search starts at the heading, so only the first row written under that head is
        // compared.
        const auto firstRow = std::find_if(workbook.log.cbegin() + heads, workbook.log.cend(),
                                           [](const QString &line) { return line.startsWith("row "); });
        ASSERT_NE(firstRow, workbook.log.cend());
        EXPECT_EQ(*firstRow, "row " + c.firstRow);
    }
}
