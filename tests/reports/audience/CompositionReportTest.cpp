#include "reports/audience/CompositionReport.h"

#include "tests/reports/audience/CompositionFixture.h"

#include <gtest/gtest.h>

using namespace KTestComposition;

namespace {

class CompositionTest : public ::testing::Test
{
protected:
    CompositionSurvey s;
    CNamedPickHost host;
    CWithCombos<CCompositionReport> report{s};
};

} // namespace

// WAAA over all adults (W = 1000), targets in the order chosen (never sorted):
//   AGE 35-54  T = 500 (r2, r3, r5, r6, r7): market 50.0.
//              cume: MT = r2, r3 = 200, 2 respondents; rating 200 / 500 = 40.0; composition
//              200 / 400 = 50.0; index 50 / 50 x 100 = 100.
//              most often (M = 200): MT = r2 = 100, 1 respondent; rating 20.0; composition
//              50.0; index 100.
//   NOBODY     nobody: every value 0, shown as "*".
//   AGE 18-34  T = 200 (r0, r1): market 20.0.
//              cume: MT = r0 = 100, 1 respondent; rating 50.0; composition 25.0; index 125.
//              most often: MT = r0 = 100; rating 50.0; composition 50.0; index 250.
// Statistical pages end in composition and index; audience-chart pages in the rating twice,
// the second time as the bar.
TEST_F(CompositionTest, SevenValuesPerTargetOnEveryPage)
{
    Choose(report, host, {"WAAA"}, {"AGE 35-54", "NOBODY", "AGE 18-34"});
    EXPECT_EQ(report.MediumName(), "WAAA");
    EXPECT_EQ(report.MediumCodes(), QList<uint>({uint(s.waaa)}));
    ASSERT_EQ(report.Pages().GetPageCount(), 4);

    const QStringList nobody(8, QStringLiteral("*"));
    const struct
    {
        int page;
        QString title;
        QList<QStringList> rows;
    } cases[] = {
        {0,
         "Cume Statistical Report",
         {{"AGE 35-54", "2", "50.0", "500", "200", "40.0", "50.0", "100"},
          QStringList{"NOBODY"} + nobody.mid(1),
          {"AGE 18-34", "1", "20.0", "200", "100", "50.0", "25.0", "125"}}},
        {1,
         "Cume Audience Chart",
         {{"AGE 35-54", "2", "50.0", "500", "200", "40.0", "40.0"},
          QStringList{"NOBODY"} + nobody.mid(2),
          {"AGE 18-34", "1", "20.0", "200", "100", "50.0", "50.0"}}},
        {2,
         "Most Often Statistical Report",
         {{"AGE 35-54", "1", "50.0", "500", "100", "20.0", "50.0", "100"},
          QStringList{"NOBODY"} + nobody.mid(1),
          {"AGE 18-34", "1", "20.0", "200", "100", "50.0", "50.0", "250"}}},
        {3,
         "Most Often Audience Chart",
         {{"AGE 35-54", "1", "50.0", "500", "100", "20.0", "20.0"},
          QStringList{"NOBODY"} + nobody.mid(2),
          {"AGE 18-34", "1", "20.0", "200", "100", "50.0", "50.0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(report.Pages().GetPage().text, c.title);
        EXPECT_EQ(PageTexts(report), c.rows);
    }

    // The name cell's value is the target's item code.
    EXPECT_EQ(report.Cells().Cell(2, 0).GetValue(), s.age1834);
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA"}));
}

TEST_F(CompositionTest, StatisticalPagesHaveEightColumnsAndChartPagesARatingBar)
{
    Choose(report, host, {"WAAA"}, {"AGE 18-34"});
    const QStringList common = {"\nTarget",         "Resp.\nBase",   "Market\nPercent",
                                "Market\nPersons",  "Media\nPersons", "Media\nRating"};
    ShowPage(report, 0);
    EXPECT_EQ(Heads(report), common + QStringList({"Audience\nComp.", "Target\nIndex"}));
    EXPECT_EQ(Widths(report), QList<double>({0.45, 0.04, 0.05, 0.06, 0.07, 0.04, 0.06, 0.05}));
    EXPECT_FALSE(report.Columns().last().IsBarColumn());

    ShowPage(report, 1);
    EXPECT_EQ(Heads(report), common + QStringList({""}));
    EXPECT_TRUE(report.Columns().last().IsBarColumn());
    EXPECT_EQ(report.Columns().last().GetWidthFraction(), 0.2);

    // The respondent column goes to width 0; the others keep theirs.
    report.SetShowRespondentColumn(false);
    ShowPage(report, 2);
    EXPECT_EQ(Widths(report), QList<double>({0.45, 0.0, 0.05, 0.06, 0.07, 0.04, 0.06, 0.05}));
}

// The heading and the footnote describe the medium's audience of the page last computed:
// cume 4 respondents (r0, r2, r3, r4) and 400 persons, most often 2 and 200.
TEST_F(CompositionTest, HeadingAndFootnoteFollowThePagesAudience)
{
    Choose(report, host, {"WAAA"}, {"AGE 18-34"});
    const struct
    {
        int page;
        QStringList heading;
        QString footnote;
    } cases[] = {
        {0,
         {"Base Population: 1,000", "% In Media Audience: 40.0%", "Media Persons: 400"},
         "Media AUDIENCE ANALYSIS BASED ON 4 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 10 BASE # OF RESPONDENTS"},
        {3,
         {"Base Population: 1,000", "% In Media Audience: 20.0%", "Media Persons: 200"},
         "Media AUDIENCE ANALYSIS BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 10 BASE # OF RESPONDENTS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        QStringList heading;
        report.GetHeadingInfo(heading);
        EXPECT_EQ(heading, c.heading);
        QString footnote;
        report.GetExtraFootnote(footnote);
        EXPECT_EQ(footnote, c.footnote);
    }
}

// Combo AB = WAAA + WBBB as the medium: its audience is everyone with either, r0 to r5,
// M = 600 (6 respondents).
//   AGE 18-34: MT = r0, r1 = 200, 2 respondents; rating 100.0; composition 33.3; index
//              33.33 / 20 x 100 = 166.7, shown 167.
//   AGE 35-54: MT = r2, r3, r5 = 300, 3 respondents; rating 60.0; composition 50.0; index 100.
// Below the rows the combo's definition: an empty row, "AB =", each member after three
// blanks; the rest of the grid (2 targets + 3 + 2 members = 7 rows) is blanked.
TEST_F(CompositionTest, ComboAsTheMediumWithItsDefinitionBelowTheRows)
{
    const uint ab = report.AddCombo("AB", {"WAAA", "WBBB"});
    Choose(report, host, {}, {"AGE 18-34", "AGE 35-54"}, {ab});
    EXPECT_EQ(report.MediumName(), "AB");
    EXPECT_EQ(report.MediumCodes(), QList<uint>({uint(s.waaa), uint(s.wbbb)}));

    ShowPage(report, 0);
    const QString none;
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"AGE 18-34", "2", "20.0", "200", "200", "100.0", "33.3", "167"},
                                     {"AGE 35-54", "3", "50.0", "500", "300", "60.0", "50.0", "100"},
                                     {none, none, none, none, none, none, none, none},
                                     {"AB =", none, none, none, none, none, none, none},
                                     {"   WAAA", none, none, none, none, none, none, none},
                                     {"   WBBB", none, none, none, none, none, none, none},
                                     QStringList(8, " "),
                                 }));
    EXPECT_EQ(report.GetRowCount(), 7);
    EXPECT_EQ(report.Cells().GetRowCount(), 7);
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tAB"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_TRUE(footnote.contains("BASED ON 6 RESPONDENTS")) << footnote.toStdString();
}

