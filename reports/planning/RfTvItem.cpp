#include "reports/planning/RfTvItem.h"

#include "common/NumericHelpers.h"

#include <array>

namespace {

// The times of one rule (unused places null) and their divisor.
struct SDaypartDivisor
{
    std::array<const char *, 5> times{};
    double divisor = 0.0;
};

constexpr std::array<SDaypartDivisor, 5> kDaypartDivisors{{
    {{"5-7 AM", "7-9 AM", "7-9PM"}, 8.0},
    {{"9AM-3PM"}, 18.0},
    {{"3-4 PM", "4-5 PM", "5-6 PM", "9-10 PM", "10 3-MD"}, 6.0},
    {{"7-10PM"}, 12.0},
    {{"6-6 3PM", "6 3-7PM", "10-10 3"}, 4.0},
}};

// The growth of the reach from five ads on; the table of TV rows ends at 100 ads.
double TvGrowthFactor(int n)
{
    return ReachGrowthFactor(std::min(n, 100));
}

} // namespace

double CRfTvItem::GetAdAudience() const
{
    return Quotient(m_line.GetRatingAudience(), GetAudienceDivisor()) * GetTurnoverRatio();
}

double CRfTvItem::ReachPersons(int n) const
{
    return GrowthReach(n, GetAdAudience(), GetTurnoverRatio(), TvGrowthFactor);
}

double CRfTvItem::FrequencyAt(int n) const
{
    if (n <= 0)
        return 0.0;
    if (n == 1)
        return 1.0;
    if (n == 2)
        return Mean(FrequencyAt(3), 1.0);
    return Quotient(0.5 * GetGrossAudience(n) * GetTurnoverRatio(), ReachPersons(n));
}

std::unique_ptr<CRfTvDaypartItem> CreateTvDaypartItem(const QString &name)
{
    for (const SDaypartDivisor &rule : kDaypartDivisors)
        for (const char *time : rule.times)
            if (time && name.contains(QLatin1String(time)))
                return std::make_unique<CRfTvDaypartItem>(rule.divisor);
    return std::make_unique<CRfTvDaypartItem>(16.0);
}
