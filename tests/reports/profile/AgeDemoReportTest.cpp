/*
 * Tests the age-demographic report on a fixture survey, with a scripted host answering the media,
 * target and age-range questions. Choose picks WAAA and the target, and one age-range question
 * goes to the host during it. After Recompute the page holds nine age-group rows, a blank row and
 * the below, in and above sums around the chosen range. Other checks read the chart rows, heading,
 * footnote and selection lines, how the range is kept across later choices, and what a media reply
 * without a medium does.
 */
#include "reports/profile/AgeDemoReport.h"

#include "tests/reports/profile/ProfileFixture.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace KTestProfile;

namespace {

// The nine age groups in page order. The range question must offer exactly these labels, and a
// CRange indexes them by position, so CRange(2, 4) spans 25-34 to 45-54.
const QStringList kAgeLabels = {"18-20", "21-24", "25-34", "35-44", "45-54", "55-64", "65-74", "75-84", "85+"};
// The four value cells of a row with nothing to show, each written as an asterisk.
const QStringList kNothing = {"*", "*", "*", "*"};

// Builds an expected page row: the label, then its four values, which are asterisks when none are
// given.
QStringList AgeRow(const QString &label, const QStringList &values = kNothing)
{
    return QStringList{label} + values;
}

// Each test gets a fresh survey, host and report. The report is built from the survey's adults and
// bases, so it relies on s being declared, and thus initialised, before it.
class AgeDemoTest : public ::testing::Test
{
protected:
    AgeSurvey s;
    KTest::CScriptedReportHost host;
    CAgeDemoReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

// W_t = 1542.1, W_m = 2034.9, W_b = 3342.1. Persons are truncated before their percent:
//   18-20  target 307 (307.2),  307 / 1542.1 = 19.9
//   25-34  target 1234 (1234.9), 1234 / 1542.1 = 80.02 -> 80.0 (80.08 -> 80.1 untruncated);
//          media 1234, 1234 / 2034.9 = 60.6
//   65-74  media 300, 14.74;  85+ media 500, 24.57
// Range 25-34 to 45-54 (positions 2 to 4): below 18-20 and 21-24, above 55-64 to 85+; the
// above media percent is 14.74 + 24.57 = 39.3.
TEST_F(AgeDemoTest, AgeGroupsAndTheirSumsAroundTheChosenRange)
{
    // Queued before Choose, so the range question asked during the choice is answered with
    // positions 2 to 4.
    host.ranges.append(CRange(2, 4));
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    ASSERT_EQ(host.rangeQuestions.size(), 1);
    EXPECT_EQ(host.rangeQuestions[0].caption, "Select an Age Range");
    EXPECT_EQ(host.rangeQuestions[0].labels, kAgeLabels);
    // No range has been chosen before, so the question preselects an empty range.
    EXPECT_EQ(host.rangeQuestions[0].preselected, CRange());
    EXPECT_EQ(report.HighlightRows(), CRange(2, 4));
    EXPECT_EQ(report.InTargetLabel(), "In Target (25-34-45-54)");
    EXPECT_EQ(report.GetRowCount(), 13);

    const QList<QStringList> expected = {
        AgeRow("18-20", {"307", "19.9", "*", "*"}),
        AgeRow("21-24"),
        AgeRow("25-34", {"1,234", "80.0", "1,234", "60.6"}),
        AgeRow("35-44"),
        AgeRow("45-54"),
        AgeRow("55-64"),
        AgeRow("65-74", {"*", "*", "300", "14.7"}),
        AgeRow("75-84"),
        AgeRow("85+", {"*", "*", "500", "24.6"}),
        {" ", " ", " ", " ", " "},
        AgeRow("Below Target", {"307", "19.9", "*", "*"}),
        AgeRow("In Target (25-34-45-54)", {"1,234", "80.0", "1,234", "60.6"}),
        AgeRow("Above Target", {"*", "*", "800", "39.3"}),
    };
    // The same expected texts must come from the C locale and from a decimal-comma locale. The
    // optional holds the comma locale only until the end of its own pass.
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "C locale");
        std::optional<KTest::CCommaLocale> locale;
        if (comma)
            locale.emplace();
        // Recomputed inside each pass so that the numbers are formatted under that pass's locale.
        report.Recompute();
        EXPECT_EQ(PageTexts(report), expected);
    }

