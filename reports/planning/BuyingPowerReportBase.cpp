/*
 * Shared setup for the buying-power reports. The constructor loads the kind 15 to 38 items as
 * target candidates and sets option value 2 to 25. GetRunError refuses to run when there are no
 * candidates, and the title and media-choice helpers serve the derived reports.
 */
#include "reports/planning/BuyingPowerReportBase.h"

#include "survey/SurveyBase.h"

CBuyingPowerReportBase::CBuyingPowerReportBase(const CSurveyBase *survey, const CRespondentSet &base,
                                               const CBaseLabelDisplay &bases)
    : CReportBase(survey, base, bases)
{
    // Without a survey the candidate list stays empty, so GetRunError refuses the run.
    if (m_survey)
        m_survey->Kind15to38Items(m_targetCandidates);
    m_options.SetFlags(CReportOptions::OfferCombos);
    m_options.SetValue(2, 25);
}

CBuyingPowerReportBase::~CBuyingPowerReportBase() = default;

bool CBuyingPowerReportBase::GetRunError(QString &message)
{
    message.clear();
    if (m_targetCandidates.GetCount() > 0)
        return false;
    message = QLatin1String(kNoDataMessage);
    return true;
}

bool CBuyingPowerReportBase::ChooseMedia()
{
    const bool accepted = CReportBase::ChooseMedia();
    GetPrimarySelection(accepted, m_primaryMediaCodes, m_primaryMediaName);
    return accepted;
}

bool CBuyingPowerReportBase::ChooseTargets()
{
    return ChooseTargetsWithSampleCheck();
}

void CBuyingPowerReportBase::SetBuyingPowerTitle(const QString &text)
{
    m_title = QStringLiteral("Annual Consumer Buying Power ") + text;
}

void CBuyingPowerReportBase::SetRatingServiceTitle(const QString &text)
{
    QString service;
    GetRatingServiceName(service);
    // The service name and a blank go before the text, after the common prefix.
    SetBuyingPowerTitle(service + QLatin1Char(' ') + text);
}

bool CBuyingPowerReportBase::ChooseRadioStations()
{
    return ChooseMediaOfType(1, &m_primaryMediaName, &m_primaryMediaCodes);
}
