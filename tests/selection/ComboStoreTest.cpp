/*
 * Tests CComboStore, which reads and writes a survey's combo definitions in m_groups.cbg. The file
 * holds a version line, a count line, the combo names, then each combo's member count followed by
 * its member names. Member names are resolved against the survey's basic media, and a version 1
 * file is rewritten in version 2 form. Each test builds a fresh survey in SetUp and must call
 * LoadForSurvey or Load before Save, Import, Export or the choice-list reads, so the store knows
 * its survey. A KTest::CRecordingNotifier stands in for the user: it records messages and
 * questions and gives back queued answers.
 */
#include "selection/ComboStore.h"

#include "common/MediaRef.h"
#include "selection/MediaRefResolve.h"

#include "common/Constants.h"
#include "common/UserFolders.h"
#include "survey/Survey.h"
#include "tests/support/Growth.h"
#include "tests/support/HostileFile.h"
#include "tests/support/LongLists.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Returns the "<missing>" marker when the file cannot be opened. This keeps a missing file
// distinct from an empty one, so a check such as the "2\n0\n" or empty-file cases cannot pass just
// because nothing was written.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncate makes a shorter text fully replace a longer earlier one, as the refused-file cases
// need. The ASSERT only leaves this helper, so the calling test carries on after a failed open.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A survey of seven media, four of which are basic media (types 1, 3, -7 and 9); EXPO (type 5)
// and ODD (type -10) are not. Its data folder is removed after each test.
class ComboStoreTest : public ::testing::Test
{
protected:
    // The codes list follows the block's order, so codes[0] is WAAA and codes[5] is SPECIAL. ODD's
    // code is never kept because tests name it only inside file text. The groups path is built by
    // plain concatenation, so the folder returned for "ABC105" already ends with a separator.
    void SetUp() override
    {
        KTest::CSurveyBuilder b;
        b.AddItem(0, "MALE");
        const QList<int> codes = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"KTV", 3}, {"WEB", -7},
                                                  {"EXPO", 5}, {"SPECIAL", 9}, {"ODD", -10}});
        waaa = uint(codes[0]);
        wbbb = uint(codes[1]);
        ktv = uint(codes[2]);
        web = uint(codes[3]);
        expo = uint(codes[4]);
        special = uint(codes[5]);
        b.AddRespondent();
        survey = std::make_unique<CSurvey>(b.WriteTo(surveyDir.path(), "ABC105"), true);
        folder = GetUserDataFolder("ABC105");
        groups = folder + "m_groups.cbg";
    }

    // The user data folder lies outside surveyDir, so it would outlive the QTemporaryDir; removing
    // it keeps one test's combo files from leaking into the next.
    void TearDown() override { QDir(folder).removeRecursively(); }

    // A store with two combos already saved for the survey.
    void SaveCurrentCombos(CComboStore &store)
    {
        // Two version 2 combos, MINE holding WAAA and OURS holding KTV. The refusal tests compare
        // against these names to show that a failed load left the store as it was.
        WriteAll(groups, "2\n2\nMINE\nOURS\n1\nWAAA\n1\nKTV\n");
        ASSERT_TRUE(store.LoadForSurvey(survey.get()));
    }

    QTemporaryDir surveyDir;
    std::unique_ptr<CSurvey> survey;
    QString folder;
    QString groups;
    uint waaa = 0, wbbb = 0, ktv = 0, web = 0, expo = 0, special = 0;
    // Shared by every store a test creates; tests reset it with notifier = {} or by clearing
    // messages, so each check only sees what one step reported.
    KTest::CRecordingNotifier notifier;
};

} // namespace

