#include "reports/planning/ZarnReachFrequencyReport.h"

#include "reports/planning/ZarnReport.h"
#include "tests/reports/planning/ZarnFixture.h"
#include "tests/support/HostileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using KTestRanker::PageTexts;
using KTestRanker::Pick;

namespace {

const QString kTarget = QStringLiteral("ADULTS 25-54");

// The report on the Zarn survey (figures worked out beside the fixture), its questions
// answered by a scripted host.
//
// A radio row of one ad (the radio week model): WAAA's cume and most-often audiences in the
// target are both 50,000, so the reach ratio is (50,000 / 50,000) / 0.3923 = 2.549, bounded to
// 1.6, and one ad reaches 1.6 x 0.0571 x 50,000 = 4,568 persons, 2.284 % of the 200,000 target
// persons. At spot rate 500 and rating 5 the row's GRP is 5 x 1 = 5: those 2.284 % see it
// 5 / 2.284 = 2.19 times; CPP 500 / 5 = 100.00, and the Zarn CPM of the fixture, 120.48.
class ZarnReachFrequencyTest : public ::testing::Test
{
protected:
    void Choose(CZarnReachFrequencyReport &r, const QStringList &media)
    {
        r.SetHost(&host);
        host.selections.append({true, KTestZarn::ProjectMedia(r, media)});
        host.selections.append({true, Pick(r.TargetCandidates(), {kTarget})});
        ASSERT_TRUE(r.ChooseMedia());
        ASSERT_TRUE(r.ChooseTargets());
    }
    // A right click on the row; the page is computed again afterwards, as the window does.
    bool RightClick(CZarnReachFrequencyReport &r, int row, const std::optional<CZarnDataReply> &answer)
    {
        host.zarnData.append(answer);
        const bool accepted = r.AcceptsRowClick(row, 0, 0);
        host.zarnData.clear();
        r.Recompute();
        return accepted;
    }
    // A report on the media, each row edited with its answer, saved under the name.
    void SaveProject(const QString &name, const QStringList &media, const QList<CZarnDataReply> &edits)
    {
        CZarnReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
        Choose(r, media);
        for (int row = 0; row < edits.size(); ++row)
            ASSERT_TRUE(RightClick(r, row, edits[row]));
        host.prompts.append(name);
        r.OnSave();
        ASSERT_EQ(r.GetProjectName(), name);
    }
    // Opens the saved project of the name in the report, as the "Load Project" button does.
    void LoadProject(CZarnReachFrequencyReport &r, const QString &name)
    {
        r.SetHost(&host);
        CSelectionReply load;
        load.loadProjectChosen = true;
        host.selections.append({false, load});
        host.listChoices.append(static_cast<int>(r.Projects().indexOf(name)));
        ASSERT_TRUE(r.ChooseMedia());
        ASSERT_TRUE(r.ChooseTargets());
    }
    static QList<int> Ads(const CZarnReachFrequencyReport &r)
    {
        QList<int> ads;
        for (int row = 0; row < r.Items().GetCount(); ++row)
            ads.append(r.Items().GetAt(row)->GetLine().GetAds());
        return ads;
    }
    // Each row's name, ads, cost per ad and user rating.
    static QStringList RowsOf(const CZarnReachFrequencyReport &r)
    {
        QStringList rows;
        for (int row = 0; row < r.Items().GetCount(); ++row) {
            const CRfScheduleLine &line = r.Items().GetAt(row)->GetLine();
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(line.GetName())
                            .arg(line.GetAds())
                            .arg(line.GetCostPerAd())
                            .arg(r.Ratings().value(row)));
        }
        return rows;
    }
    QString FolderFile(const QString &name) const { return report.Projects().GetFolder() + name; }
    static QString ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
    }
    static void WriteFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    KTestZarn::ZarnSurvey s;
    KTest::CScriptedReportHost host;
    CZarnReachFrequencyReport report{s.survey.get(), s.adults, s.bases};
};

} // namespace

