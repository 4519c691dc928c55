// The Combo Builder report: the group loop, its remembered selection files and the pages.
#include "tests/reports/planning/NetReachFixture.h"

#include "report/ReportController.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/ReorderComboReport.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace KTestNetReach;
using KTestRanker::PageTexts;
using KTestRanker::Pick;
using KTestRanker::ShowPage;

namespace {

// A Combo Builder (or its re-orderable form) over the fixture survey whose one user combo is
// C = X + Y.
template <class Report = CComboNetReachReport>
struct ComboFixture
{
    ComboFixture() : report(std::make_unique<Report>(s.survey.get(), s.adults, s.bases))
    {
        report->AddOwnCombo(QStringLiteral("C"), s.ComboMembers());
        report->SetHost(&host);
    }

    // Queues an accepted media selection of the media and combos.
    void Pass(const QStringList &media, const QList<uint> &combos = {})
    {
        host.selections.append({true, Pick(report->MediaCandidates(), media, combos)});
    }
    void ChooseTarget()
    {
        host.selections.append({true, Pick(report->TargetCandidates(), {"TARGET"})});
        ASSERT_TRUE(report->ChooseTargets());
    }

    NetReachSurvey s;
    KTest::CScriptedReportHost host;
    std::unique_ptr<Report> report;
};
using ReorderFixture = ComboFixture<CReorderComboReport>;

QStringList Line(const char *name, const char *persons, const char *rating)
{
    return {QString::fromLatin1(name), QString::fromLatin1(persons), QString::fromLatin1(rating),
            QString::fromLatin1(rating)};
}
QStringList TextLine(const char *name)
{
    return {QString::fromLatin1(name), QString(), QString(), QString()};
}

} // namespace

// No at the first question: one group, its rows as the listing gives them (numbers worked out
// in the listing's tests), text lines without numbers or bars; the most-often page relabels
// its columns and counts the most-often lines.
TEST(ComboNetReachReport, OneGroupOnBothPages)
{
    ComboFixture<> f;
    f.Pass({"A", "B"}, {0});
    f.host.yesNo = {false};
    ASSERT_TRUE(f.report->ChooseMedia());
    EXPECT_EQ(f.host.questions, QStringList{QString::fromLatin1(CComboNetReachReport::kMoreMediaQuestion)});
    f.ChooseTarget();

    ShowPage(*f.report, 0);
    EXPECT_EQ(f.report->Columns().at(1).GetLabel(true), QStringLiteral("Cume\nPersons"));
    EXPECT_EQ(PageTexts(*f.report),
              (QList<QStringList>{Line("  A", "200", "26.7"), Line("  B", "250", "33.3"), Line("   C", "350", "46.7"),
                                  Line("TOTAL COMBINED NET REACH 1", "550", "73.3"), TextLine(""), TextLine("C ="),
                                  TextLine("   X"), TextLine("   Y"), TextLine("")}));

    ShowPage(*f.report, 1);
    EXPECT_EQ(f.report->Columns().at(1).GetLabel(true), QStringLiteral("Most Often\nPersons"));
    EXPECT_EQ(f.report->Columns().at(2).GetLabel(true), QStringLiteral("Most Often\nRating"));
    EXPECT_EQ(PageTexts(*f.report).mid(0, 4),
              (QList<QStringList>{Line("  A", "100", "13.3"), Line("  B", "150", "20.0"), Line("   C", "350", "46.7"),
                                  Line("TOTAL COMBINED NET REACH 1", "450", "60.0")}));
}

// A group file that cannot start as a copy of the one before is named to the user, with the
// system's reason.
TEST(ComboNetReachReport, AGroupFileThatCannotBeCopiedIsNamed)
{
    ComboFixture<> f;
    f.Pass({"A", "B"}, {0});
    f.host.yesNo = {false};
    ASSERT_TRUE(f.report->ChooseMedia());
    ASSERT_TRUE(QFile::exists(f.report->CurrentGroupFilePath()));
    KTest::CFullDisk disk{QString()};
    if (!disk.Fill())
        GTEST_SKIP() << disk.SkipReason().toStdString();
    f.host.messages.clear();
    f.report->SelectGroupFile(1);
    EXPECT_EQ(f.host.messages,
              QStringList{"Could not save to " + f.report->CurrentGroupFilePath() + ": " + disk.FailureReason()});
    EXPECT_FALSE(QFile::exists(f.report->CurrentGroupFilePath()));
}

