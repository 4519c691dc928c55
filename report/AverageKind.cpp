/*
 * Computes the mean or median of an audience's income, age and home value from weighted bracket
 * counts, and of the media-day measure through the survey. Both strategies first call
 * AccumulateGroups, which fills each distribution's per-bracket weights, its midpoint total and
 * its weight sum. The mean divides the total by the weight sum, while the median hands the bracket
 * bounds and weights to GroupedMedian.
 */
#include "report/AverageKind.h"

#include "common/NumericHelpers.h"
#include "report/MenuMarker.h"
#include "survey/RespondentSet.h"
#include "survey/SurveyBase.h"

#include <algorithm>

void CAverageKind::AccumulateGroups(const CSurveyBase &survey, const CRespondentSet &set, int,
                                    CGroupDistribution &distribution) const
{
    distribution.total = 0.0;
    distribution.weightSum = 0.0;
    // One weight per bracket of this computation, so that a record computed again does not
    // keep the weights of the last time in front of the new ones.
    distribution.weights.clear();
    // Only brackets that have both a row and a code are counted: 5 rows and 4 codes give 4
    // weights.
    const int brackets = std::min<int>(distribution.brackets.RowCount(),
                                       static_cast<int>(distribution.codes.size()));
    CRespondentSet having;
    for (int i = 0; i < brackets; ++i) {
        survey.SelectAllOne(static_cast<int>(distribution.codes[i]), false, set, having);
        const double w = survey.WeightedCount(having);
        distribution.weights.append(w);
        distribution.total += distribution.brackets.Mid(i) * w;
        distribution.weightSum += w;
    }
}

void CMeanKind::MarkMenu(IMenuMarker &menu, int commandId) const
{
    menu.CheckItem(commandId, 0);
}

void CMeanKind::Compute(const CSurveyBase &survey, double, const CRespondentSet &set, int unused,
                        CDistributionSet &record) const
{
    for (CGroupDistribution *d : {&record.income, &record.age, &record.homeValue}) {
        AccumulateGroups(survey, set, unused, *d);
        // A weight sum of 0 gives a mean of 0 instead of a division by zero. Midpoints 10 and 30
        // with weights 1 and 3 give 100 / 4 = 25.
        d->result = d->weightSum != 0.0 ? d->total / d->weightSum : 0.0;
    }
    double median = 0.0;
    record.measure.weights.clear();
    survey.MeanAndMedian(set, record.measure.total, record.measure.weightSum, record.measure.weights,
                         record.measure.result, median);
}

void CMedianKind::MarkMenu(IMenuMarker &menu, int) const
{
    menu.RestoreCheck();
}

void CMedianKind::Compute(const CSurveyBase &survey, double, const CRespondentSet &set, int unused,
                          CDistributionSet &record) const
{
    for (CGroupDistribution *d : {&record.income, &record.age, &record.homeValue}) {
        AccumulateGroups(survey, set, unused, *d);
        QList<double> lows;
        QList<double> highs;
        // The bounds are taken for exactly the brackets that received a weight, so the three lists
        // stay the same length.
        for (int i = 0; i < d->weights.size(); ++i) {
            lows.append(d->brackets.Low(i));
            highs.append(d->brackets.High(i));
        }
        d->result = GroupedMedian(lows, highs, d->weights);
    }
    double mean = 0.0;
    record.measure.weights.clear();
    survey.MeanAndMedian(set, record.measure.total, record.measure.weightSum, record.measure.weights, mean,
                         record.measure.result);
}
