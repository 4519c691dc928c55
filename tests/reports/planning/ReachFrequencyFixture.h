#pragma once

#include "reports/planning/ReachFrequencyReport.h"
#include "tests/reports/profile/ProfileFixture.h"

namespace KTestRf {

// Weights as loaded (the builder's weight text x 100); every respondent is an adult in the
// base and in the target ADULTS 25-54, so the target weighs 500,000:
//   r0   40,000  MALE    WAAA-FM cume and most often; SHOP SITE aided and online, cume and
//                        most often; NEW SITE aided cume and most often; DAILY NEWS cume
//   r1   60,000  FEMALE  WAAA-FM cume
//   r2  400,000  MALE    none of the media
//   r0 and r1 also have the radio dayparts WAAA-FM 5A-10A (r0) and WZZZ-FM 3P-7P (r1), cume and
//   most often.
// WBBB-AM (radio) and CABLE ONE (cable) have no audience; NEW SITE has no online item; the
// online SHOP SITE (kind -7) is not offered for scheduling; the survey has no item of the
// station WZZZ-FM itself.
struct ScheduleSurvey : KTestProfile::LoadedSurvey
{
    ScheduleSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        target = b.AddItem(0, "ADULTS 25-54");
        const QList<int> media = b.AddMediaBlock({{"WAAA-FM", 1},
                                                  {"WBBB-AM", 1},
                                                  {"CABLE ONE", 4},
                                                  {"SHOP SITE", -10},
                                                  {"SHOP SITE", -7},
                                                  {"NEW SITE", -10},
                                                  {"DAILY NEWS", 2},
                                                  {"WAAA-FM 5A-10A", 11},
                                                  {"WZZZ-FM 3P-7P", 13}});
        waaa = media[0];
        const int mst = static_cast<int>(media.size());
        for (const char *w : {"400", "600", "4000"})
            b.AddRespondent(QLatin1String(w));
        for (int r = 0; r < 3; ++r) {
            b.SetValue(r, r == 1 ? female : male, 1);
            b.SetValue(r, target, 1);
        }
        for (int code : {media[0], media[3], media[4], media[5]}) {
            b.SetValue(0, code, 1);
            b.SetValue(0, code + mst, 1);
        }
        b.SetValue(0, media[6], 1);
        b.SetValue(1, waaa, 1);
        for (int code : {media[7], media[7] + mst})
            b.SetValue(0, code, 1);
        for (int code : {media[8], media[8] + mst})
            b.SetValue(1, code, 1);
        Load(b);
    }

    int male = 0, female = 0, target = 0, waaa = 0;
};

} // namespace KTestRf
