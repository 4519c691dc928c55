/*
 * These tests check the target-versus-media difference and bar reports over the MediaSurvey
 * fixture. Each test builds a report from the fixture's survey, adults and bases. It makes its
 * choices through the scripted host with Choose, then recomputes and reads the current page's
 * texts row by row. The media choice, page and recompute must come in that order before the rows
 * are read. Heading, footnote, selection lines, tick row and axis scale are checked next to the
 * grid.
 */
#include "reports/profile/TargetVsMediaReports.h"

#include "tests/reports/profile/ProfileFixture.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace KTestProfile;

namespace {

// Each test gets a fresh survey and a fresh scripted host, so answers queued in one test never
// reach another.
class TargetVsMediaTest : public ::testing::Test
{
protected:
    MediaSurvey s;
    KTest::CScriptedReportHost host;
};

// Gets one row of the current page's texts. QList::value gives an empty list for a row past the
// end, so a missing row fails as a mismatch instead of crashing.
QStringList Row(const CReportBase &report, int row)
{
    return PageTexts(report).value(row);
}

} // namespace

// Target r0, r1 (W_t 10, divisor 10). WAAA cume r0..r3 (200), most often r0, r2 (51):
//   MALE (r0, r2, as WHITE)  target 3 / 10 = 30.0; cume (3 + 48) / 200 = 25.5, -4.5;
//                            most often 51 / 51 = 100.0, +70.0
//   FEMALE (r1, r3)          target 7 / 10 = 70.0; cume (7 + 142) / 200 = 74.5, +4.5;
//                            most often none, -70.0
TEST_F(TargetVsMediaTest, DifferenceIsMediaMinusTargetForBothAudiences)
{
    CTargetVsMediaDiffReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    EXPECT_EQ(report.MediaName(), "WAAA");
    // Row 30, the last of the 31, is checked to be blank after the loop.
    EXPECT_EQ(report.GetRowCount(), 31);

    // Page 0 is cume and page 1 most often. Each row is label, target percent, media percent,
    // difference and a fifth text that repeats the difference.
    const struct
    {
        int page;
        QStringList male, female;
        const char *mediaPersons;
    } cases[] = {
        {0, {"GENDERS--MALE", "30.0", "25.5", "-4.5", "-4.5"}, {"GENDERS--FEMALE", "70.0", "74.5", "4.5", "4.5"}, "200"},
        {1, {"GENDERS--MALE", "30.0", "100.0", "70.0", "70.0"}, {"GENDERS--FEMALE", "70.0", "*", "-70.0", "-70.0"}, "51"},
    };
    // Both pages are checked twice, the second time under a decimal-comma locale. The same
    // expected texts show the report writes a point whatever the locale.
    for (bool comma : {false, true}) {
        // Held in an optional so the comma locale exists only on the second pass and ends with
        // that pass.
        std::optional<KTest::CCommaLocale> locale;
        if (comma)
            locale.emplace();
        for (const auto &c : cases) {
            SCOPED_TRACE(QStringLiteral("page %1%2").arg(c.page).arg(comma ? ", decimal comma" : "").toStdString());
            report.Pages().SetCurrentPage(c.page);
            // Recompute is needed after changing the page, so the rows show the figures of the
            // page just set.
            report.Recompute();
            EXPECT_EQ(Row(report, 0), c.male);
            EXPECT_EQ(Row(report, 1), c.female);
            // Row 10 is WHITE, which covers the same respondents r0 and r2 as MALE, so it must
            // match MALE apart from its label.
            EXPECT_EQ(Row(report, 10), QStringList(c.male).replaceInStrings("GENDERS--MALE", "ETHNICITY--WHITE"));
            QStringList heading;
            report.GetHeadingInfo(heading);
            // Target Persons stays at 10 on both pages, while Media Persons follows the page: 200
            // for cume and 51 for most often.
            EXPECT_EQ(heading, QStringList({"Target Persons: 10", QStringLiteral("Media Persons: ") + c.mediaPersons}));
            // The footnote counts the cume audience on both pages.
            QString footnote;
            report.GetExtraFootnote(footnote);
            EXPECT_EQ(footnote, "TARGET MARKET PROFILE IS BASED ON 2 RESPONDENTS.  MEDIA AUDIENCE PROFILE IS BASED "
                                "ON 4 RESPONDENTS");
        }
    }
    EXPECT_EQ(Row(report, 30), QStringList({"", "", "", "", ""}));

    // The bars are drawn against tick lines at -20 ... 20, which are no row of the grid.
    const CCellRow &ticks = report.Options().TopRow();
    // The tick row is carried in the options, tagged 1, and not in the grid. Its values must equal
    // the axis scale.
    EXPECT_EQ(ticks.GetTag(), 1);
    QList<double> values;
    for (const CReportCell &cell : ticks)
        values.append(cell.GetValue());
    EXPECT_EQ(values, (QList<double>{-20, -10, 0, 10, 20}));
    EXPECT_EQ(static_cast<const QList<double> &>(report.AxisScale()), (QList<double>{-20, -10, 0, 10, 20}));

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Media:\tWAAA", "Target:\tADULTS 25-54"}));
}

