// The remembered choice of a selection list ("0.ums" and the like in the survey's folder): the
// saved positions, of which those the list holds are offered again.
#include "common/KelvoError.h"
#include "common/SavedIndexList.h"
#include "fuzz/FuzzSupport.h"
#include "report/ReportSelections.h"
#include "selection/SurveyDataFolder.h"
#include "survey/Survey.h"

#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    const CSurvey &survey = KFuzz::Survey();
    KFuzz::WriteInput(SurveyDataFolder(survey.FileTitle()) + QStringLiteral("0.ums"), data, size);
    constexpr int candidates = 5;
    CSavedIndexList list;
    for (uint position : LoadRememberedChoice(survey, QStringLiteral("0.ums"), candidates, list)) {
        if (position >= uint(candidates))
            std::abort();
    }
    list.Save();
}

} // namespace

KELVO_FUZZ_MAIN(saved_index_list, Run)
