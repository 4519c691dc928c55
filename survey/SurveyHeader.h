#pragma once

#include <QString>
#include <QStringList>

// The five descriptive texts of a survey, in the order reports show them: the file's header
// lines 1 and 2, the survey name (its file name without folder and extension), header lines 3
// and 4.
struct CSurveyHeader
{
    QString headerLine1;
    QString headerLine2;
    QString surveyName;
    QString headerLine3;
    QString headerLine4;

    QStringList Texts() const { return {headerLine1, headerLine2, surveyName, headerLine3, headerLine4}; }
    bool operator==(const CSurveyHeader &) const = default;
};
