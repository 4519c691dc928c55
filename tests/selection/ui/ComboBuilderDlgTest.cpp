/*
 * Drives the combo builder dialog over a three-medium survey, with combos saved to m_groups.cbg in
 * the survey's user data folder. CScriptedBuilder answers the name prompt and the file pickers
 * from its public fields, and a recording notifier captures messages and returns queued yes/no
 * answers. The tests cover making, showing, deleting, exporting and importing combos, and the name
 * dialog's trimming, upper-casing and twenty-character limit. TearDown removes the user folder so
 * each test starts with no saved combos.
 */
#include "selection/ui/ComboBuilderDlg.h"

#include "common/UserFolders.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // Returns the marker "<missing>" for an absent file, so a comparison still fails readably.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList Texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Answers the name prompt and the file pickers from queues.
class CScriptedBuilder : public CComboBuilderDlg
{
public:
    using CComboBuilderDlg::CComboBuilderDlg;
    QStringList names;
    QString importPath, exportPath;

protected:
    // Names are handed out in order, and an empty queue gives an empty name, which the dialog
    // takes as a cancelled prompt.
    QString AskComboName() override { return names.isEmpty() ? QString() : names.takeFirst(); }
    QString AskImportPath() override { return importPath; }
    QString AskExportPath() override { return exportPath; }
};

class ComboBuilderDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"KTV", 3}});
        b.AddRespondent();
        survey = std::make_unique<CSurvey>(b.WriteTo(surveyDir.path(), "ABC105"), true);
        folder = GetUserDataFolder("ABC105");
        groups = folder + "m_groups.cbg";
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    QTemporaryDir surveyDir;
    std::unique_ptr<CSurvey> survey;
    QString folder, groups;
    KTest::CRecordingNotifier notifier;
};

TEST_F(ComboBuilderDlgTest, MakesANamedComboFromTheSelectedMediaAndSavesIt)
{
    CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
    EXPECT_EQ(Texts(dlg.GetMediaList()), QStringList({"WAAA", "WBBB", "KTV"}));

    // With nothing selected, the dialog refuses to make a combo.
    dlg.MakeCombo();
    EXPECT_EQ(notifier.messages, QStringList({"You must pick at least 1 items"}));
    notifier.messages.clear();

    dlg.GetMediaList()->item(2)->setSelected(true);
    // Rows 2 and 0 are selected in that order, yet the combo stores WAAA before KTV: members
    // follow list order, not click order.
    dlg.GetMediaList()->item(0)->setSelected(true);
    // A medium's name is refused and the prompt comes back.
    dlg.names = {"WAAA", "MINE"};
    // The first name matches a medium, so it is refused and the prompt is shown again, which takes
    // MINE.
    dlg.MakeCombo();
    EXPECT_EQ(notifier.messages, QStringList({"This name is already in use, please select another one"}));
    EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"MINE"}));
    EXPECT_TRUE(dlg.GetMediaList()->selectedItems().isEmpty());
    // A new combo is written to the file at once, and the media selection is cleared.
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n1\nMINE\n2\nWAAA\nKTV\n"));

    // Selecting the combo shows its members.
    dlg.GetComboList()->setCurrentRow(0);
    // The member list shows the combo's name, then each member indented by three spaces.
    EXPECT_EQ(Texts(dlg.GetMemberList()), QStringList({"MINE", "   WAAA", "   KTV"}));

    // An existing combo's name is refused too; cancelling the prompt keeps nothing.
    notifier.messages.clear();
    dlg.GetMediaList()->item(1)->setSelected(true);
    dlg.names = {"MINE"};
    // MINE is refused as an existing combo, and the queue is then empty, so the repeated prompt is
    // cancelled and the store keeps its single combo.
    dlg.MakeCombo();
    EXPECT_EQ(notifier.messages, QStringList({"This name is already in use, please select another one"}));
    EXPECT_EQ(dlg.Store().GetCount(), 1);
}

TEST_F(ComboBuilderDlgTest, DeletionsAreWrittenOnlyByOk)
{
    WriteAll(groups, "2\n2\nMINE\nOURS\n1\nWAAA\n1\nKTV\n");
    const QByteArray saved = ReadAll(groups);
    {
        CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
        dlg.GetComboList()->setCurrentRow(0);
        notifier.answers = {false};
        // The first question is answered no, so the combo stays; the second is answered yes.
        dlg.DeleteCombo();
        EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"MINE", "OURS"}));
        notifier.answers = {true};
        dlg.DeleteCombo();
        EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"OURS"}));
        EXPECT_TRUE(dlg.GetMemberList()->count() == 0);
        EXPECT_EQ(notifier.questions.last(), QString("Are you sure you want to delete this combo?"));
        // Rejecting drops the deletion, and the file below still holds both combos.
        dlg.reject();
    }
    EXPECT_EQ(ReadAll(groups), saved);
    {
        CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
        dlg.GetComboList()->setCurrentRow(1);
        notifier.answers = {true};
        dlg.DeleteCombo();
        // Accepting writes the list without OURS.
        dlg.accept();
    }
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n1\nMINE\n1\nWAAA\n"));
    {
        CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
        notifier.answers = {true};
        dlg.DeleteAll();
        EXPECT_EQ(notifier.questions.last(), QString("This will delete all combos.  Are you sure?"));
        EXPECT_EQ(dlg.GetComboList()->count(), 0);
        dlg.accept();
    }
    // After deleting every combo and accepting, the file still exists with no combos in it.
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n0\n"));
}

