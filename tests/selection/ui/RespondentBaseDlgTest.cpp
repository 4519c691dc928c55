/*
 * Tests the respondent base dialog and the base type dialog with scripted answers in place of
 * their prompts. CScriptedBaseDlg takes set names from a queue, and CScriptedTypeDlg fakes the
 * list dialog and the AND/OR question. The tests cover the limits on general bases, the layout of
 * names and counts, a search that scrolls to its result, saved selection sets, and how buttons and
 * combined picks follow the survey.
 */
#include "selection/ui/RespondentBaseDlg.h"

#include "selection/ui/QueryResultsDlg.h"

#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each item gets code 10 plus its index, so the first is 10 and the third 12.
CItemList Items(int kind, const QStringList &names)
{
    CItemList list;
    for (int i = 0; i < names.size(); ++i)
        list.Add(names[i], uint(10 + i), 30, 1, uint(kind));
    return list;
}

class CScriptedBaseDlg : public CRespondentBaseDlg
{
public:
    using CRespondentBaseDlg::CRespondentBaseDlg;
    QList<std::optional<QString>> setNames;

protected:
    std::optional<QString> AskSetName(const QString &) override
    {
        // An empty queue, or a nullopt entry, answers as a cancelled name prompt.
        return setNames.isEmpty() ? std::nullopt : setNames.takeFirst();
    }
};

void Select(QListWidget *list, const QList<int> &rows)
{
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

TEST(RespondentBaseDlgTest, GeneralBasesRefuseTooManyAndDropNotWhenCombined)
{
    KTest::CRecordingNotifier notifier;
    CScriptedBaseDlg dlg(Items(0, {"Male", "Female", "Employed"}), "ABC105", nullptr, &notifier);
    // Base names are shown upper-cased.
    EXPECT_FALSE(dlg.GetSetCombo()->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.GetBaseList()->item(0)->text(), QString("MALE"));

    dlg.accept();
    EXPECT_EQ(notifier.messages,
              QStringList({"Please Select at Least 1 Item or Click 'Cancel' to Return to the Main Menu"}));

    notifier.messages.clear();
    dlg.GetNotCheckBox()->setChecked(true);
    Select(dlg.GetBaseList(), {0, 1, 2});
    // NOT is ignored when several general bases are picked, and more than two are refused, so the
    // dialog stays open.
    dlg.accept();
    EXPECT_EQ(notifier.messages, QStringList({"Negate is ignored for multiple general base selections",
                                              "You can't select more than 2 items"}));
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));

    notifier.messages.clear();
    Select(dlg.GetBaseList(), {0, 2});
    dlg.accept();
    EXPECT_EQ(notifier.messages, QStringList({"Negate is ignored for multiple general base selections"}));
    EXPECT_TRUE(notifier.questions.isEmpty()); // general bases are never saved
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    BaseChoice choice;
    CBaseLabelDisplay description;
    dlg.GetResult(choice, description);
    EXPECT_EQ(choice.codes, QList<uint>({10, 12}));
    EXPECT_EQ(choice.names, QStringList({"MALE", "EMPLOYED"}));
    EXPECT_FALSE(choice.notFlag);
    // Two picks are accepted. NOT is dropped, not applied, and the description is a combination.
    EXPECT_TRUE(description.IsCombination());
}

TEST(RespondentBaseDlgTest, NamesAndCountsFitAndTheCountHeadStandsAboveTheCounts)
{
    QStringList names;
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("Base %1").arg(i);
    const QString longName = QStringLiteral("HH INCOME--$100,000-$149,999 WITH CHILDREN UNDER 18 AT HOME");
    names << longName;
    CScriptedBaseDlg dlg(Items(0, names), "ABC105", nullptr, nullptr);
    dlg.show();
    // The longest name and a count fit in the list without scrolling sideways.
    const QFontMetrics metrics(dlg.GetBaseList()->font());
    // The viewport must fit the longest name, a four-digit count and 10 pixels without sideways
    // scrolling.
    EXPECT_GE(dlg.GetBaseList()->viewport()->width(),
              metrics.horizontalAdvance(longName) + metrics.horizontalAdvance(QStringLiteral("3000")) + 10);
    QLabel *head = nullptr;
    for (QLabel *label : dlg.findChildren<QLabel *>())
        if (label->text() == QLatin1String("Base"))
            head = label;
    ASSERT_NE(head, nullptr);
    // The counts end 10 pixels inside the items, which end at the list's viewport.
    QWidget *viewport = dlg.GetBaseList()->viewport();
    const int itemsRight = viewport->mapTo(&dlg, QPoint(viewport->width(), 0)).x();
    EXPECT_LE(head->geometry().right(), itemsRight);
    // The head must end at the items' right edge or up to 20 pixels before it.
    EXPECT_GE(head->geometry().right(), itemsRight - 20);
}

