// Loading a large generated survey (20,000 respondents, about 1,500 items) and the weighted
// counts of every medium (Cume and MST) for 20 targets on it.
#include "SampleSurvey.h"

#include "common/ItemList.h"
#include "survey/Survey.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <isa-l/igzip_lib.h>

namespace {

QString LargeSurveyPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        SampleOptions options;
        options.respondents = 20000;
        options.extraStations = 660;
        options.extraCategories = 53;
        options.seed = 7;
        options.header = {QStringLiteral("CALDER BAY"), QStringLiteral("BENCHMARK"), QStringLiteral("ADULTS 18+"),
                          QStringLiteral("GENERATED")};
        const QString p = dir.filePath(QStringLiteral("CDB199.kelvo"));
        WriteSampleSurvey(p, options);
        return p;
    }();
    return path;
}

const CSurvey &LargeSurvey()
{
    static const std::unique_ptr<CSurvey> survey = std::make_unique<CSurvey>(LargeSurveyPath(), true);
    return *survey;
}

void BM_LoadSurvey(benchmark::State &state)
{
    const QString path = LargeSurveyPath();
    for (auto _ : state) {
        CSurvey survey(path, true);
        benchmark::DoNotOptimize(survey.RespondentCount());
    }
    CSurvey survey(path, true);
    state.counters["respondents"] = survey.RespondentCount();
    state.counters["items"] = survey.DefinitionCount();
}
BENCHMARK(BM_LoadSurvey)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor under loading: reading the file and inflating it, a piece at a time into one
// buffer used again and again, as the loader does.
void BM_InflateSurveyFile(benchmark::State &state)
{
    QFile file(LargeSurveyPath());
    file.open(QIODevice::ReadOnly);
    QByteArray packed = file.readAll();
    std::vector<uint8_t> text(size_t(256) << 10);
    for (auto _ : state) {
        inflate_state inflater;
        isal_inflate_init(&inflater);
        inflater.crc_flag = ISAL_GZIP;
        inflater.next_in = reinterpret_cast<uint8_t *>(packed.data());
        inflater.avail_in = static_cast<uint32_t>(packed.size());
        size_t got = 0;
        while (inflater.block_state != ISAL_BLOCK_FINISH) {
            inflater.next_out = text.data();
            inflater.avail_out = static_cast<uint32_t>(text.size());
            if (isal_inflate(&inflater) != ISAL_DECOMP_OK)
                break;
            got += text.size() - inflater.avail_out;
        }
        benchmark::DoNotOptimize(got);
        state.counters["bytes"] = static_cast<double>(got);
    }
}
BENCHMARK(BM_InflateSurveyFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The cume and most-often codes of every medium, and the weighted count of each within each of
// 20 targets, taken by count(survey, target, code).
template <class Count>
void MediaCountsFor20Targets(benchmark::State &state, Count count)
{
    const CSurvey &s = LargeSurvey();
    CItemList targets, media;
    s.DemographicItems(targets);
    s.ItemsOfKind(11, media);
    QList<uint> codes = media.Codes();
    QList<uint> mst = codes;
    s.ToMstIndexes(mst);
    codes += mst;
    CRespondentSet adults, target;
    s.AllAdults(adults);
    double total = 0;
    for (auto _ : state) {
        for (int t = 1; t <= 20; ++t) {
            s.SelectOne(static_cast<int>(targets.GetCode(t)), false, adults, target);
            for (uint code : codes)
                total += count(s, target, static_cast<int>(code));
        }
    }
    benchmark::DoNotOptimize(total);
    state.counters["media"] = static_cast<double>(codes.size());
    state.counters["counts"] = 20.0 * static_cast<double>(codes.size());
}

// Each audience selected as a set, then weighted.
void BM_MediaCountsFor20Targets(benchmark::State &state)
{
    CRespondentSet audience;
    MediaCountsFor20Targets(state, [&audience](const CSurvey &s, const CRespondentSet &target, int code) {
        s.SelectOne(code, false, target, audience);
        return s.WeightedCount(audience);
    });
}
BENCHMARK(BM_MediaCountsFor20Targets)->Unit(benchmark::kMillisecond);

// The same counts taken straight from the survey's bitmaps, without building each audience's
// set, as the Ranker takes them.
void BM_MediaCountsFor20TargetsWithoutSets(benchmark::State &state)
{
    MediaCountsFor20Targets(state, [](const CSurvey &s, const CRespondentSet &target, int code) {
        return s.WeightedCountOne(code, false, target, nullptr);
    });
}
BENCHMARK(BM_MediaCountsFor20TargetsWithoutSets)->Unit(benchmark::kMillisecond);

// The whole process as a user meets it: the report tool opens the benchmark survey and prints
// every page of the Ranker of one target over every medium. Each run is paired with the system
// gzip inflating the same file (`zcat FILE > /dev/null`), the floor a user knows, so one run
// prints both: the benchmark's time is the tool's, "zcat_ms" the average time of zcat and
// "tool/zcat" the one over the other.
void BM_RankerReportProcess(benchmark::State &state)
{
    const CSurvey &s = LargeSurvey();
    CItemList targets, media;
    s.DemographicItems(targets);
    s.ItemsOfKind(11, media); // the media the reports offer
    QStringList codes;
    for (uint code : media.Codes())
        codes << QString::number(code);
    const QStringList arguments = {QStringLiteral("--survey"), LargeSurveyPath(), QStringLiteral("--report"),
                                   QStringLiteral("Ranker Report"), QStringLiteral("--targets"),
                                   QString::number(targets.GetCode(std::min(2, targets.GetCount() - 1))),
                                   QStringLiteral("--media"), codes.join(QLatin1Char(','))};
    qint64 bytes = 0;
    double toolSeconds = 0, zcatSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        QProcess zcat;
        zcat.setStandardOutputFile(QProcess::nullDevice());
        clock.start();
        zcat.start(QStringLiteral("zcat"), {LargeSurveyPath()});
        zcat.waitForFinished(-1);
        const double zcatTime = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (zcat.error() == QProcess::FailedToStart || zcat.exitCode() != 0) {
            state.SkipWithError("zcat did not inflate the survey");
            break;
        }
        QProcess tool;
        tool.setProcessChannelMode(QProcess::SeparateChannels);
        clock.start();
        tool.start(QStringLiteral(KELVO_REPORT_TOOL), arguments);
        tool.waitForFinished(-1);
        bytes = tool.readAllStandardOutput().size();
        const double toolTime = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (tool.exitCode() != 0) {
            state.SkipWithError(tool.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(toolTime);
        toolSeconds += toolTime;
        zcatSeconds += zcatTime;
    }
    state.counters["media"] = media.GetCount();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["zcat_ms"] = benchmark::Counter(zcatSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["tool/zcat"] = zcatSeconds > 0 ? toolSeconds / zcatSeconds : 0;
}
BENCHMARK(BM_RankerReportProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
