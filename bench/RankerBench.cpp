// The Ranker over every medium of a generated 20,000-respondent survey with its outside
// ratings sets: all pages (the five survey pages and the twelve adjusted ones) computed once.
// Argument 0 is the sample market's own media; 660 adds as many radio stations, the large
// survey of the survey benchmark.
#include "BenchSurvey.h"

#include "reports/audience/RankerReport.h"

#include <benchmark/benchmark.h>

namespace {

// The Ranker with every medium of the survey and one target chosen, as the choice dialogs
// would leave them.
class CBenchRanker : public CRankerReport
{
public:
    explicit CBenchRanker(const BenchSurvey &b) : CRankerReport(b.survey.get(), b.adults, b.bases)
    {
        m_media = m_mediaCandidates;
        m_targets.RemoveAll();
        // A broad target: the first demographic after the two genders.
        m_targets.AddFrom(m_targetCandidates, std::min(2, m_targetCandidates.GetCount() - 1));
        m_mediaCombos.Build(&m_media, &m_combos, &m_chosenCombos);
        BuildPages(m_thirdParty.IsLoaded() && HasRadioMedium());
    }
};

void BM_RankerAllPagesEveryMedium(benchmark::State &state)
{
    const BenchSurvey &b = Bench(static_cast<int>(state.range(0)));
    CBenchRanker report(b);
    ComputeEveryPage(state, report);
    state.counters["respondents"] = b.survey->RespondentCount();
    state.counters["media"] = report.Media().GetCount();
    state.counters["pages"] = report.Pages().GetPageCount();
}
BENCHMARK(BM_RankerAllPagesEveryMedium)->Arg(0)->Arg(660)->Unit(benchmark::kMillisecond);

} // namespace