TEST(RespondentBaseDlgTest, ASearchResultFarDownTheListIsSelectedAndScrolledIntoView)
{
    QStringList names;
    for (int i = 0; i < 80; ++i)
        names << QStringLiteral("City %1").arg(i, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("Zephyr Falls");
    KTest::CRecordingNotifier notifier;
    CScriptedBaseDlg dlg(Items(0, names), "ABC105", nullptr, &notifier);
    dlg.show();
    QListWidget *list = dlg.GetBaseList();
    const QListWidgetItem *wanted = list->item(80);
    ASSERT_FALSE(list->viewport()->rect().intersects(list->visualItemRect(wanted))) << "starts out of view";

    dlg.findChild<QLineEdit *>(QStringLiteral("searchEdit"))->setText(QStringLiteral("zephyr"));
    // Search shows the results dialog modally and blocks, so the picking runs from the event loop
    // once that dialog is up. A failing ASSERT only leaves this lambda.
    QTimer::singleShot(0, [] {
        auto *results = qobject_cast<CQueryResultsDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(results->List()->count(), 1);
        results->List()->item(0)->setSelected(true);
        results->accept();
    });
    dlg.Search();
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_TRUE(wanted->isSelected());
    // Item 80 is the only match, and after the pick it must be selected and visible.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(wanted))) << "the picked base is in view";
}

TEST(RespondentBaseDlgTest, CitySetsAreSavedChosenAndCaptionedByName)
{
    KTest::CRecordingNotifier notifier;
    const CItemList cities = Items(9, {"North", "R&B Town", "South"});
    QString folder;
    {
        CScriptedBaseDlg dlg(cities, "ABC105", nullptr, &notifier);
        // GetSetPath is used only to learn the folder that sets are saved in.
        folder = QFileInfo(dlg.GetSetPath("x")).absolutePath();
        Select(dlg.GetBaseList(), {0, 1});
        notifier.answers = {true};
        dlg.setNames = {QString("west side")};
        // Accepting with two picks asks whether to save, answered yes, and the name "west side" is
        // stored upper-cased with the dialog no longer modified.
        dlg.accept();
        EXPECT_EQ(notifier.questions, QStringList({"Would you like to save your selections for use at a later time?"}));
        BaseChoice choice;
        CBaseLabelDisplay description;
        dlg.GetResult(choice, description);
        EXPECT_EQ(dlg.SetName(), QString("WEST SIDE"));
        EXPECT_FALSE(dlg.IsModified());
    }
    {
        // A set of another survey holding a name this list lacks.
        QFile file(folder + "/OTHER.cit");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SOUTH\nEAST\n");
    }
    CScriptedBaseDlg dlg(cities, "ABC105", nullptr, &notifier);
    QComboBox *sets = dlg.GetSetCombo();
    // The first entry is the prompt, followed by the sets found in the folder.
    ASSERT_EQ(sets->count(), 3);
    EXPECT_EQ(sets->itemText(0), QString("Click Here to Pick a Selection Set..."));
    EXPECT_EQ(sets->itemText(1), QString("OTHER"));
    EXPECT_EQ(sets->itemText(2), QString("WEST SIDE"));

    notifier.messages.clear();
    // OTHER holds EAST, which this list lacks, so one message is shown while SOUTH can still be
    // selected.
    dlg.ChooseSet(1);
    EXPECT_EQ(notifier.messages, QStringList({"One or more items could not be selected.  This may happen if you are "
                                              "importing a selection set from another survey"}));
    // Choosing WEST SIDE selects its saved rows and leaves the dialog unmodified.
    dlg.ChooseSet(2);
    EXPECT_FALSE(dlg.IsModified());
    EXPECT_TRUE(dlg.GetBaseList()->item(0)->isSelected());
    EXPECT_TRUE(dlg.GetBaseList()->item(1)->isSelected());
    EXPECT_FALSE(dlg.GetBaseList()->item(2)->isSelected());

    notifier.questions.clear();
    dlg.accept();
    EXPECT_TRUE(notifier.questions.isEmpty()); // an unchanged set is not offered for saving
    BaseChoice choice;
    CBaseLabelDisplay description;
    dlg.GetResult(choice, description);
    // The name with the ampersand comes back unchanged.
    EXPECT_EQ(choice.names, QStringList({"NORTH", "R&B TOWN"}));
    QDir(folder).removeRecursively();
}

// A scripted base-type dialog: list answers and AND/OR answers from queues.
class CScriptedTypeDlg : public CBaseTypeDlg
{
public:
    using CBaseTypeDlg::CBaseTypeDlg;
    QList<std::optional<QStringList>> picks; // names picked from the list, nothing for Cancel
    QList<int> combineAnswers;
    int listRuns = 0;

protected:
    // Each call is counted. A nullopt pick is removed and returned as Cancel, as is an empty
    // queue. Otherwise codes come from FindCode on the given items, and the kind from the first
    // item.
    std::optional<ListResult> RunListDialog(const CItemList &items) override
    {
        ++listRuns;
        if (picks.isEmpty() || !picks.first()) {
            if (!picks.isEmpty())
                picks.removeFirst();
            return std::nullopt;
        }
        const QStringList names = *picks.takeFirst();
        ListResult result;
        result.choice.kind = int(items.GetKind(0));
        for (const QString &name : names) {
            const int at = items.FindCode(name);
            result.choice.codes.append(uint(at));
            result.choice.names.append(name);
        }
        result.description.SetNames(names);
        result.description.SetKind(result.choice.kind);
        return result;
    }
    int AskCombination(const QStringList &) override { return combineAnswers.takeFirst(); }
};

TEST(BaseTypeDlgTest, ButtonsFollowTheSurveyAndCancelledCombinationsAskAgain)
{
    QTemporaryDir dir;
    KTest::CSurveyBuilder b;
    const int male = b.AddItem(0, "MALE");
    const int employed = b.AddItem(0, "EMPLOYED");
    b.AddZipLine();
    struct Row
    {
        bool male, employed;
    };
    for (const Row row : {Row{true, true}, Row{true, false}, Row{false, true}}) {
        const int r = b.AddRespondent();
        b.SetValue(r, male, row.male ? 1 : 0);
        b.SetValue(r, employed, row.employed ? 1 : 0);
        b.SetZip(r, "12345");
    }
    CSurvey survey(b.WriteTo(dir.path(), "ABC105"), true);
    // The same data saved under a name ending in an underscore.
    CSurvey underscored(b.WriteTo(dir.path(), "ABC105_"), true);

    struct Case
    {
        const CSurvey *survey;
        bool zipAllowed, zipShown;
    };
    for (const Case &c : {Case{&survey, true, true}, Case{&survey, false, false}, Case{&underscored, true, false}}) {
        CScriptedTypeDlg dlg(c.survey, c.zipAllowed);
        EXPECT_TRUE(dlg.Button(0)->isVisibleTo(&dlg));
        // Button 8 shows only when zip is allowed and the survey name has no trailing underscore.
        EXPECT_EQ(dlg.Button(8)->isVisibleTo(&dlg), c.zipShown);
        EXPECT_FALSE(dlg.Button(9)->isVisibleTo(&dlg)); // no cities in this survey
    }

    CScriptedTypeDlg dlg(&survey, true);
    dlg.picks = {QStringList({"MALE", "EMPLOYED"}), QStringList({"MALE", "EMPLOYED"})};
    dlg.combineAnswers = {2, 1};
    // The answer 2 sends the list dialog round again, which is why it runs twice; the answer 1
    // then ends with an OR.
    dlg.RunBaseDialog(0);
    EXPECT_EQ(dlg.listRuns, 2);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    CRespondentSet set;
    CBaseLabelDisplay description;
    dlg.TakeResult(set, description);
    // MALE or EMPLOYED covers all three respondents, since each is at least one of them.
    EXPECT_EQ(set.Respondents(), QList<uint>({0, 1, 2}));
    EXPECT_FALSE(description.IsAnd());

    CScriptedTypeDlg cancelled(&survey, true);
    cancelled.picks = {std::nullopt};
    cancelled.RunBaseDialog(0);
    // Cancelling the list dialog rejects the whole base dialog.
    EXPECT_EQ(cancelled.result(), int(QDialog::Rejected));
}

} // namespace
