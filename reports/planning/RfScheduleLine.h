#pragma once

#include <QString>

// The cost-per-point objective of a schedule: when enabled, rows are priced from it, and the
// ratio of the current objective to the previous one scales the cost of the rows priced per ad.
class CCostPointObjective
{
public:
    double GetCurrent() const { return m_current; }
    double GetPrevious() const { return m_previous; }
    bool IsEnabled() const { return m_enabled; }
    // 1.0 while not enabled; else current over previous, 0 when the previous objective is 0.
    double GetRatio() const;
    // The current objective becomes the previous one.
    void SetCurrent(double value);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Not enabled, both objectives 100.
    void Reset();

private:
    bool m_enabled = false;
    double m_previous = 100.0;
    double m_current = 100.0;
};

// The inputs of one schedule row. Audiences and populations are weighted persons; every percent
// of the row is of the target population.
class CRfScheduleLine
{
public:
    // Persons of the target in the medium's cume audience (for a website row: the online
    // audience of the matching unaided website).
    void SetCumeAudience(double persons) { m_cumeAudience = persons; }
    double GetCumeAudience() const { return m_cumeAudience; }
    // Persons of the target in the medium's most-often audience (website: aided cume).
    void SetRatingAudience(double persons) { m_ratingAudience = persons; }
    double GetRatingAudience() const { return m_ratingAudience; }
    void SetBasePopulation(double persons) { m_basePopulation = persons; }
    double GetBasePopulation() const { return m_basePopulation; }
    void SetTargetPopulation(double persons) { m_targetPopulation = persons; }
    double GetTargetPopulation() const { return m_targetPopulation; }
    void SetCostPerAd(double dollars) { m_costPerAd = dollars; }
    double GetCostPerAd() const { return m_costPerAd; }
    // Website rows only: the aided most-often audience.
    void SetExtraAudience(double persons) { m_extraAudience = persons; }
    double GetExtraAudience() const { return m_extraAudience; }
    void SetName(const QString &name) { m_name = name; }
    QString GetName() const { return m_name; }
    void SetCostPoint(const CCostPointObjective &costPoint) { m_costPoint = costPoint; }
    CCostPointObjective GetCostPoint() const { return m_costPoint; }
    void SetAds(int ads) { m_ads = ads; }
    int GetAds() const { return m_ads; }
    // Percent; -1 for kinds whose model does not use it.
    void SetExposureIndex(int percent) { m_exposureIndex = percent; }
    int GetExposureIndex() const { return m_exposureIndex; }
    // The rating audience as a percent of the target; 0 without target.
    double GetRatingPercent() const;

private:
    double m_cumeAudience = 0.0;
    double m_ratingAudience = 0.0;
    double m_basePopulation = 0.0;
    double m_targetPopulation = 0.0;
    double m_costPerAd = 0.0;
    double m_extraAudience = 0.0;
    QString m_name;
    CCostPointObjective m_costPoint;
    int m_ads = 0;
    int m_exposureIndex = 0;
};
