/*
 * Looks the highlight's name up first among the survey's media and falls back to the survey's
 * combos only when no medium matches. A medium therefore shadows a combo of the same name.
 */
#include "selection/MediaRefResolve.h"

#include "common/MediaRef.h"
#include "common/UserNotifier.h"
#include "selection/ComboStore.h"
#include "common/ItemList.h"
#include "survey/SurveyBase.h"

void ResolveIndexes(const CMediaRef &highlight, const CSurveyBase *survey, QList<uint> &codes)
{
    codes.clear();
    // A null survey leaves codes empty.
    if (!survey)
        return;
    CItemList media;
    survey->ItemsOfKind(11, media);
    for (int i = 0; i < media.GetCount(); ++i)
        if (media.GetName(i) == highlight.GetName())
            codes.append(media.GetCode(i));
    if (!codes.isEmpty())
        return;

    // The combos are loaded only to look the name up; whoever shows them reports their problems.
    CSilentNotifier quiet;
    CComboStore combos(&quiet);
    combos.LoadForSurvey(survey);
    for (int i = 0; i < combos.GetCount(); ++i)
        if (combos.GetName(i) == highlight.GetName())
            codes += combos.MemberCodes(i);
}
