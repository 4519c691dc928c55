#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestRanker {

// Four respondents (weight 1 is 100 persons), 10,000 persons in all:
//
//   resp  persons  sex  targets              cume          most often
//   r0    1,000    M    AGE 18-34, ADULTS    WAAA, WBBB    WAAA
//   r1    1,250    F    AGE 18-34, ADULTS    WBBB          WBBB
//   r2    2,000    M    ADULTS               WAAA, WCCC    WCCC
//   r3    5,750    F    ADULTS               -             -
//
// AGE 18-34 is 2,250 persons (share 22.5), ADULTS the whole base. WAAA's cume audience is r0
// and r2 (3,000), a combo of WBBB and WCCC reaches r0, r1 and r2 (4,250); most often WAAA is
// r0 (1,000), the combo r1 and r2 (3,250). WDDD, WEEE and NOBODY are empty, there to be
// chosen.
struct ComparisonSurvey : LoadedSurvey
{
    ComparisonSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        young = b.AddItem(0, "AGE 18-34");
        everyone = b.AddItem(0, "ADULTS");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}, {"WDDD", 1}, {"WEEE", 1}});
        waaa = media[0];
        wbbb = media[1];
        wccc = media[2];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"10", "12.5", "20", "57.5"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> items = {{male, young, everyone, waaa, wbbb, waaa + mst},
                                         {female, young, everyone, wbbb, wbbb + mst},
                                         {male, everyone, waaa, wccc, wccc + mst},
                                         {female, everyone}};
        for (int r = 0; r < items.size(); ++r) {
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int male = 0, female = 0, young = 0, everyone = 0, nobody = 0;
    int waaa = 0, wbbb = 0, wccc = 0;
};

// Three respondents (weight 1 is 100 persons), 400 persons in all; AGE 18-34 is r0 and r1 (200
// persons, market percent 50), ADULTS everyone:
//
//   resp  persons  cume                      most often
//   r0    100      WPPP, WAAA, WBBB, WCCC    WPPP, WAAA
//   r1    100      WAAA, WBBB                WPPP, WCCC
//   r2    200      WAAA, WBBB, WCCC          WAAA, WCCC
//
// Audiences: cume WPPP 100, WAAA 400, WBBB 400, WCCC 300; most often WPPP 200, WAAA 300,
// WBBB 0, WCCC 300.
struct PositionSurvey : LoadedSurvey
{
    PositionSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        young = b.AddItem(0, "AGE 18-34");
        everyone = b.AddItem(0, "ADULTS");
        b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"WPPP", 1}, {"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}});
        wppp = media[0];
        waaa = media[1];
        wbbb = media[2];
        wccc = media[3];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"1", "1", "2"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> items = {{young, everyone, wppp, waaa, wbbb, wccc, wppp + mst, waaa + mst},
                                         {young, everyone, waaa, wbbb, wppp + mst, wccc + mst},
                                         {everyone, waaa, wbbb, wccc, waaa + mst, wccc + mst}};
        for (int r = 0; r < items.size(); ++r) {
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int young = 0, everyone = 0;
    int wppp = 0, waaa = 0, wbbb = 0, wccc = 0;
};

} // namespace KTestRanker
