// Saved selections: a media set (".ums") as the selection dialog picks it and a zip-code base
// set (".zcd") as the base dialog picks it, each matched against the names of the list shown.
#include "common/ItemList.h"
#include "common/KelvoError.h"
#include "fuzz/FuzzSupport.h"
#include "selection/RespondentBase.h"
#include "selection/SelectionChoice.h"
#include "selection/SelectionFileSet.h"
#include "survey/Survey.h"

#include <cstdlib>

namespace {

void Run(const uint8_t *data, size_t size)
{
    const CSurvey &survey = KFuzz::Survey();
    CItemList media;
    survey.ItemsOfKind(11, media);
    const QStringList names = media.Names();

    const CSelectionSetFiles sets(survey.FileTitle(), QStringLiteral(".ums"));
    KFuzz::WriteInput(sets.Folder() + QStringLiteral("fuzz.ums"), data, size);
    for (int position : KSelection::MatchSetLines(sets.ReadSet(QStringLiteral("FUZZ")), names)) {
        if (position < 0 || position >= names.size())
            std::abort(); // a match the list does not hold
    }

    const CBaseSetFolder bases(survey.FileTitle(), 8);
    KFuzz::WriteInput(bases.Folder() + QStringLiteral("fuzz.zcd"), data, size);
    int missing = 0;
    for (int position : CBaseSetFolder::MatchNames(bases.ReadSet(QStringLiteral("FUZZ")), names, missing)) {
        if (position < 0 || position >= names.size())
            std::abort();
    }
}

} // namespace

KELVO_FUZZ_MAIN(selections, Run)
