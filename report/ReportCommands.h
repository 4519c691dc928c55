#pragma once

// The numbers of the commands that open reports, and of the other commands of the same
// dialogs: they name a report in the table of every report and reach the dialogs' buttons and
// menus.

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

// The buttons of the Quadrell Reports dialog, by their identifiers.
namespace KQuadrellButton {
enum : int {
    CrossTarget = 1190,
    DoubleTarget = 32957,
    MultiTarget = 1192,
    ZipCode = 1193,
    Age = 32960,
    Income = 1195,
    HomeValue = 1196,
    MilesDriven = 1197,
};
} // namespace KQuadrellButton

// The commands of the Annual Buying Power Reports dialog: its report buttons and the entries
// of its two popup menus.
namespace KBuyingPowerCmd {
enum : int {
    Expenditure = 32990,
    MixinExpenditure = 32991,
    Ranker = 32992,
    MixinRanker = 32993,
    AdBudgetCalculator = 1191,
    Quadrell = 1190,
    Multimarket = 1192,
    AdCampaignPlanner = 1193,
    ComboBuilder = 1195,
    ReorderCombo = 1196,
};
} // namespace KBuyingPowerCmd
