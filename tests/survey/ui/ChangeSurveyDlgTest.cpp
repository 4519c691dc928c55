/*
 * Tests the change-survey dialog against real folders. Surveys are written in the native format
 * with CSurveyBuilder and in the sibling .hdm format as a raw header, then the dialog is shown and
 * its controls are found by object name. The tests check the upper-cased listing, the description
 * and kind of the current row, preselection from the remembered position, and what GetChoice hands
 * back after OK. ScriptedBrowser replaces the folder picker with canned answers, and TestDlg
 * records help links, so no system dialog or browser opens. The startup setting goes through
 * CAppSettings, so the first test resets it at both ends.
 */
#include "survey/ui/ChangeSurveyDlg.h"

#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/ui/FolderBrowser.h"
#include "common/ui/ReadOnlyEdit.h"

#include "tests/support/EventWait.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class ScriptedBrowser : public CFolderBrowser
{
public:
    QStringList answers; // an empty answer cancels
    int runs = 0;
    QStringList startFolders; // where each run opened

protected:
    // Records the folder the picker would open in, then hands back the next scripted answer. Once
    // the answers run out it returns an empty folder and false, which the dialog takes as a
    // cancel.
    bool AskUser(const QString &, QString &folder) override
    {
        ++runs;
        startFolders.append(GetStartFolder());
        folder = answers.isEmpty() ? QString() : answers.takeFirst();
        return !folder.isEmpty();
    }
};

class TestDlg : public CChangeSurveyDlg
{
public:
    using CChangeSurveyDlg::CChangeSurveyDlg;
    QList<QUrl> opened;

protected:
    // Collects help URLs so a test can check the address without starting a browser.
    void OpenUrl(const QUrl &url) override { opened.append(url); }
};

void WriteSurvey(const QString &dir, const QString &title, const QString &line1)
{
    // One item and one respondent are enough for the survey to be listed. line1 becomes the first
    // line of its description.
    KTest::CSurveyBuilder builder;
    builder.SetHeader(line1, QStringLiteral("Fall 2005"), QStringLiteral("Persons 12+"), QStringLiteral("Diary"));
    builder.AddItem(0, QStringLiteral("MALE"));
    builder.AddRespondent();
    builder.WriteTo(dir, title);
}

void WriteHdm(const QString &path, const QByteArray &line1)
{
    // Builds a zero-filled header with the given texts at fixed offsets. The tests expect line1
    // and Spring as the first two description lines.
    QByteArray header(268, '\0');
    header.replace(10, 6, "XYZ105");
    header.replace(42, line1.size(), line1);
    header.replace(87, 6, "Spring");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header);
}

QString Folder(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

QStringList ListTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

struct Controls
{
    // The tests dereference these pointers without a check, so each object name must match the one
    // the dialog sets.
    explicit Controls(QWidget *d)
        : list(d->findChild<QListWidget *>(QStringLiteral("surveyList"))),
          info(d->findChild<CReadOnlyEdit *>(QStringLiteral("surveyInfo"))),
          dataIn(d->findChild<QLabel *>(QStringLiteral("dataIn"))),
          noStartup(d->findChild<QCheckBox *>(QStringLiteral("noStartup"))),
          ok(d->findChild<QPushButton *>(QStringLiteral("ok"))),
          help(d->findChild<QPushButton *>(QStringLiteral("help")))
    {
    }
    QListWidget *list;
    CReadOnlyEdit *info;
    QLabel *dataIn;
    QCheckBox *noStartup;
    QPushButton *ok;
    QPushButton *help;
};

} // namespace