// Each case writes its file, loads it into a new store, and then checks the names, the resolved
// codes per combo and the file's bytes afterwards. Only the version 1 case changes the file: its
// second line per member is dropped and the version becomes 2. Version 2 text is left byte for
// byte, even with "  waaa " in it.
TEST_F(ComboStoreTest, LoadsEachVersionResolvesAndConvertsVersionOne)
{
    struct Case {
        const char *what;
        QByteArray file;
        QStringList names;
        QList<QList<uint>> codes;
        QByteArray rewritten;
    } cases[] = {
        {"version 2", "2\n2\nDRIVE\nTV\n2\nWAAA\nWBBB\n1\nKTV\n", {"DRIVE", "TV"}, {{waaa, wbbb}, {ktv}},
         "2\n2\nDRIVE\nTV\n2\nWAAA\nWBBB\n1\nKTV\n"},
        {"version 1 drops each member's second line", "1\n1\nDRIVE\n2\nWAAA\nx\nWBBB\ny\n", {"DRIVE"},
         {{waaa, wbbb}}, "2\n1\nDRIVE\n2\nWAAA\nWBBB\n"},
        {"a lower-case member with blanks around it matches; a version 2 file is not rewritten",
         "2\n1\nMIX\n2\n  waaa \nspecial\n", {"MIX"}, {{waaa, special}}, "2\n1\nMIX\n2\n  waaa \nspecial\n"},
        {"web and type 9 media are basic media", "2\n1\nNET\n2\nWEB\nSPECIAL\n", {"NET"}, {{web, special}},
         "2\n1\nNET\n2\nWEB\nSPECIAL\n"},
        {"no combos", "2\n0\n", {}, {}, "2\n0\n"},
    };
    // A new store per case shows that each result comes from that case's file alone, not from an
    // earlier load.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(groups, c.file);
        CComboStore store(&notifier);
        EXPECT_TRUE(store.LoadForSurvey(survey.get()));
        EXPECT_EQ(store.Names(), c.names);
        ASSERT_EQ(store.GetCount(), c.codes.size());
        for (int i = 0; i < store.GetCount(); ++i)
            EXPECT_EQ(store.MemberCodes(i), c.codes[i]);
        EXPECT_EQ(ReadAll(groups), c.rewritten);
    }
    // Checked once after all cases, so none of them, including the lower-case and blank-padded
    // member, produced any warning.
    EXPECT_TRUE(notifier.messages.isEmpty()) << notifier.messages.join("|").toStdString();
}

// KEPT keeps only WAAA, because GONE is absent and EXPO is not basic. EMPTIED resolves to nothing
// at all and so is left out of Names, which makes LAST shift to position 1. A single message
// covers all of this, and the file is not touched.
TEST_F(ComboStoreTest, MediaTheSurveyLacksLeaveTheListsButStayInTheFile)
{
    // EXPO and ODD are survey media but not basic media; GONE is not in the survey at all.
    const QByteArray file("2\n3\nKEPT\nEMPTIED\nLAST\n3\nWAAA\nGONE\nEXPO\n2\nODD\nGONE\n1\nKTV\n");
    WriteAll(groups, file);
    CComboStore store(&notifier);
    EXPECT_TRUE(store.LoadForSurvey(survey.get()));
    EXPECT_EQ(store.Names(), QStringList({"KEPT", "LAST"}));
    EXPECT_EQ(store.MemberCodes(0), QList<uint>({waaa}));
    EXPECT_EQ(store.MemberCodes(1), QList<uint>({ktv}));
    EXPECT_EQ(notifier.messages, QStringList({"Some Combos or Media Could Not Be Loaded."}));
    EXPECT_EQ(ReadAll(groups), file);

    // A change of the user's writes the shown combos with all their members, then the others.
    store.RemoveAt(1);
    CItemList members;
    members.Add("WBBB", wbbb, 0, 1, 11);
    store.Add("NEW", members);
    ASSERT_TRUE(store.Save(survey.get()));
    EXPECT_EQ(ReadAll(groups),
              QByteArray("2\n3\nKEPT\nNEW\nEMPTIED\n3\nWAAA\nGONE\nEXPO\n1\nWBBB\n2\nODD\nGONE\n"));

    // A survey that has every member gets every combo back whole.
    KTest::CSurveyBuilder b;
    const QList<int> codes = b.AddMediaBlock({{"WAAA", 1}, {"GONE", 1}, {"EXPO", 1}, {"ODD", 1}, {"WBBB", 1}});
    b.AddRespondent();
    CSurvey reissued(b.WriteTo(surveyDir.path(), "ABC105"), true);
    notifier.messages.clear();
    CComboStore again(&notifier);
    EXPECT_TRUE(again.LoadForSurvey(&reissued));
    EXPECT_EQ(again.Names(), QStringList({"KEPT", "NEW", "EMPTIED"}));
    EXPECT_EQ(again.MemberCodes(0), QList<uint>({uint(codes[0]), uint(codes[1]), uint(codes[2])}));
    EXPECT_EQ(again.MemberCodes(2), QList<uint>({uint(codes[3]), uint(codes[1])}));
    EXPECT_TRUE(notifier.messages.isEmpty());

    // Converting a version 1 file keeps them as well.
    WriteAll(groups, "1\n2\nPART\nGONE\n2\nWAAA\nx\nLOST\ny\n1\nLOST\nz\n");
    EXPECT_TRUE(store.LoadForSurvey(survey.get()));
    EXPECT_EQ(store.Names(), QStringList({"PART"}));
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n2\nPART\nGONE\n2\nWAAA\nLOST\n1\nLOST\n"));
}