// WAAA at spot rate 500 and rating 5, entered by a right click; the rest as worked out above.
TEST_F(ZarnReachFrequencyTest, OneStationAndTheSummary)
{
    // The plain report's title until the media are chosen, so that only one of the two opens.
    EXPECT_EQ(report.GetTitle(), "Reach and Frequency Report");
    EXPECT_EQ(report.Options().GetFlags(), CReportOptions::CanSave);
    Choose(report, {"WAAA"});
    EXPECT_EQ(report.GetTitle(), "Zarn Reach and Frequency");
    QString heading;
    report.GetPageTitle(heading, 0);
    EXPECT_EQ(heading, "Zarn Reach and Frequency");

    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{500, 5, 1}));
    ASSERT_EQ(host.zarnDataRequests.size(), 1);
    const CZarnDataRequest &request = host.zarnDataRequests[0];
    EXPECT_EQ(request.mediaName, "WAAA");
    EXPECT_EQ(request.cost, 0.0); // a new choice starts at the default rate and rating
    EXPECT_EQ(request.rating, 0.0);
    EXPECT_EQ(request.ads, 1);
    EXPECT_TRUE(request.showAds);
    EXPECT_TRUE(request.showRating);

    QStringList heads;
    for (const CColumnItem &column : report.Columns())
        heads.append(column.GetLabel(true).simplified());
    EXPECT_EQ(heads, QStringList({"Media", "# of Ads", "Cost Per Ad", "Cost of Ads", "Cume Rating", "Cume Index",
                                  "Cume Zarn", "User Media Rating", "Reach", "Freq", "CPP", "Zarn CPM"}));
    EXPECT_EQ(report.Columns()[1].GetWidthFraction(), 0.05);

    const QList<QStringList> rows = PageTexts(report);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[0], QStringList({"WAAA", "1", "500", "500", "25.0", "166", "41.5", "5.0", "2.3%", "2.2", "100.00",
                                    "120.48"}));
    QList<QStringList> summary;
    for (int row = 2; row < 11; ++row)
        summary.append({rows[row][0], rows[row][1]});
    EXPECT_EQ(summary, QList<QStringList>({{"# of Ads", "1"},
                                           {"Cost of Ads", "500"},
                                           {"Persons Reached", "4,568"},
                                           {"% of Total Target Reached", "2.3%"},
                                           {"Frequency (FREQ.)", "2.2"},
                                           {"Gross Rating Points (GRP)", "5.00"},
                                           {"Cost Per Point (CPP)", "100.00"},
                                           {"Gross Impressions", "10,000"},
                                           {"Cost Per Thousand (Zarn CPM)", "120.48"}}));
}

// A project of three media without a schedule file starts with one ad a row at its spot rates;
// an edit to 4 ads writes SPRING.zfr at once, and a new report on SPRING takes the 4 back.
TEST_F(ZarnReachFrequencyTest, TheProjectScheduleFileKeepsTheAds)
{
    SaveProject("SPRING", {"WAAA", "WBBB", "WZZZ"}, {{500, 5, 1}, {700, 6, 1}, {900, 7, 1}});
    ASSERT_TRUE(QFile::remove(FolderFile("SPRING.zfr")));

    CZarnReachFrequencyReport loaded(s.survey.get(), s.adults, s.bases);
    host.selectionRequests.clear();
    LoadProject(loaded, "SPRING");
    EXPECT_EQ(host.selectionRequests.size(), 1); // the project brought its target
    EXPECT_EQ(loaded.GetTitle(), "Zarn Reach and Frequency -- SPRING");
    QString heading;
    loaded.GetPageTitle(heading, 0);
    EXPECT_EQ(heading, "Zarn Reach and Frequency -- SPRING");
    EXPECT_EQ(Ads(loaded), QList<int>({1, 1, 1}));
    QList<double> costs;
    for (int row = 0; row < 3; ++row)
        costs.append(loaded.Items().GetAt(row)->GetLine().GetCostPerAd());
    EXPECT_EQ(costs, QList<double>({500, 700, 900}));

    ASSERT_TRUE(RightClick(loaded, 0, CZarnDataReply{500, 5, 4}));
    EXPECT_EQ(ReadFile(FolderFile("SPRING.zfr")), "1.0\nWAAA\n4\nWBBB\n1\nWZZZ\n1\n");

    CZarnReachFrequencyReport reopened(s.survey.get(), s.adults, s.bases);
    LoadProject(reopened, "SPRING");
    EXPECT_EQ(Ads(reopened), QList<int>({4, 1, 1}));
    // The next target choice is asked again.
    host.selectionRequests.clear();
    EXPECT_FALSE(reopened.ChooseTargets());
    EXPECT_EQ(host.selectionRequests.size(), 1);
}

