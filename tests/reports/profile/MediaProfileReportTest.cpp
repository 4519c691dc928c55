#include "reports/profile/MediaProfileReports.h"

#include "chart/GraphPanel.h"
#include "chart/ReportChart.h"
#include "chartlib/ChartModel.h"
#include "report/ReportController.h"
#include "tests/chart/RecordingGraphHost.h"
#include "tests/reports/profile/ProfileFixture.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <optional>

using namespace KTestProfile;

namespace {

// Weights as loaded; every respondent is in the base:
//   r0   1  MALE    AGE 65+    WHITE  income 7  education 3         WAAA
//   r1   2  FEMALE  AGE 18-24  WHITE  income 7  education 1         WAAA, WCCC
//   r2   5  FEMALE  AGE 25-34  ASIAN  income 0  education 3  target WAAA
//   r3  10  FEMALE                                          target WBBB
// WAAA's audience is r0, r1, r2 (W = 8): every group splits it differently.
struct ProfileSurvey : LoadedSurvey
{
    ProfileSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        d = AddDemographics(b);
        target = b.AddItem(0, "ADULTS 25-54");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}});
        for (const char *w : {"0.01", "0.02", "0.05", "0.1"})
            b.AddRespondent(QLatin1String(w));
        const int sex[] = {d.male, d.female, d.female, d.female};
        for (int r = 0; r < 4; ++r)
            b.SetValue(r, sex[r], 1);
        b.SetValue(0, d.ages[5], 1);
        b.SetValue(1, d.ages[0], 1);
        b.SetValue(2, d.ages[1], 1);
        b.SetValue(0, d.ethnicity[0], 1);
        b.SetValue(1, d.ethnicity[0], 1);
        b.SetValue(2, d.ethnicity[3], 1);
        b.SetValue(0, d.income[7], 1);
        b.SetValue(1, d.income[7], 1);
        b.SetValue(2, d.income[0], 1);
        b.SetValue(0, d.education[3], 1);
        b.SetValue(1, d.education[1], 1);
        b.SetValue(2, d.education[3], 1);
        for (int r : {2, 3})
            b.SetValue(r, target, 1);
        for (int r : {0, 1, 2})
            b.SetValue(r, media[0], 1);
        b.SetValue(3, media[1], 1);
        b.SetValue(1, media[2], 1);
        Load(b);
    }

    DemoItems d;
    int target = 0;
};

// What each group page shows of WAAA (W = 8): r0 1 / 8 = 12.5, r1 25.0, r2 62.5.
struct GroupPage
{
    const char *title;
    int rows; // items and the blank row
    QList<QStringList> shown; // the items with a share, as the page lists them
};
const QList<GroupPage> kGroupPages = {
    {"Gender Profile", 3, {{"MALE", "12.5"}, {"FEMALE", "87.5"}}},
    {"Age Analysis", 7, {{"18-24", "25.0"}, {"25-34", "62.5"}, {"65+", "12.5"}}},
    {"Ethnicity Profile", 6, {{"WHITE", "37.5"}, {"ASIAN", "62.5"}}},
    {"Annual Income", 9, {{"< 15K", "62.5"}, {"150K+", "37.5"}}},
    {"Education Profile", 6, {{"H.S. GRADUATE", "25.0"}, {"COLLEGE DEGREE", "75.0"}}},
};

// The rows of the page that show a share, as label and value.
QList<QStringList> ShownRows(const CReportBase &report)
{
    QList<QStringList> rows;
    for (const QStringList &row : PageTexts(report)) {
        if (!row.value(1).isEmpty() && row.value(1) != "*")
            rows.append(row.mid(0, 2));
    }
    return rows;
}

class MediaProfileTest : public ::testing::Test
{
protected:
    void ChooseWaaa(CReportBase &report)
    {
        report.SetHost(&host);
        host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA"})});
        ASSERT_TRUE(report.ChooseMedia());
    }
    void ChooseTarget(CReportBase &report)
    {
        host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
        ASSERT_TRUE(report.ChooseTargets());
    }

    ProfileSurvey s;
    KTest::CScriptedReportHost host;
};

} // namespace

// "All Groups" shows the genders; every other page its own group, from row 0, in a page of
// its items and one blank row.
TEST_F(MediaProfileTest, EachPageProfilesTheMediaAudienceOverItsGroup)
{
    CMediaProfileReport report(s.survey.get(), s.adults, s.bases);
    ChooseWaaa(report);
    EXPECT_EQ(report.MediaName(), "WAAA");
    EXPECT_EQ(report.GetRowCount(), 20);
    for (bool comma : {false, true}) {
        std::optional<KTest::CCommaLocale> locale;
        if (comma)
            locale.emplace();
        for (int page = 0; page < 6; ++page) {
            SCOPED_TRACE(QStringLiteral("page %1%2").arg(page).arg(comma ? ", decimal comma" : "").toStdString());
            const GroupPage &group = kGroupPages[std::max(page - 1, 0)];
            report.Pages().SetCurrentPage(page);
            report.Recompute();
            EXPECT_EQ(report.GetPageRowCount(), group.rows);
            EXPECT_EQ(ShownRows(report), group.shown);
            // No step writes the page's last row: its fresh cells show "*".
            EXPECT_EQ(PageTexts(report).value(group.rows - 1), QStringList({"*", "*"}));
            // Five charts on "All Groups", one on a group page.
            EXPECT_EQ(report.Options().GetValue(3), page == 0 ? 5 : 1);
            QString title;
            report.GetPageTitle(title, -1);
            EXPECT_EQ(title, page == 0 ? QString("All Groups") : QString(group.title));
        }
    }
    QStringList heading, extra, lines;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList{"Media Persons: 8"});
    report.GetExtraHeading(extra);
    EXPECT_TRUE(extra.isEmpty());
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Media:\tWAAA"});
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "MEDIA AUDIENCE ANALYSIS IS BASED ON 3 RESPONDENTS IN THE AUDIENCE OF THE MEDIA");
}

