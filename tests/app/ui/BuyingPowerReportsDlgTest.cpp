// The Annual Buying Power Reports dialog: its column of buttons, its two popups, and the
// report windows it opens into the program's one registry.
#include "app/ui/BuyingPowerReportsDlg.h"

#include "app/MainCommands.h"
#include "app/ReportCommandTable.h"
#include "app/ui/MainDlg.h"
#include "common/AppSettings.h"
#include "common/Constants.h"
#include "common/PathName.h"
#include "common/ui/PopupMenu.h"
#include "report/ReportBase.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"
#include "tests/app/ui/TitleWindowFactory.h"
#include "tests/support/FakeShell.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SurveyBuilder.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class BuyingPowerReportsDlgTest : public ::testing::Test
{
protected:
    BuyingPowerReportsDlgTest()
    {
        services.notifier = &notifier;
        services.opener = &shell;
        services.windowFactory = &factory;
    }

    // Two respondents, one spending in CAT1 (kind 15, unless the survey has no buying-power
    // items), both hearing WAAA; in one market, or in two (ABC and XYZ); with an outside ratings
    // set of WAAA when asked.
    QString WriteSurvey(const QString &title, bool twoMarkets, bool withRatings = false, bool spending = true)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader(QStringLiteral("Alpha Bay"), QStringLiteral("Fall 2005"), QStringLiteral("Persons 18+"),
                    QStringLiteral("Diary"));
        const int male = b.AddItem(0, QStringLiteral("MALE"));
        const int spend = b.AddItem(spending ? 15 : 0, QStringLiteral("CAT1"), 5);
        const int waaa = b.AddMediaBlock({{QStringLiteral("WAAA")}})[0];
        for (int r = 0; r < 2; ++r) {
            b.AddRespondent(QStringLiteral("2"));
            b.SetValue(r, male, 1);
            b.SetValue(r, waaa, 1);
            b.SetMarket(r, twoMarkets && r == 1 ? QStringLiteral("XYZ") : QStringLiteral("ABC"));
        }
        b.SetValue(0, spend, 500);
        if (withRatings) {
            CThirdPartyData set;
            set.SetVersion(2.0);
            set.SetTitle(QStringLiteral("ALPHA BAY FALL"));
            set.SetPopulation(1000);
            set.SetKeyNames({QStringLiteral("WAAA")});
            set.WriteLineDataSet(data.filePath(QStringLiteral("abc_09_2004.arb")));
        }
        return b.WriteTo(data.path(), title);
    }

    // The main dialog started on the survey.
    std::unique_ptr<CMainDlg> Start(const QString &path)
    {
        CAppSettings settings;
        settings.SaveCurrentSurvey({0, path, CPathName(path).GetFolder()});
        settings.WriteBool(KConst::NoChangeSurveyOnStartup, true);
        auto dialog = std::make_unique<CMainDlg>(services);
        EXPECT_TRUE(dialog->Startup());
        return dialog;
    }

    // The dialog as the main dialog makes it.
    std::unique_ptr<CBuyingPowerReportsDlg> Open(CMainDlg &main)
    {
        return std::make_unique<CBuyingPowerReportsDlg>(main.Survey(), main.Logo(), main.Launcher().Respondents(),
                                                        main.Launcher().BaseDescription(), main.Registry(),
                                                        notifier, &factory, &main);
    }

    KTest::CTempHome home;
    QTemporaryDir data;
    KTest::CRecordingNotifier notifier;
    KTest::CFakeShell shell;
    KTest::CTitleWindowFactory factory;
    CMainDlgServices services;
};

// The buttons shown, top to bottom.
QStringList ShownColumn(QDialog &dialog)
{
    dialog.show();
    QList<QPushButton *> buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->isVisible())
            buttons.append(button);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton *a, const QPushButton *b) { return a->y() < b->y(); });
    QStringList names;
    for (const QPushButton *button : buttons)
        names.append(button->objectName());
    return names;
}

} // namespace

// A single-market survey has no Multimarket button and "Ranker Report" and "Quit" close up
// under "Quadrell Report"; a two-market survey shows it between them.
TEST_F(BuyingPowerReportsDlgTest, TheMultimarketButtonOnlyForSeveralMarkets)
{
    const QStringList top = {"buyingPowerReportButton", "adBudgetCalculatorButton", "comboBuilderButton",
                             "reorderComboButton",      "adCampaignPlannerButton",  "quadrellButton"};
    for (bool twoMarkets : {false, true}) {
        SCOPED_TRACE(twoMarkets);
        std::unique_ptr<CMainDlg> main = Start(WriteSurvey(QStringLiteral("ABC105"), twoMarkets));
        std::unique_ptr<CBuyingPowerReportsDlg> dialog = Open(*main);
        EXPECT_EQ(dialog->windowTitle(), "Annual Buying Power Reports");
        QStringList expected = top;
        if (twoMarkets)
            expected.append("multimarketButton");
        expected << "rankerButton" << "quitButton";
        EXPECT_EQ(ShownColumn(*dialog), expected);
        EXPECT_TRUE(dialog->Button(KBuyingPowerCmd::Multimarket) != nullptr);
    }
}

