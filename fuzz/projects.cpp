// A saved project (".zrp") as a buying report loads it from the Load Project list, and the same
// bytes as the survey's rate parameters file ("params.zarn"). A project that loads is counted,
// as the report then does.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "report/ReportBase.h"
#include "report/ZarnParams.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/SurveyDataFolder.h"
#include "survey/Survey.h"
#include "tests/support/ScriptedReportHost.h"

#include <cstdlib>

namespace {

// A report with one row per chosen medium that counts its bases.
class CFuzzReport : public CReportBase
{
public:
    CFuzzReport(const CSurvey &survey, const CRespondentSet &adults, const CBaseLabelDisplay &bases)
        : CReportBase(&survey, adults, bases)
    {
        m_title = QStringLiteral("Projects");
        m_columns.append(CColumnItem(1.0, QStringLiteral("Station"), 0, false));
        m_pages.AddPage(QStringLiteral("Cume Persons"), 1, 0);
    }
    int GetRowCount() const override { return int(m_media.GetCount()); }
    void FillCells() override { ComputeBaseTotals(); }
    void GetSelectionLines(QStringList &) override {}
};

void Run(const uint8_t *data, size_t size)
{
    const CSurvey &survey = KFuzz::Survey();
    const QString folder = SurveyDataFolder(survey.FileTitle());
    KFuzz::WriteInput(folder + QStringLiteral("FUZZ.zrp"), data, size);

    KTest::CScriptedReportHost host;
    CFuzzReport report(survey, KFuzz::Adults(), KFuzz::AdultBases());
    report.SetHost(&host);
    report.LoadProjectList();
    host.listChoices = {0};
    if (report.LoadProject())
        report.FillCells();
    for (const QString &message : host.messages)
        KFuzz::CheckMessage(message);

    KFuzz::WriteInput(folder + QStringLiteral("params.zarn"), data, size);
    CZarnParams params;
    params.SetFolder(folder);
    try {
        params.Load();
    } catch (const CKelvoError &error) {
        KFuzz::CheckMessage(error.text());
    }
    if (params.Rates().size() != params.Names().size() || params.Ratings().size() != params.Names().size())
        std::abort(); // one rate and one rating per medium
}

} // namespace

KELVO_FUZZ_MAIN(projects, Run)
