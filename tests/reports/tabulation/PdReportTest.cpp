#include "reports/tabulation/PdReport.h"

#include "common/TextList.h"
#include "common/UserFolders.h"
#include "tests/reports/tabulation/PdFixture.h"
#include "tests/support/ScriptedReportHost.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using KTestPd::PdSurvey;

namespace {

KTest::CScriptedReportHost::SelectionAnswer Pick(const CItemList &candidates, const QStringList &names)
{
    KTest::CScriptedReportHost::SelectionAnswer answer;
    for (const QString &name : names) {
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (candidates.GetName(i) == name) {
                answer.reply.chosen.AddFrom(candidates, i);
                answer.reply.positions.append(static_cast<uint>(i));
            }
        }
    }
    return answer;
}

class PdReportTest : public ::testing::Test
{
protected:
    // Chooses both stations and the target, and computes the page.
    void Open(CPdReport &report, PdSurvey &s, const QString &target = "TARGET")
    {
        report.SetHost(&host);
        host.selections.append(Pick(report.MediaCandidates(), {"WAAA-FM", "WBBB-AM"}));
        ASSERT_TRUE(report.ChooseMedia());
        host.selections.append(Pick(report.TargetCandidates(), {target}));
        ASSERT_TRUE(report.ChooseTargets());
    }

    QStringList Rows(CPdReport &report, int page)
    {
        report.Pages().SetCurrentPage(page);
        report.Recompute();
        QStringList rows;
        for (int i = 0; i < report.GetRowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells.append(report.Cells().Cell(i, c).CellDisplayText());
            rows.append(cells.join(' '));
        }
        return rows;
    }

    static QStringList ReadFile(const QString &name)
    {
        CTextList lines;
        lines.ReadLines(GetUserDataFolder("fmt") + name, CTextList::KeepCase, true);
        return lines;
    }

    KTest::CScriptedReportHost host;
};

} // namespace

TEST_F(PdReportTest, ProjectsRanksMarksAndWritesBothFiles)
{
    PdSurvey s;
    CPdReport report(s.survey.get(), s.adults, s.bases);
    Open(report, s);
    // Only radio stations with a band or a projection mark are offered.
    EXPECT_EQ(host.selectionRequests[0].candidates->GetCount(), 2);

    EXPECT_EQ(Rows(report, 0), QStringList({"1 WAAA-FM 231 25.7", "2 WBBB-AM 131 14.6"}));
    EXPECT_EQ(report.Cells().Cell(0, 4).GetValue(), 25.0);
    EXPECT_EQ(ReadFile("test.res"), QStringList({"11", "  ", "1 ", "  "}));
    EXPECT_EQ(ReadFile("log.dat"), QStringList({"WAAA-FM = 200.000000", "WBBB-AM = 100.000000"}));
    EXPECT_TRUE(host.messages.isEmpty());

    // Most often: r2 alone listens most often to WAAA-FM; nobody is marked and the marks of the
    // first page stay in their file.
    EXPECT_EQ(Rows(report, 1), QStringList({"1 WAAA-FM 300 33.3", "2 WBBB-AM * *"}));
    EXPECT_EQ(ReadFile("test.res"), QStringList({"11", "  ", "1 ", "  "}));
    EXPECT_EQ(ReadFile("log.dat"), QStringList({"WAAA-FM = 0.000000", "WBBB-AM = 0.000000"}));

    QStringList lines;
    report.GetSelectionLines(lines);
    EXPECT_EQ(lines, QStringList({"Target:\tTARGET"}));
    QString footnote;
    report.GetExtraFootnote(footnote);
    EXPECT_EQ(footnote, "BASED ON 4 RESPONDENTS OUT OF THE TOTAL SAMPLE OF 4 BASE # OF RESPONDENTS");
}

TEST_F(PdReportTest, ATargetNobodyHoldsGivesZeroRatings)
{
    PdSurvey s;
    CPdReport report(s.survey.get(), s.adults, s.bases);
    Open(report, s, "NOBODY");
    EXPECT_EQ(Rows(report, 0), QStringList({"1 WAAA-FM * *", "2 WBBB-AM * *"}));
    EXPECT_EQ(Rows(report, 1), QStringList({"1 WAAA-FM * *", "2 WBBB-AM * *"}));
}