// Without outside ratings each popup holds its plain report alone and the button sends it at
// once; with them it offers the outside-ratings version too.
TEST_F(BuyingPowerReportsDlgTest, PopupsOfferTheOutsideRatingsVersionsOnlyWithRatings)
{
    const struct
    {
        int button;
        int plain;
    } popups[] = {
        {CBuyingPowerReportsDlg::ExpenditureButton, KBuyingPowerCmd::Expenditure},
        {CBuyingPowerReportsDlg::RankerButton, KBuyingPowerCmd::Ranker},
    };
    for (bool withRatings : {false, true}) {
        SCOPED_TRACE(withRatings);
        std::unique_ptr<CMainDlg> main = Start(WriteSurvey(QStringLiteral("ABC105"), false, withRatings));
        std::unique_ptr<CBuyingPowerReportsDlg> dialog = Open(*main);
        for (const auto &p : popups) {
            CPopupMenu *popup = dialog->Popup(p.button);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->CommandCount(), withRatings ? 2 : 1);
            if (withRatings)
                continue;
            QSignalSpy sent(popup, &CPopupMenu::Command);
            dialog->RunCommand(p.button);
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent[0][0].toInt(), p.plain);
        }
    }
}

// The main dialog's command asks a buying-power ranker whether the survey can run the reports:
// without buying-power items the help page explains what they need and no dialog opens.
TEST_F(BuyingPowerReportsDlgTest, MainDialogOpensTheDialogOnlyForBuyingPowerData)
{
    QStringList opened;
    QList<QWidget *> parents;
    services.runDialog = [&](QDialog &shown) {
        opened.append(QString::fromLatin1(shown.metaObject()->className()));
        parents.append(shown.parentWidget());
        return int(QDialog::Accepted);
    };
    for (bool spending : {false, true}) {
        SCOPED_TRACE(spending);
        opened.clear();
        parents.clear();
        shell.opened.clear();
        std::unique_ptr<CMainDlg> main = Start(WriteSurvey(QStringLiteral("ABC105"), false, false, spending));
        ASSERT_TRUE(main->CommandButton(KMainCmd::BuyingPower)->isEnabled());
        main->RunCommand(KMainCmd::BuyingPower);
        if (spending) {
            EXPECT_EQ(opened, QStringList{"CBuyingPowerReportsDlg"});
            EXPECT_EQ(parents, QList<QWidget *>{main.get()});
            EXPECT_TRUE(shell.opened.isEmpty());
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(shell.opened, QStringList{QString(KConst::HelpSiteAddress) + "data/help/abp.htm"});
        }
        EXPECT_TRUE(notifier.messages.isEmpty());
    }
}

// Every command of the dialog opens its report's window in the main dialog's registry; the two
// Combo Builders share a title, so the second is refused while the dialog stays open; a variant
// opens beside its plain report; the windows outlast the dialog and close when the survey
// changes.
TEST_F(BuyingPowerReportsDlgTest, WindowsOpenIntoTheProgramsRegistryAndCloseWithTheSurvey)
{
    const QString first = WriteSurvey(QStringLiteral("ABC105"), true, true);
    const QString second = WriteSurvey(QStringLiteral("ABC205"), false);
    bool stayedOpen = false;
    services.runDialog = [&](QDialog &shown) {
        auto *dialog = qobject_cast<CBuyingPowerReportsDlg *>(&shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        for (int id : {KBuyingPowerCmd::Expenditure, KBuyingPowerCmd::MixinExpenditure, KBuyingPowerCmd::Ranker,
                       KBuyingPowerCmd::MixinRanker, KBuyingPowerCmd::AdBudgetCalculator, KBuyingPowerCmd::Quadrell,
                       KBuyingPowerCmd::Multimarket, KBuyingPowerCmd::AdCampaignPlanner,
                       KBuyingPowerCmd::ComboBuilder, KBuyingPowerCmd::ReorderCombo})
            dialog->RunCommand(id);
        stayedOpen = dialog->isVisible();
        return int(QDialog::Accepted);
    };
    std::unique_ptr<CMainDlg> main = Start(first);
    main->RunCommand(KMainCmd::ComboNetReach);
    main->RunCommand(KMainCmd::BuyingPower);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(notifier.messages, QStringList{"Buying Power Combo Builder is already open"});
    QStringList titles = {"Combo Builder -- Net Media Reach Report",
                          "Annual Consumer Buying Power Report",
                          "Annual Consumer Buying Power Arbitron Report",
                          "Annual Consumer Buying Power Ranker Report",
                          "Annual Consumer Buying Power Arbitron Ranker Report",
                          "Annual Ad Budget Calculator",
                          "Annual Consumer Buying Power Quadrell Report",
                          "Aggregated Multimarket Report",
                          "Buying Power Ad Campaign Planner",
                          "Buying Power Combo Builder"};
    QStringList opens;
    for (const QString &title : titles)
        opens.append(QStringLiteral("open ") + title);
    EXPECT_EQ(factory.log, opens);
    titles.sort();
    EXPECT_EQ(main->Registry().Titles(), titles);

    factory.log.clear();
    CSurveyFileLocator record;
    record.surveyPath.SetPath(second);
    main->ApplySurvey(record);
    EXPECT_TRUE(main->Registry().IsEmpty());
    factory.log.sort();
    QStringList closes;
    for (const QString &title : titles)
        closes.append(QStringLiteral("close ") + title);
    EXPECT_EQ(factory.log, closes);
}
