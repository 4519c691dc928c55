/*
 * Exercises the target and media selection dialog through a scripted subclass whose nested
 * prompts, meaning query results, set names and the low-base threshold, answer from fields the
 * tests fill in, and whose messages and questions go to a recording notifier. The fixture writes a
 * small survey to a temporary folder and builds each dialog the same way: notifier, mode, items
 * with their preselection, then arity. Tests drive widgets found by object name and check what the
 * dialog reports through GetResult, the notifier, widget geometry and RunSelectionRequest. Several
 * tests write combo files and saved sets into the survey's user data folder, which teardown
 * deletes.
 */
#include "selection/ui/SelectionDlg.h"

#include "common/AppSettings.h"
#include "common/KelvoError.h"
#include "common/UserFolders.h"
#include "report/ReportHost.h"
#include "common/MediaRef.h"
#include "report/ui/SelectionRequestRunner.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Collects the rows whose items are selected, in row order, so a result is comparable with a
// literal list; a list with nothing selected gives an empty list.
QList<int> Selected(const QListWidget *list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

// A selection dialog whose nested prompts answer from a script and whose messages are recorded.
class CScriptedSelectionDlg : public CSelectionDlg
{
public:
    using CSelectionDlg::CSelectionDlg;

    // Stands in for the results prompt: it records the indexes and names the dialog offered, then
    // returns whatever the test put in queryAnswer. The tests treat the answer as list rows, e.g.
    // {2} marks row 2 selected.
    QList<int> RunQueryResults(const QList<int> &indexes, const QStringList &names) override
    {
        shownIndexes.append(indexes);
        shownNames.append(names);
        return queryAnswer;
    }
    // Records the name the dialog proposes, then acts as a cancelled prompt once the scripted
    // names run out; otherwise it consumes the first scripted name, so one entry answers exactly
    // one save.
    bool AskSetName(QString &name) override
    {
        offeredNames.append(name);
        if (setNames.isEmpty())
            return false;
        name = setNames.takeFirst();
        return true;
    }
    // A negative thresholdAnswer plays a cancelled prompt and leaves threshold as the dialog
    // offered it; any other value is written back and accepted.
    bool AskThreshold(int &threshold) override
    {
        offeredThreshold = threshold;
        if (thresholdAnswer < 0)
            return false;
        threshold = thresholdAnswer;
        return true;
    }

    // Lookups go by objectName, so these tests depend on the object names the dialog gives its
    // widgets.
    template <typename T> T *Find(const char *name) { return findChild<T *>(QString::fromLatin1(name)); }
    void Click(const char *name) { Find<QPushButton>(name)->click(); }

    QList<QList<int>> shownIndexes;
    QList<QStringList> shownNames;
    QList<int> queryAnswer;
    QStringList setNames;
    QStringList offeredNames;
    // Both start at -1: the prompt is cancelled unless a test scripts an answer, and -1 in
    // offeredThreshold means the prompt was never opened.
    int thresholdAnswer = -1;
    int offeredThreshold = -1;
};

// Four adults; targets TEENS, SENIORS, NOBODY; radio WAAA and WAAA FM, television KTV.
class SelectionDlgTest : public ::testing::Test
{
protected:
    // Respondent data is chosen so counts are easy to trace: TEENS holds r1 and r2, SENIORS only
    // r3, NOBODY no one; MALE is r1 and r3; WAAA reaches r1 and r2, while KTV and WAAA FM reach no
    // one.
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        const int male = b.AddItem(0, "MALE");
        b.AddItem(0, "FEMALE");
        const int teens = b.AddItem(0, "TEENS");
        const int seniors = b.AddItem(0, "SENIORS");
        b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"KTV", 3}, {"WAAA FM", 1}});
        const int r1 = b.AddRespondent("1"), r2 = b.AddRespondent("2"), r3 = b.AddRespondent("3");
        b.SetValue(r1, male, 1);
        b.SetValue(r3, male, 1);
        b.SetValue(r1, teens, 1);
        b.SetValue(r2, teens, 1);
        b.SetValue(r3, seniors, 1);
        b.SetValue(r1, media[0], 1);
        b.SetValue(r2, media[0], 1);
        // The survey name given here is the one whose user data folder is fetched below, so files
        // the tests write there belong to this survey.
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path(), "ABC105"), true);
        survey->AllAdults(base);
        CItemList all;
        survey->AllItems(all, 0);
        // Targets keep the survey's order, so positions 0, 1 and 2 are TEENS, SENIORS and NOBODY
        // throughout the tests.
        for (int i = 0; i < all.GetCount(); ++i) {
            if (QStringList({"TEENS", "SENIORS", "NOBODY"}).contains(all.GetName(i)))
                targets.AddFrom(all, i);
        }
        folder = GetUserDataFolder("ABC105");
        // Clears any highlighted medium so media columns start off; tests that need them save a
        // medium themselves.
        CAppSettings().SaveReportOnMedia(CMediaRef());
    }
    // Removing the user data folder keeps saved sets, combos and remembered combo choices from
    // reaching the next test.
    void TearDown() override { QDir(folder).removeRecursively(); }

    // Every dialog reports to the one fixture notifier, so messages and questions pile up across
    // dialogs within a test. Arity -1 allows any number of items, 1 exactly one, a positive count
    // that many; tests use -2 for an unset arity.
    std::unique_ptr<CScriptedSelectionDlg> Dialog(bool media, int arity, const QList<uint> &preselected = {})
    {
        auto dialog = std::make_unique<CScriptedSelectionDlg>(*survey, base, QString());
        dialog->SetNotifier(&notifier);
        dialog->SetMediaMode(media);
        dialog->SetItems(targets, preselected);
        dialog->SetArity(arity);
        return dialog;
    }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet base;
    CItemList targets;
    QString folder;
    KTest::CRecordingNotifier notifier;
};