// "Show Only Values >= 100" leaves out NOBODY (index 0) and keeps AGE 35-54, whose index is
// exactly 100; the grid keeps its size and the row below the kept rows is blanked.
TEST_F(CompositionTest, FilterLeavesOutTargetsIndexedBelowHundred)
{
    Choose(report, host, {"WAAA"}, {"NOBODY", "AGE 35-54", "AGE 18-34"});
    report.FilterRows();
    ShowPage(report, 0);
    ASSERT_EQ(report.Table().GetRowCount(), 2);
    EXPECT_EQ(report.Table().GetRowName(0), "AGE 35-54");
    EXPECT_EQ(report.Table().GetRowName(1), "AGE 18-34");
    EXPECT_EQ(report.Cells().GetRowCount(), 3);
    EXPECT_EQ(report.Cells().Cell(2, 0).GetText(), " ");

    report.ShowAllRows();
    report.Recompute();
    EXPECT_EQ(report.Table().GetRowCount(), 3);
}

// Three respondents p (in the target and the medium), q (in the target only) and s (in the
// medium only), weights as given (1 is 100 persons):
//   q = 0:       W = 200, T = 100, MT = 100, M = 200: market 50.0, composition 50.0, index 100.
//   q = 0.0002:  W = 200.02, T = 100.02: market 50.005, index 50 / 50.005 x 100 = 99.99,
//                shown "100" but below 100.
//   all 0:       every quotient has a zero divisor: all values 0.
TEST(CompositionFilter, ComparesTheUnroundedIndexAndZeroWeightsGiveZeroes)
{
    const struct
    {
        const char *p, *q, *s;
        bool filter;
        QList<QStringList> rows;
    } cases[] = {
        {"1", "0", "1", true, {{"T", "1", "50.0", "100", "100", "100.0", "50.0", "100"}}},
        {"1", "0.0002", "1", false, {{"T", "1", "50.0", "100", "100", "100.0", "50.0", "100"}}},
        {"1", "0.0002", "1", true, {}},
        {"0", "0", "0", false, {{"T", "1", "*", "*", "*", "*", "*", "*"}}},
        {"0", "0", "0", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.q) + (c.filter ? " filtered" : ""));
        KTest::CTempHome home;
        QTemporaryDir dir;
        KTest::CSurveyBuilder b;
        const int target = b.AddItem(0, "T");
        const QList<int> media = b.AddMediaBlock({{"M", 1}});
        b.AddRespondent(c.p);
        b.AddRespondent(c.q);
        b.AddRespondent(c.s);
        for (int r : {0, 1})
            b.SetValue(r, target, 1);
        for (int r : {0, 2})
            b.SetValue(r, media[0], 1);
        const CSurvey survey(b.WriteTo(dir.path()), true);
        CRespondentSet adults;
        survey.AllAdults(adults);
        CCompositionReport report(&survey, adults, CBaseLabelDisplay());
        CNamedPickHost host;
        Choose(report, host, {"M"}, {"T"});
        if (c.filter)
            report.FilterRows();
        ShowPage(report, 0);
        EXPECT_EQ(report.Table().GetRowCount(), c.rows.size());
        EXPECT_EQ(PageTexts(report), c.rows);
    }
}

