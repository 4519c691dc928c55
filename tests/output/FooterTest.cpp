/*
 * Checks the report footer's text builders: the joining of measure labels for a list of kinds, the
 * line breaking of a name list, and the assembly of a page's footer lines from a fixture report's
 * options, page flags and survey header. Each test runs a table of cases under SCOPED_TRACE, so a
 * failing expectation names its case.
 */
#include "common/Constants.h"
#include "output/ReportFooter.h"
#include "survey/SurveyHeader.h"
#include "tests/report/ControllerFixture.h"

#include <gtest/gtest.h>

using KTestCtl::ControllerFixture;

namespace {

const QString kRadio = QStringLiteral("[ RADIO = 7-DAY CUME ]");
const QString kRadioMst = QStringLiteral("[ RADIO = MOST OFTEN ]");
// One label text with two bracketed parts, so in the break case the labels run radio, print, TV
// news and then CABLE as the fourth.
const QString kPrint = QStringLiteral("[ DAILY NEWSPAPER = 5-DAY CUME ][ OTHER PRINT MEDIA = 4-EDITION CUME ]");

TEST(FooterMeasureLabels, DistinctLabelsWithABreakBeforeTheFourth)
{
    struct Case
    {
        const char *name;
        QList<int> kinds;
        bool mostOften;
        QString survey3;
        QString expected;
    };
    const Case cases[] = {
        {"repeated kind once", {1, 1}, false, "", kRadio + " "},
        {"most often", {1}, true, "", kRadioMst + " "},
        {"kinds without labels skipped", {5, 1, -99}, false, "", kRadio + " "},
        {"outdoor either way", {0}, true, "", "[ OUTDOOR = 200 MILES+ ] "},
        {"break before the fourth",
         {1, 2, 3, 4, -7},
         false,
         "",
         kRadio + " " + kPrint + " [ TV NEWS = 7-DAY CUME ] \n[ CABLE = 7-DAY CUME ] [ WEB = PAST 30 DAYS ] "},
        {"a survey text naming the measure", {1, 2}, false, "[RADIO = 7-DAY CUME]", kPrint + " "},
        {"no kinds", {}, false, "", ""},
    };
    // Every label is followed by a blank, so the expected texts end in a space; no kinds give an
    // empty text.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CSurveyHeader info;
        info.headerLine1 = QStringLiteral("Test Market");
        // A third header line naming the radio measure, even without the inner blanks, drops the
        // radio label, leaving only kPrint for kinds {1, 2}.
        info.headerLine3 = c.survey3;
        EXPECT_EQ(CReportFooter::JoinMeasureLabels(info, c.kinds, c.mostOften), c.expected);
    }
}

TEST(FooterNameList, BreaksAfterTheFirstNameThenEverySeventh)
{
    EXPECT_EQ(CReportFooter::JoinNameList({}), QString());
    EXPECT_EQ(CReportFooter::JoinNameList({"A"}), QStringLiteral("A \n"));
    EXPECT_EQ(CReportFooter::JoinNameList({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}),
              QStringLiteral("A \nB C D E F G H \nI J "));
}

TEST(FooterLines, LinesInOrderForEachKindOfPage)
{
    const QString notice = QStringLiteral("Information is Subject to All Limitations");
    struct Case
    {
        const char *name;
        int flags;     // report options
        uint pageFlags;
        bool pd;
        bool averaged; // the outside ratings set is an averaged one
        QStringList expected;
    };
    const QString closing = QStringLiteral("Line three\nLine four");
    const Case cases[] = {
        {"plain page", 0, 0, false, false, {"Rights line", kRadio + " ", "BASED ON 4", notice, closing}},
        {"most-often page", 0, CPageList::MostOftenPage, false, false,
         {"Rights line", kRadioMst + " ", "BASED ON 4", notice, closing}},
        {"both measures", CReportOptions::JoinMeasureLabels, CPageList::MostOftenPage, false, false,
         {"Rights line", kRadio + " \n" + kRadioMst + " ", "BASED ON 4", notice, closing}},
        {"PD media", 0, 0, true, false, {"Rights line", kRadio + " ", "BASED ON 4", KConst::PdNote, notice, closing}},
        {"outside ratings page", 0, CPageList::OutsideRatingsPage, false, false,
         {"Rights line", kRadio + " ", "BASED ON 4", notice, "", closing}},
        {"outside ratings page of an averaged set", 0, CPageList::OutsideRatingsPage, false, true,
         {"Rights line", kRadio + " ", "BASED ON 4", notice, "", "Average combining: \nSPRING FALL ", closing}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ControllerFixture f({0}, c.flags);
        // Only the case's page is left, so its flags decide the measure and the outside ratings
        // lines.
        f.report->m_pages.RemoveAll();
        f.report->m_pages.AddPage(QStringLiteral("Page"), 0, c.pageFlags);
        f.report->Options().SetText(4, QStringLiteral("Rights line"));
        f.report->footnote = QStringLiteral("Based on 4");
        f.report->pdMedia = c.pd;
        // The kind repeated gives one radio label, as in the first label case.
        f.report->kinds = {1, 1};
        if (c.averaged)
            f.report->m_thirdParty.SetDescriptions({"Average combining:", "SPRING", "FALL"});
        EXPECT_EQ(CReportFooter::BuildLines(*f.report, notice), c.expected);
    }
}

TEST(FooterLines, EmptyTextsLeftOutButTheFootnoteStays)
{
    ControllerFixture f({0});
    f.report->kinds = {5};
    // The fixture survey has header lines 3 and 4; a survey without them has no closing note.
    const QStringList lines = CReportFooter::BuildLines(*f.report, QStringLiteral("N"));
    // Kind 5 has no label and the rights text is unset: the rights line is dropped, while the
    // empty label line stays ahead of the footnote.
    EXPECT_EQ(lines, (QStringList{"", "N", "Line three\nLine four"}));
}

} // namespace