// What a schedule file gives the rows of WAAA, WBBB and WZZZ; radio rows take 1 to 504 ads.
TEST_F(ZarnReachFrequencyTest, ReadingTheScheduleFile)
{
    SaveProject("SPRING", {"WAAA", "WBBB", "WZZZ"}, {});
    const struct
    {
        const char *what;
        std::optional<QByteArray> file;
        QList<int> ads;
        bool unreadable = false; // the user is told the file could not be read
    } cases[] = {
        {"no file", std::nullopt, {1, 1, 1}},
        {"an empty file", "", {1, 1, 1}, true},
        {"another version", "2.0\nWAAA\n4\n", {1, 1, 1}, true},
        {"a version not exactly 1.0", "1.00\nWAAA\n4\n", {1, 1, 1}, true},
        {"names in any order", "1.0\nWZZZ\n3\nWAAA\n4\n", {4, 1, 3}},
        {"line ends with carriage returns", "1.0\r\nWAAA\r\n4\r\n", {4, 1, 1}},
        {"an unknown name and one in other letters", "1.0\nWQQQ\n4\nwbbb\n5\nWBBB\n3\n", {1, 3, 1}},
        {"no ads or fewer", "1.0\nWAAA\n0\nWBBB\n-3\n", {1, 1, 1}},
        {"more ads than a row takes", "1.0\nWAAA\n999\n", {504, 1, 1}},
        // Only what SaveSchedule lays out reads: each name with its whole number of ads, the
        // last line ended.
        {"a name without its ads", "1.0\nWAAA\n4\nWBBB\n", {1, 1, 1}, true},
        {"ads that are no number", "1.0\nWAAA\n4\nWZZZ\nmany\n", {1, 1, 1}, true},
        {"more ads than an int holds", "1.0\nWAAA\n99999999999999999999\n", {1, 1, 1}, true},
        {"the last line not ended", "1.0\nWAAA\n4", {1, 1, 1}, true},
    };
    for (const auto &c : cases) {
        QFile::remove(FolderFile("SPRING.zfr"));
        if (c.file)
            WriteFile(FolderFile("SPRING.zfr"), *c.file);
        host.messages.clear();
        CZarnReachFrequencyReport loaded(s.survey.get(), s.adults, s.bases);
        LoadProject(loaded, "SPRING");
        EXPECT_EQ(Ads(loaded), c.ads) << c.what;
        const QStringList told{"The saved schedule " + FolderFile("SPRING.zfr")
                               + " could not be read.\nThe report will run with the default settings"};
        EXPECT_EQ(host.messages, c.unreadable ? told : QStringList()) << c.what;
    }
}

// A schedule file of another version stays as it is through a Save until the user changes a row.
TEST_F(ZarnReachFrequencyTest, AnUnreadableScheduleIsKeptUntilARowChanges)
{
    SaveProject("SPRING", {"WAAA"}, {});
    WriteFile(FolderFile("SPRING.zfr"), "2.0\nWAAA\n4\n");
    CZarnReachFrequencyReport loaded(s.survey.get(), s.adults, s.bases);
    LoadProject(loaded, "SPRING");
    host.prompts.append("SPRING");
    host.yesNo.append(true); // replace the project
    loaded.OnSave();
    EXPECT_EQ(ReadFile(FolderFile("SPRING.zfr")), "2.0\nWAAA\n4\n");

    ASSERT_TRUE(RightClick(loaded, 0, CZarnDataReply{500, 5, 3}));
    EXPECT_EQ(ReadFile(FolderFile("SPRING.zfr")), "1.0\nWAAA\n3\n");
}

