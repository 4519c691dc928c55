#pragma once

#include "reports/planning/AdCampaignPlannerReport.h"
#include "reports/planning/ReorderComboReport.h"

// A planning report run over expenditure categories: its targets are the survey's buying-power
// items (a target stands for the respondents who spend in the category), offered with those of
// fewer than 25 respondents in the base greyed. Everything else is the planning report's own.
template <class PlanningReport>
class CBuyingPowerVariant : public PlanningReport
{
public:
    CBuyingPowerVariant(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases,
                        const QString &title)
        : PlanningReport(survey, base, bases)
    {
        this->m_title = title;
        if (this->m_survey)
            this->m_survey->Kind15to38Items(this->m_targetCandidates);
        this->m_options.SetValue(2, kMinimumRespondents);
    }

    bool ChooseTargets() override { return this->ChooseTargetsWithSampleCheck(); }

    static constexpr int kMinimumRespondents = 25;
};

// The Ad Campaign Planner over an expenditure category.
class CBuyingPowerAdCampaignReport : public CBuyingPowerVariant<CAdCampaignPlannerReport>
{
public:
    CBuyingPowerAdCampaignReport(const CSurveyBase *survey, const CRespondentSet &base,
                                 const CBaseLabelDisplay &bases)
        : CBuyingPowerVariant(survey, base, bases, QStringLiteral("Buying Power Ad Campaign Planner"))
    {
    }
};

// The Combo Builder net reach report over an expenditure category.
class CBuyingPowerComboReport : public CBuyingPowerVariant<CComboNetReachReport>
{
public:
    CBuyingPowerComboReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases)
        : CBuyingPowerVariant(survey, base, bases, QStringLiteral("Buying Power Combo Builder"))
    {
    }
};

// The re-orderable combo report over an expenditure category. It carries the same title as the
// plain buying-power Combo Builder, so only one of the two is open at a time.
class CBuyingPowerReorderComboReport : public CBuyingPowerVariant<CReorderComboReport>
{
public:
    CBuyingPowerReorderComboReport(const CSurveyBase *survey, const CRespondentSet &base,
                                   const CBaseLabelDisplay &bases)
        : CBuyingPowerVariant(survey, base, bases, QStringLiteral("Buying Power Combo Builder"))
    {
    }
};
