/*
 * Checks that CReportHeading takes a snapshot of a report's texts when built: title, page title,
 * gender, survey names, selection lines, heading lines, extra lines and the outside-ratings line.
 * A small report subclass adds a second page that uses outside ratings, so the same report can
 * yield headings with and without a rating line. Later tests cover the brand title of conformed
 * markets and a heading that starts empty and is filled by hand.
 */
#include "report/ReportHeading.h"
#include "tests/report/SelectionFixture.h"

#include <gtest/gtest.h>

using KTestSel::CSelectionTestReport;
using KTestSel::Pick;
using KTestSel::SurveyFixture;

namespace {

// The heading report: extra lines, and a second page that uses the outside ratings.
class CHeadingReport : public CSelectionTestReport
{
public:
    // The added page becomes page 1, which the test later selects with SetCurrentPage(1) to get
    // the outside ratings heading.
    explicit CHeadingReport(const SurveyFixture &f) : CSelectionTestReport(f)
    {
        m_title = QStringLiteral("Station Ranker");
        m_pages.AddPage(QStringLiteral("Outside Ratings"), 1, CPageList::OutsideRatingsPage);
        m_thirdParty.SetTitle(QStringLiteral("Spring Ratings"));
    }
    void GetExtraHeading(QStringList &out) override { out.append(QStringLiteral("MIX = WAAA + WBBB")); }
};

TEST(ReportHeading, TakenFromAReportAfterItsComputation)
{
    SurveyFixture f;
    CHeadingReport report(f);
    report.m_media = Pick(report.MediaCandidates(), {"WAAA", "WBBB"}).chosen;
    report.m_targets = Pick(report.TargetCandidates(), {"AGE 18-34"}).chosen;
    report.SetGender(2); // women: r1, r3 = 600 persons, AGE 18-34 among them r3 = 400

    const CReportHeading heading(report);
    EXPECT_EQ(heading.GetTitle(), "STATION RANKER");
    EXPECT_EQ(heading.GetPageTitle(), "Cume Persons");
    EXPECT_EQ(heading.GetGenderLabel(), report.Gender().GetLabel());
    EXPECT_FALSE(heading.GetGenderLabel().isEmpty());
    EXPECT_EQ(heading.GetSurveyMarket(), "Test Market");
    EXPECT_EQ(heading.GetSurveyPeriod(), "Spring Survey");
    EXPECT_EQ(heading.GetSurveyName(), "ABC105");
    EXPECT_EQ(heading.GetSelectionLineCount(), 2);
    EXPECT_EQ(heading.GetSelectionLine(0), "Media:\tWAAA, WBBB");
    EXPECT_EQ(heading.GetSelectionLine(1), "Targets:\tAGE 18-34");
    EXPECT_EQ(heading.GetSelectionLine(2), "");
    EXPECT_EQ(heading.GetSelectionLine(-1), "");
    ASSERT_EQ(heading.GetHeadingLineCount(), 3);
    EXPECT_EQ(heading.GetHeadingLine(0), "Base Population: 600");
    // 400 target persons out of a base of 600 gives 66.7%.
    EXPECT_EQ(heading.GetHeadingLine(1), "% In Target: 66.7%");
    EXPECT_EQ(heading.GetHeadingLine(2), "Target Persons: 400");
    EXPECT_EQ(heading.GetHeadingLine(3), "");
    QStringList extra;
    heading.GetExtraLines(extra);
    EXPECT_EQ(extra, QStringList({"MIX = WAAA + WBBB"}));
    EXPECT_EQ(heading.GetBases(), "ADULTS AGE 18+");
    EXPECT_EQ(heading.GetRatingLine(), ""); // the current page does not use outside ratings

    // A snapshot: the report's later changes do not reach it; a copy takes every text.
    report.SetGender(0);
    // These changes come after the heading was built, so its lines must still show the women's
    // figures.
    report.Pages().SetCurrentPage(1);
    EXPECT_EQ(heading.GetHeadingLine(0), "Base Population: 600");
    CReportHeading copy;
    copy.Assign(heading);
    EXPECT_EQ(copy.GetSelectionLine(1), "Targets:\tAGE 18-34");
    EXPECT_EQ(copy.GetHeadingLine(2), "Target Persons: 400");
    EXPECT_EQ(copy.GetSurveyName(), "ABC105");

    QString service;
    report.GetRatingServiceName(service);
    // Built after the gender reset to 0 and the switch to page 1, so the base is the whole sample
    // of 1,000 and the rating line joins the service name to the title given to m_thirdParty.
    const CReportHeading outside(report);
    EXPECT_EQ(outside.GetPageTitle(), "Outside Ratings");
    EXPECT_EQ(outside.GetRatingLine(), service + ": Spring Ratings");
    EXPECT_EQ(outside.GetHeadingLine(0), "Base Population: 1,000");
}

TEST(ReportHeading, BrandTitleOfConformedMarkets)
{
    const struct { const char *title; bool conformed; const char *brand; } cases[] = {
        {"ABC105", false, "CORVANE"},
        {"ABC105_", true, "CORVANE CONFORMED MARKET REPORT"},
    };
    for (const auto &c : cases) {
        // In these cases a survey title ending in an underscore marks a conformed market.
        SurveyFixture f(QString::fromLatin1(c.title));
        CReportHeading heading;
        heading.SetSurveyTexts(*f.survey);
        EXPECT_EQ(heading.IsConformedMarket(), c.conformed) << c.title;
        // The argument joins the brand's parts, so " " yields one line of text.
        EXPECT_EQ(heading.GetBrandTitle(QStringLiteral(" ")), c.brand) << c.title;
    }
}

TEST(ReportHeading, EmptyAndSetByHand)
{
    CReportHeading heading;
    EXPECT_EQ(heading.GetTitle(), "");
    EXPECT_EQ(heading.GetHeadingLineCount(), 0);
    // Even an empty heading has the plain brand title.
    EXPECT_EQ(heading.GetBrandTitle(QStringLiteral("\n")), "CORVANE");
    heading.SetTitle(QStringLiteral("Média Ranker"));
    // The title is upper-cased, accented letters included.
    EXPECT_EQ(heading.GetTitle(), "MÉDIA RANKER");
    heading.AddHeadingLine(QStringLiteral("one"));
    heading.AddSelectionLine(QStringLiteral("Media:\tWAAA"));
    EXPECT_EQ(heading.GetHeadingLineCount(), 1);
    EXPECT_EQ(heading.GetSelectionLineCount(), 1);
}

} // namespace
