#include "reports/profile/MediaProfileReports.h"

#include "tests/reports/profile/ProfileFixture.h"

#include <gtest/gtest.h>

using namespace KTestProfile;

namespace {

class MediaVsMediaTest : public ::testing::Test
{
protected:
    // Chooses the media (and combos) and answers the first-media question.
    bool ChooseMedia(CReportBase &report, const QStringList &media, int first, const QList<uint> &combos = {})
    {
        report.SetHost(&host);
        host.selections.append({true, Pick(report.MediaCandidates(), media, combos)});
        host.firstMediaChoices.append(first);
        return report.ChooseMedia();
    }
    QStringList Row(const CReportBase &report, int row) { return PageTexts(report).value(row); }
    QStringList Heading(CReportBase &report)
    {
        QStringList lines;
        report.GetHeadingInfo(lines);
        return lines;
    }

    MediaSurvey s;
    KTest::CScriptedReportHost host;
};

} // namespace

// WAAA: cume r0..r3 (W 200, 4 respondents), most often r0, r2 (51); WBBB: cume r4, r5 (200,
// 2 respondents), no most-often audience. Base W 450.
//   Cume        MALE    WAAA (3 + 48) / 200 = 25.5   WBBB 100 / 200 = 50.0
//               FEMALE  WAAA 149 / 200 = 74.5        WBBB 50.0
//   Most often  MALE    WAAA 51 / 51 = 100.0         WBBB none
// The footnote counts the cume audiences on both pages.
TEST_F(MediaVsMediaTest, TwoMediaSideBySideOnBothAudiences)
{
    CMediaVsMediaReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(ChooseMedia(report, {"WAAA", "WBBB"}, -1));
    EXPECT_EQ(host.firstMediaNames, (QList<QStringList>{{"WAAA", "WBBB"}}));
    EXPECT_EQ(report.GetRowCount(), 31);
    EXPECT_TRUE(report.ChooseTargets());
    EXPECT_EQ(host.selectionRequests.size(), 1);

    const struct
    {
        int page;
        QStringList male, female, heading;
    } pages[] = {
        {0,
         {"GENDERS--MALE", "25.5", "25.5", "50.0", "50.0"},
         {"GENDERS--FEMALE", "74.5", "74.5", "50.0", "50.0"},
         {"Media 1 Persons: 200", "Media 2 Persons: 200", "Base Persons: 450"}},
        {1,
         {"GENDERS--MALE", "100.0", "100.0", "*", "*"},
         {"GENDERS--FEMALE", "*", "*", "*", "*"},
         {"Media 1 Persons: 51", "Media 2 Persons: 0", "Base Persons: 450"}},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        report.Pages().SetCurrentPage(p.page);
        report.Recompute();
        EXPECT_EQ(Row(report, 0), p.male);
        EXPECT_EQ(Row(report, 1), p.female);
        EXPECT_EQ(Row(report, 2), QStringList({"", "", "", "", ""}));
        EXPECT_EQ(Heading(report), p.heading);
        QString footnote;
        report.GetExtraFootnote(footnote);
        EXPECT_EQ(footnote, "MEDIA 1 BASED ON 4 RESPONDENTS.  MEDIA 2 BASED ON 2 RESPONDENTS");
    }
    EXPECT_EQ(report.Columns().at(1).GetDisplayLabel(true), "WAAA");
    EXPECT_EQ(report.Columns().at(3).GetDisplayLabel(true), "WBBB");
    EXPECT_TRUE(report.Columns().at(2).IsBarColumn());
    EXPECT_TRUE(report.Columns().at(4).IsBarColumn());
}

// WBBB chosen to come first: its name heads column 1 and its values fill columns 1 and 2.
// Three items, or a cancelled choice, keep the two shown, in their order.
TEST_F(MediaVsMediaTest, TheSecondChosenFirstAndRefusedChoicesKeepTheTable)
{
    CMediaVsMediaReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(ChooseMedia(report, {"WAAA", "WBBB"}, 1));
    auto check = [&] {
        report.Pages().SetCurrentPage(0);
        report.Recompute();
        EXPECT_EQ(Row(report, 0), QStringList({"GENDERS--MALE", "50.0", "50.0", "25.5", "25.5"}));
        EXPECT_EQ(report.Columns().at(1).GetDisplayLabel(true), "WBBB");
        EXPECT_EQ(report.Columns().at(3).GetDisplayLabel(true), "WAAA");
        QStringList lines;
        report.GetSelectionLines(lines);
        EXPECT_EQ(lines, QStringList({"Media 1:\tWBBB", "Media 2:\tWAAA"}));
        QString footnote;
        report.GetExtraFootnote(footnote);
        EXPECT_EQ(footnote, "MEDIA 1 BASED ON 2 RESPONDENTS.  MEDIA 2 BASED ON 4 RESPONDENTS");
        EXPECT_EQ(report.Media().Codes(), (QList<uint>{uint(s.waaa), uint(s.wbbb)}));
    };
    check();

    EXPECT_FALSE(ChooseMedia(report, {"WAAA", "WBBB", "WCCC"}, 0));
    EXPECT_EQ(host.messages, QStringList{"You must pick 2 items!"});
    check();
    host.selections.append({false, CSelectionReply()});
    EXPECT_FALSE(report.ChooseMedia());
    check();
    // The refused choices asked no first medium.
    EXPECT_EQ(host.firstMediaNames.size(), 1);
}

// Media 1 WBBB, whose largest share is 50.0, against WAAA, whose FEMALE share is 74.5: one
// scale for both bars, up to 75. On the most-often page WBBB has no audience and WAAA's MALE
// share is 100.0: the scale reaches 100.
TEST_F(MediaVsMediaTest, BothMediasBarsShareAScaleReachingTheLargerValue)
{
    CMediaVsMediaReport report(s.survey.get(), s.adults, s.bases);
    ASSERT_TRUE(ChooseMedia(report, {"WAAA", "WBBB"}, 1));
    ASSERT_EQ(report.ShownName(0), "WBBB");
    for (const auto &[page, last] : {std::pair{0, 75.0}, std::pair{1, 100.0}}) {
        SCOPED_TRACE(page);
        report.Pages().SetCurrentPage(page);
        report.Recompute();
        ASSERT_FALSE(report.AxisScale().isEmpty());
        EXPECT_DOUBLE_EQ(report.AxisScale().last(), last);
    }
}

// A combo against a medium: the combo of WBBB and WCCC reaches r4, r5 and r6 (W 250):
// MALE 150 / 250 = 60.0. Its definition follows the groups.
TEST_F(MediaVsMediaTest, AComboAgainstAMedium)
{
    CMediaVsMediaReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo("BC", Members(report, {"WBBB", "WCCC"}));
    ASSERT_TRUE(ChooseMedia(report, {"WAAA"}, 0, {0}));
    EXPECT_EQ(host.firstMediaNames, (QList<QStringList>{{"WAAA", "BC"}}));
    EXPECT_EQ(report.GetRowCount(), 31 + 3 + 2);
    report.Recompute();
    EXPECT_EQ(Row(report, 0), QStringList({"GENDERS--MALE", "25.5", "25.5", "60.0", "60.0"}));
    QStringList labels;
    for (int row = 31; row < 35; ++row)
        labels.append(Row(report, row).value(0));
    EXPECT_EQ(labels, QStringList({"", "BC =", "   WBBB", "   WCCC"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "MEDIA 1 BASED ON 4 RESPONDENTS.  MEDIA 2 BASED ON 3 RESPONDENTS");
}