// The combo of WAAA, WBBB and WCCC reaches every respondent once (W = 18): MALE 1 / 18 = 5.6,
// FEMALE 17 / 18 = 94.4.
TEST_F(MediaProfileTest, AComboIsProfiledOverItsMembersUnion)
{
    CMediaProfileReport report(s.survey.get(), s.adults, s.bases);
    report.AddOwnCombo("ALL THREE", Members(report, {"WAAA", "WBBB", "WCCC"}));
    report.SetHost(&host);
    host.selections.append({true, Pick(report.MediaCandidates(), {}, {0})});
    ASSERT_TRUE(report.ChooseMedia());
    report.Recompute();
    EXPECT_EQ(ShownRows(report), (QList<QStringList>{{"MALE", "5.6"}, {"FEMALE", "94.4"}}));
    QStringList heading, extra, lines;
    report.GetHeadingInfo(heading);
    EXPECT_EQ(heading, QStringList{"Media Persons: 18"});
    report.GetExtraHeading(extra);
    EXPECT_EQ(extra, QStringList({"ALL THREE =", "   WAAA", "   WBBB", "   WCCC"}));
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Media:\tALL THREE"});

    // A single medium chosen again drops the combo lines; an empty reply is Cancel.
    host.selections.append({true, Pick(report.MediaCandidates(), {"WBBB"})});
    ASSERT_TRUE(report.ChooseMedia());
    extra.clear();
    report.GetExtraHeading(extra);
    EXPECT_TRUE(extra.isEmpty());
    host.selections.append({true, CSelectionReply()});
    EXPECT_FALSE(report.ChooseMedia());
    EXPECT_EQ(report.MediaName(), "WBBB");
    EXPECT_EQ(report.Media().Codes(), QList<uint>{report.MediaCandidates().GetCode(1)});
}

// Target r2, r3; of WAAA's audience (W 8) the target is r2 (5): TARGET 62.5, OTHER 37.5.
// The analysis is left by NEXT, PREV and the page menu alike, and ends with a media choice.
TEST_F(MediaProfileTest, TargetAnalysisLastsUntilThePageChanges)
{
    auto made = std::make_unique<CMediaProfileReport>(s.survey.get(), s.adults, s.bases);
    CMediaProfileReport &report = *made;
    host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA"})});
    CReportController controller(std::move(made), host);
    ASSERT_TRUE(controller.Open());
    // The target is asked only from the Targets button.
    EXPECT_EQ(host.selectionRequests.size(), 1);
    EXPECT_FALSE(report.IsTargetAnalysisOn());

    const QList<QStringList> analysis = {{"TARGET", "62.5"}, {"OTHER", "37.5"}};
    auto startAnalysis = [&] {
        host.selections.append({true, Pick(report.TargetCandidates(), {"ADULTS 25-54"})});
        ASSERT_TRUE(controller.OnTargets());
        EXPECT_TRUE(report.IsTargetAnalysisOn());
        EXPECT_EQ(controller.CurrentPage(), 0);
        EXPECT_EQ(ShownRows(report), analysis);
        EXPECT_EQ(report.GetPageRowCount(), 3);
        EXPECT_EQ(PageTexts(report).value(2), QStringList({"*", "*"}));
        EXPECT_EQ(report.Options().GetValue(3), 1);
        QStringList heading, lines;
        report.GetHeadingInfo(heading);
        EXPECT_EQ(heading, QStringList({"Media Persons: 8", "Target Percent: 62.5%", "Target Persons: 5"}));
        report.GetSelectionLines(lines);
        EXPECT_EQ(lines, QStringList({"Media:\tWAAA", "Target:\tADULTS 25-54"}));
        QString title;
        report.GetPageTitle(title, -1);
        EXPECT_EQ(title, "Target Analysis");
    };
    const struct
    {
        const char *name;
        std::function<void()> leave;
        int page;
    } ways[] = {
        {"NEXT", [&] { controller.NextPage(); }, 1},
        {"PREV", [&] { controller.PreviousPage(); }, 5},
        {"page menu", [&] { controller.ChangePage(3); }, 3},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        startAnalysis();
        // A gender switch recomputes the same page: the analysis stays.
        controller.SetGender(0);
        EXPECT_TRUE(report.IsTargetAnalysisOn());
        way.leave();
        EXPECT_EQ(controller.CurrentPage(), way.page);
        EXPECT_FALSE(report.IsTargetAnalysisOn());
        EXPECT_EQ(ShownRows(report), kGroupPages[way.page - 1].shown);
        QStringList heading;
        report.GetHeadingInfo(heading);
        EXPECT_EQ(heading, QStringList{"Media Persons: 8"});
    }
    startAnalysis();
    host.selections.append({true, Pick(report.MediaCandidates(), {"WAAA"})});
    ASSERT_TRUE(controller.OnMedia());
    EXPECT_FALSE(report.IsTargetAnalysisOn());
}

