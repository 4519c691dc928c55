#pragma once

#include "reports/profile/MediaDayAnalysisReport.h"

#include <array>

// A cable or satellite group of the survey, known by its item name, with the fixed split of its
// television time: broadcast, local cable and satellite shares (fractions of 1).
struct CCableGroupRow
{
    QString name;
    double broadcast = 0.0;
    double cable = 0.0;
    double satellite = 0.0;
};

using CCableGroupArray = QList<CCableGroupRow>;

// Television shares in percent: broadcast (market, target), local cable (market, target),
// satellite (market, target). The market is the respondent base, the target the chosen target
// within it.
using CTvShares = std::array<double, 6>;

// Media Day Analysis with the television row replaced by Broadcast TV, Local Cable and Satellite
// TV. The survey records television as one medium: the split is estimated from two fitted
// models, one of the target's mean income relative to the market's, one of the difference of
// their median education levels. A target that is one of the known cable groups takes that
// group's fixed split instead.
class CMediaDayTvReport : public CMediaDayAnalysisReport
{
public:
    CMediaDayTvReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    // ---- Operations of the television split ----
    // Whether the chosen targets, counted among all adults, weigh no more than the base.
    virtual bool TargetWithinBase();
    // The main table with its television row split into the three TV rows; false when the table
    // has no television row, which is then left as it is.
    virtual bool ComputeTvRows();
    // Called after the group table is built and after each single estimate: nothing here.
    virtual void PrepareTvSplit();
    virtual void OnTvEstimate(double broadcast, double cable, double satellite);
    virtual void EstimateByIncome(double x, double &broadcast, double &cable, double &satellite);
    virtual void EstimateByIncomePair(double ratio, CTvShares &shares);
    virtual void EstimateByEducation(int n, double &broadcast, double &cable, double &satellite);
    virtual void EstimateByEducationPair(int steps, CTvShares &shares);
    virtual void AverageEstimates(const CTvShares &a, const CTvShares &b, CTvShares &out);
    virtual double RemainingShare(double a, double b);
    // The average of both models; the education difference enters as whole steps toward zero.
    virtual void EstimateTvShares(double ratio, double difference, CTvShares &shares);
    // The row's minutes and percents at the two shares (percent): share 1 of the market's,
    // share 2 of the target's.
    virtual void SplitRow(const CMediaDayRow &row, const QString &name, double marketShare, double targetShare,
                          CMediaDayRow &out);

    // ---- Report base operations ----
    void FillCells() override;
    int GetRowCount() const override;
    KColorRef GetBarColor(int row) override;
    // Asks again while the target outweighs the base; the cable group is looked up by the
    // first target's name.
    bool ChooseTargets() override;

    const CMediaDayTable &TvTable() const { return m_tvTable; }
    const CCableGroupArray &CableGroups() const { return m_cableGroups; }
    int MatchedGroup() const { return m_matchedGroup; }

protected:
    CMediaDayTable m_tvTable;
    CCableGroupArray m_cableGroups;
    int m_matchedGroup = -1;
};

// Only the three TV rows, with percents of the television minutes.
class CMediaDayTvOnlyReport : public CMediaDayTvReport
{
public:
    CMediaDayTvOnlyReport(const CSurveyBase *survey, const CRespondentSet &base, const CBaseLabelDisplay &bases);

    void FillCells() override;
    int GetRowCount() const override;
};
