// The composition reports over the generated 20,000-respondent survey: every page of each
// computed once, for the first radio station against every target the report offers.
#include "BenchSurvey.h"

#include "reports/audience/CompositionReport.h"
#include "reports/audience/MarketComparisonReport.h"
#include "reports/audience/MixinCompositionReport.h"

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

// The report with the first radio station and every offered target chosen, as the choice
// dialogs would leave them.
template <class Report>
class CBenchComposition : public Report
{
public:
    explicit CBenchComposition(const BenchSurvey &b) : Report(b.survey.get(), b.adults, b.bases)
    {
        CItemList media;
        this->m_survey->ItemsOfKind(11, media);
        CItemList stations;
        for (int i = 0; i < media.GetCount(); ++i) {
            if (this->m_survey->MediaType(static_cast<int>(media.GetCode(i))) == 1)
                stations.AddFrom(media, i);
        }
        // The mix-in offers the stations only, and fewer targets.
        if constexpr (std::is_base_of_v<CMixinCompositionReport, Report>) {
            this->m_mediaCandidates = stations;
            this->PrepareTargetItems();
        }
        this->m_media.RemoveAll();
        this->m_media.AddFrom(stations, 0);
        this->m_mediumCodes = {stations.GetCode(0)};
        this->m_mediumName = stations.GetName(0);
        this->m_targets = this->m_targetCandidates;
    }
};

template <class Report>
void ComputeAllPages(benchmark::State &state)
{
    CBenchComposition<Report> report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["targets"] = report.Targets().GetCount();
    state.counters["pages"] = report.Pages().GetPageCount();
}

void BM_Composition(benchmark::State &state)
{
    ComputeAllPages<CCompositionReport>(state);
}
BENCHMARK(BM_Composition)->Unit(benchmark::kMillisecond);

void BM_MarketComparison(benchmark::State &state)
{
    ComputeAllPages<CMarketComparisonReport>(state);
}
BENCHMARK(BM_MarketComparison)->Unit(benchmark::kMillisecond);

void BM_MixinComposition(benchmark::State &state)
{
    ComputeAllPages<CMixinCompositionReport>(state);
}
BENCHMARK(BM_MixinComposition)->Unit(benchmark::kMillisecond);

} // namespace
