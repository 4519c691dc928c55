// The profile reports over the generated 20,000-respondent survey: every page of each computed
// once, for the target ADULTS 25-54 and the station WCDB-FM (the reports with a medium; KHVN-FM
// beside it in Media vs. Media), the age range 25-34 to 45-54. The Media Day reports ask for the
// target alone.
#include "BenchSurvey.h"

#include "report/ReportHost.h"
#include "reports/profile/AgeDemoReport.h"
#include "reports/profile/GenericMediaProfileReport.h"
#include "reports/profile/MediaProfileReports.h"
#include "reports/profile/MediaDayAnalysisReport.h"
#include "reports/profile/MediaDayTvReports.h"
#include "reports/profile/TargetProfileReports.h"
#include "reports/profile/TargetVsMediaReports.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Answers the choices as the user would: the named candidate, and the range.
class CBenchHost : public CNullReportHost
{
public:
    // Picks candidates by exact name, in the order of the names, and records each pick's candidate
    // index in positions. A name that is not offered is skipped, so the reply then holds fewer
    // items than there are names.
    bool RunSelection(const CSelectionRequest &request, CSelectionReply &reply) override
    {
        QStringList names = {QStringLiteral("ADULTS 25-54")};
        // Media requests get WCDB-FM, or, when two are asked for, WCDB-FM then KHVN-FM; every
        // other mode gets the target ADULTS 25-54.
        if (request.mode == CSelectionRequest::Media)
            names = request.arity == 2 ? QStringList{QStringLiteral("WCDB-FM"), QStringLiteral("KHVN-FM")}
                                       : QStringList{QStringLiteral("WCDB-FM")};
        // Starts from an empty reply so nothing the caller passed in is kept.
        reply = CSelectionReply();
        for (const QString &name : names) {
            for (int i = 0; i < request.candidates->GetCount(); ++i) {
                if (request.candidates->GetName(i) == name) {
                    reply.chosen.AddFrom(*request.candidates, i);
                    reply.positions.append(static_cast<uint>(i));
                    // Only the first candidate with the name is taken, so a duplicated name is
                    // chosen once.
                    break;
                }
            }
        }
        // Refuses unless every name was found: with two asked for and only WCDB-FM offered, 1 of 2
        // gives false.
        return reply.chosen.GetCount() == names.size();
    }
    bool ChooseRange(const QString &, const QStringList &, CRange &range) override
    {
        // Answers every range question with the same range, ignoring the prompt and the list
        // offered.
        range = CRange(1, 3);
        return true;
    }
};

// Builds each report over the shared plain survey and lets the host answer its choices. A report
// that refuses to run, or a refused choice, skips the benchmark before any timing.
template <class Report>
void ComputeAllPages(benchmark::State &state)
{
    const BenchSurvey &b = Bench(0);
    // Declared before the report, so the host outlives the report that points to it.
    CBenchHost host;
    Report report(b.survey.get(), b.adults, b.bases);
    report.SetHost(&host);
    QString refusal;
    // True means the report cannot run here; refusal carries the reason into the skip message.
    if (report.GetRunError(refusal)) {
        state.SkipWithError(refusal.toStdString().c_str());
        return;
    }
    if (!report.ChooseMedia() || !report.ChooseTargets()) {
        state.SkipWithError("the choices were refused");
        return;
    }
    ComputeEveryPage(state, report);
    state.counters["pages"] = report.Pages().GetPageCount();
}

// Each instantiation gets an explicit name in place of the template's name with its type argument.
BENCHMARK(ComputeAllPages<CTargetMarketProfileReport>)->Name("BM_TargetMarketProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetProfileReport>)->Name("BM_TargetProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetVsMediaDiffReport>)->Name("BM_TargetVsMediaDiff")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CTargetVsMediaBarReport>)->Name("BM_TargetVsMediaBar")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CAgeDemoReport>)->Name("BM_AgeDemo")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CMediaProfileReport>)->Name("BM_MediaProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CMediaVsMediaReport>)->Name("BM_MediaVsMedia")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CGenericMediaProfileReport>)->Name("BM_GenericMediaProfile")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CMediaDayAnalysisReport>)->Name("BM_MediaDayAnalysis")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CMediaDayTvReport>)->Name("BM_MediaDayTvBreakout")->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeAllPages<CMediaDayTvOnlyReport>)->Name("BM_MediaDayTvOnly")->Unit(benchmark::kMillisecond);

} // namespace