// Each case first loads MINE and OURS, then overwrites the file and loads again. The load must
// fail with exactly one message beginning with the expected text, keep the earlier combos, and
// leave the bad file unrewritten. The large count declares far more combos than the file has
// lines. The last case names two combos but gives only one member block.
TEST_F(ComboStoreTest, RefusedFilesChangeNothing)
{
    struct Case {
        const char *what;
        QByteArray file;
        QString messageStart;
    } cases[] = {
        {"a later version", "3\n1\nNEW\n1\nWAAA\n",
         "The combos were created from a later version of Kelvo.\nPlease upgrade your version of Kelvo by "
         "visiting our web site at\n" + QString(KConst::HelpSiteAddress)},
        {"an empty file", "", "This is not a valid combo file:\n" + groups + "\nEmpty File"},
        {"a truncated file", "2\n1\nNEW\n4\nWAAA\n", "This is not a valid combo file:\n" + groups},
        {"a hostile count", "2\n2147483647\nNEW\n", "This is not a valid combo file:\n" + groups},
        {"names without members", "2\n2\nA\nB\n1\nWAAA\n", "This is not a valid combo file:\n" + groups},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CComboStore store(&notifier);
        SaveCurrentCombos(store);
        WriteAll(groups, c.file);
        // Cleared after the good load, so the size check of 1 counts only the refusal.
        notifier.messages.clear();

        EXPECT_FALSE(store.LoadForSurvey(survey.get()));
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_TRUE(notifier.messages[0].startsWith(c.messageStart)) << notifier.messages[0].toStdString();
        EXPECT_EQ(store.Names(), QStringList({"MINE", "OURS"}));
        EXPECT_EQ(ReadAll(groups), c.file);
    }
}

// Loading a damaged file for another survey through an explicit path still moves the store to that
// survey and empties it. So MINE and OURS are not left behind against DEF105's media. "2\n4\n"
// declares four combos but carries no names.
TEST_F(ComboStoreTest, RefusedFileOfAnotherSurveyLeavesNoCombosOfTheFirst)
{
    CComboStore store(&notifier);
    SaveCurrentCombos(store);
    KTest::CSurveyBuilder b;
    b.AddMediaBlock({{"WAAA", 1}});
    b.AddRespondent();
    CSurvey other(b.WriteTo(surveyDir.path(), "DEF105"), true);
    const QString damaged = surveyDir.filePath("damaged.cbg");
    WriteAll(damaged, "2\n4\n");

    // Load takes the file path directly, unlike LoadForSurvey, which derives it from the survey's
    // data folder.
    EXPECT_FALSE(store.Load(&other, damaged));
    EXPECT_EQ(store.GetSurvey(), &other);
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(ReadAll(damaged), QByteArray("2\n4\n"));
}

// A missing file is an ordinary first use: the load reports false, the earlier combos are cleared,
// no message is shown, and no file is created in its place.
TEST_F(ComboStoreTest, MissingFileLeavesAnEmptyStoreQuietly)
{
    CComboStore store(&notifier);
    SaveCurrentCombos(store);
    QFile::remove(groups);
    EXPECT_FALSE(store.LoadForSurvey(survey.get()));
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_TRUE(store.Names().isEmpty());
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(groups));
}

