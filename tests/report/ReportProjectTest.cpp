/*
 * Tests the saved spot-rate file and report projects. The rate file is checked for its line
 * layout, a round trip through disk, and damaged files that must be refused without losing what
 * was loaded before. Projects are saved, listed and loaded through a scripted host that replays
 * queued answers for prompts, selection dialogs, yes/no questions, list choices and base edits,
 * and records what the report asked and showed. The fixture builds each report bound to the host
 * with its project list already read, and Price sets media, targets, rates and a two-condition
 * base. The last test checks the reach and cost figures of one project row.
 */
#include "common/KelvoError.h"
#include "common/TextList.h"
#include "report/ZarnParams.h"
#include "tests/report/SelectionFixture.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

using KTestSel::CSelectionTestReport;
using KTestSel::Pick;
using KTestSel::SurveyFixture;

namespace {

// ---- Rate parameters ----

TEST(ZarnParams, LinesOfTwoMedia)
{
    CZarnParams params;
    QStringList lines;
    // The layout is a count n, then n names, n rates and n ratings, each number written with six
    // decimals, so two media take 3 × 2 + 1 = 7 lines.
    params.FormatLines({"WAAA", "KTV"}, {1500, 800}, {2.5, 1.2}, lines);
    EXPECT_EQ(lines, QStringList({"2", "WAAA", "KTV", "1500.000000", "800.000000", "2.500000", "1.200000"}));

    QStringList names{"stale"};
    QList<double> rates, ratings;
    // ParseLines replaces what the output lists held: the "stale" name is gone afterwards.
    params.ParseLines(lines, names, rates, ratings);
    EXPECT_EQ(names, QStringList({"WAAA", "KTV"}));
    EXPECT_EQ(rates, QList<double>({1500, 800}));
    EXPECT_EQ(ratings, QList<double>({2.5, 1.2}));

    // Fewer rates or ratings than names: the missing ones are written as the default 0.
    params.FormatLines({"WAAA", "KTV"}, {7}, {}, lines);
    EXPECT_EQ(lines, QStringList({"2", "WAAA", "KTV", "7.000000", "0.000000", "0.000000", "0.000000"}));

    // SetDefaults sizes rates and ratings to the names given, each 0, replacing the values parsed
    // above.
    params.SetDefaults({"A", "B", "C"}, rates, ratings);
    EXPECT_EQ(rates, QList<double>({0, 0, 0}));
    EXPECT_EQ(ratings, QList<double>({0, 0, 0}));
}

TEST(ZarnParams, FileRoundTripAndDamagedFiles)
{
    KTest::CTempHome home;
    QTemporaryDir dir;
    CZarnParams params;
    params.SetFolder(dir.path() + QLatin1Char('/'));
    // The folder passed in ends with a slash, and the path is that folder plus "params.zarn".
    EXPECT_EQ(params.GetPath(), dir.path() + "/params.zarn");

    // No file yet: nothing to load.
    EXPECT_FALSE(params.Load());
    // A failed load leaves the names empty.
    EXPECT_TRUE(params.Names().isEmpty());

    ASSERT_TRUE(params.Save({"WAAA", "KTV"}, {1500, 800}, {2.5, 1.2}));
    EXPECT_EQ(SurveyFixture::ReadFile(params.GetPath()),
              "2\nWAAA\nKTV\n1500.000000\n800.000000\n2.500000\n1.200000\n");
    ASSERT_TRUE(params.Load());
    EXPECT_EQ(params.Names(), QStringList({"WAAA", "KTV"}));
    EXPECT_EQ(params.Rates(), QList<double>({1500, 800}));
    EXPECT_EQ(params.Ratings(), QList<double>({2.5, 1.2}));
    // IndexOf matches names case-sensitively and returns -1 for a name it lacks.
    EXPECT_EQ(params.IndexOf("KTV"), 1);
    EXPECT_EQ(params.IndexOf("ktv"), -1);

    // Only the lines FormatLines writes read: a whole count, exactly its 3n + 1 lines, each rate
    // and rating wholly a number, the last line ended.
    const QByteArray damaged[] = {"",
                                  "-1\n",
                                  "3\nA\nB\nC\n1\n2\n3\n1\n2\n",
                                  "99999999999\nA\n",
                                  "WAAA\n",
                                  "0\nWAAA\n",
                                  "1\nWAAA\n1500 a week\n2.5\n",
                                  "1\nWAAA\n1500\nnan\n",
                                  "1\nWAAA\n1500\n2.5"};
    // Each damaged file must raise the error naming the path and keep the names loaded before. For
    // example, "3" with nine lines after it falls one short of the 10 needed, while "0\nWAAA\n"
    // has a line beyond the single line a zero count allows.
    for (const QByteArray &bytes : damaged) {
        SurveyFixture::WriteFile(params.GetPath(), bytes);
        try {
            params.Load();
            ADD_FAILURE() << bytes.constData();
        } catch (const CKelvoError &e) {
            EXPECT_EQ(e.text(), "The saved spot rates and ratings " + params.GetPath()
                                    + " could not be read.\nThe report will run with the default settings");
        }
        EXPECT_EQ(params.Names(), QStringList({"WAAA", "KTV"})) << bytes.constData(); // unchanged
    }

    // A file that cannot be written is reported, not raised.
    params.SetFolder(dir.path() + "/missing/");
    QString error;
    // Save returns false and fills the error text with the path and the system's reason.
    EXPECT_FALSE(params.Save({"WAAA"}, {1}, {1}, &error));
    EXPECT_EQ(error, "Could not save to " + dir.path() + "/missing/params.zarn: No such file or directory");
}

// ---- Projects ----

class ReportProjectTest : public ::testing::Test
{
protected:
    // f supplies the survey of four respondents and its data folder. host replays the queued
    // answers and records requests, messages and captions.
    SurveyFixture f;
    KTest::CScriptedReportHost host;

