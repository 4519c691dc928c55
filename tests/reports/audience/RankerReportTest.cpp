#include "reports/audience/RankerReport.h"

#include "output/ClipboardText.h"
#include "report/ExportReportWriter.h"
#include "tests/reports/audience/RankerFixture.h"

#include <gtest/gtest.h>

using namespace KTestRanker;

namespace {

class RankerTest : public ::testing::Test
{
protected:
    RankerSurvey s;
    KTest::CScriptedReportHost host;
    CTestRanker report{s};
};

} // namespace

// Target AGE 18-34 over all adults: W_t = 1200, W_b = 1500, S = 0.8.
//
// WAAA  cume: target in audience r0, r1 = 300 persons; rating 300 / 1200 = 25.0; in the base
//             r0, r1, r2 = 600, composition 50.0; index trunc(0.5 / 0.8 x 100) = trunc(62.5) = 62;
//             2 respondents.
//       most often: r0 = 100; rating 8.3; base r0, r2 = 400, composition 25.0,
//             index trunc(31.25) = 31; 1 respondent. Conversion 100 / 300 = 33.3.
// WBBB  cume: r1, r3 = 600; rating 50.0; base r1, r2, r3 = 900, composition 66.7,
//             index trunc(83.3) = 83; 2 respondents.
//       most often: r1 = 200; rating 16.7; base r1, r2 = 500, composition 40.0, index 50;
//             1 respondent. Conversion 200 / 600 = 33.3.
// NEWS  cume: r3, r4 = 900; rating 75.0; base r2, r3, r4 = 1200, composition 75.0,
//             index trunc(93.75) = 93; 2 respondents.
//       most often: r3 = 400; rating 33.3; base r2, r3 = 700, composition 57.1,
//             index trunc(71.4) = 71; 1 respondent. Conversion 400 / 900 = 44.4.
// ZERO  nobody: every value 0, shown as "*".
TEST_F(RankerTest, EveryPageRanksTheMediaByItsLeadingValue)
{
    Choose(report, host, {"WAAA", "WBBB", "NEWS", "ZERO"}, "AGE 18-34");
    EXPECT_EQ(report.Pages().GetPageCount(), 5);

    const struct
    {
        int page;
        QList<QStringList> rows;
    } cases[] = {
        {0,
         {{"1", "NEWS", "2", "900", "75.0", "75.0"},
          {"2", "WBBB", "2", "600", "50.0", "50.0"},
          {"3", "WAAA", "2", "300", "25.0", "25.0"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
        {1,
         {{"1", "NEWS", "1", "400", "33.3", "33.3"},
          {"2", "WBBB", "1", "200", "16.7", "16.7"},
          {"3", "WAAA", "1", "100", "8.3", "8.3"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
        {2,
         {{"1", "NEWS", "2", "75.0", "93", "93"},
          {"2", "WBBB", "2", "66.7", "83", "83"},
          {"3", "WAAA", "2", "50.0", "62", "62"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
        {3,
         {{"1", "NEWS", "1", "57.1", "71", "71"},
          {"2", "WBBB", "1", "40.0", "50", "50"},
          {"3", "WAAA", "1", "25.0", "31", "31"},
          {"4", "ZERO", "*", "*", "*", "*"}}},
        {4,
         {{"1", "NEWS", "900", "75.0", "75.0", "93", "400", "33.3", "57.1", "71", "44.4"},
          {"2", "WBBB", "600", "50.0", "66.7", "83", "200", "16.7", "40.0", "50", "33.3"},
          {"3", "WAAA", "300", "25.0", "50.0", "62", "100", "8.3", "25.0", "31", "33.3"},
          {"4", "ZERO", "*", "*", "*", "*", "*", "*", "*", "*", "*"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        EXPECT_EQ(PageTexts(report), c.rows);
    }
    EXPECT_DOUBLE_EQ(report.TargetShare(), 1200.0 / 1500.0);

    // The name cell's value is the medium's item code; rows stay sorted by column 3.
    ShowPage(report, 0);
    EXPECT_EQ(report.Cells().Cell(0, 1).GetValue(), s.news);
    // The plan page has no chart view, and its heading names both audiences.
    ShowPage(report, 4);
    EXPECT_EQ(report.Options().GetFlags(), 0x8050);
    ShowPage(report, 3);
    EXPECT_EQ(report.Options().GetFlags(), 0x8140);

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tAGE 18-34"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 4 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 5 BASE # OF RESPONDENTS");
}

TEST_F(RankerTest, FilterLeavesOutMediaWithoutPersonsAndRanksTheRest)
{
    Choose(report, host, {"WAAA", "ZERO", "NEWS"}, "AGE 18-34");
    report.FilterRows();
    ShowPage(report, 0);
    EXPECT_EQ(Column(PageTexts(report), 1), QStringList({"NEWS", "WAAA"}));
    EXPECT_EQ(Column(PageTexts(report), 0), QStringList({"1", "2"}));

    report.ShowAllRows();
    report.Recompute();
    EXPECT_EQ(Column(PageTexts(report), 1), QStringList({"NEWS", "WAAA", "ZERO"}));
    EXPECT_EQ(Column(PageTexts(report), 0), QStringList({"1", "2", "3"}));
}

// WAAA and WCCC have the same cume audience (r0, r1: 300 persons): they are numbered one
// after the other in the order chosen, never given the same rank.
TEST_F(RankerTest, EqualValuesGetConsecutiveRanks)
{
    for (const QStringList &choice : {QStringList{"WAAA", "WCCC"}, QStringList{"WCCC", "WAAA"}}) {
        SCOPED_TRACE(choice.join(' ').toStdString());
        CTestRanker ranker(s);
        Choose(ranker, host, choice, "AGE 18-34");
        ShowPage(ranker, 0);
        const QList<QStringList> rows = PageTexts(ranker);
        EXPECT_EQ(Column(rows, 1), choice);
        EXPECT_EQ(Column(rows, 0), QStringList({"1", "2"}));
        EXPECT_EQ(Column(rows, 3), QStringList({"300", "300"}));
    }
}

// Combo AB = WAAA + WBBB. Cume: target respondents with either, r0, r1, r3 = 700 persons,
// rating 58.3; its audience in the base r0..r3 = 1000, composition 70.0, index
// trunc(0.7 / 0.8 x 100) = 87; respondents of that audience who are in the target: 3.
// Most often: r0 (WAAA), r1 (WBBB) = 300, rating 25.0; base r0, r1, r2 = 600, composition
// 50.0, index 62; respondents 2.
// Combo ZZ = ZERO has nobody and stays even with the filter on.
TEST_F(RankerTest, CombosAreRankedWithTheMediaAndTheirDefinitionsStayBelow)
{
    const int ab = report.AddCombo("AB", {"WAAA", "WBBB"});
    const int zz = report.AddCombo("ZZ", {"ZERO"});
    Choose(report, host, {"WAAA", "ZERO"}, "AGE 18-34", {uint(ab), uint(zz)});
    report.FilterRows();

    ShowPage(report, 0);
    const QString none;
    EXPECT_EQ(PageTexts(report), QList<QStringList>({
                                     {"1", "AB", "3", "700", "58.3", "58.3"},
                                     {"2", "WAAA", "2", "300", "25.0", "25.0"},
                                     {"3", "ZZ", "*", "*", "*", "*"},
                                     {none, none, none, none, none, none},
                                     {none, "AB = ", none, none, none, none},
                                     {none, "    WAAA", none, none, none, none},
                                     {none, "    WBBB", none, none, none, none},
                                     {none, none, none, none, none, none},
                                     {none, "ZZ = ", none, none, none, none},
                                     {none, "    ZERO", none, none, none, none},
                                 }));
    // A combo's name cell holds -1; the grid is sized to the upper bound
    // 2 media + 1 + 5 x 2 combos + 2 x 3 members = 19 rows, the rows past the page empty.
    EXPECT_EQ(report.Cells().Cell(0, 1).GetValue(), -1);
    EXPECT_EQ(report.GetRowCount(), 19);
    EXPECT_EQ(report.Cells().GetRowCount(), 19);
    EXPECT_EQ(report.Cells().Cell(18, 3).CellDisplayText(), QString());
    EXPECT_EQ(report.GetGraphItemCount(), 3);

    ShowPage(report, 1);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"1", "AB", "2", "300", "25.0", "25.0"}));
    ShowPage(report, 2);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"1", "AB", "3", "70.0", "87", "87"}));
    ShowPage(report, 4);
    // Conversion 300 / 700 = 42.9.
    EXPECT_EQ(PageTexts(report).first().last(), "42.9");
}

// Male: base r0, r2, r4 = 900; target r0, r4 = 600; S = 2/3.
// NEWS: r4 = 500, rating 83.3, base r2, r4 = 800, composition 62.5, index trunc(93.75) = 93.
// WAAA: r0 = 100, rating 16.7, base r0, r2 = 400, composition 25.0, index trunc(37.5) = 37.
// WBBB: nobody of the male target; 0.
TEST_F(RankerTest, GenderSwitchRecomputesOverThatPartOfTheBase)
{
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34");
    report.Pages().SetCurrentPage(0);
    report.SetGender(1);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"1", "NEWS", "1", "500", "83.3", "83.3"},
                                                     {"2", "WAAA", "1", "100", "16.7", "16.7"},
                                                     {"3", "WBBB", "*", "*", "*", "*"}}));
    EXPECT_DOUBLE_EQ(report.TargetShare(), 600.0 / 900.0);
    report.Pages().SetCurrentPage(2);
    report.Recompute();
    EXPECT_EQ(Column(PageTexts(report), 3), QStringList({"62.5", "25.0", "*"}));
    EXPECT_EQ(Column(PageTexts(report), 4), QStringList({"93", "37", "*"}));
}

// The pages of one target share their counts; a change of base (the gender) or target counts
// afresh, and going back gives the first figures again (numbers as in the tests above).
TEST_F(RankerTest, CountsServeEveryPageUntilTheBaseOrTheTargetChanges)
{
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34");
    const QList<QStringList> total = {{"1", "NEWS", "2", "900", "75.0", "75.0"},
                                      {"2", "WBBB", "2", "600", "50.0", "50.0"},
                                      {"3", "WAAA", "2", "300", "25.0", "25.0"}};
    const QList<QStringList> men = {{"1", "NEWS", "1", "500", "83.3", "83.3"},
                                    {"2", "WAAA", "1", "100", "16.7", "16.7"},
                                    {"3", "WBBB", "*", "*", "*", "*"}};
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), total);
    ShowPage(report, 1);
    EXPECT_EQ(Column(PageTexts(report), 3), QStringList({"400", "200", "100"}));
    ShowPage(report, 0);
    report.SetGender(1);
    EXPECT_EQ(PageTexts(report), men);
    report.SetGender(0);
    EXPECT_EQ(PageTexts(report), total);

    // NOBODY: the same media and base, a target without persons.
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "NOBODY");
    ShowPage(report, 0);
    EXPECT_EQ(Column(PageTexts(report), 3), QStringList({"*", "*", "*"}));
    Choose(report, host, {"WAAA", "WBBB", "NEWS"}, "AGE 18-34");
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report), total);
}

