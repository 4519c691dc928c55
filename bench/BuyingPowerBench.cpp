// The buying-power reports over the generated 20,000-respondent survey: every page computed
// once. The rankers rank every medium they offer (the outside-ratings one every radio station)
// by the first buying-power category; the expenditure reports take every category over the
// first radio station, the Quadrell over the men; the Multimarket the first category over
// every county.
#include "BenchSurvey.h"

#include "reports/planning/BuyingPowerExpenditureReport.h"
#include "reports/planning/BuyingPowerQuadrellReport.h"
#include "reports/planning/BuyingPowerRankerReport.h"

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

// The report with its choices made as the choice dialogs would leave them.
template <class Report>
class CChosen : public Report
{
public:
    // allCategories: every buying-power item as a target, else the first.
    CChosen(const BenchSurvey &b, bool allCategories) : Report(b.survey.get(), b.adults, b.bases)
    {
        this->m_targets.RemoveAll();
        for (int i = 0; i < (allCategories ? this->m_targetCandidates.GetCount() : 1); ++i)
            this->m_targets.AddFrom(this->m_targetCandidates, i);
    }
    // The media of the type (0: every type), at most limit of them (-1: all), become the chosen
    // media and the primary selection.
    void ChooseMediaOf(int type, int limit)
    {
        CItemList media;
        this->m_survey->ItemsOfKind(11, media);
        this->m_media.RemoveAll();
        this->m_mediaCandidates.RemoveAll();
        for (int i = 0; i < media.GetCount(); ++i) {
            if (type == 0 || this->m_survey->MediaType(static_cast<int>(media.GetCode(i))) == type)
                this->m_mediaCandidates.AddFrom(media, i);
        }
        for (int i = 0; i < this->m_mediaCandidates.GetCount() && (limit < 0 || i < limit); ++i)
            this->m_media.AddFrom(this->m_mediaCandidates, i);
        this->m_primaryMediaCodes = this->m_media.Codes();
        this->m_primaryMediaName = this->m_media.GetName(0);
    }
    // The named demographic item becomes the primary selection.
    void ChoosePrimaryItem(const QString &name)
    {
        CItemList demographics;
        this->m_survey->DemographicItems(demographics);
        this->m_media.RemoveAll();
        this->m_media.AddFrom(demographics, static_cast<int>(demographics.Names().indexOf(name)));
        this->m_primaryMediaCodes = this->m_media.Codes();
        this->m_primaryMediaName = name;
    }
};

template <class Report>
void BM_BuyingPowerRanker(benchmark::State &state)
{
    CChosen<Report> report(Bench(0), false);
    report.ChooseMediaOf(std::is_same_v<Report, CMixinRankerReport> ? 1 : 0, -1);
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_BuyingPowerRanker<CBuyingPowerRankerReport>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuyingPowerRanker<CMixinRankerReport>)->Unit(benchmark::kMillisecond);

template <class Report>
void BM_Expenditure(benchmark::State &state)
{
    CChosen<Report> report(Bench(0), true);
    report.ChooseMediaOf(1, 1);
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_Expenditure<CBuyingPowerExpenditureReport>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expenditure<CMixinExpenditureReport>)->Unit(benchmark::kMillisecond);

void BM_BuyingPowerQuadrell(benchmark::State &state)
{
    CChosen<CBuyingPowerQuadrellReport> report(Bench(0), true);
    report.ChoosePrimaryItem(QStringLiteral("MALE"));
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_BuyingPowerQuadrell)->Unit(benchmark::kMillisecond);

void BM_Multimarket(benchmark::State &state)
{
    CChosen<CAggregatedMultimarketReport> report(Bench(0), false);
    report.ChooseMedia();
    ComputeEveryPage(state, report);
    state.counters["rows"] = report.GetRowCount();
}
BENCHMARK(BM_Multimarket)->Unit(benchmark::kMillisecond);

} // namespace
