/*
 * Tests CReportBase through a small ranker subclass over a five-respondent survey. FixtureSurvey
 * builds that survey with CSurveyBuilder, writes it to a temporary directory and loads it back as
 * a CSurvey. CTestRankReport fills one row per chosen medium and logs each compute step, so the
 * tests can check the order of calls as well as cells, totals, headings and chart values. Choose
 * must run before Recompute or ComputeBaseTotals, because the chosen media and targets drive every
 * figure. Each test that uses the fixture gets a fresh survey.
 */
#include "common/KelvoError.h"
#include "report/ReportBase.h"
#include "selection/BaseLabelDisplay.h"
#include "survey/Survey.h"
#include "tests/report/CommaLocale.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// The fixture survey. Weights are stored times 100.
//   r0 w 1     MALE    AGE 18-34  WAAA         listens 5AM-10AM
//   r1 w 2     FEMALE             WAAA WBBB    listens 3PM-7PM
//   r2 w 3     MALE               WBBB NEWS    listens 3PM-7PM, 7PM-MIDNIGHT
//   r3 w 4     FEMALE  AGE 18-34  WBBB
//   r4 w 0.505 FEMALE
// All adults: 5 respondents, 1050.5 persons. AGE 18-34: r0, r3 = 500 persons.
// The weekday daypart "5AM & 7PM" is missing on purpose.
struct FixtureSurvey
{
    // Items get their codes in the order they are added, and the media block's codes follow the
    // daypart items; the tests only use the codes returned here.
    FixtureSurvey()
    {
        KTest::CSurveyBuilder b;
        // GetSurveyInfo hands these lines back, so HeadingLinesAndFootnote expects "Test Market"
        // as the first header line.
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const int male = b.AddItem(0, "MALE");
        const int female = b.AddItem(0, "FEMALE");
        const int age = b.AddItem(0, "AGE 18-34");
        // GetWeekdayRadioListeners looks up daypart items by this prefix. Five dayparts are added,
        // but the one the report also asks for ("5AM & 7PM") is not, so that lookup puts a message
        // on the host.
        const QString prefix = QStringLiteral("LISTEN RADIO AVERAGE WEEKDAY--BETWEEN ");
        const int morning = b.AddItem(0, prefix + "5AM & 10AM");
        b.AddItem(0, prefix + "10AM & 3PM");
        const int afternoon = b.AddItem(0, prefix + "3PM & 7PM");
        const int evening = b.AddItem(0, prefix + "7PM & MIDNIGHT");
        b.AddItem(0, prefix + "MIDNIGHT & 5AM");
        // NEWS is the only medium given 2 rather than 1. AdjustedValueFromTheOutsideData expects
        // NEWS, unlike the other two, to adjust to 0.
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"NEWS", 2}});
        waaa = media[0];
        wbbb = media[1];
        news = media[2];
        ageCode = age;

        // Weights go in as text and are stored times 100, so they sum to 100+200+300+400+50.5 =
        // 1050.5 persons. The decimal-comma test relies on "0.505" still parsing as 50.5.
        const char *weights[] = {"1", "2", "3", "4", "0.505"};
        for (const char *w : weights)
            b.AddRespondent(QString::fromLatin1(w));
        const int sex[] = {male, female, male, female, female};
        for (int r = 0; r < 5; ++r)
            b.SetValue(r, sex[r], 1);
        // The target AGE 18-34 is r0 and r3: 100 + 400 = 500 persons.
        b.SetValue(0, age, 1);
        b.SetValue(3, age, 1);
        // WAAA reaches r0 and r1 (300 persons), WBBB reaches r1, r2 and r3 (900), and NEWS reaches
        // r2 (300). Together they reach r0 to r3: 4 respondents and 1000 persons. r4 has no
        // medium.
        b.SetValue(0, waaa, 1);
        b.SetValue(1, waaa, 1);
        b.SetValue(1, wbbb, 1);
        b.SetValue(2, wbbb, 1);
        b.SetValue(2, news, 1);
        b.SetValue(3, wbbb, 1);
        // Only r0, r1 and r2 listen in any daypart, which gives 100 + 200 + 300 = 600 weekday
        // listeners. r2 is counted once although it listens in two dayparts.
        b.SetValue(0, morning, 1);
        b.SetValue(1, afternoon, 1);
        b.SetValue(2, afternoon, 1);
        b.SetValue(2, evening, 1);

        // The survey is opened from the written file, so the directory must outlive it.
        path = b.WriteTo(dir.path());
        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        // A single base name, so Bases().GetBaseCount() is 1.
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
    }

    // Declared first, so it is destroyed last, after the survey that reads from it.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    int waaa = 0, wbbb = 0, news = 0, ageCode = 0;
};

