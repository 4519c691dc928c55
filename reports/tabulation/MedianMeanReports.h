#pragma once

#include "report/AverageKind.h"
#include "reports/audience/CompositionReport.h"

#include <QString>
#include <QStringList>

class CReportCell;

// For every chosen target, the mean (page 0) and the median (page 1) of one characteristic
// among the people in both the target and the primary target: household income, home value
// or age from their bracket items (mean from the bracket mid-points, median interpolated in
// the median bracket), or miles driven from the survey's numeric measure.
//
// The composition report's rows with the primary's respondents in the place of the medium's
// audience. Columns: the target, its respondents in the primary, two cells the derived reports
// fill with totals of the distribution, the value and a bar of it. The page titles keep the
// composition report's title ("Composition Reports -- Avg (Mean)", "... -- Median"); the value
// column's head names the characteristic.
class CMedianMeanReport : public CCompositionReport
{
public:
    CMedianMeanReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // One primary among the offered items, asked as the primary choice and captioned
    // "Primary"; a choice that names nothing leaves the primary as it was.
    bool ChooseMedia() override;
    // Base persons, and the primary's share of them and its persons.
    void GetHeadingInfo(QStringList &out) override;
    // The six columns, the value's head naming the characteristic of the title.
    void PrepareCompute() override;
    // The rows use the one layout of this report on both pages.
    bool IsStatisticalPage() const override { return false; }
    // The cells of every row from the composition table and the row's distribution.
    int FillRows() override;

    // The distributions of the respondents of the set who have the target item, with the
    // statistic of the current page: mean on page 0, median on the others. The demographic
    // groups are built for the primary item.
    CDistributionSet BuildDistribution(const CRespondentSet &set, uint primaryCode, uint targetCode) const;
    // The report's characteristic in the distributions.
    virtual double GetGroupValue(const CDistributionSet &distributions) const = 0;
    // The printf format of the value cells.
    virtual QString GetValueFormat() const = 0;

protected:
    // Fills the home value member; only the report that shows home values does, so that the
    // others run on a survey whose home value items do not fit the brackets.
    virtual void InitHomeValue(CGroupDistribution &) const {}
    // Overwrites cells of the row with totals of its distribution; the base writes none.
    virtual void SetTotalCells(int, const CDistributionSet &) {}
    // The heads of the two total columns (2 and 3), each 0.1 of the width.
    void SetTotalHeads(const QString &second, const QString &third);
    // For the income and home value reports, the heading lines of the member's weighted sums
    // over the base (B) and over the primary (P): "\n" + baseName + ":\t$" B, then "\n" +
    // primaryLabel + " x% of " + baseName with x = P / B x 100, then "\n" + primaryLabel + " $" P.
    void AppendDollarTotals(QStringList &out, const QString &baseName, const QString &primaryLabel,
                            CGroupDistribution CDistributionSet::*member) const;

private:
    // Every survey item, where the group table finds the age items by name.
    CItemList m_allItems;
};

// A characteristic in dollars: the value scale's labels carry "$".
class CDollarValueReport : public CMedianMeanReport
{
public:
    CDollarValueReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    QString GetValueFormat() const override { return QStringLiteral("%5.0f"); }
};

// Home value among home owners in the home value brackets.
class CHomeValueReport : public CDollarValueReport
{
public:
    CHomeValueReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    double GetGroupValue(const CDistributionSet &distributions) const override;
    // Adds the base's and the primary's total home value.
    void GetHeadingInfo(QStringList &out) override;
    // "Number of Home Owners" and "Home Value" over the totals.
    void PrepareCompute() override;

protected:
    // The home value brackets with the survey's home value items; stops with "Wrong # of Home
    // Value Groups" when they do not fit.
    void InitHomeValue(CGroupDistribution &homeValue) const override;
    // The home owners in the brackets and their total home value.
    void SetTotalCells(int row, const CDistributionSet &distributions) override;
};

// Household income among the people with an income bracket.
class CIncomeReport : public CDollarValueReport
{
public:
    CIncomeReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    double GetGroupValue(const CDistributionSet &distributions) const override;
    // Adds the base's and the primary's total income.
    void GetHeadingInfo(QStringList &out) override;
    // "Primary Persons" and "Total Income" over the totals.
    void PrepareCompute() override;
    // A cell showing the amount in whole dollars with thousands separators.
    CReportCell MakeMoneyCell(double value) const;

protected:
    // The persons with an income bracket and their total income.
    void SetTotalCells(int row, const CDistributionSet &distributions) override;
};

// Miles driven, averaged over the drivers (respondents with more than 0 miles).
class CMilesDrivenReport : public CDollarValueReport
{
public:
    CMilesDrivenReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    double GetGroupValue(const CDistributionSet &distributions) const override;
    // "Number of Drivers" and "Total Miles Driven" over the totals.
    void PrepareCompute() override;

protected:
    // The drivers and their total miles.
    void SetTotalCells(int row, const CDistributionSet &distributions) override;
};

// Age from the survey's age brackets.
class CAgeReport : public CMedianMeanReport
{
public:
    CAgeReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    double GetGroupValue(const CDistributionSet &distributions) const override;
    QString GetValueFormat() const override { return QStringLiteral("%3.1f"); }

protected:
    // The persons in the age brackets, in place of the target persons.
    void SetTotalCells(int row, const CDistributionSet &distributions) override;
};