    // Binds the host and reads the data folder's project files, so Projects() is filled before a
    // test starts.
    std::unique_ptr<CSelectionTestReport> MakeReport()
    {
        auto report = std::make_unique<CSelectionTestReport>(f);
        report->SetHost(&host);
        report->LoadProjectList();
        return report;
    }

    // A priced choice: WAAA and KTV at 1500 and 800 with ratings 2.5 and 1.2, target AGE 18-34,
    // a base of r0 and r3 named "AGE 18-34" AND "OWNS HOME".
    void Price(CSelectionTestReport &report)
    {
        report.m_media = Pick(report.MediaCandidates(), {"WAAA", "KTV"}).chosen;
        report.m_targets = Pick(report.TargetCandidates(), {"AGE 18-34"}).chosen;
        report.m_rates = {1500, 800};
        report.m_ratings = {2.5, 1.2};
        const int age = f.age;
        // The queued base edit replaces the base with respondents 0 and 3, both under the age
        // item, names two conditions and joins them with AND. Returning true reports that the base
        // changed.
        host.baseEdits.append([age](const CSurveyBase &, CRespondentSet &base, CBaseLabelDisplay &bases, bool) {
            base.Clear();
            base.Add(0, age);
            base.Add(3, age);
            bases.SetNames({QStringLiteral("AGE 18-34"), QStringLiteral("OWNS HOME")});
            bases.SetAnd(true);
            return true;
        });
        ASSERT_TRUE(report.EditRespondentBases());
    }

    void Save(CSelectionTestReport &report, const QString &name)
    {
        // The name is queued as the answer to the name prompt that SaveProject raises.
        host.prompts.append(name);
        report.SaveProject();
    }

