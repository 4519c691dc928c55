#pragma once

#include "reports/audience/CompositionReport.h"
#include "reports/audience/MediaComparisonReports.h"

#include <QString>
#include <QStringList>

// One primary target set against the chosen row targets: for every row target the persons of
// the base in it, those also in the primary, the share of the row target the primary covers
// (horizontal percent), the share of the primary in the row target (vertical percent) and the
// target index. The composition report's rows with the primary's respondents in the place of
// the medium's audience.
//
// Pages 0 "Cross Target Statistical" (every value), 1 "Cross Target Horizontal Percent", 2
// "Cross Target Vertical Percent" and 3 "Cross Target Target Index" (index breaks), the last
// three with a bar of their value.
class CCrossTargetReport : public CCompositionReport
{
public:
    CCrossTargetReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // One primary among the offered items, asked as the primary choice and captioned
    // "Primary"; a choice that names nothing leaves the primary as it was.
    bool ChooseMedia() override;
    // Base population, the primary's share of it and its persons.
    void GetHeadingInfo(QStringList &out) override;
    // Five shared columns, then the page's own.
    void PrepareCompute() override;
    // The table's rows in the current page's layout; the primary's persons become the
    // report's target persons.
    int FillRows() override;
    // Every page keeps the composition table's one layout of rows.
    bool IsStatisticalPage() const override { return true; }

    int ValueCell() const { return m_valueCell; }
    int ValueColumn() const { return m_valueColumn; }
    const QString &ValueFormat() const { return m_valueFormat; }

private:
    // The grid cell that starts showing the page's value (the next cell shows it again, as
    // the bar), the table column it comes from, and its format.
    int m_valueCell = 5;
    int m_valueColumn = 4;
    QString m_valueFormat;
};

// Two primary targets side by side against the row targets, with the second's value minus the
// first's: persons in both, horizontal percent, vertical percent and target index, one per page.
class CDoubleTargetReport : public CDoubleMediaReport
{
public:
    CDoubleTargetReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // Exactly two primaries among the offered items, then which of them is Target 1.
    bool ChooseMedia() override;
    // "Targets", Target 1 and Target 2 headed by the page's measure, "Difference".
    void PrepareCompute() override;
};

// One to five primary targets side by side, in the order the user sets, against the row
// targets; one measure per page as in the double report.
class CMultiTargetReport : public CMultiMediaComparisonReport
{
public:
    CMultiTargetReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // One to five primaries among the offered items, captioned "Primary Selection", then
    // their order.
    bool ChooseMedia() override;
    // "Targets", then "Target k" over the page's measure for each shown primary.
    void PrepareCompute() override;
};
