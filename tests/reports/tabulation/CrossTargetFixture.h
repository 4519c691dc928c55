#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestCross {

// Six respondents; a weight of 1 is 100 persons. With the usual weights:
//
//   resp  weight  persons  items
//   r0    1       100      T, P
//   r1    0.5     50       T, Q
//   r2    0.5     50       T
//   r3    3       300      P
//   r4    0.5     50       Q
//   r5    4.5     450      -
//
// Base (all adults) 1,000. T 200 (share 20.0), P 400, Q 100; T and P 100 (r0 alone), T and Q
// 50. CARS is an item of kind 15; WAAA a medium, never offered as a target.
// The low-overlap weights 0.6, 0.5, 0.9, 3.4, 0.5, 4.1 keep T 200, P 400, Q 100 and the base
// 1,000 but put only 60 persons in T and P.
struct CrossSurvey : KTestRanker::LoadedSurvey
{
    explicit CrossSurvey(const QStringList &weights = {"1", "0.5", "0.5", "3", "0.5", "4.5"})
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        t = b.AddItem(0, "T");
        cars = b.AddItem(15, "CARS");
        p = b.AddItem(0, "P");
        q = b.AddItem(0, "Q");
        b.AddMediaBlock({{"WAAA", 1}});
        const QList<QList<int>> items = {{t, p}, {t, q}, {t}, {p}, {q}, {}};
        for (int r = 0; r < items.size(); ++r) {
            b.AddRespondent(weights.at(r));
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int t = 0, cars = 0, p = 0, q = 0;
};

} // namespace KTestCross