TEST_F(SelectionDlgTest, PreselectionAndOkByArity)
{
    struct Case
    {
        int arity;
        QList<uint> preselected;
        QList<uint> chosen;
        const char *list;
        bool setBoxShown;
    };
    // Each case traces preselection to the result: {2, 0} with any count comes back in list order
    // as {0, 2}; arity 1 keeps only the last of {0, 2}; for arity 3 the remembered 7 is beyond the
    // three targets and is dropped, leaving {1}.
    const Case cases[] = {
        {-1, {2, 0}, {0, 2}, "itemList", true},
        {1, {0, 2}, {2}, "singleList", false}, // one item: the last preselected stays
        {3, {1, 7}, {1}, "itemList", false},   // a remembered position past the list is passed over
    };
    for (const Case &c : cases) {
        auto dialog = Dialog(false, c.arity, c.preselected);
        dialog->show();
        // Target mode gives this title; media mode gives "Media Selection".
        EXPECT_EQ(dialog->windowTitle(), "Target Selection");
        EXPECT_TRUE(dialog->Find<QListWidget>(c.list)->isVisible()) << c.list;
        EXPECT_EQ(dialog->Find<QComboBox>("setCombo")->isVisible(), c.setBoxShown);
        EXPECT_EQ(dialog->Find<QPushButton>("clearAllButton")->isVisible(), c.arity != 1);
        EXPECT_FALSE(dialog->Find<QListWidget>("comboList")->isVisible()); // no combos offered
        // Each case keeps at least one valid preselection, so OK accepts without any message.
        dialog->Click("okButton");
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        CItemList items;
        QList<uint> positions;
        dialog->GetResult(items, positions);
        EXPECT_EQ(positions, c.chosen);
        EXPECT_EQ(items.GetCount(), c.chosen.size());
    }

    // Nothing chosen: the dialog stays open.
    auto dialog = Dialog(false, -1);
    dialog->show();
    dialog->Click("okButton");
    // An exact match also proves that none of the accepted dialogs in the loop sent a message.
    EXPECT_EQ(notifier.messages, QStringList({"No Items Selected"}));
    EXPECT_TRUE(dialog->isVisible());

    // No arity: the user is told and the error raised.
    auto unset = Dialog(false, -2);
    // DoModal first tells the user, then throws, so the message is already recorded when the
    // exception reaches the test.
    EXPECT_THROW(unset->DoModal(), CKelvoError);
    EXPECT_EQ(notifier.messages.last(), "Arity not set for this report");
}