// A small ranker: one row per chosen medium with its persons and rating within the target,
// the rating again as a bar. It logs the steps of every computation.
class CTestRankReport : public CReportBase
{
public:
    // Column widths are fractions that sum to 1.0. The last column is built with the two-argument
    // constructor, which makes it the bar column. The pages are plain "Cume Ratings" and an index
    // page.
    CTestRankReport(const FixtureSurvey &f) : CReportBase(f.survey.get(), f.adults, f.bases)
    {
        m_title = QStringLiteral("Test Ranker");
        // Column 0 holds the label, column 1 persons, column 2 the rating, and column 3 the same
        // rating again as the bar.
        m_columns.append(CColumnItem(0.4, QStringLiteral("Station"), 0, false));
        m_columns.append(CColumnItem(0.2, QStringLiteral("Persons"), 2, false));
        m_columns.append(CColumnItem(0.2, QStringLiteral("Rating"), 2, false));
        m_columns.append(CColumnItem(0.2, 2));
        m_pages.AddPage(QStringLiteral("Cume Ratings"), 1, 0);
        m_pages.AddPage(QStringLiteral("Index"), 1, CPageList::IndexPage);
    }

    // Chooses media and targets by name among the candidates.
    void Choose(const QStringList &media, const QStringList &targets)
    {
        // Clearing first makes each call replace the earlier choice instead of adding to it.
        m_media.RemoveAll();
        m_targets.RemoveAll();
        for (const QString &name : media)
            AddByName(m_mediaCandidates, m_media, name);
        for (const QString &name : targets)
            AddByName(m_targetCandidates, m_targets, name);
    }

    // SumColumn and AverageColumn stop at this count, so padding rows never enter them.
    int GetRowCount() const override { return m_media.GetCount(); }
    // The page has at least one row per medium. With pageRows 5 and three media the table is 5 by
    // 4, which shows in the log as "fill 5x4".
    int GetPageRowCount() const override { return std::max(pageRows, GetRowCount()); }

    // Only logs, so the tests can see that prepare runs before the table is filled.
    void PrepareCompute() override { log.append(QStringLiteral("prepare")); }

    void FillCells() override
    {
        // Logged before the failure check, so a failing fill still leaves its size in the log.
        log.append(QStringLiteral("fill %1x%2").arg(m_cells.GetRowCount()).arg(m_cells.GetColumnCount()));
        if (failFill)
            throw CKelvoError(QStringLiteral("fill failed"));
        // The target totals must be in place before ComputeAudience, which gives each rating as a
        // share of the target persons.
        ComputeBaseTotals();
        for (int i = 0; i < m_media.GetCount(); ++i) {
            // Each medium is measured alone; -1 below adds no further code to this list.
            QList<uint> codes{m_media.GetCode(i)};
            int persons = 0;
            double rating = 0;
            // For WBBB only r3 is in both medium and target: 400 persons, and 400/500 gives a
            // rating of 80.
            ComputeAudience(codes, &persons, &rating, -1);
            // The label cell stores the medium's position as its value. With false the name is
            // kept as plain text.
            m_cells.Cell(i, 0).SetValue(m_media.GetName(i), i, false);
            // Written without separators, so a zero prints as "    0" and does not turn into a
            // star.
            SetCellValue(i, 1, QStringLiteral("%5.0f"), persons);
            // With true a zero rating shows as "*", which is how NEWS's rating appears.
            m_cells.Cell(i, 2).SetValue(QStringLiteral("%3.1f"), rating, true);
            // The bar copy decides the axis: a maximum of 80 gives ticks 0 to 80 in steps of 20.
            m_cells.Cell(i, 3).SetValue(QStringLiteral("%3.1f"), rating, true);
        }
        // Only the persons column of a padding row is set; its other cells keep the fresh zero,
        // which shows as "*".
        for (int i = m_media.GetCount(); i < m_cells.GetRowCount(); ++i)
            SetCellValue(i, 1, QStringLiteral("%5.0f"), 999);
    }

