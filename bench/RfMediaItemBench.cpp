// One Compute of a schedule row of every kind, at 1 and 10 ads and at the most ads the kind
// takes (outdoor and cable take any number; they run at 100,000). The goal is well under a
// millisecond for any row, since a report computes every row again after each edit.
#include "reports/planning/RfMediaItem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct SBenchRow
{
    const char *label;
    int kind;
    const char *name;
    int mostAds;
    std::unique_ptr<CReachCurveModel> (*model)();
};

std::unique_ptr<CReachCurveModel> NoModel()
{
    return nullptr;
}

std::unique_ptr<CReachCurveModel> WeekModel()
{
    return std::make_unique<CRadioWeekCurveModel>();
}

std::unique_ptr<CReachCurveModel> MorningModel()
{
    return std::make_unique<CRadioMorningCurveModel>();
}

const SBenchRow kRows[] = {
    {"outdoor", 0, "BILLBOARDS", 100000, NoModel},
    {"radio station", 1, "WAAA-FM", 504, WeekModel},
    {"radio morning", 11, "WAAA-FM 5A-10A", 100, MorningModel},
    {"print", 2, "DAILY HERALD", 365, NoModel},
    {"morning news", 3, "MORN NEWS", 100, NoModel},
    {"late news", 3, "LATE NEWS", 100, NoModel},
    {"other news", 3, "NOON NEWS", 100, NoModel},
    {"cable", 4, "CABLE NEWS", 100000, NoModel},
    {"tv total", -8, "M-SU TOTAL DAY", 504, NoModel},
    {"tv daypart", -8, "M-F 9AM-3PM", 100, NoModel},
    {"website", -10, "SHOPPING SITE", 31, NoModel},
};

void BM_ComputeRow(benchmark::State &state)
{
    const SBenchRow &row = kRows[state.range(0)];
    const int ads = state.range(1) < 0 ? row.mostAds : int(state.range(1));
    std::unique_ptr<CRfMediaItem> item = CreateRfMediaItem(row.kind, row.name, row.model());
    CRfScheduleLine &line = item->GetLine();
    line.SetBasePopulation(800000.0);
    line.SetTargetPopulation(500000.0);
    line.SetCumeAudience(120000.0);
    line.SetRatingAudience(40000.0);
    line.SetExtraAudience(20000.0);
    line.SetCostPerAd(100.0);
    line.SetExposureIndex(item->GetDefaultExposureIndex());
    line.SetAds(ads);
    state.SetLabel(std::string(row.label) + ", " + std::to_string(ads) + " ads");
    for (auto _ : state) {
        item->Compute();
        benchmark::DoNotOptimize(item->GetFrequency());
    }
}

void RowArguments(benchmark::internal::Benchmark *bench)
{
    for (int row = 0; row < int(std::size(kRows)); ++row)
        for (int ads : {1, 10, -1})
            bench->Args({row, ads});
}

BENCHMARK(BM_ComputeRow)->Apply(RowArguments)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
