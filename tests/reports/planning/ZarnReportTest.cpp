#include "reports/planning/ZarnReport.h"

#include "report/ReportController.h"
#include "tests/reports/planning/ZarnFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using KTestRanker::PageTexts;
using KTestRanker::Pick;
using KTestRanker::ShowPage;

namespace {

const QString kTarget = QStringLiteral("ADULTS 25-54");

// The report on the Zarn survey (figures worked out beside the fixture), its questions
// answered by a scripted host.
class ZarnReportTest : public ::testing::Test
{
protected:
    void Choose(const QStringList &media)
    {
        report.SetHost(&host);
        host.selections.append({true, KTestZarn::ProjectMedia(report, media)});
        host.selections.append({true, Pick(report.TargetCandidates(), {kTarget})});
        ASSERT_TRUE(report.ChooseMedia());
        ASSERT_TRUE(report.ChooseTargets());
    }
    // A right click on the page's row: the grid makes it current, then asks the report.
    bool RightClick(int row, const std::optional<CZarnDataReply> &answer)
    {
        host.zarnData.append(answer);
        report.SetCurrentRowItem(row);
        const bool accepted = report.AcceptsRowClick(row, 0, 0);
        host.zarnData.clear();
        report.Recompute();
        return accepted;
    }
    QStringList Row(int page, int row)
    {
        ShowPage(report, page);
        return PageTexts(report).value(row);
    }
    static QString ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    KTestZarn::ZarnSurvey s;
    KTest::CScriptedReportHost host;
    CZarnReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

TEST_F(ZarnReportTest, TitlePagesAndOptions)
{
    EXPECT_EQ(report.GetTitle(), "Zarn Report");
    ASSERT_EQ(report.Pages().GetPageCount(), 3);
    EXPECT_EQ(report.Pages().GetPage(0).text, "Total Summary Report");
    EXPECT_EQ(report.Pages().GetPage(1).text, "Cume Buying Report");
    EXPECT_EQ(report.Pages().GetPage(2).text, "Most Often Buying Report");
    EXPECT_TRUE(report.Pages().PageHas(CPageList::MostOftenPage, 2));
    EXPECT_FALSE(report.Pages().PageHas(CPageList::MostOftenPage, 1));
    EXPECT_EQ(report.Options().GetFlags(), 194);
    EXPECT_EQ(report.Options().GetText(6), "Do Not Show Rank Column");
    EXPECT_EQ(report.Options().GetText(7), "Restore Spot Rates to Default");
    EXPECT_EQ(report.Options().GetText(8), "Restore Ratings to Default");
    EXPECT_EQ(report.Cells().GetSortColumn(), 2);
}

// WAAA at spot rate 500 and rating 5, entered by a right click on the Cume Buying page.
TEST_F(ZarnReportTest, OneStationOnEveryPage)
{
    Choose({"WAAA"});
    ShowPage(report, CZarnReport::CumeBuyingPage);
    ASSERT_TRUE(RightClick(0, CZarnDataReply{500, 5, 0}));
    ASSERT_EQ(host.zarnDataRequests.size(), 1);
    const CZarnDataRequest &request = host.zarnDataRequests[0];
    EXPECT_EQ(request.mediaName, "WAAA");
    EXPECT_EQ(request.cost, 0.0);
    EXPECT_EQ(request.rating, 0.0);
    EXPECT_FALSE(request.showAds);
    EXPECT_EQ(request.minimumRating, -1.0);

    const QStringList buying = {"1", "WAAA", "50,000", "25.0", "166", "41.5", "500.00", "5.0", "50.00", "120.48"};
    EXPECT_EQ(Row(CZarnReport::CumeBuyingPage, 0), buying);
    EXPECT_EQ(report.Options().GetFlags(), 194);
    EXPECT_EQ(Row(CZarnReport::MostOftenBuyingPage, 0), buying);
    EXPECT_EQ(Row(CZarnReport::SummaryPage, 0), QStringList({"1", "WAAA", "50,000", "25.0", "166", "41.5", "",
                                                             "50,000", "25.0", "166", "41.5"}));
    EXPECT_EQ(report.Options().GetFlags(), 210);

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList{"Target:\tADULTS 25-54"});
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 2 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS");
}

// Media without target persons get no row; the ranks count the rows made, by persons. WBBB,
// reached only by the 150,000 target respondent, ranks first; at rating 0 both its CPMs are 0.
TEST_F(ZarnReportTest, RowsAndRanks)
{
    Choose({"WAAA", "WZZZ", "KTV NEWS", "WBBB"});
    ShowPage(report, CZarnReport::CumeBuyingPage);
    EXPECT_EQ(report.GetRowCount(), 4);
    EXPECT_EQ(report.GetPageRowCount(), 2);
    ASSERT_TRUE(RightClick(1, CZarnDataReply{500, 5, 0})); // WAAA, second by persons
    ASSERT_TRUE(RightClick(0, CZarnDataReply{900, 0, 0})); // WBBB
    EXPECT_EQ(host.zarnDataRequests.value(1).mediaName, "WBBB");
    const QList<QStringList> rows = PageTexts(report);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"1", "WBBB", "150,000", "75.0", "500", "375.0", "900.00", "*", "0.00", "0.00"}));
    EXPECT_EQ(rows[1], QStringList({"2", "WAAA", "50,000", "25.0", "166", "41.5", "500.00", "5.0", "50.00", "120.48"}));
    // The rows keep the order of the media; the grid's order is the cells'.
    ASSERT_EQ(report.Rows().size(), 2);
    EXPECT_EQ(report.Rows()[1].label, "WBBB");
    EXPECT_EQ(report.Rows()[1].mediaIndex, 3);

    // "Do Not Show Rank Column" leaves the rank column without width.
    EXPECT_GT(report.Columns()[0].GetWidthFraction(), 0.0);
    report.SetHideColumn(true);
    report.Recompute();
    EXPECT_EQ(report.Columns()[0].GetWidthFraction(), 0.0);
}