TEST_F(ComboBuilderDlgTest, ExportsTheSavedCombosAndImportsOnlyOnYes)
{
    QTemporaryDir outside;
    const QString exported = outside.filePath("mine.cbg");
    {
        // Nothing saved yet: the source is missing and nothing is asked.
        CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
        dlg.exportPath = exported;
        // With no saved file yet, export reports a missing source, asks nothing and creates no
        // file.
        dlg.ExportCombos();
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_TRUE(notifier.messages[0].startsWith("Could not find")) << notifier.messages[0].toStdString();
        EXPECT_TRUE(notifier.questions.isEmpty());
        EXPECT_FALSE(QFile::exists(exported));
    }
    WriteAll(groups, "2\n1\nMINE\n1\nWAAA\n");
    const QByteArray saved = ReadAll(groups);
    const QString other = outside.filePath("ours.cbg");
    WriteAll(other, "2\n1\nOURS\n2\nKTV\nWBBB\n");

    CScriptedBuilder dlg(survey.get(), nullptr, &notifier);
    dlg.exportPath = exported;
    dlg.ExportCombos();
    // Export copies the saved file byte for byte.
    EXPECT_EQ(ReadAll(exported), saved);

    dlg.importPath = other;
    notifier.questions.clear();
    notifier.answers = {false};
    // Answering no to the overwrite question leaves the list and the saved file alone.
    dlg.ImportCombos();
    EXPECT_EQ(notifier.questions, QStringList({"Are you sure you want to overwrite the current combo selections?"}));
    EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"MINE"}));
    EXPECT_EQ(ReadAll(groups), saved);

    notifier.answers = {true};
    // Answering yes replaces the list and the store, and writes the saved file without waiting for
    // OK.
    dlg.ImportCombos();
    EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"OURS"}));
    EXPECT_EQ(dlg.Store().MemberNames(0), QStringList({"KTV", "WBBB"}));
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n1\nOURS\n2\nKTV\nWBBB\n"));

    // An empty file is refused and changes nothing.
    const QString empty = outside.filePath("empty.cbg");
    WriteAll(empty, "");
    notifier.messages.clear();
    dlg.importPath = empty;
    // An empty file gives one message and leaves the imported combos in place.
    dlg.ImportCombos();
    EXPECT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(Texts(dlg.GetComboList()), QStringList({"OURS"}));
}

TEST(ComboNameDlgTest, NamesAreTrimmedUpperCasedAndAtMostTwentyCharacters)
{
    struct Case
    {
        QString typed, name, problem;
    };
    const QList<Case> cases = {
        {"  my combo ", "MY COMBO", ""},
        {"", "", "You MUST Type in a Combo Name"},
        {"   ", "", "You MUST Type in a Combo Name"},
        {QString(20, 'a'), QString(20, 'A'), ""},
        {QString(21, 'a'), QString(21, 'A'), "Combos Must be <= 20 Characters Long"},
    };
    for (const Case &c : cases) {
        QString name;
        // CheckName trims and upper-cases the text and refuses empty names and names over 20
        // characters. The name it fills is checked only when there is no problem.
        EXPECT_EQ(CComboNameDlg::CheckName(c.typed, name), c.problem) << c.typed.toStdString();
        if (c.problem.isEmpty()) {
            EXPECT_EQ(name, c.name);
        }
    }

    KTest::CRecordingNotifier notifier;
    CComboNameDlg dlg(nullptr, &notifier);
    // OK with an empty box shows the message and leaves the dialog unaccepted.
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_EQ(notifier.messages, QStringList({"You MUST Type in a Combo Name"}));
    dlg.Edit()->setText(" ok ");
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.GetName(), QString("OK"));
}

// Typing stops at the twentieth character, so that a name too long is never typed.
TEST(ComboNameDlgTest, TheNameBoxTakesTwentyCharacters)
{
    KTest::CRecordingNotifier notifier;
    CComboNameDlg dlg(nullptr, &notifier);
    QTest::keyClicks(dlg.Edit(), QStringLiteral("morning drive combo xyz"));
    // The box holds at most twenty characters, so typing stops after "combo " and setText is cut
    // the same way. The name then passes CheckName and comes back upper-cased.
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("morning drive combo "));
    dlg.Edit()->setText(QString(21, 'x'));
    EXPECT_EQ(dlg.Edit()->text(), QString(20, 'x'));
    dlg.accept();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.GetName(), QString(20, 'X'));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

} // namespace
