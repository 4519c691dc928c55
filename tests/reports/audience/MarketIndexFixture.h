#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestRanker {

// Four respondents (weight 1 is 100 persons), 1000 persons in all:
//
//   resp  persons  targets              cume        most often
//   r0    90       AGE 18-34            WAAA        -
//   r1    110      AGE 18-34, RENTERS   WBBB        -
//   r2    210      RENTERS              WAAA        WAAA
//   r3    590      RETIRED              -           -
//
// NOBODY is a target nobody has. AGE 18-34 is 200 persons (20 percent of the base), RENTERS
// 320 (32 percent), RETIRED 590 (59 percent). WAAA's cume audience is r0 and r2 (300 persons,
// 90 of them 18-34), its most-often audience r2 (210).
struct MarketIndexSurvey : LoadedSurvey
{
    MarketIndexSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        b.AddItem(0, "MALE");
        b.AddItem(0, "FEMALE");
        young = b.AddItem(0, "AGE 18-34");
        renters = b.AddItem(0, "RENTERS");
        retired = b.AddItem(0, "RETIRED");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}});
        waaa = media[0];
        wbbb = media[1];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"0.9", "1.1", "2.1", "5.9"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> items = {{young, waaa}, {young, renters, wbbb}, {renters, waaa, waaa + mst}, {retired}};
        for (int r = 0; r < items.size(); ++r) {
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int young = 0, renters = 0, retired = 0, nobody = 0;
    int waaa = 0, wbbb = 0;
};

} // namespace KTestRanker
