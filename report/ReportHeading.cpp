/*
 * Copies a report's heading texts once at construction, so later changes to the report do not
 * reach it. The setters edit single texts afterwards. A survey whose name ends in "_" counts as
 * conformed-market, and only then does GetBrandTitle append its second part.
 */
#include "report/ReportHeading.h"

#include "common/TextHelpers.h"
#include "report/ReportBase.h"
#include "survey/SurveyBase.h"

CReportHeading::CReportHeading(CReportBase &report)
{
    report.GetSelectionLines(m_selectionLines);
    report.GetHeadingInfo(m_headingLines);
    report.GetExtraHeading(m_extraLines);
    // Goes through SetTitle rather than assigning m_title, so the constructor and later calls
    // store the title the same way.
    SetTitle(report.GetTitle());
    m_pageTitle = report.Pages().GetPage().text;
    m_genderLabel = report.Gender().GetLabel();
    const CBaseLabelDisplay &bases = report.Bases();
    // An initialised base display gives its caption; any other gives its short label.
    m_bases = bases.IsInitialised() ? bases.GetCaption() : bases.GetShortLabel();
    report.GetSurveyInfo(m_survey);
    // Without the outside ratings page, m_ratingLine stays empty.
    if (report.Pages().PageHas(CPageList::OutsideRatingsPage)) {
        QString service;
        report.GetRatingServiceName(service);
        // Example: service "S" and third-party title "T" give "S: T".
        m_ratingLine = service + QStringLiteral(": ") + report.ThirdParty().GetTitle();
    }
}

QString CReportHeading::GetBrandTitle(const QString &separator) const
{
    QString title = QStringLiteral("CORVANE");
    if (IsConformedMarket())
        title += separator + QStringLiteral("CONFORMED MARKET REPORT");
    return title;
}

void CReportHeading::SetTitle(const QString &title)
{
    m_title = UpperLatin1(title);
}

void CReportHeading::SetSurveyTexts(const CSurveyBase &survey)
{
    survey.HeaderTexts(m_survey);
}

bool CReportHeading::IsConformedMarket() const
{
    return m_survey.surveyName.endsWith(QLatin1Char('_'));
}
