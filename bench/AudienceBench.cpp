// The audience reports over the generated 20,000-respondent survey: every page of each
// computed once. The media are every medium of the survey or as many as the report compares,
// the targets as many broad demographics as the report takes (one, five, or all of them when
// it takes any number).
#include "BenchSurvey.h"

#include "reports/audience/CompositeAverageReport.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/MarketIndexMultiTargetReport.h"
#include "reports/audience/MediaComparisonReports.h"
#include "reports/audience/PositionFinderReport.h"
#include "selection/MediaOrder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <type_traits>

namespace {

// The report with the media and targets chosen, as the choice dialogs would leave them.
template <class Report>
class CBenchReport : public Report
{
public:
    CBenchReport(const BenchSurvey &b, int media, int targets) : Report(b.survey.get(), b.adults, b.bases)
    {
        this->m_media.RemoveAll();
        for (int i = 0; i < std::min(media, this->m_mediaCandidates.GetCount()); ++i)
            this->m_media.AddFrom(this->m_mediaCandidates, i);
        // Past the two genders.
        this->m_targets.RemoveAll();
        for (int i = 2; i < std::min(2 + targets, this->m_targetCandidates.GetCount()); ++i)
            this->m_targets.AddFrom(this->m_targetCandidates, i);
    }
};

// The comparison reports show their items in the order chosen; the Position Finders take the
// chosen media as their primary list (the single one ranks the first).
template <class Report>
class CBenchComparison : public CBenchReport<Report>
{
public:
    CBenchComparison(const BenchSurvey &b, int media, int targets) : CBenchReport<Report>(b, media, targets)
    {
        if constexpr (std::is_base_of_v<CMultiMediaComparisonReport, Report>)
            this->m_order = CMediaOrder::Original(this->m_media.GetCount());
        if constexpr (std::is_base_of_v<CPositionFinderReport, Report>)
            this->m_primary = this->m_media;
    }
};

template <class Report>
void ComputeAllPages(benchmark::State &state, int media, int targets)
{
    CBenchComparison<Report> report(Bench(0), media, targets);
    ComputeEveryPage(state, report);
    state.counters["media"] = report.Media().GetCount();
    state.counters["targets"] = report.Targets().GetCount();
}

void BM_MarketIndexMultiMedia(benchmark::State &state)
{
    ComputeAllPages<CMarketIndexMultiMediaReport>(state, 100000, 1);
}
BENCHMARK(BM_MarketIndexMultiMedia)->Unit(benchmark::kMillisecond);

void BM_MarketIndexMultiTarget(benchmark::State &state)
{
    ComputeAllPages<CMarketIndexMultiTargetReport>(state, 1, 100000);
}
BENCHMARK(BM_MarketIndexMultiTarget)->Unit(benchmark::kMillisecond);

void BM_CompositeAverage(benchmark::State &state)
{
    ComputeAllPages<CCompositeAverageReport>(state, 100000, 5);
}
BENCHMARK(BM_CompositeAverage)->Unit(benchmark::kMillisecond);

void BM_DoubleMediaComparison(benchmark::State &state)
{
    ComputeAllPages<CDoubleMediaReport>(state, 2, 100000);
}
BENCHMARK(BM_DoubleMediaComparison)->Unit(benchmark::kMillisecond);

void BM_MultiMediaComparison(benchmark::State &state)
{
    ComputeAllPages<CMultiMediaComparisonReport>(state, CMultiMediaComparisonReport::MaxItems, 100000);
}
BENCHMARK(BM_MultiMediaComparison)->Unit(benchmark::kMillisecond);

void BM_PositionFinder(benchmark::State &state)
{
    ComputeAllPages<CPositionFinderReport>(state, 50, 100000);
}
BENCHMARK(BM_PositionFinder)->Unit(benchmark::kMillisecond);

void BM_DoubleMediaPositionFinder(benchmark::State &state)
{
    ComputeAllPages<CDoubleMediaPositionFinder>(state, 2, 100000);
}
BENCHMARK(BM_DoubleMediaPositionFinder)->Unit(benchmark::kMillisecond);

} // namespace
