// The audience reports derived from the Ranker's ideas over the generated 20,000-respondent
// survey: every page of each computed once. The media are every medium of the survey, the
// targets as many broad demographics as the report takes (one, five, or all of them when it
// takes any number).
#include "BenchSurvey.h"

#include "reports/audience/CompositeAverageReport.h"
#include "reports/audience/MarketIndexMultiMediaReport.h"
#include "reports/audience/MarketIndexMultiTargetReport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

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

template <class Report>
void ComputeAllPages(benchmark::State &state, int media, int targets)
{
    CBenchReport<Report> report(Bench(0), media, targets);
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
