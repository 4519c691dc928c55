#pragma once

#include "reports/tabulation/TrendReport.h"

// One medium through the periods: its cume and most-often audiences as persons and as ratings.
class CMediaTrendingReport : public CTrendReport
{
public:
    CMediaTrendingReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // The medium, then one gathering of both audiences.
    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    void PrepareCompute() override;
    int GetTrendItemKind() override { return 11; }
    bool IsPersonsPage() override;

    const CTrendSeries &CumeSeries() const { return m_cume; }
    const CTrendSeries &MostOftenSeries() const { return m_mostOften; }

private:
    CTrendSeries m_cume;
    CTrendSeries m_mostOften;
};

// One target through the periods: its persons and its percent of the base.
class CTargetTrendingReport : public CTrendReport
{
public:
    CTargetTrendingReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    bool ChooseMedia() override;
    void GetSelectionLines(QStringList &out) override;
    int GetTrendItemKind() override { return 0; }
    bool IsPersonsPage() override;
};