// The schedule of media not saved as a project and the Zarn parameters, as a row edit saved
// them, then one of them damaged: a new report on the media names the damaged file once, starts
// as if it were not there (one ad; rate and rating 0) and leaves it as it is, a Save included,
// until the user edits a row, which saves both as they were first saved. Undamaged, both read
// back.
TEST_F(ZarnReachFrequencyTest, DamagedScheduleAndParametersAreToldOnceAndKept)
{
    const QStringList media{"WAAA", "WBBB"};
    Choose(report, media);
    const CZarnDataReply edit{500, 5, 4};
    ASSERT_TRUE(RightClick(report, 0, edit));
    const QString schedule = FolderFile("schedule.zarn");
    const QString params = report.Params().GetPath();
    const auto bytesOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    const QByteArray savedSchedule = bytesOf(schedule);
    const QByteArray savedParams = bytesOf(params);
    ASSERT_EQ(savedSchedule, "1.0\nWAAA\n4\nWBBB\n1\n");

    const QString unreadable = " could not be read.\nThe report will run with the default settings";
    const struct
    {
        QString path;
        QString message;
        QStringList rows; // name, ads, cost per ad and rating
    } files[] = {
        {schedule, "The saved schedule " + schedule + unreadable, {"WAAA 1 500 5", "WBBB 1 0 0"}},
        {params, "The saved spot rates and ratings " + params + unreadable, {"WAAA 4 0 0", "WBBB 1 0 0"}},
    };
    std::vector<std::optional<KTest::SDamageCase>> damages{std::nullopt};
    damages.insert(damages.end(), std::begin(KTest::kDamages), std::end(KTest::kDamages));
    for (const auto &file : files) {
        for (const std::optional<KTest::SDamageCase> &damage : damages) {
            SCOPED_TRACE(file.path.toStdString() + " " + (damage ? damage->name : "as saved"));
            ASSERT_TRUE(QFile::remove(schedule) && QFile::remove(params));
            WriteFile(schedule, savedSchedule);
            WriteFile(params, savedParams);
            if (damage) {
                ASSERT_TRUE(KTest::DamageFile(file.path, damage->kind));
            }
            const QByteArray before = bytesOf(file.path);
            host.messages.clear();
            CZarnReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
            Choose(r, media);
            r.Recompute();
            if (!damage) {
                EXPECT_EQ(RowsOf(r), QStringList({"WAAA 4 500 5", "WBBB 1 0 0"}));
                EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
                continue;
            }
            EXPECT_EQ(RowsOf(r), file.rows);
            EXPECT_EQ(host.messages, QStringList{file.message});
            host.prompts.append(QString()); // the project name is cancelled
            r.OnSave();
            EXPECT_EQ(bytesOf(file.path), before);

            ASSERT_TRUE(RightClick(r, 0, edit));
            EXPECT_EQ(bytesOf(schedule), savedSchedule);
            EXPECT_EQ(bytesOf(params), savedParams);
        }
    }
}

// Of two rows of one name only the first takes the file's ads. Without a project the file is
// "schedule.zarn", read again at the next target choice.
TEST_F(ZarnReachFrequencyTest, TheFirstRowOfANameTakesItsAds)
{
    Choose(report, {"WAAA", "WBBB", "WAAA"});
    ASSERT_EQ(Ads(report), QList<int>({1, 1, 1}));
    WriteFile(FolderFile("schedule.zarn"), "1.0\nWAAA\n6\n");
    host.selections.append({true, Pick(report.TargetCandidates(), {kTarget})});
    ASSERT_TRUE(report.ChooseTargets());
    EXPECT_EQ(Ads(report), QList<int>({6, 1, 1}));
}

// Save stores the project under the name given, upper-cased and trimmed, and then writes the
// schedule under the project name that holds; a name refused or cancelled leaves the name empty,
// so the schedule goes to "schedule.zarn", never to a hidden ".zfr". No name leads out of the
// survey's folder.
TEST_F(ZarnReachFrequencyTest, SaveWritesTheScheduleUnderTheProjectName)
{
    const struct
    {
        QString answer; // null: Cancel
        QString project;
        QString file;
        QString message;
    } cases[] = {
        {" spring ", "SPRING", "SPRING.zfr", QString()},
        {"", "", "schedule.zarn", "Please Enter a Project Name."},
        {"../x", "", "schedule.zarn", "\"../X\" cannot be a project name."},
        {QString(), "", "schedule.zarn", QString()},
    };
    const QDir parent(FolderFile(".."));
    for (const auto &c : cases) {
        QFile::remove(FolderFile("SPRING.zfr"));
        QFile::remove(FolderFile("schedule.zarn"));
        CZarnReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
        Choose(r, {"WAAA"});
        host.messages.clear();
        host.prompts.append(c.answer);
        r.OnSave();
        EXPECT_EQ(r.GetProjectName(), c.project) << c.answer.toStdString();
        EXPECT_EQ(ReadFile(FolderFile(c.file)), "1.0\nWAAA\n1\n") << c.answer.toStdString();
        EXPECT_EQ(QFileInfo::exists(FolderFile("SPRING.zrp")), c.project == "SPRING");
        EXPECT_EQ(host.messages.value(0).left(c.message.size()), c.message);
        QFile::remove(FolderFile("SPRING.zrp"));
    }
    EXPECT_FALSE(QFileInfo::exists(FolderFile(".zfr")));
    EXPECT_FALSE(parent.exists("X.zfr"));
    EXPECT_FALSE(parent.exists("X.zrp"));
}