    // Logged so the tests can see whether the base class sorts at all; the base call does the
    // work.
    void SortRows(const CRange &rows) override
    {
        log.append(QStringLiteral("sort"));
        CReportBase::SortRows(rows);
    }

    // Logged before the base class finishes the compute.
    void FinishCompute() override
    {
        log.append(QStringLiteral("finish"));
        CReportBase::FinishCompute();
    }

    void GetSelectionLines(QStringList &out) override
    {
        out.append(QStringLiteral("Media:\t") + m_media.Names().join(QStringLiteral(", ")));
    }

    // Column c of every row, as shown.
    QStringList Column(int c) const
    {
        // Reads every table row, padding rows included.
        QStringList texts;
        for (int r = 0; r < m_cells.GetRowCount(); ++r)
            texts.append(m_cells.Cell(r, c).CellDisplayText());
        return texts;
    }

    using CReportBase::m_cells;

    QStringList log;
    // 0 leaves one row per chosen medium.
    int pageRows = 0;
    bool failFill = false;

private:
    // Takes the first candidate with exactly this name. A missing name is recorded as a test
    // failure, and the remaining names are still added.
    static void AddByName(const CItemList &from, CItemList &to, const QString &name)
    {
        for (int i = 0; i < from.GetCount(); ++i) {
            if (from.GetName(i) == name) {
                to.AddFrom(from, i);
                return;
            }
        }
        ADD_FAILURE() << "no item " << name.toStdString();
    }
};

class ReportBaseTest : public ::testing::Test
{
protected:
    FixtureSurvey f;
};

TEST_F(ReportBaseTest, ConstructionDefaults)
{
    CTestRankReport report(f);
    EXPECT_EQ(report.GetTargetArity(), 1);
    EXPECT_EQ(report.GetMediaArity(), -1);
    QStringList labels;
    report.GetOptionLabels(labels);
    EXPECT_TRUE(labels.isEmpty());
    EXPECT_EQ(report.GetChartExtraValue(), 0);
    EXPECT_EQ(report.GetGraphValueDivisor(), 1);
    EXPECT_EQ(report.GetGenderSeriesCount(), 3);
    // Row 0 is not highlighted by default.
    EXPECT_FALSE(report.HighlightRows().Contains(0)); // no highlighted rows
    EXPECT_EQ(report.GetBarColor(0), 0xFF0000u);
    EXPECT_EQ(report.GetBarColor(1000), 0xFF0000u);
    // Seeded with "x" so the test can see GetRunError clear it when there is no error.
    QString error = QStringLiteral("x");
    EXPECT_FALSE(report.GetRunError(error));
    EXPECT_TRUE(error.isEmpty());

    const CReportOptions &options = report.Options();
    EXPECT_EQ(options.GetFlags(), 0x40);
    EXPECT_EQ(options.GetText(2), "Media");
    EXPECT_EQ(options.GetText(3), "Targets");
    for (int i : {0, 1, 3, 5})
        EXPECT_EQ(options.GetValue(i), 1) << i;
    EXPECT_EQ(report.Cells().GetSortColumn(), -1);
    EXPECT_TRUE(report.Cells().SortsAfterCompute());
    EXPECT_EQ(report.AxisScale().GetLimit(), 100.0);
    EXPECT_EQ(report.Gender().GetGender(), 0);
    // With no gender chosen, the base holds all five adults.
    EXPECT_EQ(report.Base().Count(), 5);
    EXPECT_EQ(report.Bases().GetBaseCount(), 1);

    // Candidates come in the order of the survey's media block.
    EXPECT_EQ(report.MediaCandidates().Names(), QStringList({"WAAA", "WBBB", "NEWS"}));
    EXPECT_NE(report.TargetCandidates().FindCode("AGE 18-34"), -1);
    ASSERT_EQ(report.Categories().size(), 6);
    EXPECT_EQ(report.Categories()[3].GetLabel(), "Broadcast TV by Time Period");
    EXPECT_EQ(report.Categories()[3].GetCode(), -8);
    EXPECT_EQ(report.Categories()[5].GetCode(), -7);
    EXPECT_TRUE(report.Categories()[0].HasNoPattern());
}

