// The net reach reports over the generated 20,000-respondent survey: every page of each
// computed once. The Combo Builder (plain and over an expenditure category) lists two groups, every medium of the survey with two
// combos and the first ten media; Duplicate Reach sets the first two media side by side.
#include "BenchSurvey.h"

#include "reports/planning/BuyingPowerVariants.h"
#include "reports/planning/ComboNetReachReport.h"
#include "reports/planning/DuplicateReachReport.h"

#include <algorithm>

namespace {

// A broad target: the first demographic after the two genders.
void ChooseTarget(CItemList &targets, const CItemList &candidates)
{
    targets.RemoveAll();
    targets.AddFrom(candidates, std::min(2, candidates.GetCount() - 1));
}

// The first n candidates.
CItemList First(const CItemList &candidates, int n)
{
    CItemList chosen;
    for (int i = 0; i < std::min(n, candidates.GetCount()); ++i)
        chosen.AddFrom(candidates, i);
    return chosen;
}

// The Combo Builder with its groups built, as the group loop would leave them.
template <class Builder>
class CBenchComboBuilder : public Builder
{
public:
    explicit CBenchComboBuilder(const BenchSurvey &b) : Builder(b.survey.get(), b.adults, b.bases)
    {
        this->AddOwnCombo(QStringLiteral("FIRST THREE"), First(this->m_mediaCandidates, 3));
        this->AddOwnCombo(QStringLiteral("FIRST SIX"), First(this->m_mediaCandidates, 6));
        ChooseTarget(this->m_targets, this->m_targetCandidates);
        CMediaGroupSet groups;
        groups.AddGroup(this->m_mediaCandidates, {0, 1});
        groups.AddGroup(First(this->m_mediaCandidates, 10), {});
        this->m_listing.SetGroups(groups);
    }
};

// Answers every choice with its first two candidates (for the targets, both genders).
class CFirstTwoHost : public CNullReportHost
{
public:
    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        reply = CSelectionReply();
        reply.chosen = First(*request.candidates, 2);
        reply.positions = {0, 1};
        return true;
    }
};

template <class Builder>
void BM_ComboBuilder(benchmark::State &state)
{
    CBenchComboBuilder<Builder> report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_ComboBuilder<CComboNetReachReport>)->Unit(benchmark::kMillisecond);
// The same over the third expenditure category.
BENCHMARK(BM_ComboBuilder<CBuyingPowerComboReport>)->Unit(benchmark::kMillisecond);

void BM_DuplicateReach(benchmark::State &state)
{
    const BenchSurvey &b = Bench(0);
    CDuplicateReachReport report(b.survey.get(), b.adults, b.bases);
    CFirstTwoHost host;
    report.SetHost(&host);
    if (!report.ChooseMedia() || !report.ChooseTargets()) {
        state.SkipWithError("a choice was refused");
        return;
    }
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_DuplicateReach)->Unit(benchmark::kMillisecond);

} // namespace
