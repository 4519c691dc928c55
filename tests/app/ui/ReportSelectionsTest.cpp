// The selections that reports open: a report that uses one item of a choice opens one that
// takes one (its item list, its combo list and the results of a search each let one row be
// picked), and a media category the survey has nothing of is named instead of opening empty.
#include "reports/ReportCatalog.h"

#include "report/ReportBase.h"
#include "report/ReportHost.h"
#include "report/ui/SelectionRequestRunner.h"
#include "selection/ui/QueryResultsDlg.h"
#include "selection/ui/SelectionDlg.h"
#include "tests/reports/profile/ProfileFixture.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/ScriptedReportHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Adults with demographics and incomes, a buying-power category and two radio stations, so that
// every report of the table constructs and offers its choice.
struct ChoiceSurvey : KTestProfile::LoadedSurvey
{
    ChoiceSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const KTestProfile::DemoItems d = KTestProfile::AddDemographics(b);
        const int spend = b.AddItem(15, "GROCERIES", 5);
        const QList<int> media = b.AddMediaBlock({{"WAAA-FM", 1}, {"WBBB-FM", 1}});
        for (int r = 0; r < 2; ++r) {
            b.AddRespondent("100");
            b.SetValue(r, r == 0 ? d.male : d.female, 1);
            b.SetValue(r, d.ages.first(), 1);
            b.SetValue(r, d.income.first(), 1);
            b.SetValue(r, media[r], 1);
        }
        b.SetValue(0, spend, 500);
        Load(b);
    }
};

// Inside the running selection: what its lists allow, then a search whose results list is
// looked at the same way; the selection is then cancelled.
struct SListModes
{
    bool singleListShown = false;
    QAbstractItemView::SelectionMode items = QAbstractItemView::NoSelection;
    QAbstractItemView::SelectionMode combos = QAbstractItemView::NoSelection;
    QAbstractItemView::SelectionMode results = QAbstractItemView::NoSelection;
};

SListModes LookAtSelection(const CSelectionRequest &request, const QString &search)
{
    SListModes modes;
    KTest::CRecordingNotifier notifier;
    CSelectionDlg dialog(*request.survey, *request.base, QString());
    dialog.SetNotifier(&notifier);
    QTimer::singleShot(0, &dialog, [&] {
        auto *single = dialog.findChild<QListWidget *>(QStringLiteral("singleList"));
        auto *multi = dialog.findChild<QListWidget *>(QStringLiteral("itemList"));
        modes.singleListShown = single->isVisible() && !multi->isVisible();
        modes.items = (modes.singleListShown ? single : multi)->selectionMode();
        modes.combos = dialog.findChild<QListWidget *>(QStringLiteral("comboList"))->selectionMode();
        dialog.findChild<QLineEdit *>(QStringLiteral("searchEdit"))->setText(search);
        QTimer::singleShot(0, &dialog, [&] {
            auto *results = qobject_cast<CQueryResultsDlg *>(QApplication::activeModalWidget());
            if (!results)
                return;
            modes.results = results->List()->selectionMode();
            results->reject();
        });
        dialog.findChild<QPushButton *>(QStringLiteral("searchButton"))->click();
        dialog.reject();
    });
    CSelectionReply reply;
    RunSelectionRequest(dialog, request, reply);
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join('\n').toStdString();
    return modes;
}

TEST(ReportSelections, AReportUsingOneItemOpensASelectionTakingOne)
{
    ChoiceSurvey s;
    const struct
    {
        const char *report;
        bool media; // the report's media (or primary) choice, else its target choice
        const char *search; // matches two or more of the offered items
    } cases[] = {
        {"Annual Consumer Buying Power Report", true, "FM"},
        {"Annual Ad Budget Calculator", true, "FM"},
        {"Quadrell Income Report", true, "MALE"},
        {"Quadrell Age Report", true, "MALE"},
        {"Composition Reports", true, "FM"},
        {"Market Index, Multiple Target Single Media Report", true, "FM"},
        {"Media Profile Report", true, "FM"},
        {"Reach and Frequency Report", false, "MALE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        const auto entry = std::find_if(ReportCatalog().cbegin(), ReportCatalog().cend(),
                                        [&c](const CReportCatalogEntry &e) { return e.title == c.report; });
        ASSERT_NE(entry, ReportCatalog().cend());
        const std::unique_ptr<CReportBase> report = entry->maker(*s.survey, s.adults, s.bases);
        KTest::CScriptedReportHost host;
        report->SetHost(&host);
        // The host cancels the choice; what it was asked is kept.
        EXPECT_FALSE(c.media ? report->ChooseMedia() : report->ChooseTargets());
        ASSERT_EQ(host.selectionRequests.size(), 1);
        const CSelectionRequest &request = host.selectionRequests.first();
        EXPECT_EQ(request.arity, 1);

        const SListModes modes = LookAtSelection(request, QLatin1String(c.search));
        EXPECT_TRUE(modes.singleListShown);
        EXPECT_EQ(modes.items, QAbstractItemView::SingleSelection);
        EXPECT_EQ(modes.combos, QAbstractItemView::SingleSelection);
        EXPECT_EQ(modes.results, QAbstractItemView::SingleSelection);
    }
}

// The survey has radio stations but no aided website: the Reach and Frequency report's category
// "Websites (Aided)" says so instead of opening an empty results list.
TEST(ReportSelections, ACategoryWithoutMediaIsNamed)
{
    ChoiceSurvey s;
    const auto entry = std::find_if(ReportCatalog().cbegin(), ReportCatalog().cend(), [](const CReportCatalogEntry &e) {
        return e.title == QLatin1String("Reach and Frequency Report");
    });
    ASSERT_NE(entry, ReportCatalog().cend());
    const std::unique_ptr<CReportBase> report = entry->maker(*s.survey, s.adults, s.bases);
    KTest::CScriptedReportHost host;
    report->SetHost(&host);
    EXPECT_FALSE(report->ChooseMedia());
    ASSERT_EQ(host.selectionRequests.size(), 1);

    KTest::CRecordingNotifier notifier;
    CSelectionDlg dialog(*s.survey, s.adults, QString());
    dialog.SetNotifier(&notifier);
    // The rows of each results list that opens; the list is closed.
    QList<int> opened;
    const auto pickCategory = [&](const QString &label) {
        QTimer::singleShot(0, &dialog, [&] {
            if (auto *results = qobject_cast<CQueryResultsDlg *>(QApplication::activeModalWidget())) {
                opened.append(results->List()->count());
                results->reject();
            }
        });
        auto *categories = dialog.findChild<QComboBox *>(QStringLiteral("categoryCombo"));
        categories->setCurrentIndex(categories->findText(label));
        QCoreApplication::processEvents();
    };
    QTimer::singleShot(0, &dialog, [&] {
        pickCategory(QStringLiteral("Websites (Aided)"));
        // Radio stations, which the survey has, are offered as before.
        pickCategory(QStringLiteral("Radio Total"));
        dialog.reject();
    });
    CSelectionReply reply;
    RunSelectionRequest(dialog, host.selectionRequests.first(), reply);
    EXPECT_EQ(notifier.messages, QStringList({"This survey has no Websites (Aided)."}));
    EXPECT_EQ(opened, QList<int>({2}));
}

} // namespace