TEST_F(ReportBaseTest, RecomputeRunsPrepareSizeFillSortFinish)
{
    KTest::CScriptedReportHost host;
    CTestRankReport report(f);
    report.SetHost(&host);
    // Three media and a five-row page: rows 3 and 4 are padding.
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.pageRows = 5;
    report.Recompute();
    // busyCount 1 with busyDepth 0 means one busy period was opened and closed again.
    EXPECT_EQ(report.log, QStringList({"prepare", "fill 5x4", "sort", "finish"}));
    EXPECT_EQ(host.busyCount, 1);
    EXPECT_EQ(host.busyDepth, 0);

    // Largest rating first; the page's extra rows stay where they are.
    EXPECT_EQ(report.Column(0), QStringList({"WBBB", "WAAA", "NEWS", "*", "*"}));
    // WAAA within the target is r0 only: 100/500 = 20. NEWS reaches nobody in the target, so 0
    // shows as "*".
    EXPECT_EQ(report.Column(2), QStringList({"80.0", "20.0", "*", "*", "*"}));
    // Printed with its format and no separators, so a zero stays "    0".
    EXPECT_EQ(report.Column(1), QStringList({"  400", "  100", "    0", "  999", "  999"}));

    // Axis from the bar column: maximum 80, in steps of 20.
    EXPECT_EQ(report.AxisScale(), CDoubleVector({0, 20, 40, 60, 80}));
    // Switching pages alone does not rebuild the axis; the new scale appears only after Recompute.
    report.Pages().SetCurrentPage(1);
    report.Recompute();
    EXPECT_EQ(report.AxisScale(), CDoubleVector({0, 100, 200, 300}));

    report.log.clear();
    report.Pages().SetCurrentPage(0);
    // With sorting after compute turned off, "sort" drops out of the log and the rows stay in the
    // order they were chosen. Only the first three are checked because the rest are padding.
    report.Cells().SetSortAfterCompute(false);
    report.Recompute();
    EXPECT_EQ(report.log, QStringList({"prepare", "fill 5x4", "finish"}));
    EXPECT_EQ(report.Column(0).mid(0, 3), QStringList({"WAAA", "WBBB", "NEWS"}));
}

TEST_F(ReportBaseTest, FailedFillEndsTheBusyIndication)
{
    KTest::CScriptedReportHost host;
    CTestRankReport report(f);
    report.SetHost(&host);
    report.failFill = true;
    // The exception still reaches the caller, yet the busy depth is back to 0.
    EXPECT_THROW(report.Recompute(), CKelvoError);
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(ReportBaseTest, SortRowsKeepsEqualValuesInOrder)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {});
    // Two columns, so with the default sort column -1 the last one (the values) decides the order.
    report.m_cells.SetSize(4, 2);
    const double values[] = {3, 7, 5, 7};
    for (int r = 0; r < 4; ++r) {
        report.m_cells.Cell(r, 0).SetValue(QStringLiteral("r%1").arg(r), r, false);
        report.m_cells.Cell(r, 1).SetValue(QStringLiteral("%3.0f"), values[r], true);
    }
    // Rows 0 to 2 hold 3, 7, 5 and become 7, 5, 3; row 3 keeps its 7.
    report.SortRows(CRange(0, 3)); // the fourth row is outside the range
    EXPECT_EQ(report.Column(1), QStringList({"7", "5", "3", "7"}));
    // The rows up to the count are already in order, so nothing moves.
    report.SortRows(CRange()); // -1: up to the row count (three chosen media)
    EXPECT_EQ(report.Column(1), QStringList({"7", "5", "3", "7"}));
    // All four rows: r1 (7), r3 (7), r2 (5), r0 (3). r1 was above r3 before and stays above it.
    report.SortRows(CRange(0, 4));
    EXPECT_EQ(report.Column(0), QStringList({"r1", "r3", "r2", "r0"}));
}