TEST_F(ComboStoreTest, FilesAreFoundWhateverTheirLetterCase)
{
    // The folder and the file were made by hand in other letter cases.
    QDir(folder).removeRecursively();
    // A lower-case sibling of the upper-case data folder, reached through "..", so the store has
    // to find the folder and both files by comparing names without regard to case.
    const QString lowerFolder = QDir::cleanPath(folder + "/../abc105");
    ASSERT_TRUE(QDir().mkpath(lowerFolder));
    WriteAll(lowerFolder + "/M_GROUPS.CBG", "2\n1\nDRIVE\n1\nWAAA\n");
    WriteAll(lowerFolder + "/COMBOS_2.CBS", "2\nDRIVE\n");

    CComboStore store(&notifier);
    EXPECT_TRUE(store.LoadForSurvey(survey.get()));
    EXPECT_EQ(store.Names(), QStringList({"DRIVE"}));
    // COMBOS_2.CBS is found for media 2, and its line DRIVE maps to store position 0.
    EXPECT_EQ(store.LoadComboSelection(2), QList<int>({0}));
    // The rewrite went to the file that was found; no second folder or file was made.
    EXPECT_EQ(QDir(lowerFolder).entryList(QDir::Files), QStringList({"COMBOS_2.CBS", "M_GROUPS.CBG"}));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // TearDown removes only the upper-case folder path, so this test cleans up its own folder.
    QDir(lowerFolder).removeRecursively();
}

// Add appends NEW after the loaded combos, and Save writes all three in that order. Turning the
// file's path into a folder then makes the write fail. The failure is reported through the
// notifier, and Save returns false.
TEST_F(ComboStoreTest, SaveWritesWholeOrTellsTheUser)
{
    CComboStore store(&notifier);
    SaveCurrentCombos(store);
    CItemList members;
    members.Add("WBBB", wbbb, 0, 1, 11);
    store.Add("NEW", members);
    EXPECT_TRUE(store.Save(survey.get()));
    EXPECT_EQ(ReadAll(groups), QByteArray("2\n3\nMINE\nOURS\nNEW\n1\nWAAA\n1\nKTV\n1\nWBBB\n"));

    // A folder in the file's place: nothing can be written.
    QFile::remove(groups);
    ASSERT_TRUE(QDir().mkpath(groups));
    EXPECT_FALSE(store.Save(survey.get()));
    EXPECT_EQ(notifier.messages, QStringList({"Could not save to " + groups}));
}

// The source is a version 1 file whose combo THEIRS holds WBBB and the absent GONE. Answering No
// leaves the names and the saved file alone. Answering Yes replaces both, warns about GONE, and
// writes the survey's file as version 2 with GONE still listed.
TEST_F(ComboStoreTest, ImportAsksBeforeReplacingTheCurrentCombos)
{
    const QString source = surveyDir.filePath("shared.cbg");
    WriteAll(source, "1\n1\nTHEIRS\n2\nWBBB\nx\nGONE\ny\n");
    const QByteArray current = "2\n2\nMINE\nOURS\n1\nWAAA\n1\nKTV\n";
    const QString question = "Are you sure you want to overwrite the current combo selections?";

    {
        SCOPED_TRACE("answered No");
        CComboStore store(&notifier);
        SaveCurrentCombos(store);
        notifier.answers = {false};
        EXPECT_FALSE(store.Import(source));
        EXPECT_EQ(notifier.questions, QStringList({question}));
        EXPECT_EQ(store.Names(), QStringList({"MINE", "OURS"}));
        EXPECT_EQ(ReadAll(groups), current);
    }
    {
        SCOPED_TRACE("answered Yes");
        // Resetting the notifier clears the recorded questions and messages and the queued
        // answers, so each scope counts only its own.
        notifier = {};
        CComboStore store(&notifier);
        SaveCurrentCombos(store);
        notifier.answers = {true};
        EXPECT_TRUE(store.Import(source));
        EXPECT_EQ(notifier.questions, QStringList({question}));
        EXPECT_EQ(notifier.messages, QStringList({"Some Combos or Media Could Not Be Loaded."}));
        EXPECT_EQ(store.Names(), QStringList({"THEIRS"}));
        EXPECT_EQ(store.MemberCodes(0), QList<uint>({wbbb}));
        EXPECT_EQ(ReadAll(groups), QByteArray("2\n1\nTHEIRS\n2\nWBBB\nGONE\n"));
    }
    {
        SCOPED_TRACE("the survey's own file is damaged");
        notifier = {};
        WriteAll(groups, "2\n5\n");
        CComboStore store(&notifier);
        EXPECT_FALSE(store.LoadForSurvey(survey.get()));
        // A failed load of the survey's own file still lets Import replace it with the source's
        // converted contents.
        EXPECT_TRUE(store.Import(source));
        EXPECT_EQ(store.Names(), QStringList({"THEIRS"}));
        EXPECT_EQ(ReadAll(groups), QByteArray("2\n1\nTHEIRS\n2\nWBBB\nGONE\n"));
    }
    {
        SCOPED_TRACE("nothing to overwrite");
        notifier = {};
        QFile::remove(groups);
        CComboStore store(&notifier);
        EXPECT_FALSE(store.LoadForSurvey(survey.get()));
        EXPECT_TRUE(store.Import(source));
        // With no current combos and no file, Import goes ahead without asking.
        EXPECT_TRUE(notifier.questions.isEmpty());
        EXPECT_EQ(store.Names(), QStringList({"THEIRS"}));
    }
}

