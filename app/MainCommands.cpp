/*
 * Describes the main dialog's controls as data: the buttons of each group with their text, object
 * name, hidden flag and tip, the drop-down entries of each report button, and which commands need
 * a survey. Tips live in one table keyed by command id, and Button looks each one up there, so a
 * button whose id has no row gets an empty tip. AllButtons joins the three report columns, then
 * the utility buttons, then the bottom row. Nothing here holds state; each call builds fresh
 * lists.
 */
#include "app/MainCommands.h"

#include <QHash>

namespace KMainDialog {
namespace {
// One row of the tip table: a control's id and its tip text, read as Latin-1 when it becomes a
// QString.
struct TipEntry
{
    int id;
    const char *text;
};

// Tip texts of the main dialog's controls.
const TipEntry kTips[] = {
    {KMainCmd::Base, "Allows you to change the respondent base"},
    {KMainCmd::Ranker, "Ranks media by rating or index against a single target. Can rank by cume rating, most "
                       "often rating, cume index, or most often index"},
    {KMainCmd::MarketIndex, "Demonstrates media efficiency at reaching a target audience.  Can choose one target "
                            "with multiple media or one media with multiple targets.  Ranks by audience composition"},
    {KMainCmd::CompositeAverage,
     "Ranks any number of media on up to five targets and provides an average figure for the five targets"},
    {KMainCmd::TargetProfile,
     "Creates a quick demographic profile of a single target.  Provides pie charts or stacked bar graphs which "
     "show the market penetration age, gender, ethnicity, income and education for the target"},
    {KMainCmd::MediaProfile,
     "Creates a quick demographic profile of a single medium.  Provides pie charts or stacked bar graphs which "
     "show the age, gender, ethnicity, education and income for the medium.  The Target Analysis option "
     "graphically demonstrates what percentage of a medium's audience falls into a selected target group"},
    {KMainCmd::CompositionReports, "Ranks and sorts any target character tics by alpha, rating or index against "
                                   "one or two media.  Can be used to create custom \"prospect lists\""},
    {KMainCmd::SpecialReports,
     "Target Market Profile: Demographic profile of target with comparison to market.\n\n Generic Media Profile: "
     "Demonstrates the general media habits of a target.\n\n Target vs. Media: Side-by-side comparison of a "
     "single medium and a target.\n\n Media vs. Media: Compares demographic profile of two media side-by-side"},
    {KMainCmd::AdCampaignPlanner,
     "Graphically displays the unduplicated reach of a target audience offered by different media combinations"},
    {KMainCmd::ReachFrequency, "Analyzes the reach and frequency delivery and cost efficiency of a specific "
                               "schedule.  Factors in cost, GRP's and number of ads"},
    {KMainCmd::AgeDemo, "Compares a single media and a single target for a selected age group.  Demonstrates how "
                        "closely a single media and single target match based on age cell distribution (chart or "
                        "graph format)"},
    {KMainCmd::MediaDayAnalysis, "Runs a report that shows the time spent on various media"},
    {KMainCmd::PositionFinder,
     "Displays how a single medium ranks among a set group of competitors for any or all targets.  The report "
     "provides the selected medium's rating or index and shows where it ranks among the selected pool of "
     "competitors"},
    {KMainCmd::BuyingPower, "Runs the Annual Buying Power which shows consumer expenditures; this only works if "
                            "you have a Buying Power survey loaded"},
    {KMainCmd::QuickProfile, "Runs the Quick Profile Reports; these are simple, one-sheeters with advanced visual "
                             "customization options"},
    {KMainCmd::Zarn, "Runs the Zarn Report"},
    {KMainCmd::CrossTab, "In-depth profile of any target in data."},
    {KMainCmd::ChangeSurvey, "Allows you to select from available surveys loaded on your computer or network"},
    {KMainCmd::Options, "Allows you to customize this report by setting various options"},
    {KMainCmd::ReportOnMedia,
     "Allows you to select ONE medium that will be highlighted in red in the media list for all supporting "
     "reports.  It will also show Cume and Index figures in all target selection screens for that media"},
    {KMainCmd::SurveyFacts, "Shows the methodology details and the printed report"},
    {KMainCmd::Help, "Shows a detailed help tutorial for this program.  Includes detailed help for all reports"},
    {KMainCmd::Quit, "Terminates the program.  If you have any open reports, all will be closed. Many settings "
                     "(like media/target selections, etc...) are automatically saved and will be restored the "
                     "next time you run this program"},
    {1032, "This shows the survey information"},
    {KMainCmd::CreateCombos, "Allows you to build your own combos for use in supported reports"},
};

// The tip comes from ToolTipText, so Trending, PD Report, Duplicate Reach and Zip Code Mapper,
// which have no row in the table, come out with no tip. Hidden defaults to false; only the PD
// button passes true.
CMainButton Button(int id, const char *text, const char *name, bool hidden = false)
{
    return CMainButton{id, QString::fromLatin1(text), QString::fromLatin1(name), ToolTipText(id), hidden};
}
} // namespace

// Scans the table in order and returns the first row with the id, so a duplicated id would only
// show its first text. An id with no row gives an empty string, which CMainButton treats as no
// tip.
QString ToolTipText(int id)
{
    for (const TipEntry &tip : kTips) {
        if (tip.id == id)
            return QString::fromLatin1(tip.text);
    }
    return QString();
}

// Three inner lists, one per column, top to bottom: six, six and five buttons. A single & marks
// the next letter as the keyboard shortcut, as Qt does, and "&&" shows an ampersand, so "Reach &&
// Frequency" reads Reach & Frequency with no shortcut.
QList<QList<CMainButton>> ReportButtonColumns()
{
    using namespace KMainCmd;
    return {
        {Button(Ranker, "Ranker", "rankerButton"), Button(MarketIndex, "Market Index", "marketIndexButton"),
         Button(CompositeAverage, "Composite Average", "compositeAverageButton"),
         Button(TargetProfile, "Target Profile", "targetProfileButton"),
         Button(MediaProfile, "Media Profile", "mediaProfileButton"),
         Button(Trending, "Trending Report", "trendingButton")},
        {Button(CompositionReports, "Composition Reports", "compositionButton"),
         Button(SpecialReports, "Special Reports", "specialReportsButton"),
         Button(AdCampaignPlanner, "Ad Campaign Planner", "adCampaignPlannerButton"),
         Button(ReachFrequency, "Reach && Frequency", "reachFrequencyButton"),
         Button(AgeDemo, "Age Demo Analysis", "ageDemoButton"),
         Button(PdReport, "PD Report", "pdReportButton", true)},
        {Button(MediaDayAnalysis, "Media Day Analysis", "mediaDayButton"),
         Button(PositionFinder, "Position Finder", "positionFinderButton"),
         Button(QuickProfile, "Quick Profile Report", "quickProfileButton"),
         Button(DuplicateReach, "&Duplicate Reach", "duplicateReachButton"),
         Button(ZipCodeMapper, "&Zip Code Mapper", "zipCodeMapperButton")},
    };
}

// Six buttons, top to bottom; Create Combos alone has no shortcut letter.
QList<CMainButton> UtilityButtons()
{
    using namespace KMainCmd;
    return {Button(ChangeSurvey, "&Change Survey", "changeSurveyButton"), Button(Options, "&Options", "optionsButton"),
            Button(ReportOnMedia, "&Report On a Media", "reportOnMediaButton"),
            Button(SurveyFacts, "&Facts About the Survey", "surveyFactsButton"), Button(Help, "&Help", "helpButton"),
            Button(CreateCombos, "Create Combos", "createCombosButton")};
}

// Five buttons, left to right.
QList<CMainButton> BottomButtons()
{
    using namespace KMainCmd;
    return {Button(Base, "&Base", "baseButton"), Button(Zarn, "Zarn Report", "zarnButton"),
            Button(CrossTab, "&Cross Tab", "crossTabButton"), Button(BuyingPower, "Annual &Buying Power", "buyingPowerButton"),
            Button(Quit, "&Quit", "quitButton")};
}

// Flattens the groups: the report columns left to right, each top to bottom, then the utilities,
// then the bottom row. That gives 6 + 6 + 5 + 6 + 5 = 28 buttons in all.
QList<CMainButton> AllButtons()
{
    QList<CMainButton> all;
    for (const QList<CMainButton> &column : ReportButtonColumns())
        all += column;
    all += UtilityButtons();
    all += BottomButtons();
    return all;
}

// Each entry pairs its menu text with a command id. The menus come back in a fixed order of
// eleven, each keyed by the button that drops it down.
QList<CReportMenuDef> ReportMenus(bool hasThirdPartyData)
{
    using namespace KMainCmd;
    auto e = [](const char *text, int id) { return CReportMenuEntry{QString::fromLatin1(text), id}; };
    // A separator is an entry with empty text and id 0, the rule CReportMenuEntry keeps; the
    // Options menu uses one too.
    const CReportMenuEntry separator{QString(), 0};
    QList<CReportMenuEntry> composition = {e("Single Media Report", SingleMediaComposition),
                                           e("Double Media Comparison Report", DoubleMediaComparison),
                                           e("Multi Media Comparison Report", MultiMediaComparison),
                                           e("Comparison to Market Total", MarketComparison)};
    // The composition menu is built apart because its length depends on the survey. With
    // third-party data it grows from four entries to six (the separator, then the mix-in report);
    // without it, it stays at four.
    if (hasThirdPartyData) {
        composition.append(separator);
        composition.append(e("Third Party Mix-In Single Media Composition Report", MixinComposition));
    }
    // Only buttons listed here get a menu in the result: eight report buttons plus Options,
    // Trending and Zarn. Composition is third, matching the header's "menu 3".
    return {
        {MarketIndex,
         {e("Multiple &Media/Single Target", MarketIndexMultiMedia),
          e("Multiple &Target/Single Media", MarketIndexMultiTarget)}},
        {SpecialReports,
         {e("Target Market Profile", TargetMarketProfile), e("Generic Media Profile", GenericMediaProfile),
          e("Target Vs. Media Profile (+/- % Bar)", TargetVsMediaDiff),
          e("Target Vs. Media Profile (% Bar)", TargetVsMediaBar), e("Media Vs. Media Profile (% Bar)", MediaVsMedia)}},
        {CompositionReports, composition},
        {AdCampaignPlanner,
         {e("&Ad Campaign Planner", AdCampaignPlannerReport), e("&Combo Builder Report", ComboNetReach),
          e("&Re-Orderable Combo Builder", ReorderCombo)}},
        {MediaDayAnalysis,
         {e("&Media Day Analysis", MediaDayReport), e("Media Day Analysis, &TV Breakout", MediaDayTv),
          e("Media Day Analysis, &TV Only Breakout", MediaDayTvOnly)}},
        {PositionFinder,
         {e("&Single Media Position Finder", SingleMediaPositionFinder),
          e("&Double Media Position Finder", DoubleMediaPositionFinder)}},
        {QuickProfile,
         {e("&Media Quick Profile Report", MediaQuickProfile), e("&Target Quick Profile Report", TargetQuickProfile)}},
        {ZipCodeMapper,
         {e("&Media Zip Code Mapper", MediaZipCodeMapper), e("&Target Zip Code Mapper", TargetZipCodeMapper)}},
        {Options,
         {e("Use Default Image for Logo", UseSurveyLogo), e("Select New Logo Image", SelectLogo),
          e("Disable Logo Images", DisableLogo), separator, e("Get Survey from Another Folder", AnotherFolder),
          e("Set Display Preferences", Preferences), e("Manage Your Selections", ManageSelections),
          e("Third Party Mix-in Options", MixinOptions)}},
        {Trending, {e("&Media Trending Report", MediaTrending), e("&Target Trending Report", TargetTrending)}},
        // "&&" shows the ampersand itself rather than marking the blank after it.
        {Zarn, {e("&Zarn Report", ZarnReport), e("&Zarn Reach && Frequency", ZarnReachFrequency)}},
    };
}

// Only six ids return false: the survey choice, the other-folder choice, help, quit, the Options
// button and its display-preferences entry. Every other id returns true, unknown ones and 0
// included, so a new command needs a survey unless it is added to this case list.
bool NeedsSurvey(int id)
{
    using namespace KMainCmd;
    switch (id) {
    case ChangeSurvey: case AnotherFolder: case Help: case Quit: case Options: case Preferences:
        return false;
    default:
        return true;
    }
}
} // namespace KMainDialog
