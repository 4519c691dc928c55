/*
 * Checks how a combo store fills list widgets: which combos start selected and how the members of
 * the selected combo are shown. The fixture writes three combos A, B and C to m_groups.cbg, and
 * combos.cbs naming C and B, then loads the store for the survey. Each helper replaces whatever a
 * list held before.
 */
#include "selection/ui/ComboListFill.h"

#include "common/UserFolders.h"
#include "selection/ComboStore.h"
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

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList Texts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

QList<int> SelectedRows(const QListWidget &list)
{
    QList<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            rows.append(i);
    return rows;
}

class ComboListFillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"KTV", 3}});
        b.AddRespondent();
        survey = std::make_unique<CSurvey>(b.WriteTo(dir.path(), "XYZ105"), true);
        folder = GetUserDataFolder("XYZ105");
        WriteAll(folder + "m_groups.cbg", "2\n3\nA\nB\nC\n1\nWAAA\n2\nWBBB\nKTV\n1\nKTV\n");
        WriteAll(folder + "combos.cbs", "2\nC\nB\n");
        // The load must succeed, or every test below would see an empty store.
        ASSERT_TRUE(store.LoadForSurvey(survey.get()));
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    QTemporaryDir dir;
    std::unique_ptr<CSurvey> survey;
    QString folder;
    KTest::CRecordingNotifier notifier;
    CComboStore store{&notifier};
};

} // namespace

TEST_F(ComboListFillTest, SelectsTheChosenCombosOnlyInAMultiSelectionList)
{
    struct { QAbstractItemView::SelectionMode mode; QList<int> selected; } cases[] = {
        {QAbstractItemView::ExtendedSelection, {1, 2}},
        {QAbstractItemView::MultiSelection, {1, 2}},
        {QAbstractItemView::SingleSelection, {}},
    };
    for (const auto &c : cases) {
        QListWidget list;
        list.addItem("stale entry");
        list.setSelectionMode(c.mode);
        // The stale entry is replaced by the combo names. The chosen combos B and C are selected
        // only where the list allows several selections; a single-selection list gets none.
        LoadComboSelection(&list, store, -2);
        EXPECT_EQ(Texts(list), QStringList({"A", "B", "C"}));
        EXPECT_EQ(SelectedRows(list), c.selected) << int(c.mode);
    }
}

TEST_F(ComboListFillTest, ShowsTheSelectedCombosMembers)
{
    QListWidget combos;
    combos.addItems(store.Names());
    QListWidget members;
    members.addItem("stale entry");
    // With no combo selected the member list is emptied.
    ShowMembers(store, &combos, &members);
    EXPECT_EQ(Texts(members), QStringList());

    combos.item(1)->setSelected(true);
    ShowMembers(store, &combos, &members);
    // The selected combo's name comes first, then its members indented by three spaces.
    EXPECT_EQ(Texts(members), QStringList({"B", "   WBBB", "   KTV"}));
}