TEST_F(RankerTest, TargetWithoutWeightGivesZeroesWithoutFailing)
{
    Choose(report, host, {"WAAA", "NEWS"}, "NOBODY");
    for (int page = 0; page < 5; ++page) {
        ShowPage(report, page);
        for (const CRankerRow &row : report.Rows()) {
            EXPECT_EQ(row.cume.persons, 0);
            EXPECT_EQ(row.cume.rating, 0.0);
            EXPECT_EQ(row.cume.index, 0);
            EXPECT_EQ(row.mostOften.index, 0);
            EXPECT_EQ(row.conversionRatio, 0.0);
        }
    }
    EXPECT_EQ(report.TargetShare(), 0.0);
}

TEST_F(RankerTest, OptionsSetColumnWidthsAndTheExportedColumns)
{
    Choose(report, host, {"WAAA", "NEWS"}, "AGE 18-34");
    ShowPage(report, 0);
    EXPECT_DOUBLE_EQ(report.Columns()[0].GetWidthFraction(), 0.05);
    EXPECT_DOUBLE_EQ(report.Columns()[2].GetWidthFraction(), 0.05);

    report.SetHideColumn(true);
    report.SetShowRespondentColumn(false);
    report.Recompute();
    EXPECT_DOUBLE_EQ(report.Columns()[0].GetWidthFraction(), 0.0);
    EXPECT_DOUBLE_EQ(report.Columns()[2].GetWidthFraction(), 0.0);
    // The ranks are still computed, but hidden like the respondent column: neither is copied
    // or exported, as the grid shows neither.
    EXPECT_EQ(Column(PageTexts(report), 0), QStringList({"1", "2"}));
    EXPECT_EQ(report.Columns().GetTextColumns(), QList<int>({1, 3, 4}));

    // The plan page has no respondent column: its column 2 (cume persons) is exported.
    ShowPage(report, 4);
    EXPECT_TRUE(report.ShowsRespondentColumn());
    EXPECT_EQ(report.Columns().GetTextColumns(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// The chart's title takes the graphed value's word in place of the page title's last word when
// that word names a graphed value; the plan page and the outside-ratings pages keep their own
// titles. The copied text always carries the page title the window shows.
TEST(RankerTitles, ChartAndCopiedTitlesOfEveryKindOfPage)
{
    RankerSurvey s(true);
    CTestRanker report(s);
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA", "WBBB"}, "AGE 18-34");
    // The chart title is the page title's first word and the graphed value's label.
    const QString outside = report.Pages().GetPage(5).text;
    const QString service = outside.section(QLatin1Char(' '), 0, 0);
    ASSERT_EQ(outside, service + " Cume Ratings: Mon-Sun 6am-Midnight");
    const struct
    {
        int page;
        QString title, toggled;
        int valueColumn;
    } cases[] = {
        {0, "Cume Ratings", "Cume Persons", 4},
        {1, "Most Ratings", "Most Persons", 4},
        {2, "Cume Index", "Cume Composition", 4},
        {3, "Most Index", "Most Composition", 4},
        {4, "Media Index", "Media Composition", 4},
        {5, service + " Ratings", service + " Persons", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(report, c.page);
        QString title;
        report.GetPageTitle(title, 0);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(report.GetValueColumn(0), c.valueColumn);
        report.Options().View().Toggle();
        report.GetPageTitle(title, 0);
        EXPECT_EQ(title, c.toggled);
        EXPECT_EQ(report.GetValueColumn(0), c.valueColumn - 1);

        CClipboardText text;
        CExportReportWriter::ExportReport(report, text);
        EXPECT_EQ(text.Text().split(QLatin1Char('\n')).value(1).section(QLatin1Char('\t'), 2),
                  report.Pages().GetPage(c.page).text.toUpper());
        report.Options().View().Toggle();
    }
}

TEST(RankerPages, AdjustedPagesOnlyWithADataSetAndAMediumItCanAdjust)
{
    RankerSurvey plain;
    CTestRanker without(plain);
    KTest::CScriptedReportHost host;
    EXPECT_EQ(without.Pages().GetPageCount(), 5);
    Choose(without, host, {"WAAA"}, "AGE 18-34");
    EXPECT_EQ(without.Pages().GetPageCount(), 5);

    RankerSurvey rated(true);
    const struct
    {
        QStringList media;
        QStringList combo; // members of one chosen combo, none when empty
        int pages;
    } cases[] = {
        {{"ZERO"}, {}, 5},
        {{"ZERO", "NEWS"}, {}, 5},
        {{"ZERO", "WAAA"}, {}, 17},
        {{"WAAA*G"}, {}, 17},
        {{"NEWS"}, {"WAAA", "WBBB"}, 17},
        {{"NEWS"}, {"WAAA", "NEWS"}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.media + c.combo).join(' ').toStdString());
        CTestRanker ranker(rated);
        EXPECT_EQ(ranker.Pages().GetPageCount(), 17);
        QList<uint> combos;
        if (!c.combo.isEmpty())
            combos.append(uint(ranker.AddCombo("C", c.combo)));
        Choose(ranker, host, c.media, "AGE 18-34", combos);
        EXPECT_EQ(ranker.Pages().GetPageCount(), c.pages);
        EXPECT_EQ(ranker.Pages().GetCurrentPage(), 0);
    }

    CTestRanker ranker(rated);
    EXPECT_EQ(ranker.Pages().GetPage(5).text, "Arbitron Cume Ratings: Mon-Sun 6am-Midnight");
    EXPECT_EQ(ranker.Pages().GetPage(5).id, 6);
    EXPECT_EQ(ranker.Pages().GetPage(16).text, "Arbitron AQH Ratings: Mon-Fri Combined Drive Times");
    EXPECT_EQ(ranker.Pages().GetPage(16).id, 0);
}

// Adjusted pages, first daypart (pages 5 cume and 6 AQH), population trunc(W_t) = 1200.
// The adjustment takes the row's share of all the survey's adults who have the station
// (WAAA: r0, r1, r2 = 600; WBBB: r1, r2, r3 = 900) of the data set's audience.
//   WAAA cume: 300 / 600 x 1000 = 500, rating 41.7;   AQH: 300 / 600 x 400 = 200, rating 16.7.
//   WBBB cume: 600 / 900 x 3000 = 2000, capped at 1200, rating 100.0;
//        AQH: 600 / 900 x 100 = 66.7, so 66, rating 5.5.
// Group stations take the share g / b of the station's adjusted audience, at most all of it:
//   WAAA*G: g = r1 = 200, b = WAAA's 300; cume trunc(2/3 x 500) = 333, AQH trunc(2/3 x 200) = 133.
//   WBBB*G: g = r0, r3, r4 = 1000, b = 600; cume min(5/3 x 1200, 1200) = 1200,
//           AQH min(5/3 x 66, 66) = 66.
// WCCC is no station of the set, NEWS and ZERO are not radio: no rows with the setting off.
TEST(RankerAdjusted, StationsAndGroupStationsTakeTheDataSetsAudience)
{
    RankerSurvey s(true);
    CTestRanker report(s);
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA", "WBBB", "WCCC", "NEWS", "ZERO", "WAAA*G", "WBBB*G"}, "AGE 18-34");
    ASSERT_EQ(report.Pages().GetPageCount(), 17);

    ShowPage(report, 5);
    const QList<QStringList> rows = PageTexts(report);
    EXPECT_EQ(Column(rows, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Column(rows, 1), QStringList({"WBBB", "WBBB*G", "WAAA", "WAAA*G"}));
    EXPECT_EQ(Column(rows, 2), QStringList({"1,200", "1,200", "500", "333"}));
    EXPECT_EQ(Column(rows, 3).mid(0, 3), QStringList({"100.0", "100.0", "41.7"}));
    // 333 / 1200 x 100
    EXPECT_NEAR(report.Cells().Cell(3, 3).GetValue(), 27.75, 1e-9);
    EXPECT_EQ(report.Columns()[2].GetLabel(true), "Cume\nAdjusted\nPersons");
    EXPECT_EQ(report.GetValueColumn(0), 3);

    ShowPage(report, 6);
    EXPECT_EQ(Column(PageTexts(report), 1), QStringList({"WAAA", "WAAA*G", "WBBB", "WBBB*G"}));
    EXPECT_EQ(Column(PageTexts(report), 2), QStringList({"200", "133", "66", "66"}));
    EXPECT_EQ(report.Columns()[3].GetLabel(true), "AQH\nAdjusted\nRating");
}

// With the setting on when the report was opened, a non-radio medium shows its survey cume
// audience on cume pages and its most-often audience on AQH pages: NEWS 900 (75.0) and
// 400 (33.3).
TEST(RankerAdjusted, NonRadioMediaFollowTheSettingTakenAtOpening)
{
    RankerSurvey s(true, true);
    CTestRanker report(s);
    EXPECT_TRUE(report.ShowsNonRadioMedia());
    KTest::CScriptedReportHost host;
    Choose(report, host, {"WAAA", "NEWS"}, "AGE 18-34");
    ShowPage(report, 5);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"1", "NEWS", "900", "75.0", "75.0"},
                                                     {"2", "WAAA", "500", "41.7", "41.7"}}));
    ShowPage(report, 6);
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"1", "NEWS", "400", "33.3", "33.3"},
                                                     {"2", "WAAA", "200", "16.7", "16.7"}}));

    // A change of the setting applies to reports opened afterwards.
    CAppSettings().WriteBool(QString(KConst::ShowNonRadioInMixIn), false);
    report.Recompute();
    EXPECT_EQ(PageTexts(report).size(), 2);
    CTestRanker later(s);
    Choose(later, host, {"WAAA", "NEWS"}, "AGE 18-34");
    ShowPage(later, 6);
    EXPECT_EQ(Column(PageTexts(later), 1), QStringList({"WAAA"}));
}