TEST_F(PdReportTest, TheListeningItemMissingOrDoubledIsToldAndTheEstimatesStay)
{
    const struct
    {
        bool present;
        int count;
        QString message;
    } cases[] = {
        {false, 0, "Could not find: LISTEN RADIO AVERAGE WEEKDAY--DID NOT LISTEN"},
        {true, 2, "ERROR: 'LISTEN RADIO AVERAGE WEEKDAY--DID NOT LISTEN'\n\tFound 2 matches; expected 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        host.messages.clear();
        PdSurvey s(c.present, c.count);
        CPdReport report(s.survey.get(), s.adults, s.bases);
        Open(report, s);
        EXPECT_EQ(Rows(report, 0), QStringList({"1 WAAA-FM 231 25.7", "2 WBBB-AM 131 14.6"}));
        EXPECT_EQ(host.messages, QStringList({c.message, c.message})); // once per chosen station
        EXPECT_EQ(ReadFile("test.res"), QStringList({"  ", "  ", "  ", "  "}));
    }
}

TEST_F(PdReportTest, AnUnwritableFolderIsToldAndTheRowsAreStillRanked)
{
    PdSurvey s;
    // A file where the folder should be.
    const QString folder = GetSelectionsFolder() + "fmt";
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CPdReport report(s.survey.get(), s.adults, s.bases);
    Open(report, s);
    host.messages.clear();
    EXPECT_EQ(Rows(report, 0), QStringList({"1 WAAA-FM 231 25.7", "2 WBBB-AM 131 14.6"}));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Could not create")) << host.messages[0].toStdString();
}

TEST_F(PdReportTest, ARespondentWhoIsNotAnAdultHasNoLineAndIsNeverMarked)
{
    PdSurvey s(true, 1, true);
    // A base that holds the child as well as the adults.
    CRespondentSet everyone;
    everyone.Add(0, 0);
    for (int i = 0; i < s.adults.Count(); ++i)
        everyone.Add(s.adults.RespondentAt(i), 0);
    CPdReport report(s.survey.get(), everyone, s.bases);
    Open(report, s);
    // With the child of weight 100 in the base and the target: W = W_T = 1,000, but item 0 holds
    // adults only, so the child counts in no pair.
    // WAAA-FM: P = 400, D = 100, O = 200, X = trunc(100 x (100 / 200) / (400 / 1000)) = 125,
    //          term min(125, 180) = 125, estimate 0.5 x 525 - 25 = 237.5, rating 23.8.
    // WBBB-AM: P = 200, D = 100, O = 400, Qh = 500 (the child is in the base):
    //          X = trunc(100 x 0.2 / 0.2) = 100, term 100, estimate 125, rating 12.5.
    // The child leads WAAA-FM's walk but has no line: r1 and r3 are marked, as before.
    EXPECT_EQ(Rows(report, 0), QStringList({"1 WAAA-FM 237 23.8", "2 WBBB-AM 125 12.5"}));
    EXPECT_EQ(report.ProjectionLines().size(), 4);
    EXPECT_EQ(ReadFile("test.res"), QStringList({"11", "  ", "1 ", "  "}));
}

TEST(PdFormulas, FactorsOverlapsAndIndexes)
{
    PdSurvey s;
    CPdReport report(s.survey.get(), s.adults, s.bases);
    for (int field = 0; field <= 80; ++field) {
        double expected = 0.5;
        if ((field >= 2 && field <= 3) || field == 24 || (field >= 35 && field <= 37) || (field >= 56 && field <= 78))
            expected = 3.0;
        else if ((field >= 4 && field <= 7) || field == 13 || field == 14 || field == 26 || field == 27 || field == 29
                 || field == 38)
            expected = 1.0;
        else if (field == 8 || field == 9 || field == 28 || field == 31 || field == 39)
            expected = 1.5;
        else if (field == 10 || field == 32)
            expected = 0.75;
        else if (field == 11 || field == 12 || field == 33)
            expected = 2.0;
        EXPECT_EQ(report.GetFormatFactor(field), expected) << field;
    }

    const struct
    {
        double factor, overlap;
        int index;
        double other, expected;
    } overlaps[] = {
        {1.0, 100, 112, 200, 112},  // the index term
        {1.0, 100, 112, 100, 100},  // 0.9 x 100 caps the term below the overlap: the overlap
        {3.0, 100, 200, 500, 450},  // 0.9 x 500 caps 600
        {0.5, 100, 50, 1000, 100},  // a small term: the overlap
    };
    for (const auto &o : overlaps)
        EXPECT_DOUBLE_EQ(report.EstimateOverlap(o.factor, o.overlap, o.index, o.other), o.expected);

    EXPECT_DOUBLE_EQ(report.ComputePd(400, 1.0, {}, {}, {}), 200.0);
    EXPECT_DOUBLE_EQ(report.ComputePd(400, 1.0, {100}, {112}, {200}), 231.0);
}

TEST(PdFormulas, CandidatesAndConditionalIndexWithoutBases)
{
    KTest::CTempHome home;
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    const int target = b.AddItem(0, "TARGET");
    KTest::CSurveyBuilder::Media marked{"WCCC", 1};
    marked.pdMark = 2;
    const QList<int> media =
        b.AddMediaBlock({{"WAAA-FM", 1}, marked, {"WDDD", 1}, {"WTVN-AM", 3}, {"WEEE-FM/AM", 1}});
    const int r = b.AddRespondent("1");
    b.SetValue(r, target, 1);
    CSurvey survey(b.WriteTo(dir.path()), true);
    CRespondentSet adults, nobody;
    survey.AllAdults(adults);
    CBaseLabelDisplay bases;
    bases.SetNames({"ADULTS AGE 18+"});
    const CMeasuredCaptionArea wide{[](const QString &) { return 0; }, 1};
    bases.Build(&wide, 0);

    CPdReport report(&survey, adults, bases);
    report.FilterPdCandidates();
    QStringList names;
    for (int i = 0; i < report.MediaCandidates().GetCount(); ++i)
        names.append(report.MediaCandidates().GetName(i));
    EXPECT_EQ(names, QStringList({"WAAA-FM", "WCCC"}));

    // W = 0: no share, index 0; nobody has WDDD (Qh = 0): index 0.
    CPdReport empty(&survey, nobody, bases);
    empty.ComputeBaseTotals();
    EXPECT_EQ(empty.GetConditionalIndex(media[0], media[2]), 0);
    report.ComputeBaseTotals();
    EXPECT_EQ(report.GetConditionalIndex(media[0], media[2]), 0);
}
