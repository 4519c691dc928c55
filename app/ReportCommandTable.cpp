#include "app/ReportCommandTable.h"

#include "app/MainCommands.h"
#include "app/ReportWindowRegistry.h"
#include "report/ReportBase.h"
#include "reports/audience/CompositeAverageReport.h"
#include "reports/audience/CompositionReport.h"
#include "reports/audience/MarketComparisonReport.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/MarketIndexMultiTargetReport.h"
#include "reports/audience/MediaComparisonReports.h"
#include "reports/audience/PositionFinderReport.h"
#include "reports/audience/MixinCompositionReport.h"
#include "reports/audience/RankerReport.h"
#include "reports/planning/AdCampaignPlannerReport.h"
#include "reports/planning/AdBudgetCalculatorReport.h"
#include "reports/planning/BuyingPowerExpenditureReport.h"
#include "reports/planning/BuyingPowerQuadrellReport.h"
#include "reports/planning/BuyingPowerRankerReport.h"
#include "reports/planning/BuyingPowerVariants.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/DuplicateReachReport.h"
#include "reports/planning/ReorderComboReport.h"
#include "reports/planning/ReachFrequencyReport.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "reports/planning/ZarnReport.h"
#include "reports/profile/AgeDemoReport.h"
#include "reports/profile/GenericMediaProfileReport.h"
#include "reports/profile/MediaProfileReports.h"
#include "reports/profile/MediaDayAnalysisReport.h"
#include "reports/profile/MediaDayTvReports.h"
#include "reports/profile/QuickProfileKind.h"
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
template <class Report>
ReportMaker Make()
{
    return [](const CSurvey &survey, const CRespondentSet &base, const CBaseLabelDisplay &description) {
        return std::unique_ptr<CReportBase>(std::make_unique<Report>(&survey, base, description));
    };
}

QHash<int, ReportMaker> Table()
{
    QHash<int, ReportMaker> table;
    // One line per report.
    table.insert(KMainCmd::Ranker, Make<CRankerReport>());
    table.insert(KMainCmd::MarketIndexMultiMedia, Make<CMarketIndexMultiMediaReport>());
    table.insert(KMainCmd::MarketIndexMultiTarget, Make<CMarketIndexMultiTargetReport>());
    table.insert(KMainCmd::CompositeAverage, Make<CCompositeAverageReport>());
    table.insert(KMainCmd::DoubleMediaComparison, Make<CDoubleMediaReport>());
    table.insert(KMainCmd::MultiMediaComparison, Make<CMultiMediaComparisonReport>());
    table.insert(KMainCmd::SingleMediaPositionFinder, Make<CPositionFinderReport>());
    table.insert(KMainCmd::DoubleMediaPositionFinder, Make<CDoubleMediaPositionFinder>());
    table.insert(KMainCmd::TargetMarketProfile, Make<CTargetMarketProfileReport>());
    table.insert(KMainCmd::TargetProfile, Make<CTargetProfileReport>());
    table.insert(KMainCmd::TargetVsMediaDiff, Make<CTargetVsMediaDiffReport>());
    table.insert(KMainCmd::TargetVsMediaBar, Make<CTargetVsMediaBarReport>());
    table.insert(KMainCmd::AgeDemo, Make<CAgeDemoReport>());
    table.insert(KMainCmd::MediaProfile, Make<CMediaProfileReport>());
    table.insert(KMainCmd::MediaVsMedia, Make<CMediaVsMediaReport>());
    table.insert(KMainCmd::GenericMediaProfile, Make<CGenericMediaProfileReport>());
    table.insert(KMainCmd::MediaDayReport, Make<CMediaDayAnalysisReport>());
    table.insert(KMainCmd::MediaDayTv, Make<CMediaDayTvReport>());
    table.insert(KMainCmd::MediaDayTvOnly, Make<CMediaDayTvOnlyReport>());
    table.insert(KMainCmd::MediaTrending, Make<CMediaTrendingReport>());
    table.insert(KMainCmd::TargetTrending, Make<CTargetTrendingReport>());
    // The button stays hidden; the command opens the report when it is sent.
    table.insert(KMainCmd::PdReport, Make<CPdReport>());
    table.insert(KMainCmd::SingleMediaComposition, Make<CCompositionReport>());
    table.insert(KMainCmd::MarketComparison, Make<CMarketComparisonReport>());
    table.insert(KMainCmd::MixinComposition, Make<CMixinCompositionReport>());
    table.insert(KMainCmd::AdCampaignPlannerReport, Make<CAdCampaignPlannerReport>());
    table.insert(KMainCmd::ReachFrequency, Make<CReachFrequencyReport>());
    table.insert(KMainCmd::ComboNetReach, Make<CComboNetReachReport>());
    table.insert(KMainCmd::DuplicateReach, Make<CDuplicateReachReport>());
    table.insert(KMainCmd::ZarnReport, Make<CZarnReport>());
    table.insert(KMainCmd::ZarnReachFrequency, Make<CZarnReachFrequencyReport>());
    table.insert(KMainCmd::ReorderCombo, Make<CReorderComboReport>());
    table.insert(KMainCmd::MediaZipCodeMapper, Make<CMediaZipCodeMapper>());
    table.insert(KMainCmd::TargetZipCodeMapper, Make<CTargetZipCodeMapper>());
    return table;
}
} // namespace

