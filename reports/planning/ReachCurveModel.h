#pragma once

// Reach curves of a schedule row: how many persons a row reaches with a number of ads, and how
// fast its frequency grows, from two audiences of the medium within the target, its cume
// audience (persons in the medium's audience at all over the reach period) and its most-often
// audience. Radio stations and each of the six radio dayparts have their own constants and
// tables; every other medium uses the general model. The models hold no data.

// The general model, and the base of the radio models.
class CReachCurveModel
{
public:
    virtual ~CReachCurveModel() = default;

    // Frequency growth per band of n ads (the standard frequency table).
    virtual double FrequencyFactor(int n) const;
    // Persons reached with the given number of ads. oneAdReach is the persons reached by one
    // ad, and what one ad gives unchanged; any other number is bounded by the cume audience.
    virtual double ReachForAds(double cume, double mostOften, double oneAdReach, int ads) const;
    // Whether the frequency at n ads is the mean of its neighbours' (never, for this model).
    virtual bool IsInterpolated(int n) const;
    virtual double Coefficient() const;
    // The audience turnover ratio: most-often over cume audience, over 0.383; 0 without cume.
    virtual double ReachRatio(double cume, double mostOften) const;
    // The highest number of ads a row of this model takes.
    virtual int TableSize() const;
    // Reach growth per band of n ads (the general step table); from 15 to 75 ads the factor
    // is halved for ratios from 0.4 to 0.9.
    virtual double StepFactor(int n, double ratio) const;
};

// The radio models: the ratio is bounded to 0.8 .. 1.6 and the reach grows from the one-ad
// reach; 2, 3 and 4 ads are means of the reach at neighbouring counts.
class CRadioReachCurveModel : public CReachCurveModel
{
public:
    double ReachForAds(double cume, double mostOften, double oneAdReach, int ads) const override;
    bool IsInterpolated(int n) const override;
    double ReachRatio(double cume, double mostOften) const override;
    double Coefficient() const override = 0;
    int TableSize() const override = 0;
    double StepFactor(int n, double ratio) const override = 0;
    virtual double RatioDivisor() const = 0;

protected:
    // The growth table up to TableSize(); 1.0 below one ad and beyond the table.
    double GrowthStep(int n) const;
};

// Radio stations and the Monday-to-Saturday daypart: their own growth and frequency tables.
class CRadioWeekCurveModel : public CRadioReachCurveModel
{
public:
    double FrequencyFactor(int n) const override;
    double Coefficient() const override { return 0.0571; }
    int TableSize() const override { return 504; }
    double StepFactor(int n, double ratio) const override;
    double RatioDivisor() const override { return 0.3923; }
};

class CRadioMorningCurveModel : public CRadioReachCurveModel
{
public:
    double Coefficient() const override { return 0.214535; }
    int TableSize() const override { return 100; }
    double StepFactor(int n, double) const override { return GrowthStep(n); }
    double RatioDivisor() const override { return 0.374; }
};

class CRadioMiddayCurveModel : public CRadioReachCurveModel
{
public:
    double Coefficient() const override { return 0.1633; }
    int TableSize() const override { return 100; }
    double StepFactor(int n, double) const override { return GrowthStep(n); }
    double RatioDivisor() const override { return 0.3611; }
};

// The afternoon's growth table stops at 80 ads.
class CRadioAfternoonCurveModel : public CRadioReachCurveModel
{
public:
    double Coefficient() const override { return 0.1318; }
    int TableSize() const override { return 80; }
    double StepFactor(int n, double) const override { return GrowthStep(n); }
    double RatioDivisor() const override { return 0.355; }
};

class CRadioEveningCurveModel : public CRadioReachCurveModel
{
public:
    double Coefficient() const override { return 0.1318; }
    int TableSize() const override { return 100; }
    double StepFactor(int n, double) const override { return GrowthStep(n); }
    double RatioDivisor() const override { return 0.345279; }
};

class CRadioOvernightCurveModel : public CRadioReachCurveModel
{
public:
    double Coefficient() const override { return 0.2312537; }
    int TableSize() const override { return 100; }
    double StepFactor(int n, double) const override { return GrowthStep(n); }
    double RatioDivisor() const override { return 0.400329; }
};

// The reach growth of n ads that the radio dayparts read up to their table size, and cable and
// TV schedule rows from 5 ads on: 1.0 for one ad (and below), 0.5 for 2 to 4, then rising from
// 1.4 at 5 ads to 35.026 from 240 ads on.
double ReachGrowthFactor(int n);
