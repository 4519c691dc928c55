// The file that names the survey's chosen ratings set (one line, the set's name without its
// extension), read when the survey's ratings are looked up; the set it names is then loaded.
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyData.h"
#include "survey/ThirdPartyLocator.h"

namespace {

// A set beside the survey for the choice to name.
void WriteNamedSet(const CSurvey &survey)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(QStringLiteral("Fuzz ratings"));
    set.SetPopulation(1000);
    set.SetKeyNames({QStringLiteral("WAAA"), QStringLiteral("WBBB")});
    set.SetValue(QStringLiteral("WAAA"), 0, 0, 12);
    set.WriteLineDataSet(survey.Folder() + QStringLiteral("fz_01_2024.arb"));
}

void Run(const uint8_t *data, size_t size)
{
    const CSurvey &survey = KFuzz::Survey();
    static const bool written = (WriteNamedSet(survey), true);
    (void)written;
    const CThirdPartyLocator before(survey.Folder(), survey.FileTitle());
    KFuzz::WriteInput(before.DefaultFilePath(), data, size);
    CThirdPartyData ratings;
    ratings.LoadForSurvey(survey);
}

} // namespace

KELVO_FUZZ_MAIN(default_choice, Run)