TEST_F(SelectionDlgTest, CategorySearchSelectAllAndClear)
{
    // Media mode with row 1 (KTV) preselected, to show that query answers add to the selection
    // instead of replacing it.
    auto dialog = Dialog(true, -1, {1});
    CStringPairArray categories;
    categories.Add(CStringPairItem("Radio", 1));
    categories.Add(CStringPairItem("Cable", 4));
    dialog->SetCategories(categories);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Media Selection");
    auto *list = dialog->Find<QListWidget>("itemList");
    // Rows follow the survey's media block order: WAAA 0, KTV 1, WAAA FM 2.
    ASSERT_EQ(dialog->ShownItems().Names(), QStringList({"WAAA", "KTV", "WAAA FM"}));

    auto *category = dialog->Find<QComboBox>("categoryCombo");
    ASSERT_TRUE(category->isVisible());
    EXPECT_EQ(category->itemText(0), "Select Category");
    // Combo index 0 is the prompt entry, so index 1 picks the first category; Radio with code 1
    // offers rows 0 and 2, the two stations the block gave 1.
    dialog->queryAnswer = {2};
    category->setCurrentIndex(1);
    EXPECT_EQ(dialog->shownIndexes.last(), QList<int>({0, 2}));
    EXPECT_EQ(Selected(list), QList<int>({1, 2})); // added to what was selected
    // The survey has no cable: no empty results open, the user is told.
    category->setCurrentIndex(2);
    EXPECT_EQ(dialog->shownIndexes.size(), 1);
    EXPECT_EQ(notifier.messages, QStringList({"This survey has no Cable."}));
    EXPECT_EQ(Selected(list), QList<int>({1, 2}));
    notifier.messages.clear();

    // The search ignores case and surrounding blanks: "  waaa " finds WAAA and WAAA FM, and the
    // answer {0} adds row 0 to rows 1 and 2.
    dialog->Find<QLineEdit>("searchEdit")->setText("  waaa ");
    dialog->queryAnswer = {0};
    dialog->Click("searchButton");
    EXPECT_EQ(dialog->shownNames.last(), QStringList({"WAAA", "WAAA FM"}));
    EXPECT_EQ(Selected(list), QList<int>({0, 1, 2}));
    // Searching goes by item name only; "radio" is a category name and matches nothing.
    dialog->Find<QLineEdit>("searchEdit")->setText("radio");
    dialog->Click("searchButton");
    EXPECT_EQ(notifier.messages, QStringList({"No Matches Found"}));

    dialog->Click("clearAllButton");
    EXPECT_TRUE(Selected(list).isEmpty());
    dialog->Click("selectAllButton");
    EXPECT_EQ(Selected(list), QList<int>({0, 1, 2}));
}

// Two matches chosen for a one-item list: a search selects the first chosen, a category the
// last, and that row is the current one.
TEST_F(SelectionDlgTest, OneItemListTakesTheFirstSearchMatchAndTheLastCategoryMatch)
{
    for (const bool category : {false, true}) {
        SCOPED_TRACE(category ? "category" : "search");
        // Row 1 is preselected, but in a one-item list a match chosen from the prompt takes its
        // place instead of being added.
        auto dialog = Dialog(true, 1, {1});
        CStringPairArray categories;
        categories.Add(CStringPairItem("Radio", 1));
        dialog->SetCategories(categories);
        dialog->show();
        // Two rows are answered so the test can see which of them a one-item list keeps: 0 from a
        // search, 2 from a category.
        dialog->queryAnswer = {0, 2};
        if (category) {
            dialog->Find<QComboBox>("categoryCombo")->setCurrentIndex(1);
        } else {
            dialog->Find<QLineEdit>("searchEdit")->setText("WAAA");
            dialog->Click("searchButton");
        }
        auto *list = dialog->Find<QListWidget>("singleList");
        const int expected = category ? 2 : 0;
        EXPECT_EQ(Selected(list), QList<int>({expected}));
        EXPECT_EQ(list->currentRow(), expected);
    }
}

TEST_F(SelectionDlgTest, CombosAndOneItemExcludeEachOther)
{
    {
        // Two combos in the survey's combo file, which the dialog reads when combos are offered;
        // the list's count of 2 below depends on this content.
        QFile file(folder + "m_groups.cbg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2\n2\nMORNING\nNEWS\n2\nWAAA\nKTV\n1\nKTV\n");
    }
    CComboStore store;
    // The remembered index 7 lies beyond the two combos; after OK the caller's array holds the new
    // choice {1} in its place.
    QList<uint> combos{7};
    auto dialog = Dialog(true, 1);
    dialog->SetUserCombos(&store, &combos);
    dialog->show();
    auto *single = dialog->Find<QListWidget>("singleList");
    auto *comboList = dialog->Find<QListWidget>("comboList");
    ASSERT_TRUE(comboList->isVisible());
    auto *head = dialog->Find<QLabel>("comboHead");
    EXPECT_EQ(head->text(), "User Defined Combos");
    // The head must be wide enough for its text, or else reach at least the list's right edge.
    EXPECT_GE(head->width(), std::min(head->sizeHint().width(), comboList->geometry().right() - head->x()));
    ASSERT_EQ(comboList->count(), 2);

    // With arity 1 an item and a combo exclude each other: selecting in either list clears the
    // other, in both directions.
    single->setCurrentRow(0);
    EXPECT_EQ(Selected(single), QList<int>({0}));
    comboList->item(1)->setSelected(true);
    EXPECT_TRUE(Selected(single).isEmpty());
    single->setCurrentRow(2);
    EXPECT_TRUE(Selected(comboList).isEmpty());
    comboList->item(1)->setSelected(true);

    // Only a combo chosen: accepted, no items.
    dialog->Click("okButton");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    CItemList items;
    QList<uint> positions;
    dialog->GetResult(items, positions);
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(combos, QList<uint>({1}));

    // The same caller's next choice starts from its combo; filling the lists drops neither
    // choice. Another caller, with no combo of its own, starts with none, though the combo
    // was the last chosen in a selection of one item.
    auto again = Dialog(true, 1, {0});
    again->SetUserCombos(&store, &combos);
    again->show();
    EXPECT_EQ(Selected(again->Find<QListWidget>("comboList")), QList<int>({1}));
    EXPECT_EQ(Selected(again->Find<QListWidget>("singleList")), QList<int>({0}));
    // An empty array stands for a caller that never chose a combo.
    QList<uint> none;
    auto other = Dialog(true, 1);
    other->SetUserCombos(&store, &none);
    other->show();
    EXPECT_TRUE(Selected(other->Find<QListWidget>("comboList")).isEmpty());
}

