#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestPlanner {

// Ten respondents of weight 1 (100 persons each), all in TARGET (1,000 persons); men are the
// even ones:
//   WAAA (radio, type 1)  r0 r1 r2        300
//   WBBB (radio, type 1)  r2 r3           200   radio together r0-r3: 400
//   NEWS (print, type 2)  r4 to r8        500
//   CNN  (cable, type 4)  nobody            0
//   r9 has none of them; the mix reaches r0 to r8: 900.
// OTHER1 to OTHER4 (types 5 to 8) and TIE1 to TIE3 (type 9, radio) are for the category and
// sort cases.
struct PlannerSurvey : KTestRanker::LoadedSurvey
{
    PlannerSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        target = b.AddItem(0, "TARGET");
        b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1},
                                                  {"WBBB", 1},
                                                  {"NEWS", 2},
                                                  {"CNN", 4},
                                                  {"OTHER1", 5},
                                                  {"OTHER2", 6},
                                                  {"OTHER3", 7},
                                                  {"OTHER4", 8}});
        const QList<QList<int>> exposed = {{0, 1, 2}, {2, 3}, {4, 5, 6, 7, 8}, {}, {0}, {1}, {2}, {3}};
        for (int r = 0; r < 10; ++r) {
            b.AddRespondent(QStringLiteral("1"));
            b.SetValue(r, r % 2 == 0 ? male : female, 1);
            b.SetValue(r, target, 1);
        }
        for (qsizetype m = 0; m < media.size(); ++m) {
            for (int r : exposed[m])
                b.SetValue(r, media[m], 1);
        }
        waaa = media[0], wbbb = media[1], news = media[2], cnn = media[3];
        Load(b);
    }

    int male = 0, female = 0, target = 0;
    int waaa = 0, wbbb = 0, news = 0, cnn = 0;
};

} // namespace KTestPlanner
