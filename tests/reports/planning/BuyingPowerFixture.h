#pragma once

#include "tests/reports/audience/RankerFixture.h"

#include <QMap>

namespace KTestBuyingPower {

// Four respondents; a weight of 1 is 100 persons; base (all adults) 500 persons.
//
//   resp  weight  MALE  HOMEOWNER  cume              most often   CAT1   CAT2
//   r0    1       yes   yes        WAAA              -            500    -
//   r1    1       -     yes        WAAA, WBBB        WAAA         1000   200
//   r2    2       yes   -          WBBB, WCCC        WBBB         -      300
//   r3    1       -     -          -                 -            2000   100
//
// WAAA, WBBB and WCCC are radio stations (type 1), NEWS a newspaper nobody reads. CAT1 is a
// buying-power item of kind 15, CAT2 of kind 16: annual dollars per respondent.
//   CAT1 spenders r0, r1, r3: 300 persons, 350,000 dollars, 1,166.67 per spender.
//   CAT2 spenders r1, r2, r3: 400 persons, 90,000 dollars, 225 per spender.
//
// With ratings, the outside ratings data set (written beside the survey) gives each station
// of the map its cume audience in the first daypart, in hundreds of persons. The adjustment
// takes a row's share of the survey's adults who have the station (WAAA 200, WBBB 300,
// WCCC 200) of that audience, capped at the persons of the chosen targets.
struct BuyingPowerSurvey : KTestRanker::LoadedSurvey
{
    explicit BuyingPowerSurvey(const QMap<QString, int> &ratings = {})
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        homeowner = b.AddItem(0, "HOMEOWNER");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"WCCC", 1}, {"NEWS", 2}});
        waaa = media[0], wbbb = media[1], wccc = media[2], news = media[3];
        const int mst = static_cast<int>(media.size());
        cat1 = b.AddItem(15, "CAT1", 5);
        cat2 = b.AddItem(16, "CAT2", 5);

        for (const char *w : {"1", "1", "2", "1"})
            b.AddRespondent(QString::fromLatin1(w));
        for (int r : {0, 2})
            b.SetValue(r, male, 1);
        for (int r : {0, 1})
            b.SetValue(r, homeowner, 1);
        const QList<QList<int>> cume = {{waaa}, {waaa, wbbb}, {wbbb, wccc}, {}};
        const QList<QList<int>> mostOften = {{}, {waaa}, {wbbb}, {}};
        for (int r = 0; r < 4; ++r) {
            for (int code : cume[r])
                b.SetValue(r, code, 1);
            for (int code : mostOften[r])
                b.SetValue(r, code + mst, 1);
        }
        const double cat1Values[] = {500, 1000, 0, 2000};
        const double cat2Values[] = {0, 200, 300, 100};
        for (int r = 0; r < 4; ++r) {
            if (cat1Values[r] > 0)
                b.SetValue(r, cat1, cat1Values[r]);
            if (cat2Values[r] > 0)
                b.SetValue(r, cat2, cat2Values[r]);
        }
        if (!ratings.isEmpty())
            WriteRatings(ratings);
        Load(b);
    }

    void WriteRatings(const QMap<QString, int> &cumeHundreds)
    {
        CThirdPartyData set;
        set.SetVersion(2.0);
        set.SetTitle(QStringLiteral("TEST MARKET FALL"));
        set.SetPopulation(500);
        set.SetKeyNames(cumeHundreds.keys());
        for (auto it = cumeHundreds.cbegin(); it != cumeHundreds.cend(); ++it) {
            for (int d = 0; d < KRatings::kDaypartCount; ++d) {
                set.SetValue(it.key(), 0, d, it.value());
                set.SetValue(it.key(), 1, d, 1);
            }
        }
        set.WriteLineDataSet(dir.filePath(QStringLiteral("abc_09_2004.arb")));
    }

    int male = 0, homeowner = 0, waaa = 0, wbbb = 0, wccc = 0, news = 0, cat1 = 0, cat2 = 0;
};

} // namespace KTestBuyingPower
