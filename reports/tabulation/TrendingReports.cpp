/*
 * Two concrete trend reports built on CTrendReport. The media report offers items of kind 11 and
 * gathers two series in one pass, cume and most-often. Its four pages choose a series by page
 * parity and persons or ratings by page half. The target report offers items of kind 0, gathers
 * only one series and shows it as persons or percent. Both gather every period when the item is
 * chosen, then keep the previous range's rows only when both its ends still have data.
 */
#include "reports/tabulation/TrendingReports.h"

#include "survey/SurveyBase.h"

CMediaTrendingReport::CMediaTrendingReport(const CSurveyBase *survey, const CRespondentSet &base,
                                           const CBaseLabelDisplay &bases)
    : CTrendReport(survey, base, bases)
{
    m_options.SetText(2, QStringLiteral("Media"));
    m_targetCandidates.RemoveAll();
    if (m_survey)
        m_survey->ItemsOfKind(11, m_targetCandidates);
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Cume Persons"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Persons"), 0, CPageList::MostOftenPage);
    m_pages.AddPage(QStringLiteral("Cume Ratings"), 0, 0);
    m_pages.AddPage(QStringLiteral("Most Often Ratings"), 0, CPageList::MostOftenPage);
}

bool CMediaTrendingReport::ChooseMedia()
{
    if (!CReportBase::ChooseMedia())
        return false;
    if (!GatherTrend(m_periodBases, m_cume, &m_mostOften))
        return false;
    // The working series starts as cume; PrepareCompute swaps in the most-often series for odd
    // pages.
    m_working.Assign(m_cume);
    // The rows never show the previous medium's values under the new name.
    CollectKeptRange(m_working);
    return true;
}

void CMediaTrendingReport::GetSelectionLines(QStringList &out)
{
    out = {QStringLiteral("Media:\t") + (m_media.GetCount() > 0 ? m_media.GetName(0) : QString())};
}

void CMediaTrendingReport::PrepareCompute()
{
    // Pages 0 and 2 are cume and pages 1 and 3 are most-often, following the order the pages were
    // added.
    m_working.Assign(m_pages.GetCurrentPage() % 2 == 0 ? m_cume : m_mostOften);
    CollectKeptRange(m_working);
}

bool CMediaTrendingReport::IsPersonsPage()
{
    // Pages 0 and 1 show persons; pages 2 and 3 show ratings as a percent of the base.
    return m_pages.GetCurrentPage() < 2;
}

CTargetTrendingReport::CTargetTrendingReport(const CSurveyBase *survey, const CRespondentSet &base,
                                             const CBaseLabelDisplay &bases)
    : CTrendReport(survey, base, bases)
{
    m_options.SetText(2, QStringLiteral("Primary"));
    m_targetCandidates.RemoveAll();
    if (m_survey)
        m_survey->ItemsOfKind(0, m_targetCandidates);
    m_pages.RemoveAll();
    m_pages.AddPage(QStringLiteral("Persons"), 0, 0);
    m_pages.AddPage(QStringLiteral("Percent"), 0, 0);
}

bool CTargetTrendingReport::ChooseMedia()
{
    QList<uint> codes;
    QString name;
    if (!RunNamedSelection(1, codes, name))
        return false;
    // No secondary series is passed, so most-often values are not gathered for targets.
    if (!GatherTrend(m_periodBases, m_working, nullptr))
        return false;
    CollectKeptRange(m_working);
    return true;
}

void CTargetTrendingReport::GetSelectionLines(QStringList &out)
{
    out = {QStringLiteral("Target:\t") + (m_media.GetCount() > 0 ? m_media.GetName(0) : QString())};
}

bool CTargetTrendingReport::IsPersonsPage()
{
    return m_pages.GetCurrentPage() == 0;
}
