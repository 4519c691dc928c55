#pragma once

#include "survey/DemoGroupTable.h"

#include <QString>

class CRespondentSet;
class CSurveyBase;
class IMenuMarker;

// What the mean and median strategies compute over an audience: three grouped distributions
// (income, home value, age) and a fourth filled from the survey's media-day measure.
struct CDistributionSet
{
    CGroupDistribution income;
    CGroupDistribution homeValue;
    CGroupDistribution age;
    CGroupDistribution measure;
};

// A statistic over an audience's grouped distributions: the mean or the median. Neither
// strategy has data, so one object of each serves everywhere.
class CAverageKind
{
public:
    virtual ~CAverageKind() = default;

    virtual QString GetName() const = 0;
    // Marks the strategy's command in the window's statistic menu.
    virtual void MarkMenu(IMenuMarker &menu, int commandId) const = 0;
    // Fills the results of the income, age and home value distributions and of the media-day
    // measure for the respondents of the set.
    virtual void Compute(const CSurveyBase &survey, double audiencePersons, const CRespondentSet &set,
                         int unused, CDistributionSet &record) const = 0;
    // The weighted count of the set's respondents in each bracket (those who have the bracket's
    // item): the weights list becomes one weight per bracket, the total the sum of midpoint times
    // weight and the weight sum the sum of the weights.
    virtual void AccumulateGroups(const CSurveyBase &survey, const CRespondentSet &set, int unused,
                                  CGroupDistribution &distribution) const;
};

class CMeanKind : public CAverageKind
{
public:
    QString GetName() const override { return QStringLiteral("Mean"); }
    void MarkMenu(IMenuMarker &menu, int commandId) const override;
    void Compute(const CSurveyBase &survey, double audiencePersons, const CRespondentSet &set, int unused,
                 CDistributionSet &record) const override;
};

class CMedianKind : public CAverageKind
{
public:
    QString GetName() const override { return QStringLiteral("Median"); }
    void MarkMenu(IMenuMarker &menu, int commandId) const override;
    void Compute(const CSurveyBase &survey, double audiencePersons, const CRespondentSet &set, int unused,
                 CDistributionSet &record) const override;
};