TEST_F(ZarnReportTest, ARightClickOpensTheEditOnlyForAChosenMediumOfABuyingPage)
{
    Choose({"WAAA", "WBBB"});
    ShowPage(report, CZarnReport::SummaryPage);
    EXPECT_FALSE(RightClick(0, CZarnDataReply{500, 5, 0}));
    EXPECT_TRUE(host.zarnDataRequests.isEmpty());

    ShowPage(report, CZarnReport::CumeBuyingPage);
    // No current row (a click below the rows), and a Cancel.
    EXPECT_FALSE(RightClick(5, CZarnDataReply{500, 5, 0}));
    EXPECT_TRUE(host.zarnDataRequests.isEmpty());
    EXPECT_FALSE(RightClick(0, std::nullopt));
    EXPECT_EQ(host.zarnDataRequests.size(), 1);
    EXPECT_FALSE(report.IsModified());
    EXPECT_FALSE(QFileInfo::exists(report.Params().GetPath()));

    // A current row taken before the media changed names a medium no longer chosen.
    report.SetCurrentRowItem(0); // WBBB
    host.selections.append({true, KTestZarn::ProjectMedia(report, {"WAAA"})});
    ASSERT_TRUE(report.ChooseMedia());
    report.Recompute();
    host.zarnData.append(CZarnDataReply{500, 5, 0});
    EXPECT_FALSE(report.AcceptsRowClick(0, 0, 0));
    EXPECT_EQ(host.zarnDataRequests.size(), 1);
}

// An edit writes the parameters file at once and marks the report modified; the restore
// options set every rate, or every rating, back to 0 and write the file again; a new media
// choice starts from 0.
TEST_F(ZarnReportTest, EditsAndRestoresAreWrittenToTheParameters)
{
    Choose({"WAAA", "WBBB"});
    ShowPage(report, CZarnReport::CumeBuyingPage);
    EXPECT_FALSE(report.IsModified());
    ASSERT_TRUE(RightClick(1, CZarnDataReply{500, 5, 0}));  // WAAA
    ASSERT_TRUE(RightClick(0, CZarnDataReply{1200, 8, 0})); // WBBB
    EXPECT_TRUE(report.IsModified());
    EXPECT_EQ(ReadFile(report.Params().GetPath()),
              "2\nWAAA\nWBBB\n500.000000\n1200.000000\n5.000000\n8.000000\n");

    report.SetOption(0); // Restore Ratings to Default
    report.Recompute();
    EXPECT_EQ(ReadFile(report.Params().GetPath()),
              "2\nWAAA\nWBBB\n500.000000\n1200.000000\n0.000000\n0.000000\n");
    for (const QStringList &row : PageTexts(report))
        EXPECT_EQ(row.mid(6), QStringList({row[6], "*", "0.00", "0.00"})) << row.join(' ').toStdString();

    report.FilterRows(); // Restore Spot Rates to Default
    report.Recompute();
    EXPECT_EQ(ReadFile(report.Params().GetPath()), "2\nWAAA\nWBBB\n0.000000\n0.000000\n0.000000\n0.000000\n");

    ASSERT_TRUE(RightClick(1, CZarnDataReply{500, 5, 0}));
    host.selections.append({true, KTestZarn::ProjectMedia(report, {"WAAA"})});
    ASSERT_TRUE(report.ChooseMedia());
    report.Recompute();
    EXPECT_EQ(PageTexts(report).value(0).mid(6), QStringList({"0.00", "*", "0.00", "0.00"}));
}

