#include "reports/tabulation/MedianMeanReports.h"

#include "common/KelvoError.h"
#include "tests/reports/audience/CompositionFixture.h"
#include "tests/reports/tabulation/MedianMeanFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KTestComposition;
using KTestMedian::FourRespondents;
using KTestMedian::MedianSurvey;
using KTestMedian::Respondent;

namespace {

using Maker = std::function<std::unique_ptr<CMedianMeanReport>(const MedianSurvey &)>;

template <class Report>
Maker Make()
{
    return [](const MedianSurvey &s) { return std::make_unique<Report>(s.survey.get(), s.adults, s.bases); };
}

// Primary P, rows T, chosen through the host as the window does.
void ChoosePrimaryP(CReportBase &report, CNamedPickHost &host)
{
    report.SetHost(&host);
    host.picks.append({{"P"}, {}});
    host.picks.append({{"T"}, {}});
    ASSERT_TRUE(report.ChooseMedia());
    ASSERT_TRUE(report.ChooseTargets());
}

const QStringList kBaseHeading = {"Base Persons:\t1,000", "Primary Target: 80.0% of Base Persons",
                                  "Primary Target: 800 Persons"};

} // namespace

TEST(MedianMeanReportTest, EachReportShowsItsCharacteristicOnBothPages)
{
    const struct
    {
        Maker make;
        const char *title;
        const char *words;     // of the value column's head
        QStringList totalHeads; // of columns 2 and 3
        QStringList mean, median;
        CDoubleVector meanTicks; // of the bar scale on the mean page
        const char *prefix;    // of the scale's labels
        QStringList extraHeading;
    } reports[] = {
        {Make<CIncomeReport>(),
         "Quadrell Income Report",
         "Income ",
         {"\nPrimary\nPersons", "\nTotal\nIncome"},
         {"T", "2", "400", "6,750,000", "16,875", "16,875"},
         {"T", "2", "400", "6,750,000", "18,333", "18,333"},
         {0, 5000, 10000, 15000, 20000},
         "$",
         {"\nBase Income:\t$13,750,000", "\nPrimary Target Income: 70.9% of Base Income",
          "\nPrimary Target Income: $9,750,000"}},
        {Make<CHomeValueReport>(),
         "Quadrell Home Value Report",
         "Home Value ",
         {"\nNumber of\nHome Owners", "\nHome\nValue"},
         {"T", "2", "400", "25,000,000", "62,500", "62,500"},
         {"T", "2", "400", "25,000,000", "66,666", "66,666"},
         {0, 25000, 50000, 75000},
         "$",
         {"\nBase Home Value:\t$50,000,000", "\nPrimary Home Value: 70.0% of Base Home Value",
          "\nPrimary Home Value: $35,000,000"}},
        // The age report keeps the target's share of the base in column 2, hidden.
        {Make<CAgeReport>(),
         "Quadrell Age Report",
         "Age ",
         {"", "\nPrimary\nPersons"},
         {"T", "2", "60.0", "400", "42.1", "42.1"},
         {"T", "2", "60.0", "400", "31.0", "31.0"},
         {0, 10, 20, 30, 40, 50},
         "",
         {}},
        {Make<CMilesDrivenReport>(),
         "Quadrell Miles Driven Report",
         "Miles Driven ",
         {"Number\nof\nDrivers", "Total\nMiles\nDriven"},
         {"T", "2", "400", "10,000", "25", "25"},
         {"T", "2", "400", "10,000", "30", "30"},
         {0, 5, 10, 15, 20, 25},
         "",
         {}},
    };
    MedianSurvey s(FourRespondents());
    for (const auto &r : reports) {
        SCOPED_TRACE(r.title);
        CNamedPickHost host;
        const std::unique_ptr<CMedianMeanReport> report = r.make(s);
        EXPECT_EQ(report->GetTitle(), r.title);
        ChoosePrimaryP(*report, host);
        EXPECT_EQ(host.selectionRequests[0].role, CSelectionRequest::Primary);
        EXPECT_EQ(host.selectionRequests[0].caption, "Primary");
        // The row filter is withdrawn; the respondent column stays.
        EXPECT_TRUE(report->Options().GetText(7).isEmpty());
        EXPECT_FALSE(report->Options().GetText(9).isEmpty());

        const QString words = QString::fromLatin1(r.words);
        const bool hiddenSecond = r.totalHeads[0].isEmpty();
        for (int page : {0, 1}) {
            SCOPED_TRACE(page);
            ShowPage(*report, page);
            EXPECT_EQ(report->Pages().GetPage(page).text,
                      page == 0 ? "Composition Reports -- Avg (Mean)" : "Composition Reports -- Median");
            const QString valueHead = (page == 0 ? QStringLiteral("Avg\n(Mean)\n") : QStringLiteral("\nMedian\n")) + words;
            EXPECT_EQ(Heads(*report), QStringList({"\n\nTarget", "\nResp.\nBase", r.totalHeads[0], r.totalHeads[1],
                                                   valueHead, ""}));
            EXPECT_EQ(Widths(*report), QList<double>({0.4, 0.05, hiddenSecond ? 0.0 : 0.1, 0.1, 0.1, 0.2}));
            EXPECT_TRUE(report->Columns().last().IsBarColumn());
            EXPECT_EQ(PageTexts(*report), QList<QStringList>({page == 0 ? r.mean : r.median}));
            QStringList heading;
            report->GetHeadingInfo(heading);
            EXPECT_EQ(heading, kBaseHeading + r.extraHeading);
        }
        // The bar scale of the mean page goes up in round steps (1, 2, 2.5 or 5 times a power
        // of ten) to the lowest end of three to five steps at or above the largest value,
        // rounded up: 16,875 ends at 4 x 5,000; 62,500 at 3 x 25,000; 43 at 5 x 10; 25 at
        // 5 x 5.
        ShowPage(*report, 0);
        EXPECT_EQ(report->AxisScale(), r.meanTicks);
        EXPECT_EQ(report->AxisScale().GetPrefix(), r.prefix);

        report->SetShowRespondentColumn(false);
        report->Recompute();
        EXPECT_EQ(Widths(*report)[1], 0.0);
    }
}