// The caller's combo follows its name when the file changed since the caller read it, and
// the list is scrolled to show it.
TEST_F(SelectionDlgTest, CallersComboFollowsTheFileAndIsInView)
{
    // One member is enough; the thirty combos differ only in name, so the list is tall enough to
    // need scrolling.
    CItemList members;
    members.Add("WAAA", 0, 0, 1, 11);
    CComboStore store;
    for (int i = 0; i < 30; ++i)
        store.Add(QString::asprintf("COMBO %02d", i), members);
    // Saving then loading leaves the in-memory store matching the file, as a caller that has just
    // read the combos would.
    ASSERT_TRUE(store.Save(survey.get()));
    store.LoadForSurvey(survey.get());

    // COMBO 00 is deleted after the caller read the combos and chose COMBO 25.
    CComboStore saved = store;
    saved.RemoveAt(0);
    ASSERT_TRUE(saved.Save(survey.get()));
    QList<uint> combos{25};
    auto dialog = Dialog(true, -1);
    dialog->SetUserCombos(&store, &combos);
    dialog->show();
    auto *list = dialog->Find<QListWidget>("comboList");
    // The dialog lists the file's 29 combos; COMBO 25 now sits at row 24, which is what must be
    // selected.
    ASSERT_EQ(list->count(), 29);
    ASSERT_EQ(Selected(list), QList<int>({24}));
    EXPECT_EQ(list->item(24)->text(), "COMBO 25");
    // Row 24 is far below the first screenful, so this holds only if the dialog scrolls to the
    // selection.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(24))));
    EXPECT_EQ(combos, QList<uint>({25})); // the caller's array changes only on OK
}