// A medium nobody in the base has: no share to take, TARGET 0 and OTHER all of it.
TEST_F(MediaProfileTest, TargetAnalysisOfAnEmptyAudience)
{
    CMediaProfileReport report(s.survey.get(), GenderSurvey::Respondents({3}), s.bases);
    ChooseWaaa(report);
    ChooseTarget(report);
    report.Recompute();
    EXPECT_EQ(ShownRows(report), (QList<QStringList>{{"OTHER", "100.0"}}));
    EXPECT_EQ(report.TargetAnalysisPercent(), 0.0);
}

// With five charts on "All Groups" the window computes page i for chart i: each chart shows
// its own group's shares, and the genders are back in the grid afterwards.
TEST_F(MediaProfileTest, TheFiveChartsOfAllGroupsShowTheirOwnGroups)
{
    CMediaProfileReport report(s.survey.get(), s.adults, s.bases);
    ChooseWaaa(report);
    report.Recompute();
    KTestChart::CRecordingGraphHost graphHost(report);
    CGraphPanel panel(report, graphHost);
    panel.SetGraphArea(QRect(0, 0, 900, 600));
    graphHost.graphView = true;
    panel.ComputeAllPages();
    ASSERT_EQ(panel.GraphCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kGroupPages[i].title);
        const CChartModel &chart = *dynamic_cast<CReportChart *>(panel.Graph(i))->GetChart();
        EXPECT_EQ(chart.Text(KChartProp::TopTitle), kGroupPages[i].title);
        QList<QStringList> points;
        for (int p = 0; p < chart.Int(KChartProp::PointCount); ++p)
            points.append({chart.Text(KChartProp::AxisLabel, p),
                           CReportCell::FormatDouble("%3.1f", chart.Double(KChartProp::Value, 0, p))});
        EXPECT_EQ(points, kGroupPages[i].shown);
    }
    EXPECT_EQ(report.Pages().GetCurrentPage(), 0);
    EXPECT_EQ(ShownRows(report), kGroupPages[0].shown);
}

// Export: five chart blocks on "All Groups", one block of the page (or of the analysis)
// elsewhere; shares under 0.1 are left out, and the grid keeps the page it showed.
TEST_F(MediaProfileTest, ExportWritesAChartBlockPerGroupShown)
{
    CMediaProfileReport report(s.survey.get(), s.adults, s.bases);
    ChooseWaaa(report);
    report.Recompute();
    const QStringList head = {"header rows 0", "start 33", "sheet Media Profile", "text Demographic|Profile"};
    auto block = [](const GroupPage &group) {
        QStringList calls{QStringLiteral("chart ") + group.title};
        for (const QStringList &row : group.shown)
            calls.append("row " + row.join('|'));
        calls.append("end chart");
        return calls;
    };

    // The title block under the charts says which medium (and target) the sheet describes;
    // the checks below look at the other calls.
    auto titleOf = [](CRecordingExport &sink) {
        const QString title = sink.calls.value(3);
        if (title.startsWith("title "))
            sink.calls.removeAt(3);
        return title;
    };

    CRecordingExport all;
    report.ExportReport(all);
    const QString title = titleOf(all);
    EXPECT_TRUE(title.startsWith("title Media Profile Report\n|Test Market\t\tALL GROUPS")) << title.toStdString();
    EXPECT_TRUE(title.contains("|Media:\tWAAA|Base:\tADULTS AGE 18+")) << title.toStdString();
    QStringList expected = head;
    for (const GroupPage &group : kGroupPages)
        expected += block(group);
    EXPECT_EQ(all.calls, expected);
    EXPECT_TRUE(all.charts);
    EXPECT_EQ(ShownRows(report), kGroupPages[0].shown);

    report.Pages().SetCurrentPage(2);
    report.Recompute();
    CRecordingExport one;
    report.ExportReport(one);
    EXPECT_TRUE(titleOf(one).contains("AGE ANALYSIS"));
    EXPECT_EQ(one.calls, head + block(kGroupPages[1]));

    ChooseTarget(report);
    report.Pages().SetCurrentPage(0);
    report.Recompute();
    CRecordingExport analysis;
    report.ExportReport(analysis);
    EXPECT_TRUE(titleOf(analysis).contains("|Media:\tWAAA|Target:\tADULTS 25-54|"));
    EXPECT_EQ(analysis.calls, head + QStringList({"chart Target Analysis", "row TARGET|62.5", "row OTHER|37.5",
                                                  "end chart"}));
}
