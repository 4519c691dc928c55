#pragma once

#include "common/PathName.h"

// The path of a survey: either the survey file itself (".kelvo") or the name of its
// respondent file, which starts with "resp_".
class CSurveyPath : public CPathName
{
public:
    CSurveyPath() = default;
    CSurveyPath(const QString &path) : CPathName(path) {}

    // folder + "resp_" + title (no extension).
    virtual CPathName RespondentPath() const;
    // Position of "resp_" in the path text, -1 when absent.
    virtual int FindRespondentPrefix() const;
    // The path itself when it holds no "resp_"; else the text before "resp_" + the text after
    // it + ".kelvo".
    virtual QString DescriptorPath() const;
    // True when the path text contains ".kelvo", ".x" or "resp_".
    virtual bool IsDescriptorPath() const;
};
