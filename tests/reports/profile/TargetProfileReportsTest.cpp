#include "reports/profile/TargetProfileReports.h"

#include "tests/reports/profile/ProfileFixture.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

using namespace KTestProfile;

namespace {

// The first four columns of the page's rows (the fifth, the bar, is checked by value).
QList<QStringList> Texts(const CReportBase &report, int first, int count)
{
    QList<QStringList> rows;
    const QList<QStringList> all = PageTexts(report);
    for (int row = first; row < first + count && row < all.size(); ++row)
        rows.append(all[row].mid(0, 4));
    return rows;
}

const QStringList kBlank = {"", "", "", ""};

class TargetMarketProfileTest : public ::testing::Test
{
protected:
    GenderSurvey s;
    KTest::CScriptedReportHost host;
};

} // namespace

// Base r0..r4: W_b = 8.0, divisor 8; target r0, r1, r2: W_t = 3.7, divisor 3 (not 3.7).
//   MALE    market (1.5 + 0.7 + 2.0) / 8 = 52.5; target (1.5 + 0.7) / 3 = 73.3 (59.5 with 3.7);
//           index trunc(73.33 / 52.5 x 100) = trunc(139.7) = 139
//   FEMALE  market (1.5 + 2.3) / 8 = 47.5; target 1.5 / 3 = 50.0; index trunc(105.3) = 105
//   18-24   market (0.7 + 2.3) / 8 = 37.5; target 0.7 / 3 = 23.3; index trunc(62.2) = 62
//   25-34   market 2.0 / 8 = 25.0; target 0: index 0
// The men's base (r0, r2, r3: 4.2, divisor 4; target r0, r2: 2.2, divisor 2): MALE 105.0 and
// 110.0, index trunc(104.8) = 104. A base of r5 alone weighs 0.6, divisor 0: nothing.
TEST_F(TargetMarketProfileTest, PercentsOverTruncatedDivisorsAndTheirIndex)
{
    CTargetMarketProfileReport report(s.survey.get(), s.base, s.bases);
    Choose(report, host, {}, "ADULTS 25-54");
    EXPECT_EQ(host.selectionRequests.size(), 1); // no media question
    EXPECT_EQ(report.GetMediaArity(), 0);

    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "C locale");
        std::optional<KTest::CCommaLocale> locale;
        if (comma)
            locale.emplace();
        report.Recompute();
        EXPECT_EQ(Texts(report, 0, 6), (QList<QStringList>{{"GENDERS--MALE", "52.5", "73.3", "139"},
                                                            {"GENDERS--FEMALE", "47.5", "50.0", "105"},
                                                            kBlank,
                                                            {"AGES--18-24", "37.5", "23.3", "62"},
                                                            {"AGES--25-34", "25.0", "*", "*"},
                                                            {"AGES--35-44", "*", "*", "*"}}));
    }
    // Two genders, six ages, five ethnicities, eight incomes, five education levels and a
    // blank row after each group; the groups in display order.
    EXPECT_EQ(report.GetRowCount(), 31);
    const QList<QStringList> texts = PageTexts(report);
    ASSERT_EQ(texts.size(), 31);
    EXPECT_EQ(texts[10][0], "ETHNICITY--WHITE");
    EXPECT_EQ(texts[16][0], "INCOME--< 15K");
    EXPECT_EQ(texts[23][0], "INCOME--150K+");
    EXPECT_EQ(texts[25][0], "EDUCATION--H.S. OR LESS");
    EXPECT_EQ(texts[30], QStringList({"", "", "", "", ""}));
    // The bar shows the market percent; the label cell's value is minus the row.
    EXPECT_DOUBLE_EQ(report.Cells().Cell(1, 4).GetValue(), 3.8 / 8 * 100);
    EXPECT_EQ(report.Cells().Cell(3, 0).GetValue(), -3);

    report.SetGender(1);
    EXPECT_EQ(Texts(report, 0, 2), (QList<QStringList>{{"GENDERS--MALE", "105.0", "110.0", "104"},
                                                       {"GENDERS--FEMALE", "*", "*", "*"}}));

    QString footnote;
    report.SetGender(0);
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "MARKET PROFILE IS BASED ON 5 RESPONDENTS.  TARGET AUDIENCE PROFILE IS BASED ON 3 "
                        "RESPONDENTS");
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Target:\tADULTS 25-54"});
    EXPECT_TRUE(report.Options().GetText(4).endsWith(
        "\nINDEX IS COMPUTED BY DIVIDING TARGET PROFILE PERCENT BY MARKET PROFILE PERCENT AND MULTIPLYING BY 100"));
}

