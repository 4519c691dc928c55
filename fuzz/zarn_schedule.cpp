// The schedule file of the Zarn Reach and Frequency report ("<project>.zfr", here ".zfr" as
// before a project is saved) as the target choice reads it: the ads by medium name. The page is
// then computed over the rows, as the window does next.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "report/ReportHost.h"
#include "reports/planning/ZarnReachFrequencyReport.h"
#include "survey/Survey.h"
#include "tests/support/ScriptedReportHost.h"

#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    KTest::CScriptedReportHost host;
    CZarnReachFrequencyReport report(&KFuzz::Survey(), KFuzz::Adults(), KFuzz::AdultBases());
    report.SetHost(&host);
    CItemList media;
    report.ListProjectMedia(media);
    host.selections.append({true, KFuzz::Pick(media, {QStringLiteral("WAAA"), QStringLiteral("WBBB"),
                                                      QStringLiteral("KTV"), QStringLiteral("WCCC")})});
    if (!report.ChooseMedia() || !host.messages.isEmpty())
        std::abort(); // the fixture's media make rows
    KFuzz::WriteInput(report.GetSchedulePath(), data, size);
    host.selections.append({true, KFuzz::Pick(report.TargetCandidates(), {QStringLiteral("FEMALE")})});
    if (!report.ChooseTargets() || report.Items().GetCount() != 4)
        std::abort(); // a file never takes a row away
    report.Recompute();
    for (int row = 0; row < report.Items().GetCount(); ++row) {
        if (report.Items().GetAt(row)->GetLine().GetAds() < 1)
            std::abort(); // a row always keeps at least one ad
    }
    // What the user is told about the file is the reader's outcome.
    if (!host.messages.isEmpty())
        throw CKelvoError(host.messages.join(QLatin1Char('\n')));
}

} // namespace

KELVO_FUZZ_MAIN(zarn_schedule, Run)