TEST_F(ReportBaseTest, BaseTotalsAndAudiences)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    // Base: 5 respondents and 1050.5 persons. Target: r0 and r3, 500 persons. Media: r0 to r3,
    // 1000 persons.
    report.ComputeBaseTotals();
    EXPECT_EQ(report.BaseRespondents(), 5);
    EXPECT_DOUBLE_EQ(report.BasePersons(), 1050.5);
    EXPECT_EQ(report.TargetRespondents(), 2);
    EXPECT_DOUBLE_EQ(report.TargetPersons(), 500);
    EXPECT_EQ(report.MediaRespondents(), 4);
    EXPECT_DOUBLE_EQ(report.MediaPersons(), 1000);

    const QList<uint> newsOnly{static_cast<uint>(f.news)};
    // A code list takes the place of the chosen media: NEWS alone is r2, 300 persons.
    report.ComputeBaseTotals(&newsOnly);
    EXPECT_EQ(report.MediaRespondents(), 1);
    EXPECT_DOUBLE_EQ(report.MediaPersons(), 300);

    // Persons are truncated before the percent is taken: 50.5 persons are 50, 10% of 500.
    CRespondentSet r4;
    r4.Add(4, 0);
    int persons = -1;
    double percent = -1;
    // 50.5 persons are truncated to 50, and 50 of the 500 target persons is 10 percent.
    report.GetItemAudience(r4, &persons, &percent);
    EXPECT_EQ(persons, 50);
    EXPECT_DOUBLE_EQ(percent, 10.0);

    QList<uint> codes{static_cast<uint>(f.waaa)};
    // WAAA within the target is r0: 100 persons, 20 percent. With -1 the list keeps its one code.
    report.ComputeAudience(codes, &persons, &percent, -1);
    EXPECT_EQ(codes.size(), 1);
    EXPECT_EQ(persons, 100);
    EXPECT_DOUBLE_EQ(percent, 20.0);
    // The extra code is appended to the list. WAAA or WBBB within the target is r0 and r3: 500
    // persons, which is the whole target.
    report.ComputeAudience(codes, &persons, &percent, f.wbbb);
    EXPECT_EQ(codes, QList<uint>({uint(f.waaa), uint(f.wbbb)}));
    EXPECT_EQ(persons, 500);
    EXPECT_DOUBLE_EQ(percent, 100.0);

    // Back to the chosen media, then without targets: each change gives its own totals.
    report.ComputeBaseTotals();
    EXPECT_DOUBLE_EQ(report.MediaPersons(), 1000);
    // Removing the targets zeroes the target totals; the media totals stay at 1000.
    report.Choose({"WAAA", "WBBB", "NEWS"}, {});
    report.ComputeBaseTotals();
    EXPECT_EQ(report.TargetRespondents(), 0);
    EXPECT_DOUBLE_EQ(report.TargetPersons(), 0);
    EXPECT_EQ(report.TargetSet().Count(), 0);
    EXPECT_DOUBLE_EQ(report.MediaPersons(), 1000);
}

TEST_F(ReportBaseTest, WithoutTargetsEveryPercentIsZero)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB"}, {});
    report.Recompute();
    EXPECT_EQ(report.TargetSet().Count(), 0);
    // With no target every rating has a zero denominator and comes out as 0, shown as "*".
    EXPECT_EQ(report.Column(2), QStringList({"*", "*"}));
    EXPECT_TRUE(report.IsGraphAllZero());
    int persons = -1;
    double percent = -1;
    report.GetItemAudience(report.Base(), &persons, &percent);
    // The base of 1050.5 persons reads as 1050 after truncation; the percent is 0 instead of a
    // division by zero.
    EXPECT_EQ(persons, 1050);
    EXPECT_EQ(percent, 0.0);
}

// One gender's expected base size, row order and shown ratings after SetGender.
struct GenderCase { int gender; int baseRespondents; double basePersons; const char *order[3]; const char *ratings[3]; };

