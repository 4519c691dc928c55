// The planning reports over the generated 20,000-respondent survey: every page computed once.
// The Reach and Frequency schedule holds every medium the report offers (a website only with
// its online item), against the first broad demographic; so does the Ad Campaign Planner's mix.
#include "BenchSurvey.h"

#include "reports/planning/AdBudgetCalculatorReport.h"
#include "reports/planning/AdCampaignPlannerReport.h"
#include "reports/planning/BuyingPowerVariants.h"
#include "reports/planning/ReachFrequencyReport.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "reports/planning/ZarnReport.h"

#include <benchmark/benchmark.h>

namespace {

// The report with its media and target chosen and its schedule built, as the choice dialogs
// would leave them.
class CBenchReachFrequency : public CReachFrequencyReport
{
public:
    explicit CBenchReachFrequency(const BenchSurvey &b) : CReachFrequencyReport(b.survey.get(), b.adults, b.bases)
    {
        m_targets.RemoveAll();
        m_targets.AddFrom(m_targetCandidates, 2); // past the two genders
        m_media.RemoveAll();
        for (int i = 0; i < m_mediaCandidates.GetCount(); ++i) {
            const int code = static_cast<int>(m_mediaCandidates.GetCode(i));
            if (m_survey->MediaType(code) == -10) {
                try {
                    OnlineDataOf(m_mediaCandidates.GetName(i));
                } catch (...) {
                    continue;
                }
            }
            m_media.AddFrom(m_mediaCandidates, i);
        }
        BuildMediaItems();
    }
};

void BM_ReachFrequency(benchmark::State &state)
{
    CBenchReachFrequency report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.Items().GetCount();
}
BENCHMARK(BM_ReachFrequency)->Unit(benchmark::kMillisecond);

// A project report against the first broad demographic over every radio, television and cable
// medium of the survey, each priced.
template <class Report>
class CPricedProject : public Report
{
public:
    explicit CPricedProject(const BenchSurvey &b) : Report(b.survey.get(), b.adults, b.bases)
    {
        this->m_targets.RemoveAll();
        this->m_targets.AddFrom(this->m_targetCandidates, 2); // past the two genders
        this->ListProjectMedia(this->m_media);
        for (int i = 0; i < this->m_media.GetCount(); ++i) {
            this->m_rates.append(100.0 + i);
            this->m_ratings.append(1.0 + i % 10);
        }
    }
};

using CBenchZarn = CPricedProject<CZarnReport>;

void BM_Zarn(benchmark::State &state)
{
    CBenchZarn report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["media"] = report.Media().GetCount();
    state.counters["rows"] = report.GetPageRowCount();
}
BENCHMARK(BM_Zarn)->Unit(benchmark::kMillisecond);

// The schedule over the priced project media, one ad a row.
class CBenchZarnReachFrequency : public CPricedProject<CZarnReachFrequencyReport>
{
public:
    explicit CBenchZarnReachFrequency(const BenchSurvey &b) : CPricedProject(b)
    {
        for (int i = 0; i < m_media.GetCount(); ++i)
            AddRowForMedium(i);
    }
};

void BM_ZarnReachFrequency(benchmark::State &state)
{
    CBenchZarnReachFrequency report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.Items().GetCount();
}
BENCHMARK(BM_ZarnReachFrequency)->Unit(benchmark::kMillisecond);

// Every medium of the survey in the mix, in its category; the target is the first one offered
// past the two genders (the buying-power variant offers only expenditure categories: its first).
template <class Planner, int FirstTarget>
class CBenchPlanner : public Planner
{
public:
    explicit CBenchPlanner(const BenchSurvey &b) : Planner(b.survey.get(), b.adults, b.bases)
    {
        this->m_targets.RemoveAll();
        this->m_targets.AddFrom(this->m_targetCandidates, FirstTarget);
        this->m_media = this->m_mediaCandidates;
        this->AssignCategories();
    }
};

void BM_AdCampaignPlanner(benchmark::State &state)
{
    CBenchPlanner<CAdCampaignPlannerReport, 2> report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_AdCampaignPlanner)->Unit(benchmark::kMillisecond);

void BM_BuyingPowerAdCampaignPlanner(benchmark::State &state)
{
    CBenchPlanner<CBuyingPowerAdCampaignReport, 0> report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_BuyingPowerAdCampaignPlanner)->Unit(benchmark::kMillisecond);

// The calculator over the first medium and the first expenditure category; its Customization
// page asks for the percentages (cancelled here) and computes the list again.
class CBenchAdBudgetCalculator : public CAdBudgetCalculatorReport
{
public:
    explicit CBenchAdBudgetCalculator(const BenchSurvey &b)
        : CAdBudgetCalculatorReport(b.survey.get(), b.adults, b.bases)
    {
        m_targets.RemoveAll();
        m_targets.AddFrom(m_targetCandidates, 0);
        m_media.RemoveAll();
        m_media.AddFrom(m_mediaCandidates, 0);
        GetPrimarySelection(true, m_primaryMediaCodes, m_primaryMediaName);
    }
};

void BM_AdBudgetCalculator(benchmark::State &state)
{
    CBenchAdBudgetCalculator report(Bench(0));
    ComputeEveryPage(state, report);
    state.counters["dollars"] = report.Values().Get(CCalculatorValues::kDollarsRow);
}
BENCHMARK(BM_AdBudgetCalculator)->Unit(benchmark::kMillisecond);

} // namespace