// Yes, then No: two groups. The second pass starts from the first pass's media (the selection
// file "u.med0"); the files are gone once the report is.
TEST(ComboNetReachReport, SecondPassStartsFromTheFirst)
{
    ComboFixture<> f;
    f.Pass({"A", "B"}, {0});
    f.Pass({"D"}, {0});
    f.host.yesNo = {true, false};
    ASSERT_TRUE(f.report->ChooseMedia());
    ASSERT_EQ(f.host.selectionRequests.size(), 2);
    EXPECT_EQ(f.host.selectionRequests[0].preselected, QList<uint>());
    EXPECT_EQ(f.host.selectionRequests[1].preselected, Pick(f.report->MediaCandidates(), {"A", "B"}).positions);
    f.ChooseTarget();
    ShowPage(*f.report, 0);
    const QList<QStringList> texts = PageTexts(*f.report);
    ASSERT_EQ(texts.size(), 13);
    EXPECT_EQ(texts[7], Line("TOTAL COMBINED NET REACH 2", "650", "86.7"));

    // A later choice starts from the last pass's.
    const QString file = f.report->CurrentGroupFilePath();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/u.med0")));
    ASSERT_TRUE(QFile::exists(file));
    f.Pass({"X"});
    f.host.yesNo = {false};
    ASSERT_TRUE(f.report->ChooseMedia());
    EXPECT_EQ(f.host.selectionRequests.last().preselected, Pick(f.report->MediaCandidates(), {"D"}).positions);

    // Group file 1 starts as a copy of group file 0; both go with the report.
    f.report->SelectGroupFile(1);
    const QString second = f.report->CurrentGroupFilePath();
    QFile a(file), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    a.close();
    b.close();
    f.report.reset();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(second));
}

// Cancelling the selection in any pass discards that run's groups: the report keeps those it
// had, and at opening, with none, the window closes.
TEST(ComboNetReachReport, CancelKeepsTheGroupsItHad)
{
    ComboFixture<> f;
    f.Pass({"A", "B"}, {0});
    f.host.yesNo = {false};
    ASSERT_TRUE(f.report->ChooseMedia());

    f.Pass({"D"});
    f.host.yesNo = {true};
    EXPECT_FALSE(f.report->ChooseMedia());
    CItemList media;
    ASSERT_EQ(f.report->Listing().Groups().GetCount(), 1);
    f.report->Listing().Groups().GetGroupItems(0, media);
    EXPECT_EQ(media.Names(), (QStringList{"A", "B"}));

    ComboFixture<> opening;
    opening.Pass({"A"});
    opening.host.yesNo = {true};
    CReportController controller(std::move(opening.report), opening.host);
    EXPECT_FALSE(controller.Open());
    EXPECT_FALSE(controller.IsAlive());
}

// The combos are read from the survey's file before each choice and before each page. After
// FIRST (A: 200 of the 750 target persons, 26.7) is deleted in the Combo Builder, the first
// combo shown is C, and the report computes C (X or Y: 350, 46.7). When C is then edited to
// X alone (200, 26.7) and a combo saved before it, the group keeps C at its new place.
TEST(ComboNetReachReport, CombosAreReadAgainBeforeEachChoiceAndPage)
{
    NetReachSurvey s;
    KTest::CScriptedReportHost host;
    CComboNetReachReport report(s.survey.get(), s.adults, s.bases);
    report.SetHost(&host);
    const auto saveCombos = [&s](const QList<std::pair<QString, QStringList>> &combos) {
        CComboStore store;
        for (const auto &[name, members] : combos)
            store.Add(name, s.Media(members));
        ASSERT_TRUE(store.Save(s.survey.get()));
    };
    const auto chooseFirstCombo = [&] {
        host.selections.append({true, Pick(report.MediaCandidates(), {}, {0})});
        host.yesNo = {false};
        ASSERT_TRUE(report.ChooseMedia());
    };

    saveCombos({{"FIRST", {"A"}}, {"C", {"X", "Y"}}});
    chooseFirstCombo();
    host.selections.append({true, Pick(report.TargetCandidates(), {"TARGET"})});
    ASSERT_TRUE(report.ChooseTargets());
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).value(0), Line("   FIRST", "200", "26.7"));

    saveCombos({{"C", {"X", "Y"}}});
    chooseFirstCombo();
    const CSelectionRequest &second = host.selectionRequests.last();
    EXPECT_EQ(second.combos->Names(), QStringList{"C"});
    EXPECT_TRUE(second.chosenCombos.isEmpty()); // the combo chosen before is gone
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report).mid(0, 2),
              (QList<QStringList>{Line("   C", "350", "46.7"), Line("TOTAL COMBINED NET REACH 1", "350", "46.7")}));

    saveCombos({{"EARLY", {"D"}}, {"C", {"X"}}});
    ShowPage(report, 0);
    EXPECT_EQ(PageTexts(report),
              (QList<QStringList>{Line("   C", "200", "26.7"), Line("TOTAL COMBINED NET REACH 1", "200", "26.7"),
                                  TextLine(""), TextLine("C ="), TextLine("   X"), TextLine("")}));
}

