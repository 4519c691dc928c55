/*
 * Implements the cost-point ratio, its update and reset, and the line's rating percent. Each
 * division goes through Quotient, so a zero divisor gives 0.
 */
#include "reports/planning/RfScheduleLine.h"

#include "common/NumericHelpers.h"

double CCostPointObjective::GetRatio() const
{
    if (!m_enabled)
        return 1.0;
    return Quotient(m_current, m_previous);
}

void CCostPointObjective::SetCurrent(double value)
{
    // After one call of SetCurrent(120) from the defaults, the ratio becomes 1.2.
    m_previous = m_current;
    m_current = value;
}

void CCostPointObjective::Reset()
{
    *this = CCostPointObjective();
}

double CRfScheduleLine::GetRatingPercent() const
{
    return Quotient(m_ratingAudience, m_targetPopulation) * 100.0;
}
