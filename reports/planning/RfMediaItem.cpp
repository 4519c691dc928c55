/*
 * Computes one schedule row from its line. Compute runs the kind's ComputeModel at each ad count
 * from 1 up to the row's own, keeping the highest reach and GRP, and ends at the row's own count
 * so that the cost and ratings belong to it. The base model reaches the rating audience through an
 * exposure series, and the kinds override ReachAt, ComputeFrequency or ComputeModel to change it.
 * A radio item swaps in a reach-curve model that it owns. CreateRfMediaItem maps a kind code and
 * name to a concrete item.
 */
#include "reports/planning/RfMediaItem.h"

#include "common/NumericHelpers.h"
#include "reports/planning/RfCableItem.h"
#include "reports/planning/RfSeriesItem.h"
#include "reports/planning/RfTvItem.h"
#include "reports/planning/RfWebItem.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this many ads every model's reach and GRP either stay, keep rising or keep falling from
// a peak before, so the scan for the highest stops here and adds the row's own count.
constexpr int kScanLimit = 505;

} // namespace

void CRfMediaItem::Compute()
{
    const int ads = m_line.GetAds();
    // ComputeModel still runs here, so the rating and the kind's own fields follow the line. After
    // that, cost, reach, frequency and GRP are forced to 0.
    if (ads <= 0) {
        ComputeModel();
        m_cost = m_reach = m_frequency = m_grp = 0.0;
        return;
    }
    // The model at every count up to the row's own, which comes last so that the cost and the
    // ratings stay those of the row's ads.
    double reach = 0.0, grp = 0.0;
    // modelAt rewrites the line's ads, so the last call must use the row's own count to leave the
    // line as it was. The n == 1 case resets both running maxima, so nothing carries over from an
    // earlier Compute.
    const auto modelAt = [&](int n) {
        m_line.SetAds(n);
        ComputeModel();
        reach = n == 1 ? m_reach : std::max(reach, m_reach);
        grp = n == 1 ? ModelGrp() : std::max(grp, ModelGrp());
    };
    // With 20 ads the model runs at counts 1 to 20. With 600 ads it runs at 1 to 505 and then once
    // more at 600, for 506 runs in all.
    for (int n = 1; n <= std::min(ads, kScanLimit); ++n)
        modelAt(n);
    if (ads > kScanLimit)
        modelAt(ads);
    m_grp = grp;
    // For example, a reach of 40 with a GRP of 30 becomes 30, which makes the frequency 1.
    m_reach = std::min(reach, grp);
    // For example, a GRP of 60 over a reach of 30 gives a frequency of 2.
    m_frequency = Quotient(m_grp, m_reach);
}

double CRfMediaItem::GetGrpPerAd() const
{
    const int ads = m_line.GetAds();
    return ads > 0 ? m_grp / ads : 0.0;
}

double CRfMediaItem::GetRatingPerAd() const
{
    const int ads = m_line.GetAds();
    return ads > 0 ? m_rating / ads : 0.0;
}

double CRfMediaItem::GetCpp() const
{
    return Quotient(m_cost, m_grp);
}

double CRfMediaItem::GetCpm() const
{
    // For example, a cost of 500 over 50,000 gross impressions gives a CPM of 10.
    return Quotient(m_cost, GetGrossImpressions()) * 1000.0;
}

double CRfMediaItem::GetGrossImpressions() const
{
    // The factor 0.01 turns GRP from a percent into a share of the target population.
    return m_line.GetTargetPopulation() * m_grp * 0.01;
}

double CRfMediaItem::GetCpmImpressions() const
{
    return m_line.GetAds() > 0 ? CpmImpressions() : 0.0;
}

double CRfMediaItem::ReachAt(int n) const
{
    // The cap is 100 times the rating percent, and ExposureSeries scales it back by 0.01. For a
    // rating of 20% at exposure index 19, two ads reach 20 x (1 - 0.81^2) = 6.878.
    return ExposureSeries(100.0 * PercentOfTarget(m_line.GetRatingAudience()), n);
}

double CRfMediaItem::PercentOfTarget(double persons) const
{
    return Quotient(persons, m_line.GetTargetPopulation()) * 100.0;
}

double CRfMediaItem::ExposureSeries(double cap, int n) const
{
    if (n <= 0)
        return 0.0;
    const double exposure = m_line.GetExposureIndex() / 100.0;
    return 0.01 * cap * (1.0 - std::pow(1.0 - exposure, n));
}

void CRfMediaItem::ComputeModel()
{
    const int ads = m_line.GetAds();
    m_reach = ReachAt(ads);
    m_rating = PercentOfTarget(m_line.GetCumeAudience());
    // The ratio is 1 while the cost point is disabled. With a current objective of 120 and a
    // previous one of 100, each ad costs 1.2 times its price.
    m_cost = m_line.GetCostPoint().GetRatio() * ads * m_line.GetCostPerAd();
    m_frequency = ComputeFrequency();
}

double CRfMediaItem::ComputeFrequency() const
{
    // ExposureSeries is used once at the row's ads and once at one ad. Both use the same cap, so
    // only the exposure curve decides the result.
    return Quotient(ExposureSeries(m_rating, m_line.GetAds()), ExposureSeries(m_rating, 1));
}

