#pragma once

#include "report/ReportBase.h"

#include <QList>
#include <QString>

// The base of the Annual Buying Power reports. Their targets are the survey's buying-power
// items (kinds 15 to 38: what each respondent spends a year in a consumer category), greyed in
// the target choice below 25 respondents in the base; the first chosen medium, or the first
// chosen combo when no medium was chosen, is the report's primary selection. A survey without
// buying-power items refuses every such report.
class CBuyingPowerReportBase : public CReportBase
{
public:
    static constexpr const char *kNoDataMessage = "This report doesn't have the necessary data to run.";

    CBuyingPowerReportBase(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);
    ~CBuyingPowerReportBase() override;

    // Refuses a survey without buying-power items.
    bool GetRunError(QString &message) override;
    // The media choice; on OK the chosen media (or the first combo) become the primary
    // selection. Cancel leaves the primary selection as it was.
    bool ChooseMedia() override;
    // The buying-power items, those with too few respondents greyed.
    bool ChooseTargets() override;

    // The title "Annual Consumer Buying Power " followed by the text.
    virtual void SetBuyingPowerTitle(const QString &text);

    const QList<uint> &PrimaryMediaCodes() const { return m_primaryMediaCodes; }
    QString PrimaryMediaName() const { return m_primaryMediaName; }

protected:
    // The title of an outside-ratings variant: the rating service's name, a blank and the text
    // after "Annual Consumer Buying Power ".
    void SetRatingServiceTitle(const QString &text);
    // The media choice of an outside-ratings variant: the survey's radio stations, no combos;
    // on OK they are the primary selection.
    bool ChooseRadioStations();

    QList<uint> m_primaryMediaCodes;
    QString m_primaryMediaName;
};
