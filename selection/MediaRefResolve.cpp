// The highlight's resolution against a survey, beside the value part in MediaRef.cpp.
#include "selection/MediaRef.h"

#include "common/UserNotifier.h"
#include "selection/ComboStore.h"
#include "survey/ItemList.h"
#include "survey/SurveyBase.h"

void CMediaRef::ResolveIndexes(const CSurveyBase *survey, QList<uint> &codes) const
{
    codes.clear();
    if (!survey)
        return;
    CItemList media;
    survey->ItemsOfKind(11, media);
    for (int i = 0; i < media.GetCount(); ++i)
        if (media.GetName(i) == m_name)
            codes.append(media.GetCode(i));
    if (!codes.isEmpty())
        return;

    // The combos are loaded only to look the name up; whoever shows them reports their problems.
    CSilentNotifier quiet;
    CComboStore combos(&quiet);
    combos.LoadForSurvey(survey);
    for (int i = 0; i < combos.GetCount(); ++i)
        if (combos.GetName(i) == m_name)
            codes += combos.MemberCodes(i);
}