// Each source is refused with the listed messages, and the current combos and saved file stay as
// they were. A later version draws the upgrade message and then the invalid-file message.
TEST_F(ComboStoreTest, ImportRefusesWhatIsNotAComboFile)
{
    const QString source = surveyDir.filePath("other.txt");
    const QByteArray current = "2\n2\nMINE\nOURS\n1\nWAAA\n1\nKTV\n";
    struct Case {
        const char *what;
        QByteArray file;
        QStringList messages;
    } cases[] = {
        {"an empty file", "", {"This is not a valid combo file"}},
        {"some text", "Dear user,\nhello\n", {"This is not a valid combo file"}},
        {"a truncated file", "2\n3\nA\n", {"This is not a valid combo file"}},
        {"a later version", "5\n0\n",
         {"The combos were created from a later version of Kelvo.\nPlease upgrade your version of Kelvo by "
          "visiting our web site at\n" + QString(KConst::HelpSiteAddress),
          "This is not a valid combo file"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notifier = {};
        // A Yes is ready for any question. The empty questions check therefore shows that the
        // source is checked before the user is asked, and that refusal does not depend on the
        // answer.
        notifier.defaultAnswer = true;
        CComboStore store(&notifier);
        SaveCurrentCombos(store);
        WriteAll(source, c.file);
        EXPECT_FALSE(store.Import(source));
        EXPECT_EQ(notifier.messages, c.messages);
        EXPECT_TRUE(notifier.questions.isEmpty());
        EXPECT_EQ(store.Names(), QStringList({"MINE", "OURS"}));
        EXPECT_EQ(ReadAll(groups), current);
    }

    // A source that does not exist draws the same single invalid-file message as an empty one.
    SCOPED_TRACE("a file that does not exist");
    notifier = {};
    CComboStore store(&notifier);
    SaveCurrentCombos(store);
    EXPECT_FALSE(store.Import(surveyDir.filePath("nothing here")));
    EXPECT_EQ(notifier.messages, QStringList({"This is not a valid combo file"}));
    EXPECT_EQ(ReadAll(groups), current);
}

// Export copies the saved m_groups.cbg byte for byte. It needs that file to exist, and it asks
// before overwriting a destination. Answers are used in the order queued: the first Export gets No
// and returns false with no message, and the second gets Yes and copies.
TEST_F(ComboStoreTest, ExportCopiesTheSavedCombos)
{
    const QString destination = surveyDir.filePath("out.cbg");
    CComboStore store(&notifier);
    // Fails because no file exists yet, but it still binds the store to the survey, which gives
    // Export a path to report.
    EXPECT_FALSE(store.LoadForSurvey(survey.get()));

    // Never saved: nothing to copy, and no question.
    EXPECT_FALSE(store.Export(destination));
    EXPECT_EQ(notifier.messages, QStringList({"Could not find " + groups + ".  Copy Failed"}));
    EXPECT_TRUE(notifier.questions.isEmpty());

    notifier = {};
    SaveCurrentCombos(store);
    EXPECT_TRUE(store.Export(destination));
    EXPECT_EQ(ReadAll(destination), ReadAll(groups));
    EXPECT_TRUE(notifier.questions.isEmpty());

    // An existing destination: asked first; No keeps it and reports no failure.
    WriteAll(destination, "keep me");
    notifier.answers = {false, true};
    EXPECT_FALSE(store.Export(destination));
    EXPECT_EQ(ReadAll(destination), QByteArray("keep me"));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_TRUE(store.Export(destination));
    EXPECT_EQ(ReadAll(destination), ReadAll(groups));
    EXPECT_EQ(notifier.questions, QStringList({"Are you sure you want to overwrite " + destination + "?",
                                               "Are you sure you want to overwrite " + destination + "?"}));

    // The parent folder "no folder" is never created, so the copy cannot be written and Export
    // reports it through the notifier.
    const QString unwritable = surveyDir.filePath("no folder/out.cbg");
    EXPECT_FALSE(store.Export(unwritable));
    EXPECT_EQ(notifier.messages, QStringList({"Export failed.\nPlease check disk space and write access for " + unwritable}));
}

// A choice list lives in the data folder. Media -2 uses combos.cbs and media n uses combos_n.cbs.
// Its names are matched exactly against the store and returned as ascending positions, so C and A
// give {0, 2}, and unknown lines are skipped. A first line of 3 draws the upgrade message and
// yields nothing. An empty or absent file yields nothing quietly.
TEST_F(ComboStoreTest, ChoiceListsSelectStoredCombosByName)
{
    CComboStore store(&notifier);
    WriteAll(groups, "2\n3\nA\nB\nC\n1\nWAAA\n1\nWBBB\n1\nKTV\n");
    ASSERT_TRUE(store.LoadForSurvey(survey.get()));

    struct Case {
        int media;
        const char *file;
        QByteArray text;
        QList<int> positions;
        QStringList messages;
    } cases[] = {
        {-2, "combos.cbs", "1\nC\nA\nnot a combo\n", {0, 2}, {}},
        {2, "combos_2.cbs", "2\nB\nc\n", {1}, {}},  // names compare exactly
        {3, "combos_3.cbs", "3\nA\n", {}, {"Please Upgrade Your Version of Kelvo"}},
        {4, "combos_4.cbs", "", {}, {}},
        {5, nullptr, "", {}, {}},                    // no file
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.media);
        notifier = {};
        if (c.file)
            WriteAll(folder + c.file, c.text);
        // The path is formed from the media number whether or not the file exists, so media 5
        // still gives combos_5.cbs.
        EXPECT_EQ(store.CombosFilePath(c.media), folder + (c.file ? c.file : "combos_5.cbs"));
        EXPECT_EQ(store.LoadComboSelection(c.media), c.positions);
        EXPECT_EQ(notifier.messages, c.messages);
    }

    // A store not yet bound to a survey has no folder, so it gives an empty path.
    EXPECT_EQ(CComboStore(&notifier).CombosFilePath(2), QString()); // no survey
}

// WriteComboSelection stores names one per line in combos_<n>.sel, separately for each number.
// ReadComboSelection maps them back to ascending store positions, so {"C", "A"} reads back as {0,
// 2}. Writing an empty list leaves nothing to read back.
TEST_F(ComboStoreTest, RememberedCombosAreKeptPerArity)
{
    CComboStore store(&notifier);
    WriteAll(groups, "2\n3\nA\nB\nC\n1\nWAAA\n1\nWBBB\n1\nKTV\n");
    ASSERT_TRUE(store.LoadForSurvey(survey.get()));

    EXPECT_TRUE(store.ReadComboSelection(-1).isEmpty());
    store.WriteComboSelection(-1, {"C", "A"});
    store.WriteComboSelection(1, {"B"});
    EXPECT_EQ(ReadAll(folder + "combos_-1.sel"), QByteArray("C\nA\n"));
    EXPECT_EQ(store.ReadComboSelection(-1), QList<int>({0, 2}));
    EXPECT_EQ(store.ReadComboSelection(1), QList<int>({1}));
    store.WriteComboSelection(1, {});
    EXPECT_TRUE(store.ReadComboSelection(1).isEmpty());
}

// ResolveIndexes receives only the survey, and no store is loaded here, yet the combos from the
// file written above are found. A name is looked up first in the survey's whole media list and
// then among the combos, with exact case. The output list is replaced, so the 99 never survives,
// and an unknown name gives an empty list.
TEST_F(ComboStoreTest, HighlightResolvesToAMediumOrACombo)
{
    WriteAll(groups, "2\n3\nDRIVE\nKTV\nwaaa\n2\nWAAA\nWBBB\n1\nWEB\n1\nSPECIAL\n");
    struct { QString name; QList<uint> codes; } cases[] = {
        {"WAAA", {waaa}},
        {"EXPO", {expo}},           // any medium of the media list, not only basic media
        {"DRIVE", {waaa, wbbb}},    // a combo gives its members
        {"KTV", {ktv}},             // a medium wins over a combo of the same name
        {"waaa", {special}},        // names compare exactly
        {"GONE", {}},
    };
    for (const auto &c : cases) {
        CMediaRef ref(c.name);
        ref.Clear(); // the set flag is not consulted
        QList<uint> codes = {99};
        ResolveIndexes(ref, survey.get(), codes);
        EXPECT_EQ(codes, c.codes) << c.name.toStdString();
    }
}

// A pipe, a link to an endless device or a huge file in place of a combo file is a file that
// cannot be read: the combos are named as such at once, the remembered lists are as if absent.
TEST_F(ComboStoreTest, CombosFilesThatAreNoPlainFilesAreRefusedAtOnce)
{
    // Each hostile kind is placed at the definitions path, the choice path and the remembered
    // path. Loading fails with one "Error opening" message. A combo is then added, so that empty
    // list reads cannot be put down to an empty store. Both lists still come back empty without a
    // second message.
    for (const KTest::SHostileFileCase &c : KTest::kHostileFiles) {
        SCOPED_TRACE(c.name);
        for (const char *name : {"m_groups.cbg", "combos.cbs", "combos_2.sel"})
            ASSERT_TRUE(KTest::MakeHostileFile(folder + name, c.kind));
        CComboStore store(&notifier);
        notifier.messages.clear();
        EXPECT_FALSE(store.LoadForSurvey(survey.get()));
        EXPECT_EQ(notifier.messages, QStringList{QStringLiteral("Error opening ") + groups});
        EXPECT_EQ(store.GetCount(), 0);
        store.Add(QStringLiteral("MINE"), CItemList());
        EXPECT_TRUE(store.LoadComboSelection(-2).isEmpty());
        EXPECT_TRUE(store.ReadComboSelection(2).isEmpty());
        EXPECT_EQ(notifier.messages.size(), 1);
        // Removed and its path fetched again, so the next kind starts from a folder without the
        // previous kind's files.
        QDir(folder).removeRecursively();
        folder = GetUserDataFolder("ABC105");
    }
}

// Long combo lists read in time that grows with their length, not faster: n combos, half of
// them of a medium the survey lacks, with choice and remembered lists naming every one, read
// at n and at 16n. Their timings are in the benchmarks.
TEST_F(ComboStoreTest, LongListsReadInLinearTime)
{
    // GrowthFromN calls this factory for each size it measures and times the returned work. The
    // byte arrays are copied into the closure because files goes out of scope when the factory
    // returns. Only the three reads are inside the clock, not the file writes or the checks.
    const double growth = KTest::GrowthFromN(1000, [this](int count) -> KTest::SizedWork {
        const KTest::SLongComboFiles files = KTest::LongComboFiles(count);
        const QByteArray definitions = files.definitions, choice = files.choice, remembered = files.remembered;
        // The files of both sizes take turns in the survey's folder.
        return [this, count, definitions, choice, remembered](KTest::CWorkClock &clock) {
            WriteAll(groups, definitions);
            WriteAll(folder + "combos.cbs", choice);
            WriteAll(folder + "combos_2.sel", remembered);
            CComboStore store(&notifier);
            clock.Start();
            const bool loaded = store.LoadForSurvey(survey.get());
            const QList<int> chosen = store.LoadComboSelection(-2);
            const QList<int> again = store.ReadComboSelection(2);
            clock.Stop();
            ASSERT_TRUE(loaded);
            // Half of the generated combos name a medium the survey lacks, so only count / 2 are
            // shown, and the choice list matches exactly those.
            ASSERT_EQ(store.GetCount(), count / 2);
            EXPECT_EQ(store.GetName(1), QStringLiteral("C2"));
            EXPECT_EQ(chosen.size(), count / 2);
            EXPECT_EQ(again, chosen);
            // The definitions are already version 2, so loading them must not rewrite the file.
            EXPECT_EQ(ReadAll(groups), definitions);
        };
    });
    EXPECT_LT(growth, KTest::kLinearGrowthBound);
}
