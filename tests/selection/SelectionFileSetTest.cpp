#include "selection/SelectionFileSet.h"

#include "common/KelvoError.h"
#include "selection/SurveyDataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

void Touch(const QString &path, const QByteArray &bytes = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

class SelectionFileSetTest : public ::testing::Test
{
protected:
    void SetUp() override { folder = SurveyDataFolder("ABC105"); }
    void TearDown() override { QDir(folder).removeRecursively(); }
    QString folder;
};

TEST_F(SelectionFileSetTest, SetsAreSavedAndFoundWhateverTheirLetterCase)
{
    const CSelectionSetFiles media("ABC105", ".ums");
    const CSelectionSetFiles targets("ABC105", ".uts");
    ASSERT_EQ(media.WriteSet("Drive Time", {"WAAA", "KTV"}), KSave::EResult::Saved);
    Touch(folder + "Evening.UMS", "ktv\nweb\n");
    Touch(folder + "Women.uts");

    // Upper-cased in the set box, each mode with its own sets.
    EXPECT_EQ(media.SetNames(), QStringList({"DRIVE TIME", "EVENING"}));
    EXPECT_EQ(targets.SetNames(), QStringList({"WOMEN"}));

    // Picked by its upper-cased name, a set is read from the file as it is named.
    EXPECT_EQ(media.ReadSet("EVENING"), QStringList({"KTV", "WEB"}));
    EXPECT_EQ(media.ReadSet("DRIVE TIME"), QStringList({"WAAA", "KTV"}));

    // Saving under an existing name in another case replaces that set: no second file.
    ASSERT_EQ(media.WriteSet("EVENING", {"WAAA"}), KSave::EResult::Saved);
    EXPECT_EQ(media.ReadSet("evening"), QStringList({"WAAA"}));
    EXPECT_EQ(QDir(folder).entryList({"*.ums", "*.UMS"}, QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList({"Drive Time.ums", "Evening.UMS"}));

    // A set that disappeared after listing.
    try {
        media.ReadSet("GONE");
        FAIL() << "no error";
    } catch (const CKelvoError &error) {
        EXPECT_TRUE(error.text().startsWith("Error opening ")) << error.text().toStdString();
    }
}

TEST_F(SelectionFileSetTest, ManagerKindsListAndDeleteSets)
{
    CSelectionFileSet kinds = CSelectionFileSet::ForSurvey("ABC105");
    QStringList names;
    kinds.GetKinds(names);
    EXPECT_EQ(names, QStringList({"Zipcodes", "Cities", "Counties", "Media", "Targets", "Zarn Projects"}));
    EXPECT_EQ(kinds.FindKind("Media"), 3);
    EXPECT_EQ(kinds.FindKind("media"), -1);

    Touch(folder + "Drive Time.ums");
    Touch(folder + "EVENING.UMS");
    Touch(folder + "north.zcd");
    kinds.GetSetNames("Media", names);
    EXPECT_EQ(names, QStringList({"drive time", "evening"}));
    kinds.GetSetNames("Nothing", names);
    EXPECT_TRUE(names.isEmpty());

    // The lower-cased names delete the files however they are spelt; a name that is not there
    // comes back.
    EXPECT_EQ(kinds.DeleteSets("Media", {"evening", "gone", "drive time"}), QStringList({"gone"}));
    kinds.GetSetNames("Media", names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "north.zcd"));
    EXPECT_TRUE(kinds.DeleteSets("Nothing", {"north"}).isEmpty());
    EXPECT_TRUE(QFile::exists(folder + "north.zcd"));
}

} // namespace