    // The charts read the three sums: rows 10 to 12, on a scale to 100.
    EXPECT_EQ(report.Options().GetValue(4), 10);
    EXPECT_EQ(report.GetGraphItemCount(), 3);
    // Rows 10 to 12 are the three sums that follow the nine groups and the blank row.
    EXPECT_EQ(report.GetGraphRow(0), 10);
    EXPECT_EQ(report.GetGraphRow(2), 12);
    EXPECT_EQ(report.GetChartExtraValue(), 100);
    QString title;
    report.GetPageTitle(title, 0);
    EXPECT_EQ(title, "ADULTS 25-54");
    EXPECT_EQ(report.GetValueColumn(0), 2);
    report.GetPageTitle(title, 1);
    EXPECT_EQ(title, "WAAA");
    EXPECT_EQ(report.GetValueColumn(1), 4);

    QStringList heading;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList({"Total Market Persons: 3,342", "Media Percent: 60.9%", "Media Persons: 2,034",
                                    "\nTotal Market Persons: 3,342", "\nTarget Percent: 46.1%",
                                    "\nTarget Persons: 1,542"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "Media Audience Analysis is Based on 3 Respondents in the Audience of the Media\r\n"
                        "Market Profile is Based on 5 Respondents.  Target Profile is Based on 2 Respondents in "
                        "the Audience of the Media");
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA", "Target:\tADULTS 25-54"}));
}

// Without a range every age group is in the target: 307 + 1234 = 1541 persons, 19.91 + 80.02
// = 99.9 %; media 2034, 60.64 + 14.74 + 24.57 = 100.0 %.
TEST_F(AgeDemoTest, CancelledRangeCountsEveryAgeGroupAsInTarget)
{
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    ASSERT_EQ(host.rangeQuestions.size(), 1);
    report.Recompute();
    const QList<QStringList> texts = PageTexts(report);
    // With the range cancelled, the in-target row has an empty label and holds every group. Below
    // and Above hold nothing.
    EXPECT_EQ(texts.mid(10), (QList<QStringList>{AgeRow("Below Target"),
                                                 AgeRow("", {"1,541", "99.9", "2,034", "100.0"}),
                                                 AgeRow("Above Target")}));

    // A later choice offers the range chosen last; a cancelled one keeps it.
    host.ranges = {CRange(4, 2), std::nullopt};
    host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
    ASSERT_TRUE(report.ChooseTargets());
    EXPECT_EQ(report.HighlightRows(), CRange(2, 4));
    // Asks for the range again. The question preselects the last range, and the cancel leaves it
    // in place.
    report.SetOption(0);
    EXPECT_EQ(host.rangeQuestions.last().preselected, CRange(2, 4));
    EXPECT_EQ(report.HighlightRows(), CRange(2, 4));
    EXPECT_EQ(report.InTargetLabel(), "In Target (25-34-45-54)");
}

// A reply without a medium is no choice: the report keeps WAAA and the age groups.
TEST_F(AgeDemoTest, AnEmptyMediaReplyKeepsThePreviousChoice)
{
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    // An accepted reply that carries no medium: ChooseMedia returns false, and WAAA and the 13
    // rows stay.
    host.selections.append({true, CSelectionReply()});
    EXPECT_FALSE(report.ChooseMedia());
    EXPECT_EQ(report.Media().Codes(), QList<uint>{uint(s.waaa)});
    EXPECT_EQ(report.GetRowCount(), 13);
}