TEST_F(ReportBaseTest, GenderRestrictsTheBaseAndRecomputes)
{
    // Men: r0, r2 (400); their target r0 (100) has WAAA. Women: r1, r3, r4 (650.5); their
    // target r3 (400) has WBBB. Total: back to every adult.
    const GenderCase cases[] = {
        {1, 2, 400, {"WAAA", "WBBB", "NEWS"}, {"100.0", "*", "*"}},
        {2, 3, 650.5, {"WBBB", "WAAA", "NEWS"}, {"100.0", "*", "*"}},
        {0, 5, 1050.5, {"WBBB", "WAAA", "NEWS"}, {"80.0", "20.0", "*"}},
    };
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    for (const auto &c : cases) {
        report.log.clear();
        // SetGender recomputes on its own, so the log starts again with "prepare". Gender codes
        // are 1 for men, 2 for women and 0 for everyone.
        report.SetGender(c.gender);
        EXPECT_EQ(report.log.first(), "prepare") << c.gender;
        EXPECT_EQ(report.Gender().GetGender(), c.gender);
        EXPECT_EQ(report.BaseRespondents(), c.baseRespondents);
        EXPECT_DOUBLE_EQ(report.BasePersons(), c.basePersons);
        // Among men only WAAA has a rating, so it moves to the top. The two at zero keep their
        // chosen order.
        EXPECT_EQ(report.Column(0), QStringList({c.order[0], c.order[1], c.order[2]}));
        EXPECT_EQ(report.Column(2), QStringList({c.ratings[0], c.ratings[1], c.ratings[2]}));
    }
    // The full base stays at all five adults whatever gender restricts the working base.
    EXPECT_EQ(report.FullBase().Count(), 5);
}

TEST_F(ReportBaseTest, UnknownGenderChangesNothing)
{
    CTestRankReport report(f);
    report.Choose({"WAAA"}, {"AGE 18-34"});
    report.SetGender(2);
    report.log.clear();
    for (int bad : {3, -1}) {
        try {
            // Codes 3 and -1 are rejected with "Unknown Gender" before anything recomputes, so the
            // log stays empty and the women's base of 3 and target r3 remain.
            report.SelectGender(bad);
            ADD_FAILURE() << bad;
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), "Unknown Gender");
        }
    }
    EXPECT_TRUE(report.log.isEmpty());
    EXPECT_EQ(report.Gender().GetGender(), 2);
    EXPECT_EQ(report.Base().Count(), 3);
    EXPECT_EQ(report.TargetSet().Count(), 1);
}

TEST_F(ReportBaseTest, CurrentRowSurvivesARecompute)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.Recompute();
    EXPECT_EQ(report.GetCurrentRowItem(), nullptr);
    // Row 0 is WBBB at this point.
    report.SetCurrentRowItem(0);
    // The recompute that SetGender runs reorders the rows. The current row item still reads WBBB
    // and its index stays 0.
    report.SetGender(1); // row 0 becomes WAAA
    ASSERT_NE(report.GetCurrentRowItem(), nullptr);
    EXPECT_EQ(report.GetCurrentRowItem()->at(0).CellDisplayText(), "WBBB");
    EXPECT_EQ(report.GetCurrentRowIndex(), 0);
    // A row past the table clears the current row.
    report.SetCurrentRowItem(7);
    EXPECT_EQ(report.GetCurrentRowItem(), nullptr);
}

TEST_F(ReportBaseTest, ColumnSumsOverTheChosenMedia)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.pageRows = 10; // seven further rows of 999 that the sum leaves out
    report.Recompute();
    // 100 + 400 + 0 over the three media rows; the padding rows of 999 are past the row count.
    EXPECT_DOUBLE_EQ(report.SumColumn(1), 500);
    EXPECT_DOUBLE_EQ(report.AverageColumn(1), 500.0 / 3);
    // Nothing is chosen and nothing is recomputed. The row count is 0, so both give 0 instead of
    // dividing by zero.
    report.Choose({}, {});
    EXPECT_EQ(report.SumColumn(1), 0);
    EXPECT_EQ(report.AverageColumn(1), 0);
}

