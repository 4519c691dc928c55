// The schedule the Reach and Frequency report remembers ("settings.frq" in the survey's
// folder), as the target choice reads it onto the rows and the cost-per-point objective. The
// page is then computed, as the window does next.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "report/ReportHost.h"
#include "reports/planning/ReachFrequencyReport.h"
#include "survey/Survey.h"
#include "tests/support/ScriptedReportHost.h"

#include <cmath>
#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    KTest::CScriptedReportHost host;
    CReachFrequencyReport report(&KFuzz::Survey(), KFuzz::Adults(), KFuzz::AdultBases());
    report.SetHost(&host);
    // A print row (with an exposure index) and a row without one.
    host.selections.append({true, KFuzz::Pick(report.MediaCandidates(),
                                              {QStringLiteral("NEWS"), QStringLiteral("WCCC")})});
    host.selections.append({true, KFuzz::Pick(report.TargetCandidates(), {QStringLiteral("FEMALE")})});
    if (!report.ChooseMedia() || !host.messages.isEmpty())
        std::abort(); // the fixture's media make rows
    KFuzz::WriteInput(report.Settings().GetPath(), data, size);
    if (!report.ChooseTargets() || report.Items().GetCount() != 2)
        std::abort(); // a file never takes a row away
    report.Recompute();
    for (int row = 0; row < report.Items().GetCount(); ++row) {
        const CRfScheduleLine &line = report.Items().GetAt(row)->GetLine();
        if (line.GetAds() < 1 || !std::isfinite(line.GetCostPerAd()))
            std::abort(); // the bounds the row edit keeps
    }
    // What the user is told about the file is the reader's outcome.
    if (!host.messages.isEmpty())
        throw CKelvoError(host.messages.join(QLatin1Char('\n')));
}

} // namespace

KELVO_FUZZ_MAIN(rf_settings, Run)
