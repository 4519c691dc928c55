/*
 * Tests for the settings store, written and read through CRegistrySettings and CAppSettings.
 * Stored and Store open the same native store directly, so a test can see the exact raw text a
 * write left behind, or plant text that the classes never wrote. Each test builds a CTempHome
 * before touching settings. A later CTempHome in the same test starts a stage whose checks expect
 * none of the earlier stage's values, as the -1 survey index after the folder cases shows.
 */
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/MediaRef.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include <sys/stat.h>

namespace {

// The raw stored text of a value, as another program reading the store would see it.
QVariant Stored(const QString &name)
{
    // An absent name gives an invalid QVariant. The empty-value check later relies on this to tell
    // a stored empty text from no value at all.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"))
        .value(name);
}

// Writes raw text behind the classes' back, so the reading rules can be tried on any text,
// including text the classes would never write.
void Store(const QString &name, const QString &text)
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"))
        .setValue(name, text);
}

TEST(Settings, EmptyStoreGivesEveryDefault)
{
    KTest::CTempHome home;
    CAppSettings settings;
    EXPECT_EQ(settings.GetKeyName(), QStringLiteral("Software\\Corvane"));
    // The fields are preset to other values to show that loading from an empty store overwrites
    // every field: index -1, empty path and empty folder.
    SurveyChoice choice{5, QStringLiteral("x"), QStringLiteral("y")};
    EXPECT_EQ(settings.LoadCurrentSurvey(choice), -1);
    EXPECT_EQ(choice.listIndex, -1);
    EXPECT_TRUE(choice.surveyPath.isEmpty());
    EXPECT_TRUE(choice.dataFolder.isEmpty());
    EXPECT_TRUE(settings.IsImageFromSurvey());
    EXPECT_FALSE(settings.IsImageNone());
    EXPECT_TRUE(settings.GetImagePath().isEmpty());
    EXPECT_FALSE(settings.GetShowSampleSize());
    EXPECT_FALSE(settings.GetShowGridKey());
    EXPECT_FALSE(settings.GetNoChangeSurveyOnStartup());
    EXPECT_FALSE(settings.GetShowRespondentColumn());
    EXPECT_FALSE(settings.GetShowNonRadioInMixIn());
    EXPECT_FALSE(settings.GetChartsStart3D());
    EXPECT_EQ(settings.GetString(QStringLiteral("Missing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST(Settings, ValuesAreStoredAsTextAndReadWithAtoi)
{
    KTest::CTempHome home;
    CRegistrySettings settings;
    settings.WriteBool(QStringLiteral("Flag"), true);
    settings.WriteInt(QStringLiteral("Number"), -12);
    EXPECT_EQ(Stored(QStringLiteral("Flag")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(Stored(QStringLiteral("Number")), QVariant(QStringLiteral("-12")));

    // Values are read as atoi would read them. Leading blanks are skipped and leading digits
    // count, so "12abc" gives 12 and " 3" gives 3. Anything else gives 0, so "a, b" gives 0. A
    // bool is the number being nonzero, so the stored text wins even over a default of true.
    struct Case { const char *stored; bool flag; int number; };
    const Case cases[] = {
        {"0", false, 0}, {"", false, 0}, {"abc", false, 0}, {"7", true, 7},
        {"12abc", true, 12}, {" 3", true, 3}, {"a, b", false, 0},
    };
    for (const Case &c : cases) {
        Store(QStringLiteral("Value"), QLatin1String(c.stored));
        EXPECT_EQ(settings.GetBool(QStringLiteral("Value"), true), c.flag) << c.stored;
        EXPECT_EQ(settings.GetInt(QStringLiteral("Value"), 99), c.number) << c.stored;
        EXPECT_EQ(settings.GetString(QStringLiteral("Value"), QString()), QLatin1String(c.stored));
    }

    // No length limit: a long text reads back whole.
    const QString longText(3000, QLatin1Char('x'));
    settings.WriteString(QStringLiteral("Long"), longText);
    EXPECT_EQ(settings.GetString(QStringLiteral("Long"), QStringLiteral("dflt")), longText);
}

// Writing the value the store already holds leaves the store's file alone; another value
// replaces the file (the store is written whole, to a new file put in its place).
TEST(Settings, WritingTheStoredValueAgainWritesNothing)
{
    KTest::CTempHome home;
    CRegistrySettings settings;
    // Gives the store file's inode, or -1 when stat fails. The same inode means the file was left
    // alone; a new one means a fresh file was put in its place.
    const auto fileNumber = [&] {
        struct stat st{};
        return ::stat(QFile::encodeName(settings.StorePath()).constData(), &st) == 0 ? static_cast<qint64>(st.st_ino)
                                                                                   : -1;
    };
    ASSERT_TRUE(settings.WriteBool(QStringLiteral("Flag"), true));
    const qint64 first = fileNumber();
    ASSERT_GE(first, 0);
    EXPECT_TRUE(settings.WriteBool(QStringLiteral("Flag"), true));
    // The text "1" equals what WriteBool(true) stored, so it counts as the same value and no write
    // happens.
    EXPECT_TRUE(settings.WriteString(QStringLiteral("Flag"), QStringLiteral("1")));
    EXPECT_EQ(fileNumber(), first);
    EXPECT_TRUE(settings.WriteBool(QStringLiteral("Flag"), false));
    EXPECT_NE(fileNumber(), first);
    EXPECT_EQ(Stored(QStringLiteral("Flag")), QVariant(QStringLiteral("0")));
    // A missing value is written even when it is empty.
    EXPECT_TRUE(settings.WriteString(QStringLiteral("Empty"), QString()));
    // isValid separates a stored empty text from a missing value, which reads as an invalid
    // QVariant.
    EXPECT_TRUE(Stored(QStringLiteral("Empty")).isValid());
}

TEST(Settings, CurrentSurveyRoundTripsAndFolderDefaultsToThePath)
{
    KTest::CTempHome home;
    CAppSettings settings;
    settings.SaveCurrentSurvey({3, QStringLiteral("/data/abc.kelvo"), QStringLiteral("/other/")});
    SurveyChoice back;
    EXPECT_EQ(settings.LoadCurrentSurvey(back), 3);
    EXPECT_EQ(back.surveyPath, QStringLiteral("/data/abc.kelvo"));
    EXPECT_EQ(back.dataFolder, QStringLiteral("/other/"));

    KTest::CTempHome fresh;
    struct Case { const char *path; const char *folder; };
    // With only a path stored, the folder is the path up to and including its last slash:
    // "/data/abc.kelvo" gives "/data/", and a bare name with no slash gives empty. The index is -1
    // because no index was stored in this fresh home.
    for (const Case &c : {Case{"/data/abc.kelvo", "/data/"}, Case{"abc.kelvo", ""}}) {
        Store(QStringLiteral("Current Survey Path"), QLatin1String(c.path));
        SurveyChoice choice;
        EXPECT_EQ(settings.LoadCurrentSurvey(choice), -1);
        EXPECT_EQ(choice.dataFolder, QLatin1String(c.folder)) << c.path;
    }

    // Clearing is not the same as an empty store: the index then reads 0, not -1.
    settings.ClearCurrentSurvey();
    SurveyChoice cleared;
    EXPECT_EQ(settings.LoadCurrentSurvey(cleared), 0);
    EXPECT_TRUE(cleared.surveyPath.isEmpty());
    EXPECT_TRUE(cleared.dataFolder.isEmpty());
}

TEST(Settings, ReportOnMediaHighlight)
{
    KTest::CTempHome home;
    CAppSettings settings;
    // The surrounding blanks are dropped, so the name loads back as "WXYZ-FM" and the loaded ref
    // compares equal to the saved one.
    CMediaRef saved(QStringLiteral("  WXYZ-FM "));
    saved.SetColor(MakeColorRef(0, 128, 255));
    settings.SaveReportOnMedia(saved);
    // The colour is stored as decimal text of a value laid out red, green, blue from the low byte
    // up: 255<<16 + 128<<8 = 16711680 + 32768 = 16744448.
    EXPECT_EQ(Stored(QStringLiteral("Report on a Media Color")),
              QVariant(QStringLiteral("16744448"))); // 0x00FF8000: blue 255, green 128
    CMediaRef loaded;
    settings.LoadReportOnMedia(loaded);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("WXYZ-FM"));

    // Without the flag the highlight is cleared, but a stored colour still applies.
    KTest::CTempHome fresh;
    // A label and a colour are stored, but not the flag that turns the highlight on. Loading then
    // clears the highlight while the ref keeps its own name "OLD".
    Store(QStringLiteral("Report On a Media Label"), QStringLiteral("TV"));
    // 65280 is 0xFF00, which in this layout is green 255 with red and blue 0.
    Store(QStringLiteral("Report on a Media Color"), QStringLiteral("65280"));
    CMediaRef other(QStringLiteral("OLD"));
    settings.LoadReportOnMedia(other);
    EXPECT_FALSE(other.IsSet());
    EXPECT_EQ(other.GetName(), QStringLiteral("OLD"));
    EXPECT_EQ(other.GetColor(), MakeColorRef(0, 255, 0));

    // With no colour stored, the highlight keeps its own.
    KTest::CTempHome empty;
    CMediaRef keeps(QStringLiteral("X"));
    // No colour is stored in this empty home, so after loading the ref still holds 42.
    keeps.SetColor(42);
    settings.LoadReportOnMedia(keeps);
    EXPECT_EQ(keeps.GetColor(), 42u);
}

TEST(Settings, LogoPictureChoice)
{
    KTest::CTempHome home;
    CAppSettings settings;
    // Choosing a user image stores the type as the text "1" next to the path.
    settings.SetUserImage(QStringLiteral("/pics/logo.png"));
    EXPECT_EQ(Stored(QStringLiteral("Image Type")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(settings.GetImagePath(), QStringLiteral("/pics/logo.png"));
    EXPECT_FALSE(settings.IsImageFromSurvey());
    EXPECT_FALSE(settings.IsImageNone());
    settings.SetImageNone();
    EXPECT_TRUE(settings.IsImageNone());
    settings.SetImageFromSurvey();
    EXPECT_TRUE(settings.IsImageFromSurvey());
    // Switching the type back does not erase the stored path.
    EXPECT_EQ(settings.GetImagePath(), QStringLiteral("/pics/logo.png"));
}

TEST(Settings, DisplayFlagsReadTheirOwnValues)
{
    KTest::CTempHome home;
    CAppSettings settings;
    // Pairs each value name with the getter that should read it, so one loop can check them all.
    struct Case { QLatin1String name; bool (CAppSettings::*get)() const; };
    const Case cases[] = {
        {KConst::ShowSampleSize, &CAppSettings::GetShowSampleSize},
        {KConst::ShowGridKey, &CAppSettings::GetShowGridKey},
        {KConst::NoChangeSurveyOnStartup, &CAppSettings::GetNoChangeSurveyOnStartup},
        {KConst::ShowRespCol, &CAppSettings::GetShowRespondentColumn},
        {KConst::ShowNonRadioInMixIn, &CAppSettings::GetShowNonRadioInMixIn},
        {KConst::DefaultTo2DGraphs, &CAppSettings::GetChartsStart3D},
    };
    for (const Case &c : cases) {
        settings.WriteBool(c.name, true);
        for (const Case &other : cases)
            EXPECT_EQ((settings.*other.get)(), &other == &c) << c.name.data();
        // Reset to false so that, in the next round, exactly one value is true.
        settings.WriteBool(c.name, false);
    }
}

TEST(MediaRef, MatchesTrimmedNamesIgnoringCase)
{
    CMediaRef none;
    EXPECT_FALSE(none.IsSet());
    // A ref with no name starts with colour 255, which is red in this layout.
    EXPECT_EQ(none.GetColor(), 255u); // red
    EXPECT_FALSE(none.Matches(QString()));

    CMediaRef ref(QStringLiteral(" Wxyz-FM "));
    EXPECT_TRUE(ref.IsSet());
    struct Case { const char *name; bool matches; };
    const Case cases[] = {{"WXYZ-FM", true}, {"  wxyz-fm\t", true}, {"WXYZ", false}, {"", false}};
    for (const Case &c : cases) {
        EXPECT_EQ(ref.Matches(QLatin1String(c.name)), c.matches) << c.name;
        // ColorFor gives the ref's own colour on a match and the given fallback, 7 here,
        // otherwise.
        EXPECT_EQ(ref.ColorFor(QLatin1String(c.name), 7), c.matches ? 255u : 7u) << c.name;
    }
    ref.Clear();
    EXPECT_FALSE(ref.Matches(QStringLiteral("WXYZ-FM")));
    // Clear stops matching but keeps the trimmed name.
    EXPECT_EQ(ref.GetName(), QStringLiteral("Wxyz-FM"));

    CMediaRef copy;
    ref.SetColor(9);
    copy.Copy(ref);
    EXPECT_EQ(copy, ref);
    EXPECT_EQ(ColorFromRef(MakeColorRef(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(RefFromColor(QColor(1, 2, 3)), MakeColorRef(1, 2, 3));
}

} // namespace