// The lists take the dialog's height: the controls shown close up towards the top edge and
// towards the OK row, leaving no empty band, and the lists fill the height between them,
// covering nothing. The combos are listed in the items' font.
TEST_F(SelectionDlgTest, ListsTakeTheHeightBetweenTheControlsAboveAndBelowThem)
{
    // Whatever is shown above the lists (the media questions button alone, or the sex box,
    // the cume switch and the highlighted medium beside targets) and below them (the search
    // row alone for a report's number of items, with the set row for any number, "Load
    // Project"), the lists with their heads fill the height between, overlapping nothing.
    CComboStore store;
    QList<uint> combos;
    // The margin of the layout at the edges and above the OK row, with a pixel for rounding.
    const int margin = 7 * 13 / 8 + 1;
    for (const bool mediaColumns : {false, true}) {
        // Saving a highlighted medium switches on the media columns, the sex box and the cume
        // switch above the lists.
        CAppSettings().SaveReportOnMedia(mediaColumns ? CMediaRef("WAAA") : CMediaRef());
        for (const int arity : {-1, 3}) {
            for (const bool withCombos : {false, true}) {
                for (const bool loadProject : {false, true}) {
                    SCOPED_TRACE(QString("media columns %1, arity %2, combos %3, load project %4")
                                     .arg(mediaColumns)
                                     .arg(arity)
                                     .arg(withCombos)
                                     .arg(loadProject)
                                     .toStdString());
                    auto dialog = Dialog(false, arity);
                    if (withCombos)
                        dialog->SetUserCombos(&store, &combos);
                    if (loadProject)
                        dialog->ShowLoadProjectButton();
                    dialog->show();
                    // These asserts confirm that each combination really shows the controls whose
                    // geometry is checked below.
                    ASSERT_EQ(dialog->Find<QComboBox>("sexCombo")->isVisible(), mediaColumns);
                    ASSERT_EQ(dialog->Find<QComboBox>("setCombo")->isVisible(), arity == -1);
                    EXPECT_LE(dialog->Find<QPushButton>("mediaTypesButton")->geometry().top(), margin);
                    const QRect ok = dialog->Find<QPushButton>("okButton")->geometry();
                    // above ends as the lowest bottom edge among the visible controls over the
                    // lists.
                    int above = 0;
                    for (const char *name :
                         {"mediaTypesButton", "sexCombo", "cumeRadio", "mostOftenRadio", "highlightLabel"}) {
                        QWidget *w = dialog->findChild<QWidget *>(name);
                        if (w->isVisible())
                            above = std::max(above, w->geometry().bottom());
                    }
                    // belowTop starts at the OK row so it can only move up to the highest visible
                    // control under the lists; belowBottom is the lowest of their bottoms.
                    int belowTop = ok.top();
                    int belowBottom = 0;
                    for (const char *name : {"searchEdit", "searchButton", "setCombo", "saveSetButton", "loadProjectButton"}) {
                        QWidget *w = dialog->findChild<QWidget *>(name);
                        if (w->isVisible()) {
                            belowTop = std::min(belowTop, w->geometry().top());
                            belowBottom = std::max(belowBottom, w->geometry().bottom());
                        }
                    }
                    // The bottom row sits above OK, at least one pixel and at most margin + 1
                    // pixels away.
                    EXPECT_GE(ok.top() - belowBottom, 1);
                    EXPECT_LE(ok.top() - belowBottom, margin + 1);
                    const QRect caption = dialog->Find<QLabel>("captionLabel")->geometry();
                    // The caption starts just under the top controls, within 20 pixels, so no
                    // empty band is left.
                    EXPECT_GT(caption.top(), above);
                    EXPECT_LT(caption.top(), above + 20);
                    QList<QWidget *> placed{dialog->Find<QListWidget>("itemList"),
                                            dialog->Find<QLabel>("captionLabel")};
                    if (withCombos)
                        placed += {dialog->Find<QListWidget>("comboList"), dialog->Find<QLabel>("comboHead")};
                    if (mediaColumns)
                        placed += {dialog->Find<QLabel>("cumeHead"), dialog->Find<QLabel>("indexHead")};
                    for (QWidget *w : placed) {
                        const QRect rect = w->geometry();
                        if (auto *list = qobject_cast<QListWidget *>(w)) {
                            // Each list ends above the lower controls, within 20 pixels of them,
                            // and begins within 20 pixels of the caption's bottom.
                            EXPECT_LT(rect.bottom(), belowTop) << list->objectName().toStdString();
                            EXPECT_GT(rect.bottom(), belowTop - 20) << list->objectName().toStdString();
                            EXPECT_LT(rect.top(), caption.bottom() + 20) << list->objectName().toStdString();
                        }
                        // Only direct children are compared, and widgets in placed may touch one
                        // another, since heads sit over their lists, but none may overlap another
                        // visible widget.
                        for (QWidget *other : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                            if (other != w && other->isVisible() && !placed.contains(other)) {
                                EXPECT_FALSE(rect.intersects(other->geometry()))
                                    << w->objectName().toStdString() << " covers "
                                    << other->objectName().toStdString();
                            }
                        }
                    }
                    if (withCombos) {
                        EXPECT_EQ(dialog->Find<QListWidget>("comboList")->font(),
                                  dialog->Find<QListWidget>("itemList")->font());
                    }
                }
            }
        }
    }
}

