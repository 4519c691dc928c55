#pragma once

#include "reports/profile/ExposureGroups.h"
#include "tests/reports/profile/ProfileFixture.h"

namespace KTestProfile {

// A media block of the radio station WAAA, then the exposure items "EXP 00", "EXP 01", ...
// (media types 5 and 8 in turn) with the television newscast WTVN between EXP 10 and EXP 11;
// the cable items of the given positions in the cable name list (kind 0); and, when asked,
// an internet item (kind 39). Weights as loaded:
//   r0  1.5  target  EXP 00, EXP 22, EXP 43                  LOCAL CABLE
//   r1  7.4  target  EXP 01, EXP 43          CABLE AND/OR    LOCAL CABLE
//   r2  7.0          EXP 00, EXP 22, EXP 43  CABLE AND/OR
//   r3 64.6          EXP 01, EXP 23, EXP 39, EXP 43                       SATELLITE
//   r4  0.6  target  EXP 00   (not in the base)
// The base r0 to r3: W_b = 80.5, divisor 80; target W_t = 8.9, divisor 8.
struct ExposureSurvey : LoadedSurvey
{
    explicit ExposureSurvey(int exposureItems = 47, const QList<int> &cableItems = {0, 1, 2}, bool internet = true)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        b.AddItem(0, "MALE");
        b.AddItem(0, "FEMALE");
        target = b.AddItem(0, "ADULTS 25-54");
        QList<KTest::CSurveyBuilder::Media> media = {{"WAAA", 1}};
        for (int i = 0; i < exposureItems; ++i) {
            media.append({QStringLiteral("EXP %1").arg(i, 2, 10, QLatin1Char('0')), i % 2 == 0 ? 5 : 8});
            if (i == 10)
                media.append({"WTVN", 3});
        }
        const QList<int> codes = b.AddMediaBlock(media);
        auto exposure = [&](int position) { return codes[1 + position + (position > 10 ? 1 : 0)]; };
        QMap<int, int> cable;
        for (int i : cableItems)
            cable[i] = b.AddItem(0, CExposureGroups::CableItemNames().at(i));
        if (internet)
            b.AddItem(39, "INTERNET (NO EMAIL)", 4);

        for (const char *w : {"0.015", "0.074", "0.07", "0.646", "0.006"})
            b.AddRespondent(QLatin1String(w));
        for (int r : {0, 1, 4})
            b.SetValue(r, target, 1);
        const QList<std::pair<int, QList<int>>> holders = {
            {0, {0, 2, 4}}, {1, {1, 3}}, {22, {0, 2}}, {23, {3}}, {39, {3}}, {43, {0, 1, 2, 3}}};
        for (const auto &[position, respondents] : holders) {
            for (int r : respondents) {
                if (position < exposureItems)
                    b.SetValue(r, exposure(position), 1);
            }
        }
        const QList<std::pair<int, QList<int>>> cableHolders = {{0, {1, 2}}, {1, {0, 1}}, {2, {3}}};
        for (const auto &[item, respondents] : cableHolders) {
            for (int r : respondents) {
                if (cable.contains(item))
                    b.SetValue(r, cable[item], 1);
            }
        }
        Load(b);
        for (uint r : {0u, 1u, 2u, 3u})
            base.Add(r, 0);
    }

    int target = 0;
    CRespondentSet base;
};

} // namespace KTestProfile
