#pragma once

#include "survey/SurveyHeader.h"

#include <QString>
#include <QStringList>

class CReportBase;
class CSurveyBase;

// The texts above a report page, taken from the report after a computation: survey and
// period, title and page, gender, selections, heading lines, extra lines, the outside rating
// service when the page uses it, and the respondent bases. It is a copy: later changes of the
// report do not reach it.
class CReportHeading
{
public:
    // Every text empty.
    CReportHeading() = default;
    // The report's texts as they are now.
    explicit CReportHeading(CReportBase &report);
    virtual ~CReportHeading() = default;
    CReportHeading(const CReportHeading &) = default;
    CReportHeading &operator=(const CReportHeading &) = default;

    // "CORVANE", followed for a conformed-market survey by the separator and
    // "CONFORMED MARKET REPORT".
    virtual QString GetBrandTitle(const QString &separator) const;
    virtual void GetExtraLines(QStringList &out) const { out = m_extraLines; }
    virtual void Assign(const CReportHeading &other) { *this = other; }
    virtual void SetGenderLabel(const QString &label) { m_genderLabel = label; }
    // Stored upper-cased.
    virtual void SetTitle(const QString &title);
    virtual void SetSurveyTexts(const CSurveyBase &survey);
    virtual void SetBases(const QString &bases) { m_bases = bases; }
    virtual void SetPageTitle(const QString &title) { m_pageTitle = title; }
    virtual void AddSelectionLine(const QString &line) { m_selectionLines.append(line); }
    virtual void AddHeadingLine(const QString &line) { m_headingLines.append(line); }
    virtual QString GetSurveyMarket() const { return m_survey.headerLine1; }
    virtual QString GetSurveyPeriod() const { return m_survey.headerLine2; }
    virtual QString GetGenderLabel() const { return m_genderLabel; }
    virtual QString GetTitle() const { return m_title; }
    // An empty text for an index outside the lines.
    virtual QString GetSelectionLine(int i) const { return m_selectionLines.value(i); }
    virtual QString GetHeadingLine(int i) const { return m_headingLines.value(i); }
    virtual int GetHeadingLineCount() const { return static_cast<int>(m_headingLines.size()); }
    virtual QString GetPageTitle() const { return m_pageTitle; }
    virtual QString GetBases() const { return m_bases; }
    virtual QString GetRatingLine() const { return m_ratingLine; }
    virtual QString GetSurveyName() const { return m_survey.surveyName; }
    virtual int GetSelectionLineCount() const { return static_cast<int>(m_selectionLines.size()); }
    // Conformed-market surveys are named with a trailing "_".
    virtual bool IsConformedMarket() const;

    const CSurveyHeader &GetSurveyTexts() const { return m_survey; }

private:
    CSurveyHeader m_survey;
    QStringList m_selectionLines;
    QStringList m_headingLines;
    QStringList m_extraLines;
    QString m_title;
    QString m_pageTitle;
    QString m_genderLabel;
    QString m_ratingLine;
    QString m_bases;
};
