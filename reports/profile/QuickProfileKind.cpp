/*
 * Supplies the page names and most-often flag that both Quick Profile kinds share, and each kind's
 * candidate items, choice file, option entries and page titles.
 */
#include "reports/profile/QuickProfileKind.h"

#include "common/ItemList.h"
#include "report/ReportSelections.h"
#include "survey/Survey.h"

QString CQuickProfileKind::PageName(int page)
{
    static const char *const names[kPageCount] = {"All Groups",        "Audience Profile",  "Age Analysis",
                                                   "Gender Profile",    "Ethnicity Profile", "Annual Income",
                                                   "Education Profile"};
    // Pages outside 0 to 6 give an empty name, so callers may pass any int.
    if (page < 0 || page >= kPageCount)
        return QString();
    return QLatin1String(names[page]);
}

bool CQuickProfileKind::ToggleMostOften()
{
    // Nothing is recomputed here; CQuickProfileModel::ToggleMostOften calls this and then restarts
    // the profile.
    m_mostOften = !m_mostOften;
    return m_mostOften;
}

// ---------------------------------------------------------------------------------------

void CQuickMediaKind::GetCandidates(const CSurvey &survey, const CRespondentSet &, int, CItemList &out) const
{
    // The set and number arguments are ignored, so the candidates depend only on the survey.
    survey.ItemsOfKind(11, out);
}

QString CQuickMediaKind::GetChoiceFileName() const
{
    return CDataFileNameSet::Media().GetName(1);
}

void CQuickMediaKind::AddOptionItems(CStringPairArray &out, bool outsideDataLoaded) const
{
    out.Add(CStringPairItem(QStringLiteral("Hide Headers"), HideHeadersCommand));
    // The mix-in entry is added only while outside ratings data are loaded; the other two entries
    // are always offered.
    if (outsideDataLoaded)
        out.Add(CStringPairItem(QStringLiteral("Toggle Adjusted Third Party Mix-in/Kelvo Numbers"), MixInCommand));
    out.Add(CStringPairItem(QStringLiteral("Toggle Cume/Most Often Numbers"), MostOftenCommand));
}

QString CQuickMediaKind::GetPageTitle(int page) const
{
    // Page 2 in cume mode gives "Age Analysis (Cume)"; an out-of-range page gives just " (Cume)"
    // or " (Most Often)".
    return PageName(page) + (IsMostOften() ? QStringLiteral(" (Most Often)") : QStringLiteral(" (Cume)"));
}

// ---------------------------------------------------------------------------------------

void CQuickTargetKind::GetCandidates(const CSurvey &survey, const CRespondentSet &, int, CItemList &out) const
{
    survey.DemographicItems(out);
}

QString CQuickTargetKind::GetChoiceFileName() const
{
    return CDataFileNameSet::Targets().GetName(1);
}

QString CQuickTargetKind::GetPageTitle(int page) const
{
    // Only page 1 is renamed; every other page, out-of-range ones included, goes through PageName.
    return page == 1 ? QStringLiteral("Target Profile") : PageName(page);
}
