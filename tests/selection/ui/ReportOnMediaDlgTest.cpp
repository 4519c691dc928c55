/*
 * Tests the report-on-media dialog, which picks one medium or one combo to highlight, with a
 * colour. The fixture stores a starting choice through CAppSettings before the dialog opens, and
 * CScriptedReportOnMedia answers the colour picker from its color field. The result is read back
 * with GetMediaRef after OK or Cancel. Selecting in one list clears the other, and the dialog
 * never writes the settings itself.
 */
#include "selection/ui/ReportOnMediaDlg.h"

#include "common/AppSettings.h"
#include "common/UserFolders.h"
#include "survey/Survey.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

class CScriptedReportOnMedia : public CReportOnMediaDlg
{
public:
    using CReportOnMediaDlg::CReportOnMediaDlg;
    // nullopt acts as a cancelled colour picker.
    std::optional<QColor> color;

protected:
    std::optional<QColor> AskColor() override { return color; }
};

QStringList Selected(const QListWidget *list)
{
    QStringList out;
    for (const QListWidgetItem *item : list->selectedItems())
        out.append(item->text());
    return out;
}

// Media WAAA, KTV and MINE; a combo also called MINE and one called OURS.
class ReportOnMediaDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddMediaBlock({{"WAAA", 1}, {"KTV", 3}, {"MINE", 1}});
        b.AddRespondent();
        survey = std::make_unique<CSurvey>(b.WriteTo(surveyDir.path(), "ABC105"), true);
        folder = GetUserDataFolder("ABC105");
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    void WriteCombos()
    {
        QFile file(folder + "m_groups.cbg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2\n2\nMINE\nOURS\n1\nWAAA\n1\nKTV\n");
    }

    // Stores the name with the colour 0,128,0 as the dialog's starting choice; with set false the
    // reference is cleared first, while its name is kept.
    void Store(const QString &name, bool set)
    {
        CMediaRef ref(name);
        if (!set)
            ref.Clear();
        ref.SetColor(MakeColorRef(0, 128, 0));
        CAppSettings().SaveReportOnMedia(ref);
    }

    QTemporaryDir surveyDir;
    std::unique_ptr<CSurvey> survey;
    QString folder;
    KTest::CRecordingNotifier notifier;
};

TEST_F(ReportOnMediaDlgTest, OkTakesTheMediumOrTheComboOrClears)
{
    WriteCombos();
    Store("MINE", true);
    struct Case
    {
        const char *what;
        int mediaRow, comboRow; // -1: none picked after opening
        bool clear;
        QString name;
        bool set;
    };
    const QList<Case> cases = {
        {"as opened: the medium wins over the combo of the same name", -1, -1, false, "MINE", true},
        {"a combo picked", -1, 1, false, "OURS", true},
        {"a medium picked", 1, -1, false, "KTV", true},
        {"cleared: the name stays but nothing is highlighted", -1, -1, true, "MINE", false},
    };
    for (const Case &c : cases) {
        CScriptedReportOnMedia dlg(survey.get(), nullptr, &notifier);
        // The stored name MINE is both a medium and a combo, and both lists open with it selected.
        EXPECT_EQ(Selected(dlg.MediaList()), QStringList({"MINE"})) << c.what;
        EXPECT_EQ(Selected(dlg.ComboList()), QStringList({"MINE"})) << c.what;
        if (c.comboRow >= 0) {
            dlg.ComboList()->setCurrentRow(c.comboRow);
            EXPECT_TRUE(Selected(dlg.MediaList()).isEmpty()) << c.what;
        }
        if (c.mediaRow >= 0) {
            dlg.MediaList()->setCurrentRow(c.mediaRow);
            EXPECT_TRUE(Selected(dlg.ComboList()).isEmpty()) << c.what;
        }
        if (c.clear)
            dlg.ClearSelections();
        // In every case the colour stays the stored one, since no case changes it.
        dlg.accept();
        CMediaRef out;
        dlg.GetMediaRef(out);
        EXPECT_EQ(out.GetName(), c.name) << c.what;
        EXPECT_EQ(out.IsSet(), c.set) << c.what;
        EXPECT_EQ(out.GetColor(), MakeColorRef(0, 128, 0)) << c.what;
    }
}

TEST_F(ReportOnMediaDlgTest, AColourIsTakenOnlyWhenThePickerIsAccepted)
{
    Store("KTV", true);
    CScriptedReportOnMedia dlg(survey.get(), nullptr, &notifier);
    // Without combos the combo list is empty and disabled.
    EXPECT_EQ(dlg.ComboList()->count(), 0);
    EXPECT_FALSE(dlg.ComboList()->isEnabled());

    dlg.color = std::nullopt;
    // A cancelled picker leaves the stored colour.
    dlg.ChangeColor();
    CMediaRef out;
    dlg.GetMediaRef(out);
    EXPECT_EQ(out.GetColor(), MakeColorRef(0, 128, 0));

    dlg.color = QColor(0, 0, 255);
    dlg.ChangeColor();
    // An accepted picker colour is returned by GetMediaRef even before OK.
    dlg.GetMediaRef(out);
    EXPECT_EQ(out.GetColor(), MakeColorRef(0, 0, 255));
    dlg.reject();

    // The dialog never writes the settings: after Cancel the stored colour is unchanged.
    CMediaRef stored;
    CAppSettings().LoadReportOnMedia(stored);
    EXPECT_EQ(stored.GetColor(), MakeColorRef(0, 128, 0));
}

} // namespace
