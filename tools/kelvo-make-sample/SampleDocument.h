#pragma once

#include <QString>
#include <QStringList>

// The facts document of one sample survey: a one-page PDF, beside the survey and named after
// it, that says what the fictional survey holds. Raises CKelvoError when it cannot be written.
void WriteSurveyFacts(const QString &path, const QString &season, int respondents);

// The document's text: a title line, then paragraphs (an empty line between paragraphs).
QStringList SurveyFactsLines(const QString &season, int respondents);