void CRfMediaItem::PriceByAudienceWhenEnabled()
{
    if (m_line.GetCostPoint().IsEnabled())
        m_cost = m_line.GetAds() * m_line.GetCostPerAd() * GetOneAdRating();
}

double CRfMediaItem::BoundedTurnover(double divisor, double lowest) const
{
    // Without cume the quotient is 0, so the lowest bound is returned.
    return std::clamp(Quotient(m_line.GetRatingAudience(), m_line.GetCumeAudience()) / divisor, lowest, 1.6);
}

double CRfMediaItem::GrowthReach(int n, double oneAd, double turnover, double (*growth)(int)) const
{
    const auto grown = [&](int ads) { return std::min(oneAd * turnover * growth(ads), m_line.GetCumeAudience()); };
    if (n <= 0)
        return 0.0;
    if (n == 1)
        return oneAd;
    if (n >= 5)
        return grown(n);
    // For example, take oneAd 100, grown(6) 300 and grown(5) 260. Three ads reach 200, two reach
    // 150 and four reach 230.
    const double three = Mean(oneAd, grown(6));
    if (n == 3)
        return three;
    return n == 2 ? Mean(oneAd, three) : Mean(three, grown(5));
}

CRfRadioItem::CRfRadioItem(std::unique_ptr<CReachCurveModel> model)
    : m_curveModel(model ? std::move(model) : std::make_unique<CReachCurveModel>())
{
}

int CRfRadioItem::ClampAds(int n) const
{
    return std::clamp(n, 1, m_curveModel->TableSize());
}

double CRfRadioItem::ReachAt(int n) const
{
    return PercentOfTarget(m_curveModel->ReachForAds(m_line.GetCumeAudience(), m_line.GetRatingAudience(),
                                                     OneAdAudience(), n));
}

double CRfRadioItem::GetReachRatio() const
{
    return m_curveModel->ReachRatio(m_line.GetCumeAudience(), m_line.GetRatingAudience());
}

double CRfRadioItem::OneAdAudience() const
{
    return GetReachRatio() * m_curveModel->Coefficient() * m_line.GetCumeAudience();
}

double CRfRadioItem::FrequencyAt(int n) const
{
    if (n == 1)
        return 1.0;
    if (m_curveModel->IsInterpolated(n))
        return (FrequencyAt(n - 1) + FrequencyAt(n + 1)) * 0.5;
    // This reads m_reachPersons and the one-ad audience that ComputeModel stores. It only matches
    // the row after ComputeModel has run.
    const double exposuresPerPerson = Quotient(GetCpmImpressions(), m_reachPersons);
    return m_curveModel->FrequencyFactor(n) * GetReachRatio() * exposuresPerPerson;
}

void CRfRadioItem::ComputeModel()
{
    const int ads = m_line.GetAds();
    const double cume = m_line.GetCumeAudience();
    // The one-ad audience has to be stored first, because the CPM impressions and GetOneAdRating
    // read it. The reach persons have to be stored before FrequencyAt, which divides by them.
    m_adAudience = OneAdAudience();
    m_reachPersons = m_curveModel->ReachForAds(cume, m_line.GetRatingAudience(), m_adAudience, ads);
    m_rating = PercentOfTarget(cume);
    m_reach = PercentOfTarget(m_reachPersons);
    m_frequency = FrequencyAt(ads);
    // An enabled objective prices the row by its audience; otherwise each ad costs its price.
    const CCostPointObjective costPoint = m_line.GetCostPoint();
    // The enabled branch multiplies the current objective, not the cost per ad, by the ads and the
    // one-ad rating.
    m_cost = costPoint.IsEnabled() ? costPoint.GetCurrent() * ads * GetOneAdRating()
                                   : ads * m_line.GetCostPerAd();
}

std::unique_ptr<CRfMediaItem> CreateRfMediaItem(int kind, const QString &name,
                                                std::unique_ptr<CReachCurveModel> model)
{
    switch (kind) {
    case 0:
        return std::make_unique<CRfOutdoorItem>();
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return std::make_unique<CRfRadioItem>(std::move(model));
    case 2:
        return std::make_unique<CRfPrintItem>();
    case 3: {
        // Newscasts by the first five characters of their name, exactly as written.
        const QString start = name.left(5);
        // The comparison is case-sensitive, and "PRIME" fills all five characters while "MORN "
        // and "LATE " end with a space.
        if (start == QLatin1String("MORN "))
            return std::make_unique<CRfMorningNewsItem>();
        if (start == QLatin1String("PRIME") || start == QLatin1String("LATE "))
            return std::make_unique<CRfPrimeLateNewsItem>();
        return std::make_unique<CRfTvNewsItem>();
    }
    case 4:
        return std::make_unique<CRfCableItem>();
    case -8:
        if (name.contains(QLatin1String("TOTAL")))
            return std::make_unique<CRfTvTotalItem>();
        // A -8 name without "TOTAL" is a daypart, built by CreateTvDaypartItem from the name.
        return CreateTvDaypartItem(name);
    case -10:
        return std::make_unique<CRfWebItem>();
    default:
        // Any other code gives null, and the model goes away with the parameter.
        return nullptr;
    }
}