// The re-orderable report takes one group without asking "Select More Media?". Numbering A, B
// and C 3, 1 and 2 shows B, C, A; the total, the blank line and C's definition stay. The order
// holds on the most-often page (counts from the Combo Builder's test above) without a second
// question.
TEST(ReorderComboReport, NumberedLinesShowInTheirNewOrder)
{
    ReorderFixture f;
    f.Pass({"A", "B"}, {0});
    ASSERT_TRUE(f.report->ChooseMedia());
    EXPECT_TRUE(f.host.questions.isEmpty());
    EXPECT_EQ(f.report->Listing().Groups().GetCount(), 1);
    f.ChooseTarget();

    f.host.orders = {{1, 2, 0}};
    ShowPage(*f.report, 0);
    EXPECT_EQ(f.host.orderNames, (QList<QStringList>{{"  A", "  B", "   C"}}));
    EXPECT_EQ(PageTexts(*f.report),
              (QList<QStringList>{Line("  B", "250", "33.3"), Line("   C", "350", "46.7"), Line("  A", "200", "26.7"),
                                  Line("TOTAL COMBINED NET REACH 1", "550", "73.3"), TextLine(""), TextLine("C ="),
                                  TextLine("   X"), TextLine("   Y"), TextLine("")}));

    ShowPage(*f.report, 1);
    EXPECT_EQ(f.host.orderNames.size(), 1);
    EXPECT_EQ(PageTexts(*f.report).mid(0, 4),
              (QList<QStringList>{Line("  B", "150", "20.0"), Line("   C", "350", "46.7"), Line("  A", "100", "13.3"),
                                  Line("TOTAL COMBINED NET REACH 1", "450", "60.0")}));

    // New media forget the order: the next computation asks again.
    f.Pass({"D"}, {0});
    ASSERT_TRUE(f.report->ChooseMedia());
    EXPECT_TRUE(f.report->Order().isEmpty());
    ShowPage(*f.report, 0);
    EXPECT_EQ(f.host.orderNames.last(), (QStringList{"  D", "   C"}));
}

// Cancelling the order keeps the listing's order and asks again at the next computation; an
// answer that is not an order of the lines is not taken.
TEST(ReorderComboReport, CancelledOrderIsAskedAgain)
{
    ReorderFixture f;
    f.Pass({"A", "B", "D"});
    ASSERT_TRUE(f.report->ChooseMedia());
    f.ChooseTarget();
    ShowPage(*f.report, 0);
    EXPECT_EQ(PageTexts(*f.report)[0], Line("  A", "200", "26.7"));

    // A line placed twice, or a line left out, is not an order of the lines.
    f.host.orders = {{0, 0, 1}, {1, 0}};
    ShowPage(*f.report, 1);
    EXPECT_EQ(f.host.orderNames.size(), 2);
    EXPECT_TRUE(f.report->Order().isEmpty());
    EXPECT_EQ(PageTexts(*f.report)[0], Line("  A", "100", "13.3"));
    ShowPage(*f.report, 0);
    EXPECT_EQ(f.host.orderNames.size(), 3);
    EXPECT_TRUE(f.report->Order().isEmpty());
    EXPECT_EQ(PageTexts(*f.report)[1], Line("  B", "250", "33.3"));

    f.host.orders = {{2, 0, 1}};
    ShowPage(*f.report, 0);
    EXPECT_EQ(f.host.orderNames.size(), 4);
    EXPECT_EQ(PageTexts(*f.report).mid(0, 3),
              (QList<QStringList>{Line("  D", "300", "40.0"), Line("  A", "200", "26.7"), Line("  B", "250", "33.3")}));
}

// The media choice takes 1 to 10 media and combos: eleven are refused with a message, and the
// group and order the report had stay.
TEST(ReorderComboReport, ElevenItemsAreRefused)
{
    ReorderFixture f;
    for (const char *name : {"C2", "C3", "C4", "C5", "C6"})
        f.report->AddOwnCombo(QString::fromLatin1(name), f.s.ComboMembers());
    f.Pass({"A", "B"});
    ASSERT_TRUE(f.report->ChooseMedia());
    f.ChooseTarget();
    f.host.orders = {{1, 0}};
    ShowPage(*f.report, 0);
    ASSERT_EQ(f.report->Order(), (QList<uint>{1, 0}));

    struct Case
    {
        QStringList media;
        QList<uint> combos;
        bool accepted;
    };
    const Case cases[] = {
        {{"A", "B", "X", "Y", "D"}, {0, 1, 2, 3, 4, 5}, false},
        {{"A", "B", "X", "Y", "D"}, {0, 1, 2, 3, 4}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.combos.size());
        f.host.messages.clear();
        f.Pass(c.media, c.combos);
        EXPECT_EQ(f.report->ChooseMedia(), c.accepted);
        EXPECT_EQ(f.host.messages,
                  c.accepted ? QStringList() : QStringList{QStringLiteral("You must pick between 1 and 10 items")});
        CItemList media;
        QList<uint> combos;
        f.report->Listing().Groups().GetGroupItems(0, media);
        f.report->Listing().Groups().GetGroupCombos(0, combos);
        EXPECT_EQ(media.GetCount() + combos.size(), c.accepted ? 10 : 2);
        EXPECT_EQ(f.report->Order().isEmpty(), c.accepted);
    }
    EXPECT_EQ(f.host.selectionRequests.last().arity, 10);
}