TEST(ChangeSurveyDlg, ListsDescribesAndHandsBackTheChoice)
{
    QTemporaryDir dir;
    // ABC105 exists in both formats. The listing shows it once, with the native description.
    WriteSurvey(dir.path(), QStringLiteral("ABC105"), QStringLiteral("ABC Metro <b>Area</b> & Suburbs"));
    WriteSurvey(dir.path(), QStringLiteral("abd105"), QStringLiteral("ABD Metro"));
    WriteHdm(dir.filePath(QStringLiteral("ABC105.hdm")), "ABC in the other format");
    WriteHdm(dir.filePath(QStringLiteral("xyz105.hdm")), "XYZ Metro");
    // The setting is cleared first, so the checkbox starts unchecked whatever an earlier run left.
    CAppSettings().WriteBool(KConst::NoChangeSurveyOnStartup, false);

    CSurveyFileLocator record;
    // listIndex 0 is the remembered position that should be preselected.
    record.listIndex = 0;
    record.dataFolder = Folder(dir);
    KTest::CRecordingNotifier notifier;
    TestDlg dialog(record, nullptr, &notifier);
    dialog.show();
    Controls c(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kelvo Change Survey"));
    EXPECT_EQ(ListTexts(c.list), (QStringList{"ABC105", "ABD105", "XYZ105"}));
    EXPECT_EQ(c.dataIn->text(), QStringLiteral("Data in: ") + Folder(dir));
    EXPECT_EQ(c.list->currentRow(), 0) << "the remembered survey is preselected";
    EXPECT_EQ(c.info->toPlainText(),
              QStringLiteral("ABC Metro <b>Area</b> & Suburbs\nFall 2005\nPersons 12+\nDiary"))
        << "data file texts show as plain text";
    EXPECT_TRUE(dialog.IsNativeSurvey());
    EXPECT_FALSE(c.noStartup->isChecked());

    c.list->setCurrentRow(2);
    // The .hdm survey fills four description lines, the last two empty, and is not native.
    EXPECT_EQ(c.info->toPlainText(), QStringLiteral("XYZ Metro\nSpring\n\n"));
    EXPECT_FALSE(dialog.IsNativeSurvey());
    c.list->setCurrentRow(1);
    EXPECT_EQ(c.info->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("ABD Metro"));
    EXPECT_TRUE(dialog.IsNativeSurvey());

    // Checking the box and pressing OK stores the setting and accepts without any message.
    c.noStartup->setChecked(true);
    c.ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_TRUE(CAppSettings().GetNoChangeSurveyOnStartup());

    CSurveyFileLocator chosen;
    // GetChoice fills listIndex and surveyPath but must leave dataFolder as the caller set it. The
    // path keeps the file's own lower case.
    chosen.dataFolder = QStringLiteral("/untouched/");
    dialog.GetChoice(chosen);
    EXPECT_EQ(chosen.listIndex, 1);
    EXPECT_EQ(chosen.surveyPath.GetPath(), Folder(dir) + QStringLiteral("abd105.kelvo"));
    EXPECT_EQ(chosen.dataFolder, QStringLiteral("/untouched/"));
    // Reset, so later tests and runs start from the default.
    CAppSettings().WriteBool(KConst::NoChangeSurveyOnStartup, false);
}

TEST(ChangeSurveyDlg, MousePickDescribesTheClickedSurveyAndOkTakesIt)
{
    // A mouse press makes the row current before it selects it: the description must
    // follow the row all the same, from an empty start and from a described survey.
    QTemporaryDir dir;
    WriteSurvey(dir.path(), QStringLiteral("AAA105"), QStringLiteral("AAA Metro"));
    WriteSurvey(dir.path(), QStringLiteral("BBB105"), QStringLiteral("BBB Metro"));
    WriteHdm(dir.filePath(QStringLiteral("ccc105.hdm")), "CCC Metro");
    CSurveyFileLocator record;
    record.dataFolder = Folder(dir);
    KTest::CRecordingNotifier notifier;
    TestDlg dialog(record, nullptr, &notifier);
    dialog.show();
    Controls c(&dialog);
    ASSERT_EQ(c.list->count(), 3);
    const auto click = [&](int row) {
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          c.list->visualItemRect(c.list->item(row)).center());
    };
    const struct
    {
        int row;
        QString firstLine;
        bool native;
    } picks[] = {{1, QStringLiteral("BBB Metro"), true},
                 {2, QStringLiteral("CCC Metro"), false},
                 {0, QStringLiteral("AAA Metro"), true}};
    // The picks move from a native survey to the .hdm one and back, so each kind of change in the
    // description is covered.
    for (const auto &pick : picks) {
        click(pick.row);
        EXPECT_EQ(c.info->toPlainText().section(QLatin1Char('\n'), 0, 0), pick.firstLine) << pick.row;
        EXPECT_EQ(dialog.IsNativeSurvey(), pick.native) << pick.row;
    }
    c.ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(notifier.messages.isEmpty());
    CSurveyFileLocator chosen;
    dialog.GetChoice(chosen);
    EXPECT_EQ(chosen.listIndex, 0);
    EXPECT_EQ(chosen.surveyPath.GetPath(), Folder(dir) + QStringLiteral("AAA105.kelvo"));
}

TEST(ChangeSurveyDlg, FirstStartOrAVanishedRememberedSurveySelectsTheFirstSurvey)
{
    // A first start remembers no position (-1); a remembered position past the list is of a
    // survey no longer there. Either way the first survey is selected and described, and OK
    // takes it without a complaint.
    QTemporaryDir dir;
    for (const char *title : {"AAA105", "BBB105", "CCC105", "DDD105", "EEE105"})
        WriteSurvey(dir.path(), QString::fromLatin1(title), QString::fromLatin1(title).left(3) + " Metro");
    for (int remembered : {-1, 7}) {
        CSurveyFileLocator record;
        record.listIndex = remembered;
        record.dataFolder = Folder(dir);
        KTest::CRecordingNotifier notifier;
        TestDlg dialog(record, nullptr, &notifier);
        dialog.show();
        Controls c(&dialog);
        ASSERT_EQ(c.list->count(), 5);
        // The first survey must be selected, not only made current, for OK to take it.
        ASSERT_EQ(c.list->selectedItems().size(), 1) << remembered;
        EXPECT_EQ(c.list->selectedItems().first()->text(), QStringLiteral("AAA105")) << remembered;
        EXPECT_EQ(c.info->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("AAA Metro")) << remembered;

        c.ok->click();
        EXPECT_TRUE(notifier.messages.isEmpty()) << remembered;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << remembered;
        CSurveyFileLocator chosen;
        dialog.GetChoice(chosen);
        EXPECT_EQ(chosen.listIndex, 0);
        EXPECT_EQ(chosen.surveyPath.GetPath(), Folder(dir) + QStringLiteral("AAA105.kelvo"));
    }
}

