#pragma once

#include <QList>
#include <QString>

// The command numbers of the main dialog: its buttons and the entries of its report menus.
namespace KMainCmd {
enum : int {
    // Buttons
    Ranker = 32848, MarketIndex = 32855, CompositeAverage = 32856, TargetProfile = 32853,
    MediaProfile = 32858, Trending = 33005, CompositionReports = 32859, SpecialReports = 32860,
    AdCampaignPlanner = 32854, ReachFrequency = 32861, AgeDemo = 32862, PdReport = 33063,
    MediaDayAnalysis = 32930, PositionFinder = 32863, QuickProfile = 32874, DuplicateReach = 32876,
    ZipCodeMapper = 32877, ChangeSurvey = 32864, Options = 1021, ReportOnMedia = 32867,
    SurveyFacts = 32868, Help = 32869, CreateCombos = 32866, Base = 32875, Zarn = 32873,
    CrossTab = 32871, BuyingPower = 32872, Quit = 32870, BaseStrip = 1034,
    // Menu entries
    MarketIndexMultiMedia = 32779, MarketIndexMultiTarget = 32778,
    TargetMarketProfile = 32780, GenericMediaProfile = 32781, TargetVsMediaDiff = 32782,
    TargetVsMediaBar = 32783, MediaVsMedia = 32784,
    SingleMediaComposition = 32827, DoubleMediaComparison = 32828, MultiMediaComparison = 32903,
    MarketComparison = 32955, MixinComposition = 32979,
    AdCampaignPlannerReport = 32926, ComboNetReach = 32919, ReorderCombo = 32970,
    MediaDayReport = 32865, MediaDayTv = 32929, MediaDayTvOnly = 32931,
    SingleMediaPositionFinder = 33002, DoubleMediaPositionFinder = 33003,
    MediaQuickProfile = 32940, TargetQuickProfile = 32941,
    MediaZipCodeMapper = 32981, TargetZipCodeMapper = 32982,
    UseSurveyLogo = 32932, SelectLogo = 32933, DisableLogo = 32934, AnotherFolder = 32844,
    Preferences = 1122, ManageSelections = 1123, MixinOptions = 32988,
    MediaTrending = 33007, TargetTrending = 33008,
    ZarnReport = 33061, ZarnReachFrequency = 33062,
};
} // namespace KMainCmd

// A button of the main dialog.
struct CMainButton
{
    int id = 0;
    QString text;
    QString objectName;
    QString toolTip; // empty: none
    bool hidden = false;
};

// An entry of a report menu; id 0 is a separator.
struct CReportMenuEntry
{
    QString text;
    int id = 0;
};

// One of the eleven report menus: the button that drops it down and its entries for a survey.
struct CReportMenuDef
{
    int buttonId = 0;
    QList<CReportMenuEntry> entries;
};

namespace KMainDialog {
// The report buttons in their three columns, top to bottom (the hidden PD button included).
QList<QList<CMainButton>> ReportButtonColumns();
// The utility buttons, top to bottom.
QList<CMainButton> UtilityButtons();
// The row of buttons under the two groups, left to right ("&Quit" last).
QList<CMainButton> BottomButtons();
// Every button above.
QList<CMainButton> AllButtons();
// The tip text of a control (the base strip and survey caption included); empty when none.
QString ToolTipText(int id);

// The eleven report menus in their order; the outside-ratings report of menu 3 only when the
// survey has an outside ratings data set.
QList<CReportMenuDef> ReportMenus(bool hasThirdPartyData);

// True for the commands that read the current survey (everything but the survey choice,
// help and quit).
bool NeedsSurvey(int id);
} // namespace KMainDialog
