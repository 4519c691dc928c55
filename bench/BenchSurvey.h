#pragma once

// The generated 20,000-respondent survey of the report benchmarks, with its outside ratings
// sets. Argument 0 is the sample market's own media; 660 adds as many radio stations, the
// large survey of the survey benchmark. Each survey is made once per run.
#include "SampleRatings.h"
#include "SampleSurvey.h"

#include "report/ReportBase.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/CaptionArea.h"
#include "survey/Survey.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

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

inline const BenchSurvey &Bench(int extraStations)
{
    static const BenchSurvey plain(0);
    if (extraStations == 0)
        return plain;
    static const BenchSurvey large(660);
    return large;
}

// Computes every page of the report once per iteration, as paging through the window does.
inline void ComputeEveryPage(benchmark::State &state, CReportBase &report)
{
    for (auto _ : state) {
        for (int page = 0; page < report.Pages().GetPageCount(); ++page) {
            report.Pages().SetCurrentPage(page);
            report.Recompute();
        }
        benchmark::DoNotOptimize(report.Cells().GetRowCount());
    }
}