// Remembering the chosen combos is best effort: a file that cannot be written does not stop OK.
TEST_F(SelectionDlgTest, ACombosMemoryThatCannotBeWrittenDoesNotBlockOk)
{
    {
        QFile file(folder + "m_groups.cbg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2\n2\nMORNING\nNEWS\n2\nWAAA\nKTV\n1\nKTV\n");
    }
    // A directory at the path of the remembered-choice file makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(folder + "combos_1.sel")); // a folder where the file belongs
    CComboStore store;
    QList<uint> combos;
    auto dialog = Dialog(true, 1);
    dialog->SetUserCombos(&store, &combos);
    dialog->show();
    dialog->Find<QListWidget>("comboList")->item(1)->setSelected(true);
    dialog->Click("okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The choice still reaches the caller's array, and no message reports the failed write.
    EXPECT_EQ(combos, QList<uint>({1}));
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join('|').toStdString();
    QDir(folder + "combos_1.sel").removeRecursively();
}

TEST_F(SelectionDlgTest, OfferedCombosWithoutAnyShowTheHint)
{
    CComboStore store;
    // An empty store with a remembered index 3: there are no combos to choose from.
    QList<uint> combos{3};
    auto dialog = Dialog(true, -1, {0});
    dialog->SetUserCombos(&store, &combos);
    dialog->show();
    auto *comboList = dialog->Find<QListWidget>("comboList");
    ASSERT_TRUE(comboList->isVisible());
    // The hint is the list's only entry and cannot be selected, since the list is disabled.
    EXPECT_FALSE(comboList->isEnabled());
    ASSERT_EQ(comboList->count(), 1);
    EXPECT_EQ(comboList->item(0)->text(), "Create combos via 'Create Combos' in Utilities");
    // The hint shows whole, wrapped within the list.
    const QRect rect = comboList->visualItemRect(comboList->item(0));
    EXPECT_LE(rect.right(), comboList->viewport()->rect().right());
    // The hint's text, wrapped with a leading blank, must fit within the item's rectangle in both
    // height and width.
    const QRect text = comboList->fontMetrics().boundingRect(rect, Qt::TextWordWrap, " " + comboList->item(0)->text());
    EXPECT_LE(text.height(), rect.height());
    EXPECT_LE(text.width(), rect.width());
    dialog->Click("okButton");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // With nothing chosen among combos, OK empties the caller's array, dropping the stale 3.
    EXPECT_TRUE(combos.isEmpty());
}

TEST_F(SelectionDlgTest, LowBaseGreyingWarningAndThreshold)
{
    // One flag per target position: 1 for TEENS, whose two respondents meet the threshold of 2; 0
    // for SENIORS with one and NOBODY with none, which are greyed.
    const QList<quint8> flags{1, 0, 0};
    {
        auto dialog = Dialog(false, -1, {0, 1});
        dialog->SetLowBaseInfo(QString("Gray Rows Have Less than 2 Respondents"), flags, 2);
        dialog->show();
        EXPECT_TRUE(dialog->Find<QPushButton>("changeThresholdButton")->isVisible());
        EXPECT_TRUE(dialog->Find<QWidget>("lowBaseNote")->isVisible());
        const QColor grey(128, 128, 128);
        // The first argument distinguishes items from combos: only an item row whose flag is 0 is
        // greyed; a row past the flags and any combo keep the colour passed in.
        EXPECT_EQ(dialog->EntryColor(true, 1, "SENIORS", Qt::black), grey);
        EXPECT_EQ(dialog->EntryColor(true, 0, "TEENS", Qt::black), QColor(Qt::black));
        EXPECT_EQ(dialog->EntryColor(true, 5, "PAST THE FLAGS", Qt::black), QColor(Qt::black));
        EXPECT_EQ(dialog->EntryColor(false, 1, "A COMBO", Qt::black), QColor(Qt::black));
        // Rows 0 and 1 are chosen and row 1 is low-base, so OK asks one question; answering yes
        // keeps both.
        notifier.answers = {true}; // keep them
        dialog->Click("okButton");
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(notifier.questions.size(), 1);
        EXPECT_TRUE(notifier.questions.first().startsWith("Some of your selections have a low respondent base"));
        CItemList items;
        QList<uint> positions;
        dialog->GetResult(items, positions);
        EXPECT_EQ(positions, QList<uint>({0, 1}));
    }
    {
        // No: the low-base items go; with nothing left the dialog stays open.
        auto dialog = Dialog(false, -1, {1, 2});
        // Both preselected rows are flagged 0, so answering no deselects both and the OK then
        // fails on the empty selection.
        dialog->SetLowBaseInfo(QString("note"), flags, 2);
        dialog->show();
        notifier.answers = {false};
        dialog->Click("okButton");
        EXPECT_EQ(notifier.messages.last(), "No Items Selected");
        EXPECT_TRUE(Selected(dialog->Find<QListWidget>("itemList")).isEmpty());
        EXPECT_TRUE(dialog->isVisible());
    }
    {
        // Only high-base items: no question.
        notifier.questions.clear();
        // Row 0 alone is flagged 1, so OK finds nothing low-base and asks no question.
        auto dialog = Dialog(false, 1, {0});
        dialog->SetLowBaseInfo(QString("note"), flags, 2);
        dialog->show();
        dialog->Click("okButton");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(notifier.questions.isEmpty());
    }
    {
        // Changing the threshold: Cancel keeps the dialog; a new value ends it as Cancel does.
        auto dialog = Dialog(false, -1, {0});
        dialog->SetLowBaseInfo(QString("note"), flags, 2);
        dialog->show();
        // The first click finds thresholdAnswer at -1, so the prompt is cancelled after showing
        // the current threshold of 2 and the dialog stays open.
        dialog->Click("changeThresholdButton");
        EXPECT_EQ(dialog->offeredThreshold, 2);
        EXPECT_TRUE(dialog->isVisible());
        dialog->thresholdAnswer = 50;
        // An accepted new threshold closes the dialog as Rejected; callers read ThresholdChanged
        // and GetNewThreshold to act on it.
        dialog->Click("changeThresholdButton");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(dialog->ThresholdChanged());
        EXPECT_EQ(dialog->GetNewThreshold(), 50);
    }
    {
        // No flags: no button, no note.
        auto dialog = Dialog(false, -1, {1});
        dialog->show();
        EXPECT_FALSE(dialog->Find<QPushButton>("changeThresholdButton")->isVisible());
        EXPECT_FALSE(dialog->Find<QWidget>("lowBaseNote")->isVisible());
    }
}

TEST_F(SelectionDlgTest, SavedSetIsLoadedBack)
{
    auto dialog = Dialog(false, -1, {0, 2});
    dialog->show();
    // The scripted name is mixed case; the set list below shows it upper-cased.
    dialog->setNames = {"Young Set"};
    dialog->Click("saveSetButton");
    // No set has been picked yet, so the name prompt opens empty.
    EXPECT_EQ(dialog->offeredNames, QStringList({""}));
    auto *sets = dialog->Find<QComboBox>("setCombo");
    ASSERT_EQ(sets->count(), 2);
    EXPECT_EQ(sets->itemText(0), "Click Here to Pick a Selection Set...");
    EXPECT_EQ(sets->itemText(1), "YOUNG SET");

    auto *list = dialog->Find<QListWidget>("itemList");
    // Only row 1 is selected before picking the set, so {0, 2} afterwards proves loading replaces
    // the selection instead of adding to it.
    list->clearSelection();
    list->item(1)->setSelected(true);
    sets->setCurrentIndex(1);
    EXPECT_EQ(Selected(list), QList<int>({0, 2}));

    // Saving again offers the set picked last; a media selection does not list a target set.
    dialog->setNames = {"YOUNG SET"};
    dialog->Click("saveSetButton");
    EXPECT_EQ(dialog->offeredNames.last(), "YOUNG SET");
    // Sets saved from targets are not offered in media mode, leaving only the prompt entry.
    auto media = Dialog(true, -1);
    media->show();
    EXPECT_EQ(media->Find<QComboBox>("setCombo")->count(), 1);
}

TEST_F(SelectionDlgTest, MediaColumnsBesideTargetsWhileAHighlightIsSet)
{
    CAppSettings().SaveReportOnMedia(CMediaRef("WAAA"));
    auto dialog = Dialog(false, -1);
    dialog->show();
    EXPECT_TRUE(dialog->Find<QComboBox>("sexCombo")->isVisible());
    EXPECT_TRUE(dialog->Find<QRadioButton>("cumeRadio")->isChecked());
    EXPECT_EQ(dialog->Find<QLabel>("highlightLabel")->text(), "WAAA");
    // The highlight is matched ignoring case and blanks around the name, and is drawn red.
    EXPECT_EQ(dialog->EntryColor(true, 0, " waaa ", Qt::black), QColor(255, 0, 0)); // the highlight, red
    // WAAA reaches r1 and r2, who are all of TEENS and none of SENIORS or NOBODY.
    EXPECT_EQ(dialog->MediaColumns().CumeTexts(), QStringList({"100.0   ", "0.0   ", "0.0   "}));
    // Index 0 of the sex box selects men, r1 and r3; among them TEENS is r1, whom WAAA reaches.
    dialog->Find<QComboBox>("sexCombo")->setCurrentIndex(0); // men: r1 of r1 r3
    EXPECT_EQ(dialog->MediaColumns().CumeTexts(), QStringList({"100.0   ", "0.0   ", "0.0   "}));
    EXPECT_EQ(dialog->MediaColumns().IndexTexts(), QStringList({"100   ", "0   ", "0   "}));
    // Switching to most often renames the head and recomputes the columns, here all zero.
    dialog->Find<QRadioButton>("mostOftenRadio")->click();
    EXPECT_EQ(dialog->Find<QLabel>("cumeHead")->text(), "Most Often");
    EXPECT_EQ(dialog->MediaColumns().CumeTexts(), QStringList({"0.0   ", "0.0   ", "0.0   "}));

    // A request that turns the columns off: no columns, no sex box, no cume switch.
    CSelectionRequest request;
    request.survey = survey.get();
    request.candidates = &targets;
    request.arity = -1;
    request.enableMediaColumns = false;
    CScriptedSelectionDlg off(*survey, base, QString());
    bool shown = true;
    // A zero-delay timer fires once the modal loop of RunSelectionRequest is running, so the check
    // sees the dialog as shown and the click then ends the loop.
    QTimer::singleShot(0, &off, [&off, &shown] {
        shown = off.Find<QComboBox>("sexCombo")->isVisible() || off.Find<QRadioButton>("cumeRadio")->isVisible()
                || off.Find<QLabel>("cumeHead")->isVisible();
        off.Click("cancelButton");
    });
    CSelectionReply reply;
    // A cancelled dialog makes RunSelectionRequest return false.
    EXPECT_FALSE(RunSelectionRequest(off, request, reply));
    EXPECT_FALSE(off.MediaColumnsActive());
    EXPECT_FALSE(shown);
}

// A media choice that does not list the given items shows the survey's selectable media; the
// request and the reply still speak of positions among the candidates. Here an exposure item
// that the choice does not show comes before the stations.
TEST_F(SelectionDlgTest, MediaPositionsAreThoseOfTheCandidates)
{
    KTest::CSurveyBuilder b;
    b.AddItem(0, "MALE");
    b.AddMediaBlock({{"EXPOSURE 1", 5}, {"WAAA", 1}, {"WBBB", 1}});
    b.AddRespondent("1");
    QTemporaryDir other;
    CSurvey exposure(b.WriteTo(other.path(), "ABC106"), true);
    CItemList media;
    // The candidates keep the exposure item at position 0, ahead of the two stations.
    exposure.ItemsOfKind(11, media);
    ASSERT_EQ(media.Names(), QStringList({"EXPOSURE 1", "WAAA", "WBBB"}));

    CSelectionRequest request;
    request.mode = CSelectionRequest::Media;
    request.survey = &exposure;
    request.candidates = &media;
    // Position 2 among the candidates is WBBB, which the dialog shows at row 1, since the exposure
    // item is not listed.
    request.preselected = {2};
    request.arity = -1;
    CRespondentSet everyone;
    exposure.AllAdults(everyone);
    CScriptedSelectionDlg dialog(exposure, everyone, QString());
    dialog.SetNotifier(&notifier);
    QList<int> selected;
    QTimer::singleShot(0, &dialog, [&dialog, &selected] {
        selected = Selected(dialog.Find<QListWidget>("itemList"));
        dialog.Click("okButton");
    });
    CSelectionReply reply;
    ASSERT_TRUE(RunSelectionRequest(dialog, request, reply));
    EXPECT_EQ(dialog.ShownItems().Names(), QStringList({"WAAA", "WBBB"}));
    EXPECT_EQ(selected, QList<int>({1}));
    EXPECT_EQ(reply.chosen.Names(), QStringList({"WBBB"}));
    // The reply maps row 1 back to candidate position 2, not the row the dialog showed.
    EXPECT_EQ(reply.positions, QList<uint>({2}));
}

TEST_F(SelectionDlgTest, HostRequestIsAnsweredByTheDialog)
{
    // TEENS and SENIORS are both flagged as meeting the base, so choosing SENIORS at row 1 raises
    // no low-base question and OK needs no scripted answer.
    const QList<quint8> flags{1, 1, 0};
    CSelectionRequest request;
    request.mode = CSelectionRequest::Targets;
    request.survey = survey.get();
    request.base = &base;
    request.candidates = &targets;
    request.preselected = {1};
    request.arity = -1;
    request.lowBaseNote = "note";
    request.lowBaseFlags = &flags;
    request.minimumRespondents = 2;

    CScriptedSelectionDlg dialog(*survey, base, QString());
    dialog.SetNotifier(&notifier);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Click("okButton"); });
    CSelectionReply reply;
    // RunSelectionRequest returns true on OK and fills the reply with the positions and items
    // chosen.
    ASSERT_TRUE(RunSelectionRequest(dialog, request, reply));
    EXPECT_EQ(reply.positions, QList<uint>({1}));
    EXPECT_EQ(reply.chosen.Names(), QStringList({"SENIORS"}));
    EXPECT_FALSE(reply.minimumChanged);

    CScriptedSelectionDlg change(*survey, base, QString());
    change.thresholdAnswer = 7;
    // The scripted answer 7 is accepted on the first click, which ends the dialog as Rejected; the
    // runner returns false but still reports the new minimum.
    QTimer::singleShot(0, &change, [&change] { change.Click("changeThresholdButton"); });
    CSelectionReply changed;
    EXPECT_FALSE(RunSelectionRequest(change, request, changed));
    EXPECT_TRUE(changed.minimumChanged);
    EXPECT_EQ(changed.newMinimum, 7);
}

} // namespace
