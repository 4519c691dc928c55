/*
 * Lists every report the tool can open and finds the maker for each. An entry ties a dialog (main,
 * Quadrell or buying power) and a command within that dialog to a title and to a maker, which
 * builds the report from a survey, a base and a base description. ReportCatalog builds the list
 * once and keeps it. CatalogMakerFor indexes that list by dialog and command on its first call and
 * answers every later lookup from the index. Adding a report takes one entry here, and its pair of
 * dialog and command must be new, since the index keeps one maker per pair.
 */
#include "reports/ReportCatalog.h"

#include "report/ReportBase.h"
#include "report/ReportCommands.h"
#include "reports/audience/CompositeAverageReport.h"
#include "reports/audience/CompositionReport.h"
#include "reports/audience/MarketComparisonReport.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/MarketIndexMultiTargetReport.h"
#include "reports/audience/MediaComparisonReports.h"
#include "reports/audience/MixinCompositionReport.h"
#include "reports/audience/PositionFinderReport.h"
#include "reports/audience/RankerReport.h"
#include "reports/planning/AdBudgetCalculatorReport.h"
#include "reports/planning/AdCampaignPlannerReport.h"
#include "reports/planning/BuyingPowerExpenditureReport.h"
#include "reports/planning/BuyingPowerQuadrellReport.h"
#include "reports/planning/BuyingPowerRankerReport.h"
#include "reports/planning/BuyingPowerVariants.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/planning/ReachFrequencyReport.h"
#include "reports/planning/ReorderComboReport.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "reports/planning/ZarnReport.h"
#include "reports/profile/AgeDemoReport.h"
#include "reports/profile/GenericMediaProfileReport.h"
#include "reports/profile/MediaDayAnalysisReport.h"
#include "reports/profile/MediaDayTvReports.h"
#include "reports/profile/MediaProfileReports.h"
#include "reports/profile/TargetProfileReports.h"
#include "reports/profile/TargetVsMediaReports.h"
#include "reports/tabulation/CrossTargetReports.h"
#include "reports/tabulation/MedianMeanReports.h"
#include "reports/tabulation/PdReport.h"
#include "reports/tabulation/TrendingReports.h"
#include "reports/tabulation/ZipCodeMapper.h"
#include "survey/Survey.h"

#include <QHash>

