/*
 * Computes two text columns per target within one sex: the share of the target the media reach,
 * and an index against the first target. Compute finds the base respondents reached by any of the
 * media codes (mapped by ToMstIndexes unless cume), restricts both audience and base to the sex,
 * and counts each target in each by weight. Both lists are emptied first, so no targets give empty
 * columns.
 */
#include "selection/MediaColumns.h"

#include "common/Numbers.h"
#include "common/ItemList.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

#include <cmath>

namespace {

double WeightedCountIn(const CSurveyBase &survey, int code, const CRespondentSet &set)
{
    CRespondentSet having;
    survey.SelectAllOne(code, false, set, having);
    return survey.WeightedCount(having);
}

} // namespace

void CMediaColumns::Compute(const CSurveyBase &survey, const CRespondentSet &base, const CItemList &targets,
                            const QList<uint> &mediaCodes, int sexCode, bool cume)
{
    m_cume.clear();
    m_index.clear();
    if (targets.GetCount() == 0)
        return;
    QList<uint> codes = mediaCodes;
    if (!cume)
        survey.ToMstIndexes(codes);
    CRespondentSet audience;
    survey.SelectAny(codes, false, base, audience);
    CRespondentSet mediaSex;
    CRespondentSet baseSex;
    survey.SelectAllOne(sexCode, false, audience, mediaSex);
    survey.SelectAllOne(sexCode, false, base, baseSex);

    const int first = int(targets.GetCode(0));
    const double m0 = WeightedCountIn(survey, first, mediaSex);
    const double b0 = WeightedCountIn(survey, first, baseSex);
    for (int i = 0; i < targets.GetCount(); ++i) {
        const int code = int(targets.GetCode(i));
        const double l = WeightedCountIn(survey, code, mediaSex);
        const double o = WeightedCountIn(survey, code, baseSex);
        m_cume.append(KNum::Format("%3.1f   ", (o != 0.0 ? l / o : 0.0) * 100.0));
        double v = m0 != 0.0 ? l / m0 : 0.0;
        // Example: first target 200 of 1000 in base, target 50 of 100 in base: the share is 50.0,
        // and the index is 0.25 / 0.1 × 100, truncated to 250.
        if (b0 != 0.0 && o / b0 != 0.0)
            v = v / (o / b0);
        else
            v = 0.0;
        m_index.append(KNum::Format("%d   ", int(std::trunc(v * 100.0))));
    }
}

int CMediaColumns::SexCodeForEntry(int entry)
{
    // Entries 0 and 1 pick a sex; any other entry, negative ones too, gives Total.
    switch (entry) {
    case 0:
        return Male;
    case 1:
        return Female;
    default:
        return Total;
    }
}