ReportMaker ReportMakerFor(int commandId)
{
    static const QHash<int, ReportMaker> table = Table();
    return table.value(commandId);
}

ReportMaker QuadrellReportMakerFor(int buttonId)
{
    static const QHash<int, ReportMaker> table = {
        {KQuadrellButton::CrossTarget, Make<CCrossTargetReport>()},
        {KQuadrellButton::DoubleTarget, Make<CDoubleTargetReport>()},
        {KQuadrellButton::MultiTarget, Make<CMultiTargetReport>()},
        {KQuadrellButton::ZipCode, Make<CZipCodeReport>()},
        {KQuadrellButton::Age, Make<CAgeReport>()},
        {KQuadrellButton::Income, Make<CIncomeReport>()},
        {KQuadrellButton::HomeValue, Make<CHomeValueReport>()},
        {KQuadrellButton::MilesDriven, Make<CMilesDrivenReport>()},
    };
    return table.value(buttonId);
}

ReportMaker BuyingPowerReportMakerFor(int commandId)
{
    static const QHash<int, ReportMaker> table = {
        {KBuyingPowerCmd::Expenditure, Make<CBuyingPowerExpenditureReport>()},
        {KBuyingPowerCmd::MixinExpenditure, Make<CMixinExpenditureReport>()},
        {KBuyingPowerCmd::Ranker, Make<CBuyingPowerRankerReport>()},
        {KBuyingPowerCmd::MixinRanker, Make<CMixinRankerReport>()},
        {KBuyingPowerCmd::AdBudgetCalculator, Make<CAdBudgetCalculatorReport>()},
        {KBuyingPowerCmd::Quadrell, Make<CBuyingPowerQuadrellReport>()},
        {KBuyingPowerCmd::Multimarket, Make<CAggregatedMultimarketReport>()},
        {KBuyingPowerCmd::AdCampaignPlanner, Make<CBuyingPowerAdCampaignReport>()},
        {KBuyingPowerCmd::ComboBuilder, Make<CBuyingPowerComboReport>()},
        {KBuyingPowerCmd::ReorderCombo, Make<CBuyingPowerReorderComboReport>()},
    };
    return table.value(commandId);
}

CQuickProfileCommand QuickProfileCommandFor(int commandId)
{
    switch (commandId) {
    case KMainCmd::MediaQuickProfile:
        return {CReportWindowRegistry::MediaQuickProfile,
                [] { return std::unique_ptr<CQuickProfileKind>(std::make_unique<CQuickMediaKind>()); }};
    case KMainCmd::TargetQuickProfile:
        return {CReportWindowRegistry::TargetQuickProfile,
                [] { return std::unique_ptr<CQuickProfileKind>(std::make_unique<CQuickTargetKind>()); }};
    default:
        return {};
    }
}
