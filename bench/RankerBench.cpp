// The Ranker over every medium of a generated 20,000-respondent survey with its outside
// ratings sets: all pages (the five survey pages and the twelve adjusted ones) computed once.
// Argument 0 is the sample market's own media; 660 adds as many radio stations, the large
// survey of the survey benchmark.
#include "SampleRatings.h"
#include "SampleSurvey.h"

#include "reports/audience/RankerReport.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

struct BenchSurvey
{
    explicit BenchSurvey(int extraStations)
    {
        // Settings and remembered files of the run stay in a folder of their own.
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        SampleOptions options;
        options.respondents = 20000;
        options.extraStations = extraStations;
        options.seed = 11;
        options.header = {QStringLiteral("CALDER BAY"), QStringLiteral("BENCHMARK"), QStringLiteral("ADULTS 18+"),
                          QStringLiteral("GENERATED")};
        path = dir.filePath(QStringLiteral("CDB124.kelvo"));
        WriteSampleSurvey(path, options);
        KSample::WriteOutsideRatings({path}, false);
        survey = std::make_unique<CSurvey>(path, true);
        survey->AllAdults(adults);
        bases.SetNames({QStringLiteral("ADULTS AGE 18+")});
        bases.Build(&area, 1);
    }

    QTemporaryDir home;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CSurvey> survey;
    CRespondentSet adults;
    CBaseLabelDisplay bases;
    const CMeasuredCaptionArea area{[](const QString &) { return 0; }, 1};
};

const BenchSurvey &Bench(int extraStations)
{
    static const BenchSurvey plain(0);
    if (extraStations == 0)
        return plain;
    static const BenchSurvey large(660);
    return large;
}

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
    for (auto _ : state) {
        for (int page = 0; page < report.Pages().GetPageCount(); ++page) {
            report.Pages().SetCurrentPage(page);
            report.Recompute();
        }
        benchmark::DoNotOptimize(report.Cells().GetRowCount());
    }
    state.counters["respondents"] = b.survey->RespondentCount();
    state.counters["media"] = report.Media().GetCount();
    state.counters["pages"] = report.Pages().GetPageCount();
}
BENCHMARK(BM_RankerAllPagesEveryMedium)->Arg(0)->Arg(660)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