// Combo AB = WAAA + WBBB on the AQH page: unduplicated 700 over the summed 300 + 600 = 900 of
// the members' adjusted 200 + 66: trunc(700 / 900 x 266) = 206, rating 17.2. On the cume page
// the members' 500 + 1200 give 1322, capped at W_t = 1200. AN holds NEWS, no station: no row,
// no definition lines; it has both on the survey pages.
TEST(RankerAdjusted, CombosOfStationsOnlyAndCappedAtTheTarget)
{
    RankerSurvey s(true);
    CTestRanker report(s);
    KTest::CScriptedReportHost host;
    const int ab = report.AddCombo("AB", {"WAAA", "WBBB"});
    const int an = report.AddCombo("AN", {"WAAA", "NEWS"});
    Choose(report, host, {"WAAA"}, "AGE 18-34", {uint(ab), uint(an)});
    report.FilterRows();

    ShowPage(report, 6);
    const QString none;
    EXPECT_EQ(PageTexts(report), QList<QStringList>({{"1", "AB", "206", "17.2", "17.2"},
                                                     {"2", "WAAA", "200", "16.7", "16.7"},
                                                     {none, none, none, none, none},
                                                     {none, "AB = ", none, none, none},
                                                     {none, "    WAAA", none, none, none},
                                                     {none, "    WBBB", none, none, none}}));
    ShowPage(report, 5);
    EXPECT_EQ(PageTexts(report).first(), QStringList({"1", "AB", "1,200", "100.0", "100.0"}));

    ShowPage(report, 0);
    EXPECT_EQ(Column(PageTexts(report), 1),
              QStringList({"AN", "AB", "WAAA", "", "AB = ", "    WAAA", "    WBBB", "", "AN = ", "    WAAA",
                           "    NEWS"}));
}