TEST_F(TargetVsMediaTest, BarReportShowsEachPercentWithItsBar)
{
    CTargetVsMediaBarReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    report.Recompute();
    EXPECT_EQ(Row(report, 0), QStringList({"GENDERS--MALE", "30.0", "30.0", "25.5", "25.5"}));
    EXPECT_TRUE(report.Columns().at(2).IsBarColumn());
    EXPECT_TRUE(report.Columns().at(4).IsBarColumn());
    // Unlike the difference report, the bar report keeps no tick row.
    EXPECT_TRUE(report.Options().TopRow().isEmpty());
}

// The combo of WBBB and WCCC reaches r4, r5 and r6 once each (100 + 100 + 50 = 250; r5 has
// both): MALE (r4, r6) 150 / 250 = 60.0, FEMALE 40.0. Its definition follows the groups.
TEST_F(TargetVsMediaTest, AComboIsProfiledOverItsMembersUnitedAudience)
{
    CTargetVsMediaBarReport report(s.survey.get(), s.adults, s.bases);
    // The combo is added before Choose. Choose is then given no medium and the trailing {0}, and
    // the report takes BC, as MediaName shows.
    report.AddOwnCombo("BC", Members(report, {"WBBB", "WCCC"}));
    Choose(report, host, {}, "ADULTS 25-54", {0});
    EXPECT_EQ(report.MediaName(), "BC");
    EXPECT_EQ(report.Media().Codes(), (QList<uint>{uint(s.wbbb), uint(s.wccc)}));
    // The combo's definition adds five rows after the 31: a blank row, the "BC =" line, one line
    // for each member and a closing " " row, as the labels below show.
    EXPECT_EQ(report.GetRowCount(), 31 + 3 + 2);
    report.Recompute();
    EXPECT_EQ(Row(report, 0), QStringList({"GENDERS--MALE", "30.0", "30.0", "60.0", "60.0"}));
    EXPECT_EQ(Row(report, 1), QStringList({"GENDERS--FEMALE", "70.0", "70.0", "40.0", "40.0"}));
    QStringList labels;
    for (int row = 30; row < 36; ++row)
        labels.append(Row(report, row).value(0));
    EXPECT_EQ(labels, QStringList({"", "", "BC =", "   WBBB", "   WCCC", " "}));
    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines.first(), "Media:\tBC");
    QString footnote;
    report.GetExtraFootnote(footnote);
    // Three respondents, r4, r5 and r6, are in the united audience, against the four of WAAA's
    // cume.
    EXPECT_TRUE(footnote.endsWith("MEDIA AUDIENCE PROFILE IS BASED ON 3 RESPONDENTS")) << footnote.toStdString();
}

// A reply with neither a medium nor a combo is no choice: the report keeps WAAA.
TEST_F(TargetVsMediaTest, AnEmptyMediaReplyKeepsThePreviousChoice)
{
    CTargetVsMediaDiffReport report(s.survey.get(), s.adults, s.bases);
    Choose(report, host, {"WAAA"}, "ADULTS 25-54");
    // The queued answer is accepted but names neither a medium nor a combo.
    host.selections.append({true, CSelectionReply()});
    EXPECT_FALSE(report.ChooseMedia());
    EXPECT_EQ(report.MediaName(), "WAAA");
    EXPECT_EQ(report.Media().Codes(), QList<uint>{uint(s.waaa)});
    report.Recompute();
    // 25.5 is still WAAA's cume figure for MALE, so the recompute used the kept medium.
    EXPECT_EQ(Row(report, 0).value(2), "25.5");
}