TEST(ChangeSurveyDlg, OkWithTheSelectionClearedAsksForASurvey)
{
    QTemporaryDir dir;
    WriteSurvey(dir.path(), QStringLiteral("AAA105"), QStringLiteral("Metro"));
    CSurveyFileLocator record;
    record.dataFolder = Folder(dir);
    KTest::CRecordingNotifier notifier;
    TestDlg dialog(record, nullptr, &notifier);
    dialog.show();
    Controls c(&dialog);
    // Clearing the selection leaves a current row, yet OK must still refuse.
    c.list->clearSelection();

    c.ok->click();
    EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("You Must Pick a Survey!")});
    // The refusal keeps the dialog open with result 0, neither accepted nor rejected.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);

    // Help goes through OpenUrl, which TestDlg records.
    c.help->click();
    ASSERT_EQ(dialog.opened.size(), 1);
    EXPECT_EQ(dialog.opened[0].toString(),
              QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/change_survey.htm"));
}

TEST(ChangeSurveyDlg, EmptyFolderSendsTheUserToTheFolderPicker)
{
    QTemporaryDir empty;
    QTemporaryDir alsoEmpty;
    QTemporaryDir surveys;
    WriteHdm(surveys.filePath(QStringLiteral("xyz105.hdm")), "XYZ Metro");

    CSurveyFileLocator record;
    record.listIndex = 0;
    record.dataFolder = Folder(empty);
    KTest::CRecordingNotifier notifier;
    ScriptedBrowser browser;
    // The first answer is another empty folder, so the picker runs a second time before the folder
    // with the .hdm file is reached.
    browser.answers = {alsoEmpty.path(), surveys.path()};
    TestDlg dialog(record, nullptr, &notifier, &browser);
    dialog.show();
    Controls c(&dialog);
    // The picker has already run twice by the time the dialog is shown.
    EXPECT_EQ(browser.runs, 2);
    // Each message names the folder looked in, and the picker opens there.
    const QString text = QStringLiteral("Could not find a valid survey.  Please select a folder\nfrom the next window "
                                        "where a valid survey can be found.  If\nno surveys are available, then you "
                                        "must install a survey\nbefore continuing.");
    const QString none = QStringLiteral("There is no survey in\n");
    EXPECT_EQ(notifier.messages, (QStringList{none + empty.path() + "\n\n" + text, none + alsoEmpty.path() + "\n\n" + text}));
    EXPECT_EQ(browser.startFolders, (QStringList{Folder(empty), Folder(alsoEmpty)}));
    EXPECT_EQ(ListTexts(c.list), QStringList{QStringLiteral("XYZ105")});
    EXPECT_EQ(c.dataIn->text(), QStringLiteral("Data in: ") + Folder(surveys));
    EXPECT_FALSE(dialog.IsNativeSurvey()) << "only the sibling format is there";

    c.ok->click();
    CSurveyFileLocator chosen;
    dialog.GetChoice(chosen);
    // The chosen path keeps the .hdm file's own name and lower case.
    EXPECT_EQ(chosen.surveyPath.GetPath(), Folder(surveys) + QStringLiteral("xyz105.hdm"));
}

TEST(ChangeSurveyDlg, CancellingThePickerCancelsTheDialog)
{
    QTemporaryDir empty;
    // One case has an empty folder and the other no folder at all. Both open the picker, which has
    // no answers and so cancels.
    for (const QString &folder : {Folder(empty), QString()}) {
        CSurveyFileLocator record;
        record.dataFolder = folder;
        KTest::CRecordingNotifier notifier;
        ScriptedBrowser browser;
        TestDlg dialog(record, nullptr, &notifier, &browser);
        // If the dialog did not close itself, the guard ends it with 99, so the test fails instead
        // of hanging.
        QTimer::singleShot(KTest::kHangGuardMs, &dialog, [&] { dialog.done(99); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(browser.runs, 1);
        // Only the first message is given, because cancelling the picker ends the dialog without
        // another try.
        EXPECT_EQ(notifier.messages.size(), 1);
    }
}
