#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestRanker {

// Seven respondents (weight 1 is 100 persons), 500 persons in all:
//
//   resp  persons  sex  target      cume          most often
//   r0    10       M    AGE 12-17   WAAA          WAAA
//   r1    90       F    AGE 12-17   WBBB          WBBB
//   r2    20       M    AGE 18-34   WAAA, WBBB    -
//   r3    80       F    AGE 18-34   -             -
//   r4    30       F    AGE 35-54   WAAA, WBBB    -
//   r5    70       M    AGE 35-54   -             -
//   r6    200      F    -           -             -
//
// Each of the three age targets is 100 persons (a fifth of the base). NOBODY is a target
// nobody has, ZERO a medium nobody has. WAAA's audience is 60 persons, WBBB's 140.
struct CompositeSurvey : LoadedSurvey
{
    CompositeSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        teens = b.AddItem(0, "AGE 12-17");
        young = b.AddItem(0, "AGE 18-34");
        middle = b.AddItem(0, "AGE 35-54");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"ZERO", 1}});
        waaa = media[0];
        wbbb = media[1];
        zero = media[2];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"0.1", "0.9", "0.2", "0.8", "0.3", "0.7", "2"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> items = {{male, teens, waaa, waaa + mst},
                                         {female, teens, wbbb, wbbb + mst},
                                         {male, young, waaa, wbbb},
                                         {female, young},
                                         {female, middle, waaa, wbbb},
                                         {male, middle},
                                         {female}};
        for (int r = 0; r < items.size(); ++r) {
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int male = 0, female = 0, teens = 0, young = 0, middle = 0, nobody = 0;
    int waaa = 0, wbbb = 0, zero = 0;
};

} // namespace KTestRanker