// A report derived from the composition report: always the audience-chart layout, its own
// FillCells computing the rows and reading the table and the medium's totals. Base 1000,
// target AGE 18-34 200, medium WAAA 400, both 100.
TEST(CompositionContract, DerivedReportComputesTheRowsAndReadsTheTable)
{
    class CDerived : public CCompositionReport
    {
    public:
        using CCompositionReport::CCompositionReport;
        bool IsStatisticalPage() const override { return false; }
        void FillCells() override
        {
            ComputeRows();
            for (int column = 0; column < CCompositionTable::ColumnCount; ++column)
                values.append(m_table.GetValue(column, 0));
            mediaSetCount = m_mediaSet.Count();
            mediaRespondents = m_mediaRespondents;
            mediaPersons = m_mediaPersons;
            FillRows();
        }

        QList<double> values;
        int mediaSetCount = 0;
        int mediaRespondents = 0;
        double mediaPersons = 0.0;
    };

    CompositionSurvey s;
    CDerived report(s.survey.get(), s.adults, s.bases);
    CNamedPickHost host;
    Choose(report, host, {"WAAA"}, {"AGE 18-34"});
    ShowPage(report, 0);
    EXPECT_EQ(report.values, QList<double>({20.0, 200.0, 100.0, 50.0, 25.0, 125.0, 1.0}));
    EXPECT_EQ(report.mediaSetCount, 4);
    EXPECT_EQ(report.mediaRespondents, 4);
    EXPECT_EQ(report.mediaPersons, 400.0);
    // The fixed layout holds on page 0 too: seven columns, the rating as the bar.
    EXPECT_EQ(report.Columns().size(), 7);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"AGE 18-34", "1", "20.0", "200", "100", "50.0", "50.0"}}));
}

TEST(CompositionTable, RowsAreCopiedAppendedAndChangedColumnFirst)
{
    CCompositionTable table;
    for (uint id : {7u, 9u}) {
        table.AddId(id);
        table.AddName(QStringLiteral("ROW%1").arg(id));
        for (int column = 0; column < CCompositionTable::ColumnCount; ++column)
            table.AddValue(column, id * 10 + column);
    }
    table.SetValue(CCompositionTable::Index, 1, -1.5);
    EXPECT_EQ(table.GetValue(CCompositionTable::Index, 1), -1.5);
    EXPECT_EQ(table.GetValue(CCompositionTable::Rating, 0), 73.0);

    CCompositionTable copy;
    copy.AppendRow(table, 1);
    copy.CopyFrom(copy);
    ASSERT_EQ(copy.GetRowCount(), 1);
    EXPECT_EQ(copy.GetRowName(0), "ROW9");
    EXPECT_EQ(copy.GetRowId(0), 9u);
    EXPECT_EQ(copy.GetValue(CCompositionTable::Index, 0), -1.5);

    copy.CopyFrom(table);
    EXPECT_EQ(copy.GetRowCount(), 2);
    EXPECT_EQ(copy.GetValue(CCompositionTable::Respondents, 0), 76.0);
    // Places outside the table read as nothing and are not written.
    copy.SetValue(7, 0, 1.0);
    copy.SetValue(0, 2, 1.0);
    EXPECT_EQ(copy.GetValue(7, 0), 0.0);
    EXPECT_EQ(copy.GetValue(0, 2), 0.0);
    EXPECT_EQ(copy.GetRowName(-1), QString());
    copy.Clear();
    EXPECT_EQ(copy.GetRowCount(), 0);
    EXPECT_EQ(copy.GetValue(0, 0), 0.0);
}
