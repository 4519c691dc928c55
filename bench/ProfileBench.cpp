// The demographic profile reports over the generated 20,000-respondent survey: every page of
// each computed once, for the target ADULTS 25-54 and the station WCDB-FM (the reports with a
// medium), the age range 25-34 to 45-54.
#include "BenchSurvey.h"

#include "report/ReportHost.h"
#include "reports/profile/AgeDemoReport.h"
#include "reports/profile/TargetProfileReports.h"
#include "reports/profile/TargetVsMediaReports.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Answers the choices as the user would: the named candidate, and the range.
class CBenchHost : public CNullReportHost
{
public:
    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        const QString name = request.mode == CSelectionRequest::Media ? QStringLiteral("WCDB-FM")
                                                                      : QStringLiteral("ADULTS 25-54");
        reply = CSelectionReply();
        for (int i = 0; i < request.candidates->GetCount(); ++i) {
            if (request.candidates->GetName(i) == name) {
                reply.chosen.AddFrom(*request.candidates, i);
                reply.positions.append(static_cast<uint>(i));
                return true;
            }
        }
        return false;
    }
    bool ChooseRange(const QString &, const QStringList &, CRange &range) override
    {
        range = CRange(1, 3);
        return true;
    }
};

template <class Report>
void ComputeAllPages(benchmark::State &state)
{
    const BenchSurvey &b = Bench(0);
    CBenchHost host;
    Report report(b.survey.get(), b.adults, b.bases);
    report.SetHost(&host);
    if (!report.ChooseMedia() || !report.ChooseTargets()) {
        state.SkipWithError("the choices were refused");
        return;
    }
    ComputeEveryPage(state, report);
    state.counters["pages"] = report.Pages().GetPageCount();
}

BENCHMARK(ComputeAllPages<CTargetMarketProfileReport>)->Name("BM_TargetMarketProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetProfileReport>)->Name("BM_TargetProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetVsMediaDiffReport>)->Name("BM_TargetVsMediaDiff")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetVsMediaBarReport>)->Name("BM_TargetVsMediaBar")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CAgeDemoReport>)->Name("BM_AgeDemo")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