// A schedule file that cannot be written is named to the user; the edit stands.
TEST_F(ZarnReachFrequencyTest, AScheduleThatCannotBeWrittenIsNamed)
{
    Choose(report, {"WAAA"});
    ASSERT_TRUE(QDir().mkpath(FolderFile("schedule.zarn")));
    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{500, 5, 3}));
    EXPECT_TRUE(host.messages.contains("Could not save to " + FolderFile("schedule.zarn"))) << host.messages.join('\n').toStdString();
    EXPECT_EQ(Ads(report), QList<int>{3});
    EXPECT_EQ(report.Rates(), QList<double>{500});
}

// A Cancel in the media choice, or in the list of projects after "Load Project", leaves the
// chosen media, the rows and the page as they were.
TEST_F(ZarnReachFrequencyTest, ACancelledChoiceLeavesTheSchedule)
{
    Choose(report, {"WAAA", "WBBB"});
    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{500, 5, 4}));
    const QList<QStringList> page = PageTexts(report);

    CSelectionReply load;
    load.loadProjectChosen = true;
    host.selections.append({false, KTestZarn::ProjectMedia(report, {"WZZZ"})});
    host.selections.append({false, load});
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(report.ChooseMedia()) << attempt;
        report.Recompute();
        EXPECT_EQ(report.Media().Names(), QStringList({"WAAA", "WBBB"})) << attempt;
        EXPECT_EQ(Ads(report), QList<int>({4, 1})) << attempt;
        EXPECT_EQ(PageTexts(report), page) << attempt;
    }
}

// A project of the plain Zarn report holding a medium that no schedule row is made of: the
// medium leaves the chosen media with its rate and rating, and the user is told; the others
// keep theirs, row for row.
TEST_F(ZarnReachFrequencyTest, AProjectMediumWithoutARowIsLeftOut)
{
    {
        CZarnReport zarn(s.survey.get(), s.adults, s.bases);
        zarn.SetHost(&host);
        CItemList media;
        s.survey->ItemsOfKind(11, media);
        host.selections.append({true, Pick(media, {"ONLINE SITE", "WAAA"})});
        host.selections.append({true, Pick(zarn.TargetCandidates(), {kTarget})});
        ASSERT_TRUE(zarn.ChooseMedia());
        ASSERT_TRUE(zarn.ChooseTargets());
        KTestRanker::ShowPage(zarn, CZarnReport::CumeBuyingPage);
        host.zarnData.append(CZarnDataReply{500, 5, 0});
        zarn.SetCurrentRowItem(0); // WAAA, the only row with target persons
        ASSERT_TRUE(zarn.AcceptsRowClick(0, 0, 0));
        host.prompts.append("MIXED");
        zarn.SaveProject();
        ASSERT_EQ(zarn.GetProjectName(), "MIXED");
        host.messages.clear(); // the word that the project was saved
    }
    CZarnReachFrequencyReport loaded(s.survey.get(), s.adults, s.bases);
    LoadProject(loaded, "MIXED");
    EXPECT_EQ(host.messages, QStringList{"These media cannot be scheduled and are left out:\n\tONLINE SITE"});
    EXPECT_EQ(loaded.Media().Names(), QStringList{"WAAA"});
    EXPECT_EQ(loaded.Rates(), QList<double>{500});
    EXPECT_EQ(loaded.Ratings(), QList<double>{5});
    loaded.Recompute();
    EXPECT_EQ(PageTexts(loaded).value(0).mid(0, 3), QStringList({"WAAA", "1", "500"}));
}