TEST_F(ReportBaseTest, WeekdayRadioListeners)
{
    KTest::CScriptedReportHost host;
    CTestRankReport report(f);
    report.SetHost(&host);
    // r0, r1 and r2 listen in some daypart: 100 + 200 + 300.
    EXPECT_DOUBLE_EQ(report.GetWeekdayRadioListeners(report.Base()), 600);
    // The missing "5AM & 7PM" daypart is reported once through the host, and the total uses the
    // dayparts that were found.
    EXPECT_EQ(host.messages, QStringList({"Could not find:\n\tLISTEN RADIO AVERAGE WEEKDAY--BETWEEN "
                                          "5AM & 7PM\nReport may be incorrect"}));
    QString name;
    // Codes 11 to 15 name the five dayparts in order, and 0 gives the same name as 15.
    const QPair<int, const char *> kinds[] = {{11, "5AM & 10AM"}, {12, "10AM & 3PM"}, {13, "3PM & 7PM"},
                                              {14, "7PM & MIDNIGHT"}, {15, "MIDNIGHT & 5AM"}, {0, "MIDNIGHT & 5AM"}};
    for (const auto &k : kinds) {
        report.GetDaypartItemName(name, k.first);
        EXPECT_EQ(name, QStringLiteral("LISTEN RADIO AVERAGE WEEKDAY--BETWEEN ") + k.second);
    }
}

TEST_F(ReportBaseTest, HeadingLinesAndFootnote)
{
    // Keeps the comma locale in place for the whole test. The heading figures still use "," as the
    // thousands separator.
    KTestReport::CCommaLocale comma;
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.Recompute();
    QStringList lines;
    report.GetHeadingInfo(lines);
    // 500 of 1050.5 persons are 47.596 percent.
    EXPECT_EQ(lines, QStringList({"Base Population: 1,050", "% In Target: 47.6%", "Target Persons: 500"}));
    lines.clear();
    report.GetMediaHeadingLines(lines);
    // 1000/1050.5 = 95.19, shown as 95.2.
    EXPECT_EQ(lines, QStringList({"Base Population: 1,050", "% In Media Audience: 95.2%", "Media Persons: 1,000"}));
    QString footnote;
    report.GetBasedOnFootnote(footnote);
    // Without arguments the footnote uses the target's 2 respondents out of the base's 5.
    EXPECT_EQ(footnote, "BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 5 BASE # OF RESPONDENTS");
    report.GetBasedOnFootnote(footnote, 1200, 340);
    EXPECT_EQ(footnote, "BASED ON 340 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 1,200 BASE # OF RESPONDENTS");
    // Building headings and footnotes leaves the cells as they were.
    EXPECT_EQ(report.Column(2), QStringList({"80.0", "20.0", "*"}));

    CSurveyHeader header;
    report.GetSurveyInfo(header);
    EXPECT_EQ(header.headerLine1, "Test Market");
    EXPECT_EQ(header.surveyName, "ABC105");
}

TEST(ReportBaseLocale, LoadsAndComputesUnderADecimalComma)
{
    // Made before the fixture, so the survey is written and loaded under the decimal-comma locale.
    KTestReport::CCommaLocale comma;
    FixtureSurvey f;
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.Recompute();
    EXPECT_DOUBLE_EQ(report.BasePersons(), 1050.5);
    EXPECT_EQ(report.Column(2), QStringList({"80.0", "20.0", "*"}));
    // The top tick is 80, the largest rating.
    EXPECT_EQ(report.AxisScale().GetTickLabel(report.AxisScale().size() - 1), "80");
}

TEST_F(ReportBaseTest, AdjustedValueFromTheOutsideData)
{
    // An outside data set beside the survey: WAAA has 20 (hundreds) cume and 10 AQH persons in
    // the first daypart.
    CThirdPartyData data;
    data.SetVersion(2.0);
    data.SetTitle(QStringLiteral("Test Ratings"));
    data.SetPopulation(100000);
    data.SetKeyNames({QStringLiteral("WAAA"), QStringLiteral("WBBB")});
    data.SetValue(QStringLiteral("WAAA"), 0, 0, 20);
    data.SetValue(QStringLiteral("WAAA"), 1, 0, 10);
    // Written beside the survey, under the name GetSurveyInfo reports, before the report is built.
    // The report finds it already loaded.
    data.WriteLineDataSet(f.dir.filePath(QStringLiteral("ABC105.arb")));

    CTestRankReport report(f);
    ASSERT_TRUE(report.ThirdParty().IsLoaded());
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.ComputeBaseTotals(); // 500 target persons
    // WAAA's adults weigh 300 (r0, r1): 30 of them are a tenth of its outside audience of 2000.
    EXPECT_DOUBLE_EQ(report.GetAdjustedValue(0, 30, false, 0), 200);
    EXPECT_DOUBLE_EQ(report.GetAdjustedValue(0, 30, false, 1), 100); // odd row code: AQH
    // Half of 2000 is 1000, which is held at the 500 target persons.
    EXPECT_DOUBLE_EQ(report.GetAdjustedValue(0, 150, false, 0), 500); // capped at the population
    EXPECT_DOUBLE_EQ(report.GetAdjustedValue(2, 50, false, 0), 0);    // NEWS is not radio
    EXPECT_DOUBLE_EQ(report.GetAdjustedValue(7, 42, false, 0), 42);   // not a chosen medium

    QStringList lines;
    report.GetMediaHeading(lines); // 1000 media persons adjust to the cap of 500
    // The media persons adjust down to 500, so the share becomes 500/1050.5 = 47.6.
    EXPECT_EQ(lines, QStringList({"Base Population: 1,050", "% In Media Audience: 47.6%", "Media Persons: 500"}));
    QString service;
    report.GetRatingServiceName(service);
    EXPECT_EQ(service, "Arbitron");
}