// The options dialog offers "Restore Ratings to Default" as a tick that acts once and is not
// kept; "Restore Spot Rates to Default" is the row filter, acting at every OK while ticked.
TEST_F(ZarnReportTest, TheRestoreTicksOfTheOptionsDialog)
{
    auto owned = std::make_unique<CZarnReport>(s.survey.get(), s.adults, s.bases);
    host.selections.append({true, KTestZarn::ProjectMedia(*owned, {"WAAA"})});
    host.selections.append({true, Pick(owned->TargetCandidates(), {kTarget})});
    CReportController controller(std::move(owned), host);
    ASSERT_TRUE(controller.Open());
    auto &zarn = static_cast<CZarnReport &>(controller.Report());
    zarn.Pages().SetCurrentPage(CZarnReport::CumeBuyingPage);
    const auto edit = [&] {
        host.zarnData.append(CZarnDataReply{500, 5, 0});
        zarn.SetCurrentRowItem(0);
        ASSERT_TRUE(zarn.AcceptsRowClick(0, 0, 0));
    };
    edit();

    using Kind = CReportController::OptionItem::Kind;
    QList<bool> ticks;
    for (const CReportController::OptionItem &item : controller.OptionItems())
        ticks.append(item.kind == Kind::ReportAction);
    ASSERT_TRUE(controller.HasOptionItem(Kind::ReportAction));
    controller.ApplyOptions(ticks);
    EXPECT_EQ(zarn.Ratings(), QList<double>{0.0});
    EXPECT_EQ(zarn.Rates(), QList<double>{500.0});
    EXPECT_FALSE(controller.IsOptionTicked(Kind::ReportAction));

    edit();
    controller.ApplyOptions(); // not kept: the rating stays
    EXPECT_EQ(zarn.Ratings(), QList<double>{5.0});

    ticks.clear();
    for (const CReportController::OptionItem &item : controller.OptionItems())
        ticks.append(item.kind == Kind::FilterRows);
    controller.ApplyOptions(ticks);
    EXPECT_EQ(zarn.Rates(), QList<double>{0.0});
    edit();
    controller.ApplyOptions();
    EXPECT_EQ(zarn.Rates(), QList<double>{0.0});
}

// Closing a modified report asks "Save Report?"; Yes asks for the project's name and writes it.
// A new report loading that project takes its media, rates, ratings and target without the
// target choice, which it asks again only at the next choice.
TEST_F(ZarnReportTest, ProjectsSavedOnCloseAndLoaded)
{
    {
        auto owned = std::make_unique<CZarnReport>(s.survey.get(), s.adults, s.bases);
        host.selections.append({true, KTestZarn::ProjectMedia(*owned, {"WAAA", "WBBB"})});
        host.selections.append({true, Pick(owned->TargetCandidates(), {kTarget})});
        CReportController controller(std::move(owned), host);
        ASSERT_TRUE(controller.Open());
        CReportBase &zarn = controller.Report();
        zarn.Pages().SetCurrentPage(CZarnReport::CumeBuyingPage);
        ASSERT_TRUE(controller.Recompute());
        host.zarnData.append(CZarnDataReply{500, 5, 0});
        zarn.SetCurrentRowItem(1); // WAAA
        ASSERT_TRUE(zarn.AcceptsRowClick(1, 0, 0));
        host.yesNo.append(true);
        host.prompts.append(QStringLiteral(" spring "));
        controller.Close();
        EXPECT_EQ(host.questions, QStringList{"Save Report?"});
        EXPECT_EQ(host.promptCaptions, QStringList{"Enter Project Name"});
        EXPECT_FALSE(zarn.IsModified());
        EXPECT_TRUE(QFileInfo::exists(zarn.Projects().ProjectPath("SPRING")));
    }

    CZarnReport loaded(s.survey.get(), s.adults, s.bases);
    loaded.SetHost(&host);
    ASSERT_EQ(loaded.Projects(), QStringList{"SPRING"});
    host.selectionRequests.clear();
    CSelectionReply loadProject;
    loadProject.loadProjectChosen = true;
    host.selections.append({false, loadProject});
    host.listChoices.append(0);
    ASSERT_TRUE(loaded.ChooseMedia());
    EXPECT_TRUE(host.selectionRequests.value(0).showLoadProject);
    ASSERT_TRUE(loaded.ChooseTargets());
    EXPECT_EQ(host.selectionRequests.size(), 1); // no target choice
    EXPECT_EQ(loaded.Targets().Names(), QStringList{kTarget});
    EXPECT_EQ(loaded.Rates(), QList<double>({500.0, 0.0}));
    ShowPage(loaded, CZarnReport::CumeBuyingPage);
    EXPECT_EQ(PageTexts(loaded).value(1),
              QStringList({"2", "WAAA", "50,000", "25.0", "166", "41.5", "500.00", "5.0", "50.00", "120.48"}));

    // The computation cleared the loaded flag: the next target choice is asked.
    host.selections.append({false, CSelectionReply()});
    EXPECT_FALSE(loaded.ChooseTargets());
    EXPECT_EQ(host.selectionRequests.size(), 2);
}