TEST_F(TargetMarketProfileTest, ABaseWeighingLessThanOneShowsNothing)
{
    CTargetMarketProfileReport report(s.survey.get(), GenderSurvey::Respondents({5}), s.bases);
    Choose(report, host, {}, "ADULTS 25-54");
    report.Recompute();
    EXPECT_EQ(Texts(report, 0, 2), (QList<QStringList>{{"GENDERS--MALE", "*", "*", "*"},
                                                       {"GENDERS--FEMALE", "*", "*", "*"}}));
}

// W_t / W_b = 3.7 / 8.0: the target is 46.25 % of the base, the rest 53.75 %.
TEST_F(TargetMarketProfileTest, TargetProfileAddsTheTargetsShareAboveTheItemRows)
{
    CTargetProfileReport report(s.survey.get(), s.base, s.bases);
    Choose(report, host, {}, "ADULTS 25-54");
    report.Recompute();
    EXPECT_EQ(report.GetRowCount(), 34);
    ASSERT_EQ(report.Cells().GetRowCount(), 34);
    // (The shares are checked by value: printed to one decimal they sit on a tie.)
    EXPECT_EQ(PageTexts(report)[0][0], "TARGET");
    EXPECT_NEAR(report.Cells().Cell(0, 2).GetValue(), 46.25, 1e-9);
    EXPECT_EQ(PageTexts(report)[1][0], "OTHER");
    EXPECT_NEAR(report.Cells().Cell(1, 2).GetValue(), 53.75, 1e-9);
    // No step writes the share rows' other cells: they show "*" as any fresh cell does.
    for (int row : {0, 1}) {
        for (int column : {1, 3, 4})
            EXPECT_EQ(PageTexts(report)[row][column], "*") << row << ", " << column;
    }
    EXPECT_EQ(Texts(report, 2, 5), (QList<QStringList>{kBlank,
                                                       {"MALE", "52.5", "73.3", "139"},
                                                       {"FEMALE", "47.5", "50.0", "105"},
                                                       kBlank,
                                                       {"18-24", "37.5", "23.3", "62"}}));
    EXPECT_EQ(PageTexts(report)[19][0], "< 15K");
    // The group rows keep their groups' bar colours below the share rows.
    EXPECT_EQ(report.GetBarColor(3), 0x0000FFu);
    EXPECT_EQ(report.GetBarColor(6), 0xFF0000u);

    // An empty base: no share, all of it OTHER.
    CTargetProfileReport empty(s.survey.get(), CRespondentSet(), s.bases);
    KTest::CScriptedReportHost emptyHost;
    Choose(empty, emptyHost, {}, "ADULTS 25-54");
    empty.Recompute();
    EXPECT_EQ(Texts(empty, 0, 2), (QList<QStringList>{{"TARGET", "*", "*", "*"}, {"OTHER", "*", "100.0", "*"}}));
}