// WAAA and WBBB at one ad each. WAAA reaches 4,568 persons (2.284 %), WBBB, whose cume and
// most-often audiences are 150,000, 1.6 x 0.0571 x 150,000 = 13,704 (6.852 %), each once. A
// rated row's reach is at most its rating x ads and its frequency those points over its reach;
// an unrated row counts with its own 2.284 or 6.852 points. The summary's persons are the
// smallest of E = (S1 + S2) x 4/7 (S1 the larger row at weight 1 and the smaller at 0.9434, S2
// the rows added up), U = 200,000 (everyone in the target has WAAA or WBBB), the rows added up
// and the GRP; the frequency is the gross impressions (GRP x 2,000) over them; the CPP the mean
// of the rated rows' cost per ad / rating.
TEST_F(ZarnReachFrequencyTest, TheRowsAndTheSummaryAgree)
{
    const struct
    {
        const char *what;
        std::optional<CZarnDataReply> a, b;
        QStringList rows;  // reach and frequency of WAAA, then of WBBB
        QStringList lines; // persons, percent, frequency, GRP, CPP, gross impressions, Zarn CPM
    } cases[] = {
        // GRP 2.284 + 6.852 = 9.136; E = (0.06852 + 0.02284 x 0.9434 + 0.09136) x 200,000 x 4/7 =
        // 20,734.5 is above the rows' 18,272 persons, who see the 18,272 impressions once.
        {"no ratings", std::nullopt, std::nullopt, {"2.3%", "1.0", "6.9%", "1.0"},
         {"18,272", "9.1%", "1.0", "9.14", "0.00", "18,272", "0.00"}},
        // WAAA 2.284 % x 2.19 = 5 points, WBBB held to its 5 points at 1.0: GRP 10, rows 7.284 %;
        // E = (0.05 + 0.02284 x 0.9434 + 0.07284) x 200,000 x 4/7 = 16,501.4 is above the rows'
        // 14,568; frequency 20,000 / 14,568 = 1.37; CPP (500 / 5 + 700 / 5) / 2 = 120.00. Zarn
        // CPM: WAAA's 120.48 of the fixture; WBBB 700 / 10 thousand rated persons = 70.00 over
        // its Zarn 3.75, 18.67; mean 69.57.
        {"rated 5 and 5", CZarnDataReply{500, 5, 1}, CZarnDataReply{700, 5, 1}, {"2.3%", "2.2", "5.0%", "1.0"},
         {"14,568", "7.3%", "1.4", "10.00", "120.00", "20,000", "69.57"}},
        // Both rows held to their points, 2 and 3: GRP 5 = the rows' 5 % (10,000 persons), below
        // E = (0.03 + 0.02 x 0.9434 + 0.05) x 200,000 x 4/7 = 11,299.2; CPP (250 + 233.33) / 2.
        // Zarn CPM: WAAA 500 / 4 thousand = 125 over 0.415, 301.20; WBBB 700 / 6 thousand over
        // 3.75, 31.11; mean 166.16.
        {"rated 2 and 3", CZarnDataReply{500, 2, 1}, CZarnDataReply{700, 3, 1}, {"2.0%", "1.0", "3.0%", "1.0"},
         {"10,000", "5.0%", "1.0", "5.00", "241.67", "10,000", "166.16"}},
        // WAAA rated 5 at 5 ads: GRP 25, its reach at 5 ads within it; WBBB unrated at 6.852:
        // GRP 31.852, gross impressions 63,704; the CPP is WAAA's alone, 100.00, and so is the
        // Zarn CPM, 120.48 (not halved by WBBB's 0.00).
        {"one row unrated", CZarnDataReply{500, 5, 5}, std::nullopt, {},
         {"", "", "", "31.85", "100.00", "63,704", "120.48"}},
    };
    for (const auto &c : cases) {
        // Each case starts without the rates, ratings and ads of the one before.
        QFile::remove(report.Params().GetPath());
        QFile::remove(FolderFile("schedule.zarn"));
        CZarnReachFrequencyReport r(s.survey.get(), s.adults, s.bases);
        Choose(r, {"WAAA", "WBBB"});
        if (c.a) {
            ASSERT_TRUE(RightClick(r, 0, c.a));
        }
        if (c.b) {
            ASSERT_TRUE(RightClick(r, 1, c.b));
        }
        r.Recompute();
        const QList<QStringList> rows = PageTexts(r);
        ASSERT_EQ(rows.size(), 12);
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(QStringList({rows[0][8], rows[0][9], rows[1][8], rows[1][9]}), c.rows) << c.what;
        }
        QStringList lines{rows[5][1], rows[6][1], rows[7][1], rows[8][1], rows[9][1], rows[10][1], rows[11][1]};
        for (int k = 0; k < 3; ++k) {
            if (c.lines[k].isEmpty())
                lines[k].clear();
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(rows[11][0], "Cost Per Thousand (Zarn CPM)") << c.what;
    }
}