// The statistics of the Part's worked cases, every respondent in T and P, row T with primary P
// (so the whole base is read). Cells: the mean, the median, and the totals of columns 2 and 3.
TEST(MedianMeanReportTest, MeansAndMediansOfWorkedDistributions)
{
    const struct
    {
        const char *name;
        Maker make;
        QList<Respondent> respondents;
        QStringList mean, median; // cells 2 to 4
    } cases[] = {
        // Brackets 1 and 2 holding 400 and 800: H = 600, C(1) = 400, C(2) = 1,200, median
        // 15,000 + 200 / 800 x 9,999 = 17,499.75; mean (7,500 x 400 + 20,000 x 800) / 1,200 =
        // 15,833.3; total 3,000,000 + 16,000,000.
        {"income 400 and 800",
         Make<CIncomeReport>(),
         {{"4", true, true, 0}, {"8", true, true, 1}},
         {"1,200", "19,000,000", "15,833"},
         {"1,200", "19,000,000", "17,500"}},
        // 1,000 and 1,000: H = 1,000 is not below C(1) = 1,000, so the second bracket holds
        // the median, at its low bound; mean 27,500,000 / 2,000 = 13,750.
        {"income 1,000 and 1,000",
         Make<CIncomeReport>(),
         {{"10", true, true, 0}, {"10", true, true, 1}},
         {"2,000", "27,500,000", "13,750"},
         {"2,000", "27,500,000", "15,000"}},
        // AGE 18-24, 25-34 and 65+ holding 200, 600 and 200: H = 500 falls in 25-34 (C 200 to
        // 800): 25 + 300 / 600 x 9 = 29.5; mean (21 x 200 + 29.5 x 600 + 80 x 200) / 1,000 = 37.9.
        {"ages 200, 600 and 200",
         Make<CAgeReport>(),
         {{"2", true, true, -1, 0}, {"6", true, true, -1, 1}, {"2", true, true, -1, 2}},
         {"100.0", "1,000", "37.9"},
         {"100.0", "1,000", "29.5"}},
        // 10, 20, 30 and 40 miles at 100 persons each, and one respondent with none, who is
        // not a driver: mean 10,000 / 400 = 25; median between 20 and 30.
        {"miles 10 to 40 and 0",
         Make<CMilesDrivenReport>(),
         {{"1", true, true, -1, -1, -1, 10},
          {"1", true, true, -1, -1, -1, 20},
          {"1", true, true, -1, -1, -1, 30},
          {"1", true, true, -1, -1, -1, 40},
          {"1", true, true, -1, -1, -1, 0}},
         {"400", "10,000", "25"},
         {"400", "10,000", "25"}},
        {"miles 10, 20 and 30",
         Make<CMilesDrivenReport>(),
         {{"1", true, true, -1, -1, -1, 10}, {"1", true, true, -1, -1, -1, 20}, {"1", true, true, -1, -1, -1, 30}},
         {"300", "6,000", "20"},
         {"300", "6,000", "20"}},
        // Nobody of P is in T: no weight, every value 0.
        {"income of nobody",
         Make<CIncomeReport>(),
         {{"1", false, true, 0, 0, 0, 10}, {"1", true, false, 1, 1, 1, 20}},
         {"*", "*", "*"},
         {"*", "*", "*"}},
        {"miles of nobody",
         Make<CMilesDrivenReport>(),
         {{"1", false, true, 0, 0, 0, 10}, {"1", true, false, 1, 1, 1, 20}},
         {"*", "*", "*"},
         {"*", "*", "*"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MedianSurvey s(c.respondents);
        CNamedPickHost host;
        const std::unique_ptr<CMedianMeanReport> report = c.make(s);
        ChoosePrimaryP(*report, host);
        for (int page : {0, 1}) {
            SCOPED_TRACE(page);
            ShowPage(*report, page);
            const QStringList row = PageTexts(*report).value(0);
            EXPECT_EQ(row.mid(2, 3), page == 0 ? c.mean : c.median);
            EXPECT_EQ(row.value(5), row.value(4));
        }
    }
}

// Every report reads the home value items only if it shows home values: seven items drop the
// open top bracket, six do not fit and stop the home value report, and the other three run
// whatever the survey holds.
TEST(MedianMeanReportTest, OnlyTheHomeValueReportNeedsItsBracketsToFit)
{
    const struct
    {
        Maker make;
        const char *title;
        bool checksHomeValues;
    } reports[] = {
        {Make<CHomeValueReport>(), "home value", true},
        {Make<CIncomeReport>(), "income", false},
        {Make<CAgeReport>(), "age", false},
        {Make<CMilesDrivenReport>(), "miles", false},
    };
    for (int homeItems : {7, 6, 0}) {
        MedianSurvey s(FourRespondents(), homeItems);
        for (const auto &r : reports) {
            SCOPED_TRACE(QStringLiteral("%1 with %2 home value items").arg(r.title).arg(homeItems).toStdString());
            CNamedPickHost host;
            const std::unique_ptr<CMedianMeanReport> report = r.make(s);
            ChoosePrimaryP(*report, host);
            const bool fits = homeItems == 7 || !r.checksHomeValues;
            QString message;
            try {
                ShowPage(*report, 0);
            } catch (const CKelvoError &error) {
                message = error.text();
            }
            EXPECT_EQ(message, fits ? QString() : QStringLiteral("Wrong # of Home Value Groups"));
            if (fits && r.checksHomeValues) {
                EXPECT_EQ(PageTexts(*report)[0][4], "62,500");
            }
        }
    }
}
