// The Combo Builder report: the group loop, its remembered selection files and the pages.
#include "tests/reports/planning/NetReachFixture.h"

#include "report/ReportController.h"
#include "reports/planning/ComboNetReachReport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace KTestNetReach;
using KTestRanker::PageTexts;
using KTestRanker::Pick;
using KTestRanker::ShowPage;

namespace {

// A Combo Builder over the fixture survey whose one user combo is C = X + Y.
struct ComboFixture
{
    ComboFixture() : report(std::make_unique<CComboNetReachReport>(s.survey.get(), s.adults, s.bases))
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
    std::unique_ptr<CComboNetReachReport> report;
};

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
    ComboFixture f;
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

// Yes, then No: two groups. The second pass starts from the first pass's media (the selection
// file "u.med0"); the files are gone once the report is.
TEST(ComboNetReachReport, SecondPassStartsFromTheFirst)
{
    ComboFixture f;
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
    ComboFixture f;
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

    ComboFixture opening;
    opening.Pass({"A"});
    opening.host.yesNo = {true};
    CReportController controller(std::move(opening.report), opening.host);
    EXPECT_FALSE(controller.Open());
    EXPECT_FALSE(controller.IsAlive());
}
