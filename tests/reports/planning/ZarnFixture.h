#pragma once

#include "reports/planning/ZarnReport.h"
#include "tests/reports/profile/ProfileFixture.h"

namespace KTestZarn {

// Weights as loaded (the builder's weight text x 100); base 1,000,000 persons:
//   r0     50,000  ADULTS 25-54, WAAA cume and most often
//   r1    100,000  WAAA cume and most often
//   r2    150,000  ADULTS 25-54, WBBB cume and most often
//   r3    700,000  WZZZ cume and most often
// Target ADULTS 25-54: 200,000 persons, a share of 0.2 of the base.
// WAAA: 50,000 target persons, rating 25.0; 150,000 in the base, composition 33.33, index
//       (0.3333 / 0.2) x 100 = 166.7, truncated 166; Zarn rating 25.0 x 0.01 x 166 = 41.5.
// WBBB: 150,000 target persons, rating 75.0; composition 100, index 500, Zarn 375.0.
// WZZZ has no target persons. KTV NEWS (television news) has nobody, and so has ONLINE SITE, a
// website of a kind that no schedule row is made of.
// At spot rate 500 and rating 5 a spot reaches 200,000 x 0.001 x 5 x 0.01 = 10 thousand rated
// target persons: CPM 500 / 10 = 50.00, Zarn CPM 50 / 0.415 = 120.48.
struct ZarnSurvey : KTestProfile::LoadedSurvey
{
    ZarnSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        target = b.AddItem(0, "ADULTS 25-54");
        const QList<int> media = b.AddMediaBlock({{"WAAA", 1}, {"WBBB", 1}, {"WZZZ", 1}, {"KTV NEWS", 3}, {"ONLINE SITE", -7}});
        waaa = media[0];
        wbbb = media[1];
        wzzz = media[2];
        ktv = media[3];
        online = media[4];
        const int mst = static_cast<int>(media.size());
        for (const char *w : {"500", "1000", "1500", "7000"})
            b.AddRespondent(QLatin1String(w));
        b.SetValue(0, target, 1);
        b.SetValue(2, target, 1);
        const int station[] = {waaa, waaa, wbbb, wzzz};
        for (int r = 0; r < 4; ++r) {
            b.SetValue(r, station[r], 1);
            b.SetValue(r, station[r] + mst, 1);
        }
        Load(b);
    }

    int target = 0, waaa = 0, wbbb = 0, wzzz = 0, ktv = 0, online = 0;
};

// The media among the report's project media, as the media choice returns them.
inline CSelectionReply ProjectMedia(CReportBase &report, const QStringList &names)
{
    CItemList candidates;
    report.ListProjectMedia(candidates);
    return KTestRanker::Pick(candidates, names);
}

} // namespace KTestZarn
