#pragma once

#include "survey/SurveyHeader.h"

#include <QString>

// The short description of a survey of this program's own format, read with the header-only
// load (the respondents are not read).
class CSurveySummary
{
public:
    CSurveySummary() = default;
    virtual ~CSurveySummary() = default;

    virtual QString GenderName(int gender, bool escape) const;
    virtual bool IsValid() const { return m_valid; }
    // Reads the header texts of the survey at the path. True when the path names a survey of
    // this format; a file that cannot be read raises the loader's CKelvoError.
    virtual bool LoadFromSurvey(const QString &path);
    virtual void SetValid(bool valid) { m_valid = valid; }

    QString GetHeaderLine1() const { return m_header.headerLine1; }
    QString GetHeaderLine2() const { return m_header.headerLine2; }
    // 0 for line 3, 1 for line 4.
    QString GetHeaderLine3or4(int which) const { return which == 0 ? m_header.headerLine3 : m_header.headerLine4; }
    const CSurveyHeader &Header() const { return m_header; }

private:
    bool m_valid = false;
    CSurveyHeader m_header;
};
