/*
 * Fills a survey summary from a survey's header texts and names genders by that survey's name.
 */
#include "survey/SurveySummary.h"

#include "survey/Survey.h"
#include "survey/SurveyInfo.h"
#include "survey/SurveyPath.h"

QString CSurveySummary::GenderName(int gender, bool escape) const
{
    return SurveyGenderName(m_header.surveyName, gender, escape);
}

bool CSurveySummary::LoadFromSurvey(const QString &path)
{
    std::unique_ptr<CSurvey> survey = OpenSurvey(CSurveyPath(path), false);
    // A null survey means the path names no survey of this format, and m_valid is left as it was.
    if (!survey)
        return false;
    survey->HeaderTexts(m_header);
    m_valid = true;
    return true;
}