// Rates and ratings edited on a new choice of media come back with the ads when the same media
// are chosen again; a medium the Zarn parameters do not hold starts at 0. A damaged parameters
// file is named to the user and every medium starts at 0.
TEST_F(ZarnReachFrequencyTest, TheSameMediaChosenAgainBringBackTheirRatesAndRatings)
{
    Choose(report, {"WAAA", "WBBB"});
    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{500, 5, 4}));
    CZarnReachFrequencyReport again(s.survey.get(), s.adults, s.bases);
    Choose(again, {"WZZZ", "WAAA"});
    EXPECT_EQ(RowsOf(again), QStringList({"WZZZ 1 0 0", "WAAA 4 500 5"}));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();

    WriteFile(report.Params().GetPath(), "7\nWAAA\n");
    CZarnReachFrequencyReport damaged(s.survey.get(), s.adults, s.bases);
    Choose(damaged, {"WAAA"});
    EXPECT_EQ(RowsOf(damaged), QStringList{"WAAA 4 0 0"});
    EXPECT_EQ(host.messages, QStringList{"The saved spot rates and ratings " + report.Params().GetPath()
                                         + " could not be read.\nThe report will run with the default settings"});
}

// Cost Per Point at $60 on WAAA rated 5 at $500 and WBBB without a rating. WAAA's CPP is its
// cost per ad over its rating: 60 x 5 = 300, CPP 60.00. WBBB is priced by its own points, one ad
// reaching 6.852 % of the target: 60 x 6.852 = 411.12, in whole units 411. The costs are the
// media's spot rates from then on, as after a row edit: a new report on the media shows them.
TEST_F(ZarnReachFrequencyTest, CostPerPointMeetsTheObjectiveTheRowsShow)
{
    Choose(report, {"WAAA", "WBBB"});
    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{500, 5, 1}));
    host.gridRows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    host.costPoints.append(CCostPointReply{60.0, true});
    report.SetOption(0);
    report.Recompute();
    const QList<QStringList> rows = PageTexts(report);
    EXPECT_EQ(QStringList({rows[0][2], rows[0][10], rows[1][2]}), QStringList({"300", "60.00", "411"}));
    EXPECT_EQ(report.Rates(), QList<double>({300, 411}));

    CZarnReachFrequencyReport again(s.survey.get(), s.adults, s.bases);
    Choose(again, {"WAAA", "WBBB"});
    again.Recompute();
    const QList<QStringList> reopened = PageTexts(again);
    EXPECT_EQ(QStringList({reopened[0][2], reopened[0][10], reopened[1][2]}), QStringList({"300", "60.00", "411"}));
}

// Restore Defaults puts every row back to one ad at the default rate (0) and rating (0), and
// stores them: the schedule file, the parameters and a new report on the media show the same.
TEST_F(ZarnReachFrequencyTest, RestoreDefaultsIsWhatIsStored)
{
    Choose(report, {"WAAA", "WBBB"});
    ASSERT_TRUE(RightClick(report, 0, CZarnDataReply{200, 5, 4}));
    ASSERT_TRUE(RightClick(report, 1, CZarnDataReply{150, 3, 2}));
    const QList<QStringList> edited = PageTexts(report);

    host.yesNo = {false};
    report.SetOption(1);
    report.Recompute();
    EXPECT_EQ(PageTexts(report), edited);

    host.yesNo = {true};
    report.SetOption(1);
    report.Recompute();
    const auto shown = [](const CZarnReachFrequencyReport &r) {
        const QList<QStringList> rows = PageTexts(r);
        // Media, ads, cost per ad and user rating of each row.
        return QList<QStringList>({{rows[0][0], rows[0][1], rows[0][2], rows[0][7]},
                                   {rows[1][0], rows[1][1], rows[1][2], rows[1][7]}});
    };
    const QList<QStringList> restored{{"WAAA", "1", "*", "*"}, {"WBBB", "1", "*", "*"}};
    EXPECT_EQ(shown(report), restored);
    EXPECT_EQ(ReadFile(FolderFile("schedule.zarn")), "1.0\nWAAA\n1\nWBBB\n1\n");

    CZarnReachFrequencyReport again(s.survey.get(), s.adults, s.bases);
    Choose(again, {"WAAA", "WBBB"});
    again.Recompute();
    EXPECT_EQ(shown(again), restored);
    EXPECT_EQ(again.Rates(), QList<double>({0, 0}));
    EXPECT_EQ(again.Ratings(), QList<double>({0, 0}));
}