    // Projects live in the survey's data folder as the upper-case name plus ".zrp".
    QString ProjectFile(const QString &name) const { return f.DataFolder() + name + ".zrp"; }
};

TEST_F(ReportProjectTest, WithoutProjectsTheMediaChoiceOffersNoLoading)
{
    auto report = MakeReport();
    EXPECT_TRUE(report->Projects().isEmpty());
    EXPECT_EQ(report->Cells().GetSortColumn(), 2);
    EXPECT_EQ(report->Params().GetPath(), f.DataFolder() + "params.zarn");

    // A selection answer is the pair of accepted and reply. Here the dialog is accepted with
    // nothing chosen.
    host.selections.append({true, CSelectionReply()}); // OK with nothing chosen
    ASSERT_TRUE(report->ChooseProject());
    const CSelectionRequest &request = host.selectionRequests.first();
    // With no saved projects the media dialog hides Load Project and uses the media list it is
    // given.
    EXPECT_FALSE(request.showLoadProject);
    EXPECT_TRUE(request.useGivenMediaList);
    // Radio of types 1 and 9 and television news take part; print does not.
    EXPECT_EQ(report->MediaCandidates().Names(), QStringList({"WAAA", "WBBB", "KTV"}));

    // Choosing new media resets rates and ratings to zeros, one per chosen medium, and drops the
    // earlier {5}. The choice is remembered in u.med as candidate positions: KTV is 2 and WBBB is
    // 1 in WAAA, WBBB, KTV.
    host.selections.append({true, Pick(report->MediaCandidates(), {"KTV", "WBBB"})});
    report->m_rates = {5};
    ASSERT_TRUE(report->ChooseProject());
    EXPECT_EQ(report->Media().Names(), QStringList({"KTV", "WBBB"}));
    EXPECT_EQ(report->Rates(), CDoubleVector({0, 0}));
    EXPECT_EQ(report->Ratings(), CDoubleVector({0, 0}));
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "u.med"), "2\n1\n");

    host.selections.append({false, CSelectionReply()});
    // A rejected dialog returns false.
    EXPECT_FALSE(report->ChooseProject());
}

TEST_F(ReportProjectTest, SavedProjectLoadsIntoAFreshReport)
{
    auto first = MakeReport();
    Price(*first);
    // StoreProjectParams writes params.zarn for the survey and marks the project list modified.
    first->StoreProjectParams();
    EXPECT_TRUE(first->Projects().IsModified());
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "params.zarn"),
              "2\nWAAA\nKTV\n1500.000000\n800.000000\n2.500000\n1.200000\n");

    // The name is trimmed and upper-cased, so "  my plan " becomes "MY PLAN". Saving lists the
    // project and clears the modified mark.
    Save(*first, QStringLiteral("  my plan "));
    EXPECT_EQ(host.promptCaptions, QStringList({"Enter Project Name"}));
    // The user is told where the project went.
    EXPECT_EQ(host.messages, QStringList({"The project MY PLAN was saved as " + ProjectFile("MY PLAN")}));
    EXPECT_EQ(first->GetProjectName(), "MY PLAN");
    EXPECT_FALSE(first->Projects().IsModified());
    EXPECT_EQ(first->Projects(), QStringList({"MY PLAN"}));

    // The file in the order the reader expects.
    CTextList lines;
    // Each item is written as code, name, count, kind and width after a count line. The media
    // follow the version line, and the targets' count is 1. Next come the rate names, rates and
    // ratings, each with its own count, then the base names, the respondents and their codes, each
    // with a count, and three closing lines.
    lines.ReadLines(ProjectFile("MY PLAN"), CTextList::KeepCase, true);
    QStringList expected{"1.100000", "2"};
    for (const CItemList *items : {&first->Media(), &first->Targets()}) {
        if (items == &first->Targets())
            expected.append("1");
        for (int i = 0; i < items->GetCount(); ++i) {
            const ItemEntry e = items->GetAt(i);
            expected << QString::number(e.code) << e.name << QString::number(e.count) << QString::number(e.kind)
                     << QString::number(e.width);
        }
    }
    expected << "2" << "WAAA" << "KTV" << "2" << "1500.000000" << "800.000000" << "2" << "2.500000" << "1.200000"
             << "2" << "AGE 18-34" << "OWNS HOME" << "2" << "0" << "3" << "2" << QString::number(f.age)
             << QString::number(f.age) << "0" << "1" << "0";
    EXPECT_EQ(QStringList(lines), expected);

    // Saved again under the same name: asked first, listed once.
    host.yesNo = {false};
    // Overwriting is declined, so the file still holds the old rates once, although the rates
    // changed to {1, 1}. Then it is accepted, and the project stays listed once.
    first->m_rates = {1, 1};
    Save(*first, QStringLiteral("My Plan"));
    EXPECT_EQ(host.questions.size(), 1);
    EXPECT_EQ(SurveyFixture::ReadFile(ProjectFile("MY PLAN")).count("1500.000000"), 1);
    first->m_rates = {1500, 800};
    host.yesNo = {true};
    Save(*first, QStringLiteral("MY PLAN"));
    EXPECT_EQ(first->Projects(), QStringList({"MY PLAN"}));

    // Reopened: the project is listed and loads through the media choice.
    auto second = MakeReport();
    // A gender set before loading must survive the load.
    second->SetGender(1);
    EXPECT_EQ(second->Projects(), QStringList({"MY PLAN"}));
    CSelectionReply load;
    load.loadProjectChosen = true;
    // The dialog is closed through Load Project rather than accepted. List choice 0 then picks MY
    // PLAN from the "Available Projects" list.
    host.selections.append({false, load});
    host.listChoices = {0};
    ASSERT_TRUE(second->ChooseProject());
    EXPECT_TRUE(host.selectionRequests.last().showLoadProject);
    EXPECT_EQ(host.listCaptions, QStringList({"Available Projects"}));
    EXPECT_TRUE(second->Projects().IsLoaded());
    EXPECT_EQ(second->GetProjectName(), "MY PLAN");
    EXPECT_EQ(second->Media(), first->Media());
    EXPECT_EQ(second->Targets(), first->Targets());
    EXPECT_EQ(second->Rates(), CDoubleVector({1500, 800}));
    EXPECT_EQ(second->Ratings(), CDoubleVector({2.5, 1.2}));
    EXPECT_EQ(second->Params().Names(), QStringList({"WAAA", "KTV"}));
    EXPECT_EQ(second->Base().Respondents(), QList<uint>({0, 3}));
    EXPECT_EQ(second->Base().Codes(), QList<uint>({uint(f.age), uint(f.age)}));
    EXPECT_TRUE(second->Bases().IsAnd());
    // The caption joins the loaded base names with the AND joiner.
    EXPECT_EQ(second->Bases().GetCaption(), QStringLiteral("AGE 18-34") + CBaseLabelDisplay::kAndJoiner + "OWNS HOME");
    // The full base and the gender stay as they were.
    EXPECT_EQ(second->FullBase().Count(), 4);
    EXPECT_EQ(second->Gender().GetGender(), 1);
    // The loaded parameters are saved as the survey's.
    EXPECT_EQ(SurveyFixture::ReadFile(f.DataFolder() + "params.zarn"),
              "2\nWAAA\nKTV\n1500.000000\n800.000000\n2.500000\n1.200000\n");

    // Cancelling the project list loads nothing.
    host.selections.append({false, load});
    EXPECT_FALSE(second->ChooseProject());
}

