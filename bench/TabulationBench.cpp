// The cross-tabulation, the median and mean and the zip code reports over the generated 20,000-respondent
// survey: every page of each computed once, with every target the report offers as a row and
// the first offered targets past the two genders as the primaries.
#include "BenchSurvey.h"

#include "reports/tabulation/CrossTargetReports.h"
#include "reports/tabulation/MedianMeanReports.h"
#include "reports/tabulation/ZipCodeReport.h"
#include "selection/MediaOrder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <type_traits>

namespace {

// The report with its primaries and row targets chosen, as the choice dialogs would leave them.
template <class Report>
class CBenchTabulation : public Report
{
public:
    CBenchTabulation(const BenchSurvey &b, int primaries) : Report(b.survey.get(), b.adults, b.bases)
    {
        const CItemList &offered = this->m_targetCandidates;
        this->m_media.RemoveAll();
        for (int i = 2; i < std::min(2 + primaries, offered.GetCount()); ++i)
            this->m_media.AddFrom(offered, i);
        this->m_targets = offered;
        if constexpr (std::is_base_of_v<CCompositionReport, Report>) {
            this->m_mediumCodes = {this->m_media.GetCode(0)};
            this->m_mediumName = this->m_media.GetName(0);
        }
        if constexpr (std::is_base_of_v<CMultiMediaComparisonReport, Report>)
            this->m_order = CMediaOrder::Original(this->m_media.GetCount());
    }
};

template <class Report>
void ComputeAllPages(benchmark::State &state, int primaries)
{
    CBenchTabulation<Report> report(Bench(0), primaries);
    ComputeEveryPage(state, report);
    state.counters["primaries"] = report.Media().GetCount();
    state.counters["targets"] = report.Targets().GetCount();
    state.counters["pages"] = report.Pages().GetPageCount();
}

void BM_CrossTarget(benchmark::State &state)
{
    ComputeAllPages<CCrossTargetReport>(state, 1);
}
BENCHMARK(BM_CrossTarget)->Unit(benchmark::kMillisecond);

void BM_DoubleTarget(benchmark::State &state)
{
    ComputeAllPages<CDoubleTargetReport>(state, 2);
}
BENCHMARK(BM_DoubleTarget)->Unit(benchmark::kMillisecond);

void BM_MultiTarget(benchmark::State &state)
{
    ComputeAllPages<CMultiTargetReport>(state, CMultiTargetReport::MaxItems);
}
BENCHMARK(BM_MultiTarget)->Unit(benchmark::kMillisecond);

void BM_IncomeReport(benchmark::State &state)
{
    ComputeAllPages<CIncomeReport>(state, 1);
}
BENCHMARK(BM_IncomeReport)->Unit(benchmark::kMillisecond);

void BM_HomeValueReport(benchmark::State &state)
{
    ComputeAllPages<CHomeValueReport>(state, 1);
}
BENCHMARK(BM_HomeValueReport)->Unit(benchmark::kMillisecond);

void BM_AgeReport(benchmark::State &state)
{
    ComputeAllPages<CAgeReport>(state, 1);
}
BENCHMARK(BM_AgeReport)->Unit(benchmark::kMillisecond);

void BM_MilesDrivenReport(benchmark::State &state)
{
    ComputeAllPages<CMilesDrivenReport>(state, 1);
}
BENCHMARK(BM_MilesDrivenReport)->Unit(benchmark::kMillisecond);

void BM_ZipCodeReport(benchmark::State &state)
{
    ComputeAllPages<CZipCodeReport>(state, 2);
}
BENCHMARK(BM_ZipCodeReport)->Unit(benchmark::kMillisecond);

} // namespace