namespace {

// Each report class gets its own captureless lambda, and every maker has the same signature, so
// one list can hold makers for unrelated report classes.
template <class Report>
ReportMaker Make()
{
    return [](const CSurvey &survey, const CRespondentSet &base, const CBaseLabelDisplay &description) {
        // The survey is passed by address, with the base and description; the new report is
        // returned as a CReportBase owner, so callers need not know the concrete class.
        return std::unique_ptr<CReportBase>(std::make_unique<Report>(&survey, base, description));
    };
}

// The list order is the order ReportCatalog hands out. Each command comes from its own dialog's
// set (KMainCmd, KQuadrellButton, KBuyingPowerCmd), so a command number only has to be distinct
// within one dialog. Titles may repeat the words of another report, but each entry has its own
// maker.
QList<CReportCatalogEntry> Catalog()
{
    using D = EReportDialog;
    // Each entry reads dialog, command, title, maker. Three entries add a trailing true as a fifth
    // value, and the rest leave it out. The Quadrell button entries are grouped together, and the
    // buying-power entries come last.
    return {
        {D::Main, KMainCmd::Ranker, QStringLiteral("Ranker Report"), Make<CRankerReport>()},
        // Both trend reports are titled "Trending": the tool knows them by their menu texts.
        {D::Main, KMainCmd::MediaTrending, QStringLiteral("Media Trending Report"), Make<CMediaTrendingReport>()},
        {D::Main, KMainCmd::TargetTrending, QStringLiteral("Target Trending Report"), Make<CTargetTrendingReport>()},
        {D::Main, KMainCmd::MarketIndexMultiMedia, QStringLiteral("Market Index, Multiple Media Single Target Report"),
         Make<CMarketIndexMultiMediaReport>()},
        {D::Main, KMainCmd::MarketIndexMultiTarget, QStringLiteral("Market Index, Multiple Target Single Media Report"),
         Make<CMarketIndexMultiTargetReport>()},
        {D::Main, KMainCmd::CompositeAverage, QStringLiteral("Composite Average Reports"),
         Make<CCompositeAverageReport>()},
        {D::Main, KMainCmd::DoubleMediaComparison, QStringLiteral("Double Media Comparison Report"),
         Make<CDoubleMediaReport>()},
        {D::Main, KMainCmd::MultiMediaComparison, QStringLiteral("Multi Media Comparison Report"),
         Make<CMultiMediaComparisonReport>()},
        {D::Quadrell, KQuadrellButton::CrossTarget, QStringLiteral("Quadrell Reports"), Make<CCrossTargetReport>()},
        {D::Quadrell, KQuadrellButton::DoubleTarget, QStringLiteral("Double Target Quadrell Reports"),
         Make<CDoubleTargetReport>()},
        {D::Quadrell, KQuadrellButton::MultiTarget, QStringLiteral("Multi Target Report"), Make<CMultiTargetReport>()},
        {D::Quadrell, KQuadrellButton::Income, QStringLiteral("Quadrell Income Report"), Make<CIncomeReport>()},
        {D::Quadrell, KQuadrellButton::HomeValue, QStringLiteral("Quadrell Home Value Report"),
         Make<CHomeValueReport>()},
        {D::Quadrell, KQuadrellButton::Age, QStringLiteral("Quadrell Age Report"), Make<CAgeReport>()},
        {D::Quadrell, KQuadrellButton::MilesDriven, QStringLiteral("Quadrell Miles Driven Report"),
         Make<CMilesDrivenReport>()},
        {D::Quadrell, KQuadrellButton::ZipCode, QStringLiteral("Quadrell Zip Code Report"), Make<CZipCodeReport>()},
        {D::Main, KMainCmd::MediaZipCodeMapper, QStringLiteral("Media Zip Code Mapper"), Make<CMediaZipCodeMapper>()},
        {D::Main, KMainCmd::TargetZipCodeMapper, QStringLiteral("Target Zip Code Mapper"),
         Make<CTargetZipCodeMapper>()},
        {D::Main, KMainCmd::SingleMediaPositionFinder, QStringLiteral("Position Finder"),
         Make<CPositionFinderReport>()},
        {D::Main, KMainCmd::DoubleMediaPositionFinder, QStringLiteral("Double Media Position Finder"),
         Make<CDoubleMediaPositionFinder>()},
        {D::Main, KMainCmd::TargetMarketProfile, QStringLiteral("Target Market Profile Report"),
         Make<CTargetMarketProfileReport>()},
        {D::Main, KMainCmd::TargetProfile, QStringLiteral("Target Profile Report"), Make<CTargetProfileReport>()},
        {D::Main, KMainCmd::TargetVsMediaDiff, QStringLiteral("Target vs. Media Profile (+/- % Bar)"),
         Make<CTargetVsMediaDiffReport>()},
        {D::Main, KMainCmd::TargetVsMediaBar, QStringLiteral("Target vs. Media Profile Report"),
         Make<CTargetVsMediaBarReport>()},
        {D::Main, KMainCmd::AgeDemo, QStringLiteral("Age Demo Analysis"), Make<CAgeDemoReport>()},
        {D::Main, KMainCmd::MediaProfile, QStringLiteral("Media Profile Report"), Make<CMediaProfileReport>()},
        {D::Main, KMainCmd::MediaVsMedia, QStringLiteral("Media vs. Media Report"), Make<CMediaVsMediaReport>()},
        {D::Main, KMainCmd::GenericMediaProfile, QStringLiteral("Generic Media Profile Report"),
         Make<CGenericMediaProfileReport>()},
        {D::Main, KMainCmd::MediaDayReport, QStringLiteral("Media Day Analysis"), Make<CMediaDayAnalysisReport>()},
        {D::Main, KMainCmd::MediaDayTv, QStringLiteral("Media Day Analysis, TV Breakout"), Make<CMediaDayTvReport>()},
        {D::Main, KMainCmd::MediaDayTvOnly, QStringLiteral("Media Day Analysis, TV Only Breakout"),
         Make<CMediaDayTvOnlyReport>()},
        // The button stays hidden; the command opens the report when it is sent.
        {D::Main, KMainCmd::PdReport, QStringLiteral("PD Report"), Make<CPdReport>()},
        {D::Main, KMainCmd::SingleMediaComposition, QStringLiteral("Composition Reports"), Make<CCompositionReport>()},
        {D::Main, KMainCmd::MarketComparison, QStringLiteral("Composition Reports -- Comparison to Market Total"),
         Make<CMarketComparisonReport>()},
        {D::Main, KMainCmd::MixinComposition, QStringLiteral("Arbitron Composition Reports"),
         Make<CMixinCompositionReport>(), true},
        {D::Main, KMainCmd::AdCampaignPlannerReport, QStringLiteral("Ad Campaign Planner"),
         Make<CAdCampaignPlannerReport>()},
        {D::Main, KMainCmd::ReachFrequency, QStringLiteral("Reach and Frequency Report"),
         Make<CReachFrequencyReport>()},
        {D::Main, KMainCmd::ZarnReport, QStringLiteral("Zarn Report"), Make<CZarnReport>()},
        {D::Main, KMainCmd::ZarnReachFrequency, QStringLiteral("Zarn Reach and Frequency"),
         Make<CZarnReachFrequencyReport>()},
        {D::Main, KMainCmd::ComboNetReach, QStringLiteral("Combo Builder -- Net Media Reach Report"),
         Make<CComboNetReachReport>()},
        {D::Main, KMainCmd::ReorderCombo, QStringLiteral("Re-Orderable Combo Builder"), Make<CReorderComboReport>()},
        {D::Main, KMainCmd::DuplicateReach, QStringLiteral("Duplicate Reach Report"), Make<CDuplicateReachReport>()},
        {D::BuyingPower, KBuyingPowerCmd::AdCampaignPlanner, QStringLiteral("Buying Power Ad Campaign Planner"),
         Make<CBuyingPowerAdCampaignReport>()},
        {D::BuyingPower, KBuyingPowerCmd::ComboBuilder, QStringLiteral("Buying Power Combo Builder"),
         Make<CBuyingPowerComboReport>()},
        // Its window carries the plain buying-power Combo Builder's title.
        {D::BuyingPower, KBuyingPowerCmd::ReorderCombo, QStringLiteral("Buying Power Re-Orderable Combo Builder"),
         Make<CBuyingPowerReorderComboReport>()},
        {D::BuyingPower, KBuyingPowerCmd::Expenditure, QStringLiteral("Annual Consumer Buying Power Report"),
         Make<CBuyingPowerExpenditureReport>()},
        {D::BuyingPower, KBuyingPowerCmd::MixinExpenditure,
         QStringLiteral("Annual Consumer Buying Power Arbitron Report"), Make<CMixinExpenditureReport>(), true},
        {D::BuyingPower, KBuyingPowerCmd::Ranker, QStringLiteral("Annual Consumer Buying Power Ranker Report"),
         Make<CBuyingPowerRankerReport>()},
        {D::BuyingPower, KBuyingPowerCmd::MixinRanker,
         QStringLiteral("Annual Consumer Buying Power Arbitron Ranker Report"), Make<CMixinRankerReport>(), true},
        {D::BuyingPower, KBuyingPowerCmd::Quadrell, QStringLiteral("Annual Consumer Buying Power Quadrell Report"),
         Make<CBuyingPowerQuadrellReport>()},
        {D::BuyingPower, KBuyingPowerCmd::Multimarket, QStringLiteral("Aggregated Multimarket Report"),
         Make<CAggregatedMultimarketReport>()},
        {D::BuyingPower, KBuyingPowerCmd::AdBudgetCalculator, QStringLiteral("Annual Ad Budget Calculator"),
         Make<CAdBudgetCalculatorReport>()},
    };
}

} // namespace

// A function-local static: the list is built on the first call, and every call returns that same
// list by reference, so a caller may keep the reference.
const QList<CReportCatalogEntry> &ReportCatalog()
{
    static const QList<CReportCatalogEntry> catalog = Catalog();
    return catalog;
}

// Finds the maker for a dialog and command. A pair that is not in the catalog gives a
// default-constructed ReportMaker.
ReportMaker CatalogMakerFor(EReportDialog dialog, int command)
{
    // The index is built once, on the first call, from ReportCatalog. The dialog's enum value is
    // cast to int so that it can join the command in a QPair key.
    static const QHash<QPair<int, int>, ReportMaker> byCommand = [] {
        QHash<QPair<int, int>, ReportMaker> table;
        for (const CReportCatalogEntry &entry : ReportCatalog())
            table.insert({static_cast<int>(entry.dialog), entry.command}, entry.maker);
        return table;
    }();
    // Example: the main dialog with KMainCmd::Ranker finds the entry whose maker builds
    // CRankerReport; the same command value under the buying-power dialog is a different key.
    return byCommand.value({static_cast<int>(dialog), command});
}