// Group stations inside a combo are adjusted by their own names. GB = WBBB*G + WAAA on the AQH
// page: WBBB*G takes min(1000 / 600 x 66, 66) = 66 as on its own row, WAAA 200; unduplicated
// r0, r1, r3, r4 = 1200 over the summed 1000 + 300 = 1300: trunc(1200 / 1300 x 266) = 245,
// rating 20.4. (Taken by its place in the combo, the member would have been adjusted as the
// chosen medium at that place, WAAA.) GC = WCCG, a group station with no station before a "*":
// it keeps its survey audience r3 = 400, so 400 / 400 x 400 = 400, rating 33.3.
TEST(RankerAdjusted, GroupStationsInCombosAreAdjustedByTheirOwnNames)
{
    RankerSurvey s(true);
    CTestRanker report(s);
    KTest::CScriptedReportHost host;
    const int gb = report.AddCombo("GB", {"WBBB*G", "WAAA"});
    const int gc = report.AddCombo("GC", {"WCCG"});
    Choose(report, host, {"WAAA"}, "AGE 18-34", {uint(gb), uint(gc)});
    ShowPage(report, 6);
    const QList<QStringList> rows = PageTexts(report);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.mid(0, 3), QList<QStringList>({{"1", "GC", "400", "33.3", "33.3"},
                                                  {"2", "GB", "245", "20.4", "20.4"},
                                                  {"3", "WAAA", "200", "16.7", "16.7"}}));
}