TEST_F(ReportBaseTest, ZeroBaseGivesZeroPercentages)
{
    CTestRankReport report(f);
    QStringList lines;
    report.GetTargetHeadingLines(lines);
    report.GetMediaHeadingLines(lines);
    EXPECT_EQ(lines[1], "% In Target: 0.0%");
    EXPECT_EQ(lines[4], "% In Media Audience: 0.0%");
    // A zero base shows as "*", and each percentage is 0.0% rather than a division by zero.
    EXPECT_EQ(lines[0], "Base Population: *");
}

TEST_F(ReportBaseTest, ChartDefaults)
{
    CTestRankReport report(f);
    report.Choose({"WAAA", "WBBB", "NEWS"}, {"AGE 18-34"});
    report.Recompute();
    // One series per chosen medium. With twelve page rows the report gives 8 series but 12 items.
    EXPECT_EQ(report.GetGraphSeriesCount(), 3);
    report.pageRows = 12;
    EXPECT_EQ(report.GetGraphSeriesCount(), 8);
    EXPECT_EQ(report.GetGraphItemCount(), 12);
    // Column 3 is the bar column.
    EXPECT_EQ(report.GetValueColumn(0), 3);
    EXPECT_FALSE(report.IsGraphAllZero());
    QString text;
    report.GetRowLabel(text, 0);
    EXPECT_EQ(text, "WBBB");
    // A row past the table gives an empty label.
    report.GetRowLabel(text, 40);
    EXPECT_EQ(text, "");
    // -1 stands for the current page.
    report.GetPageTitle(text, -1);
    EXPECT_EQ(text, "Cume Ratings");
    report.GetPageTitle(text, 1);
    EXPECT_EQ(text, "Index");
    report.Options().SetValue(4, 2);
    EXPECT_EQ(report.GetGraphRow(1), 3);
    EXPECT_EQ(report.GetGraphTableRows(35), 35);
    // The label index is not SetGender's code: here 0 is MALE and 2 is TOTAL.
    const QPair<int, const char *> genders[] = {{0, "MALE"}, {1, "FEMALE"}, {2, "TOTAL"}};
    for (const auto &g : genders) {
        report.GetGenderLabel(text, g.first);
        EXPECT_EQ(text, g.second);
    }
    int first = -1, last = -1;
    report.GetTrendRange(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST_F(ReportBaseTest, OptionsOfTheOptionsDialog)
{
    CTestRankReport report(f);
    // Hiding the column sets option 0 to 0, and showing it sets option 0 back to 1.
    report.SetHideColumn(true);
    EXPECT_EQ(report.Options().GetValue(0), 0);
    report.SetHideColumn(false);
    EXPECT_EQ(report.Options().GetValue(0), 1);
    report.SetShowRespondentColumn(false);
    EXPECT_FALSE(report.ShowsRespondentColumn());
    // FilterRows turns filtering on and ShowAllRows turns it off again.
    report.FilterRows();
    EXPECT_TRUE(report.IsFilteringRows());
    report.ShowAllRows();
    EXPECT_FALSE(report.IsFilteringRows());
}

} // namespace
