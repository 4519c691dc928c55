/*
 * Checks that the five preference flags round-trip through the settings store, that a store which
 * cannot be written makes the save fail with a message naming its path, and that the composition
 * report menu gains its mix-in entries only for a survey with third-party data.
 */
#include "app/MainCommands.h"
#include "app/Preferences.h"

#include "common/AppSettings.h"
#include "common/Constants.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(Preferences, RoundTripThroughTheSettings)
{
    KTest::CTempHome home;
    CAppSettings settings;
    // In a fresh home nothing is stored yet, so all five flags load as false.
    EXPECT_EQ(LoadPreferences(settings), (QList<bool>{false, false, false, false, false}));

    SavePreferences(settings, {true, false, true, false, true});
    // Reading back through a new CAppSettings shows the values reached the store, not just the
    // object that wrote them.
    EXPECT_EQ(LoadPreferences(CAppSettings()), (QList<bool>{true, false, true, false, true}));
    // "Default to 3D Graphs" is stored under the older name, as the text 1.
    EXPECT_EQ(settings.GetString(KConst::DefaultTo2DGraphs, QString()), QStringLiteral("1"));
    EXPECT_TRUE(settings.GetChartsStart3D());
    EXPECT_TRUE(settings.GetShowRespondentColumn());
    EXPECT_FALSE(settings.GetShowGridKey());

    // A writable store makes the save return true. The flipped values overwrite the earlier ones,
    // and the older-named key turns to "0".
    EXPECT_TRUE(SavePreferences(settings, {false, true, false, true, false}));
    EXPECT_EQ(LoadPreferences(CAppSettings()), (QList<bool>{false, true, false, true, false}));
    EXPECT_EQ(settings.GetString(KConst::DefaultTo2DGraphs, QString()), QStringLiteral("0"));
}

TEST(Preferences, AStoreThatCannotBeWrittenIsReported)
{
    KTest::CTempHome home;
    CAppSettings settings;
    // A folder where the settings file belongs: no write can reach it, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(settings.StorePath()));
    EXPECT_FALSE(SavePreferences(settings, {true, true, true, true, true}));
    EXPECT_EQ(settings.WriteFailedText(), QStringLiteral("Could not save to ") + settings.StorePath());
    EXPECT_TRUE(settings.StorePath().startsWith(home.path()));
}

TEST(ReportMenus, OutsideRatingsEntryDependsOnTheSurvey)
{
    auto menu3 = [](bool thirdParty) {
        // Returns the entries of the menu owned by the CompositionReports button, or an empty list
        // if no menu has that button.
        for (const CReportMenuDef &def : KMainDialog::ReportMenus(thirdParty)) {
            if (def.buttonId == KMainCmd::CompositionReports)
                return def.entries;
        }
        return QList<CReportMenuEntry>();
    };
    const QList<CReportMenuEntry> with = menu3(true);
    // With third-party data the menu has six entries: the fifth has id 0 and the sixth is the
    // mix-in report. Without it, the menu has four entries, and there are 11 menus in all.
    ASSERT_EQ(with.size(), 6);
    EXPECT_EQ(with[4].id, 0);
    EXPECT_EQ(with[5].text, QStringLiteral("Third Party Mix-In Single Media Composition Report"));
    EXPECT_EQ(with[5].id, KMainCmd::MixinComposition);
    EXPECT_EQ(menu3(false).size(), 4);
    EXPECT_EQ(KMainDialog::ReportMenus(false).size(), 11);
}

} // namespace