// Groups of 2, 6, 5, 8 and 5 items below the three share rows, each followed by a blank row:
// the first point of a group's chart is at row 3 + the earlier groups' items and blank rows.
TEST_F(TargetMarketProfileTest, EveryChartPaneReadsItsGroupsRows)
{
    CTargetProfileReport report(s.survey.get(), s.base, s.bases);
    Choose(report, host, {}, "ADULTS 25-54");
    const struct
    {
        const char *title;
        int points;
        int firstRow;
    } panes[] = {
        {"Target Analysis", 2, 0}, {"Gender Profile", 2, 3},  {"Age Analysis", 6, 6},
        {"Ethnicity Profile", 5, 13}, {"Annual Income", 8, 19}, {"Education Profile", 5, 28},
    };
    QString title;
    // "All Groups" shows the six panes, each titled after the page that shows it alone.
    report.Pages().SetCurrentPage(0);
    report.Recompute();
    EXPECT_EQ(report.Options().GetValue(3), 6);
    for (int pane = 0; pane < 6; ++pane) {
        SCOPED_TRACE(panes[pane].title);
        report.ComputePage(pane);
        report.GetPageTitle(title, pane);
        EXPECT_EQ(title, panes[pane].title);
        EXPECT_EQ(report.GetGraphSeriesCount(), panes[pane].points);
        for (int point = 0; point < panes[pane].points; ++point)
            EXPECT_EQ(report.GetGraphRow(point), panes[pane].firstRow + point);
    }
    report.GetPageTitle(title, -1);
    EXPECT_EQ(title, "All Groups");
    // Every other page shows its own pane alone.
    for (int page = 1; page < 7; ++page) {
        SCOPED_TRACE(page);
        report.Pages().SetCurrentPage(page);
        report.Recompute();
        EXPECT_EQ(report.Options().GetValue(3), 1);
        report.ComputePage(0);
        report.GetPageTitle(title, 0);
        EXPECT_EQ(title, panes[page - 1].title);
        EXPECT_EQ(report.GetGraphSeriesCount(), panes[page - 1].points);
        EXPECT_EQ(report.GetGraphRow(0), panes[page - 1].firstRow);
        EXPECT_EQ(report.GetValueColumn(0), 2);
    }
    // Age Analysis charts the ages' target percents.
    report.Pages().SetCurrentPage(3);
    report.ComputePage(0);
    EXPECT_EQ(report.Cells().Cell(report.GetGraphRow(0), 0).GetText(), "18-24");
    EXPECT_EQ(report.Cells().Cell(report.GetGraphRow(0), report.GetValueColumn(0)).CellDisplayText(), "23.3");
}

// In the men's base (W_b 4.2, W_t 2.2): share 52.4, other 47.6; MALE 110.0, FEMALE none,
// which the grid shows as "*" and the sheet as the grid does.
TEST_F(TargetMarketProfileTest, TargetProfileExportsOneChartBlockPerPane)
{
    CTargetProfileReport report(s.survey.get(), s.base, s.bases);
    Choose(report, host, {}, "ADULTS 25-54");
    report.SetGender(1);
    CRecordingExport target;
    report.ExportReport(target);
    const QStringList calls = target.calls;
    ASSERT_GE(calls.size(), 15);
    // The title block says which target, gender and base the sheet describes, with the heading
    // lines of the printed page (persons truncated: 4 and 2).
    EXPECT_EQ(calls.mid(0, 15), (QStringList{"header rows 0", "start 33", "sheet Target Profile Report",
                                             "title Target Profile Report\n|Test Market\t\tALL GROUPS\n|"
                                             "Male Adults\n|Spring Survey\n|Target:\tADULTS 25-54|"
                                             "Base:\tADULTS AGE 18+\n\n|\nBase Population: 4\t"
                                             "% In Target: 52.4%\tTarget Persons: 2\n",
                                             "text Market Profile Groups|Target Profile Percent",
                                             "chart Target Analysis", "row TARGET|52.4", "row OTHER|47.6", "end chart",
                                             "chart Gender Profile", "row MALE|110.0", "row FEMALE|*", "end chart",
                                             "chart Age Analysis", "row 18-24|35.0"}));
    EXPECT_TRUE(target.charts);
    // Six blocks: the share's 2 rows and the groups' 2 + 6 + 5 + 8 + 5.
    EXPECT_EQ(calls.count("end chart"), 6);
    EXPECT_EQ(calls.filter(QRegularExpression("^row ")).size(), 2 + 26);
    EXPECT_EQ(calls.last(), "end chart");
    EXPECT_TRUE(calls.contains("chart Education Profile"));
    // Every row written is the grid's row: its label and its target percent as shown.
    QStringList gridRows;
    for (int row = 0; row < report.Cells().GetRowCount(); ++row) {
        const QString label = report.Cells().Cell(row, 0).CellDisplayText();
        if (!label.isEmpty())
            gridRows.append("row " + label + "|" + report.Cells().Cell(row, 2).CellDisplayText());
    }
    EXPECT_EQ(calls.filter(QRegularExpression("^row ")), gridRows);
}
