#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestZip {

// Four respondents over three zip codes; a weight of 1 is 100 persons.
//
//   resp  zip    weight  persons  items        media
//   r0    49301  1       100      T            WBBB
//   r1    49301  2       200      U            WAAA
//   r2    49302  3       300      T, U         WAAA
//   r3    49303  0.5     50       -            -
//
// Base (all adults) 650 persons, 4 respondents. T: r0 and r2, 400 persons (61.5% of the base).
// T and U: r2 alone; T or U: r0, r1, r2, 600 persons (92.3%). In WAAA and T: r2; in WBBB and
// T: r0. The weights can be replaced (the zip and item layout stays).
struct ZipSurvey : KTestRanker::LoadedSurvey
{
    explicit ZipSurvey(const QStringList &weights = {"1", "2", "3", "0.5"}, const QString &targetName = "T")
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        t = b.AddItem(0, targetName);
        u = b.AddItem(0, "U");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}});
        waaa = media[0];
        wbbb = media[1];
        b.AddZipLine();
        const QStringList zips = {"49301", "49301", "49302", "49303"};
        const QList<QList<int>> items = {{t, wbbb}, {u, waaa}, {t, u, waaa}, {}};
        for (int r = 0; r < zips.size(); ++r) {
            b.AddRespondent(weights.at(r));
            b.SetZip(r, zips[r]);
            for (int code : items[r])
                b.SetValue(r, code, 1);
        }
        Load(b);
    }

    int t = 0, u = 0, waaa = 0, wbbb = 0;
};

} // namespace KTestZip