TEST_F(ReportProjectTest, NamesThatCannotBeAFileNameAreRefused)
{
    // Every refused name must leave the Selections folder under the test home's documents, and the
    // data folder, exactly as they were before.
    auto report = MakeReport();
    Price(*report);
    const QString selections = f.home.documents() + "/Kelvo/Selections";
    const QStringList before = QDir(selections).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList before2 = QDir(f.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Names with path separators, names made only of dots, reserved characters, quotes and control
    // characters each get one "cannot be a project name" message.
    const char *hostile[] = {"../evil", "..", ".", "a/b", "a\\b", "x:y", "what?", "a*", "<a>", "a|b",
                             "quote\"d", "tab\there", "line\nbreak"};
    for (const char *name : hostile) {
        host.messages.clear();
        Save(*report, QString::fromLatin1(name));
        ASSERT_EQ(host.messages.size(), 1) << name;
        EXPECT_TRUE(host.messages[0].contains("cannot be a project name")) << name;
    }
    host.messages.clear();
    Save(*report, QString(300, QLatin1Char('A'))); // longer than a file name may be
    EXPECT_EQ(host.messages.size(), 1);

    host.messages.clear();
    // A name of spaces trims to empty and gets the enter-a-name message. An empty prompt answer
    // then ends the save without a message check.
    Save(*report, QStringLiteral("   "));
    EXPECT_EQ(host.messages, QStringList({"Please Enter a Project Name."}));
    host.prompts.append(QString()); // Cancel
    report->SaveProject();

    EXPECT_TRUE(report->Projects().isEmpty());
    EXPECT_EQ(QDir(selections).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(QDir(f.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before2);
    // Nothing was written outside the data folder under the "../evil" name.
    EXPECT_FALSE(QFileInfo::exists(f.DataFolder() + "../evil.zrp"));
}

TEST_F(ReportProjectTest, ProjectsThatDoNotFitAreRefusedAndChangeNothing)
{
    {
        auto source = MakeReport();
        Price(*source);
        Save(*source, QStringLiteral("GOOD"));
    }
    CTextList good;
    good.ReadLines(ProjectFile("GOOD"), CTextList::KeepCase, true);
    // The project saved from Price has 39 lines, which is what the line offsets below rely on.
    ASSERT_EQ(good.size(), 39);
    // Lines: 0 version, 1 media count, 2 first media code, 13 target code, 21 rates count,
    // 31-32 respondents, 35 second matched item, 38 kind.
    const auto with = [&good](int line, const QString &text, int line2 = -1, const QString &text2 = {}) {
        // with copies the good lines, replaces one line or two, and joins them with a trailing
        // newline, as the reader expects.
        QStringList lines = good;
        lines[line] = text;
        if (line2 >= 0)
            lines[line2] = text2;
        return lines.join('\n').toLatin1() + '\n';
    };
    const struct { const char *what; QByteArray bytes; } cases[] = {
        {"later version", with(0, "1.2")},
        {"no version", with(0, "project")},
        {"empty file", QByteArray()},
        {"truncated", QStringList(good.mid(0, 38)).join('\n').toLatin1() + '\n'},
        {"negative count", with(1, "-1")},
        {"huge count", with(1, "2000000000")},
        {"media code outside the survey", with(2, "999")},
        {"target code outside the survey", with(13, "999")},
        {"rates count off", with(21, "1")},
        {"respondent outside the survey", with(32, "4")},
        {"matched item outside the survey", with(35, "999")},
    };
    // BAD sorts before GOOD, so list choice 0 picks it. Each load must fail with "Invalid
    // project." and leave the media, rates, empty targets, full base of four, single base, loaded
    // mark and name as they were before.
    for (const auto &c : cases) {
        SurveyFixture::WriteFile(ProjectFile("BAD"), c.bytes);
        auto report = MakeReport();
        ASSERT_EQ(report->Projects(), QStringList({"BAD", "GOOD"}));
        report->m_media = Pick(report->MediaCandidates(), {"WBBB"}).chosen;
        report->m_rates = {3};
        host.messages.clear();
        host.listChoices = {0};
        EXPECT_FALSE(report->LoadProject()) << c.what;
        EXPECT_EQ(host.messages, QStringList({"Invalid project."})) << c.what;
        EXPECT_EQ(report->Media().Names(), QStringList({"WBBB"})) << c.what;
        EXPECT_EQ(report->Rates(), CDoubleVector({3})) << c.what;
        EXPECT_TRUE(report->Targets().Names().isEmpty()) << c.what;
        EXPECT_EQ(report->Base().Count(), 4) << c.what;
        EXPECT_EQ(report->Bases().GetBaseCount(), 1) << c.what;
        EXPECT_FALSE(report->Projects().IsLoaded()) << c.what;
        EXPECT_TRUE(report->GetProjectName().isEmpty()) << c.what;
    }

    // A zip-code base keeps zip numbers as matched items, which are not item codes.
    SurveyFixture::WriteFile(ProjectFile("BAD"), with(35, "999", 38, "8"));
    auto zip = MakeReport();
    host.listChoices = {0};
    EXPECT_TRUE(zip->LoadProject());
    EXPECT_EQ(zip->Base().Codes(), QList<uint>({uint(f.age), 999}));

    // Listed, then removed before loading: the reading error is shown.
    auto report = MakeReport();
    // The report read the list before GOOD was removed, so choice 1 still offers GOOD, and opening
    // it fails.
    QFile::remove(ProjectFile("GOOD"));
    host.messages.clear();
    host.listChoices = {1};
    EXPECT_FALSE(report->LoadProject());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Error opening ")) << host.messages[0].toStdString();
}

TEST_F(ReportProjectTest, FailedWriteLeavesListAndFlagsAlone)
{
    auto report = MakeReport();
    Price(*report);
    report->StoreProjectParams();
    QDir().mkpath(ProjectFile("STUCK")); // a folder where the file would go
    // Any overwrite question is answered yes, so the failure comes from writing over the folder.
    host.yesNo = {true};
    host.prompts.append(QStringLiteral("stuck"));
    try {
        report->SaveProject();
        ADD_FAILURE() << "saved over a folder";
    } catch (const CKelvoError &e) {
        EXPECT_EQ(e.text(), "Could not save to " + ProjectFile("STUCK"));
    }
    // After the raised error the list stays empty, the modified mark stays set and no name is
    // taken.
    EXPECT_TRUE(report->Projects().isEmpty());
    EXPECT_TRUE(report->Projects().IsModified());
    EXPECT_TRUE(report->GetProjectName().isEmpty());
}

TEST_F(ReportProjectTest, ListingTakesEachProjectFileOnce)
{
    // Only regular files ending in .zrp in any case count. A folder, other extensions, and ".zrp"
    // and "..zrp", which have no usable name, are left out. Names are upper-cased, so "plan a" and
    // "PLAN A" collapse into one entry, and the list is sorted.
    QDir().mkpath(f.DataFolder() + "folder.zrp");
    for (const char *name : {"plan a.zrp", "PLAN A.ZRP", "b.Zrp", "notes.txt", ".zrp", "..zrp"})
        SurveyFixture::WriteFile(f.DataFolder() + name, "1.100000\n");
    auto report = MakeReport();
    EXPECT_EQ(report->Projects(), QStringList({"B", "PLAN A"}));
    // ProjectPath finds the file on disk whatever case its name was written in.
    EXPECT_TRUE(QFileInfo::exists(report->Projects().ProjectPath("B")));
    EXPECT_TRUE(QFileInfo::exists(report->Projects().ProjectPath("PLAN A")));
}

TEST_F(ReportProjectTest, PricedMediumRow)
{
    // Target AGE 18-34: r0, r3 = 500 of 1000 persons, a share of 0.5. WAAA at rate 50 and
    // rating 10: the rated thousands are 0.1 x 0.5 = 0.05, so the cost per thousand is 1000.
    //   cume: in the target r0, r3 = 500 persons, 100 %; in the base r0, r1, r3 = 700;
    //         composition 500 / 700 = 71.43 %; index 71.43 / 0.5 = 142; weighted rating
    //         100 x 0.01 x 142 = 142; efficiency 1000 / 1.42 = 704.23.
    //   most often: r0 = 100 persons, 20 %; in the base r0 = 100; composition 100 %;
    //         index 200; weighted rating 40; efficiency 1000 / 0.4 = 2500.
    auto report = MakeReport();
    report->m_targets = Pick(report->TargetCandidates(), {"AGE 18-34"}).chosen;
    report->ComputeBaseTotals();
    CProjectRow row;
    // The row is built for the target's respondents, one medium code, rate 50 and rating 10.
    report->ComputeProjectRow(report->TargetSet(), {uint(f.waaa)}, 50, 10, row);
    EXPECT_EQ(row.cume.persons, 500);
    EXPECT_DOUBLE_EQ(row.cume.targetPercent, 100);
    EXPECT_NEAR(row.cume.composition, 500.0 / 7, 1e-9);
    EXPECT_EQ(row.cume.index, 142);
    EXPECT_DOUBLE_EQ(row.cume.weightedRating, 142);
    EXPECT_DOUBLE_EQ(row.cume.costPerThousand, 1000);
    EXPECT_NEAR(row.cume.efficiency, 1000 / 1.42, 1e-9);
    EXPECT_EQ(row.mostOften.persons, 100);
    EXPECT_DOUBLE_EQ(row.mostOften.targetPercent, 20);
    EXPECT_DOUBLE_EQ(row.mostOften.composition, 100);
    EXPECT_EQ(row.mostOften.index, 200);
    EXPECT_DOUBLE_EQ(row.mostOften.weightedRating, 40);
    EXPECT_NEAR(row.mostOften.efficiency, 2500, 1e-9);

    // Rating 0: no cost per thousand and no efficiency. A medium nobody uses: all zero.
    report->ComputeProjectRow(report->TargetSet(), {uint(f.waaa)}, 50, 0, row);
    // Rating 0 zeroes the cost per thousand and the efficiency, but the index of 142 is kept.
    EXPECT_EQ(row.cume.costPerThousand, 0);
    EXPECT_EQ(row.cume.efficiency, 0);
    EXPECT_EQ(row.cume.index, 142);
    // NEWS reaches nobody in the target, so every figure is 0.
    report->ComputeProjectRow(report->TargetSet(), {uint(f.news)}, 50, 10, row);
    EXPECT_EQ(row.cume.persons, 0);
    EXPECT_EQ(row.cume.composition, 0);
    EXPECT_EQ(row.cume.index, 0);
    EXPECT_EQ(row.cume.efficiency, 0);
}

} // namespace
