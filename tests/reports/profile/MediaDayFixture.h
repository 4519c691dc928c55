#pragma once

#include "tests/reports/profile/ProfileFixture.h"

namespace KTestProfile {

using KTestRanker::ShowPage;

// The first columns of every row of the page.
inline QList<QStringList> PageColumns(const CReportBase &report, int columns)
{
    QList<QStringList> rows = PageTexts(report);
    for (QStringList &row : rows)
        row = row.mid(0, columns);
    return rows;
}

// Respondents with loaded weights 1, 1, 2 and 1; the target TARGET R1 is r1 alone. Minutes:
//            r0   r1   r2   r3
//   TV       60  120    0    0
//   RADIO    30    0   60    0
//   NEWSPAPER 0    0    0    0
// TV users r0, r1: market (60 + 120) / 2 = 90, target 120, index 133.
// RADIO users r0, r2: market (30 + 2 x 60) / 3 = 50, target none (r1 is no user): 0, index 0.
// Sums 140 and 120: market 64.3 / 35.7 percent, target 100.0 / 0.0.
struct MinutesSurvey : LoadedSurvey
{
    MinutesSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        target = b.AddItem(0, "TARGET R1");
        tv = b.AddItem(13, "TELEVISION [MIN]", 3);
        radio = b.AddItem(13, "RADIO [MIN]", 3);
        newspaper = b.AddItem(13, "NEWSPAPER [MIN]", 3);
        for (const char *w : {"0.01", "0.01", "0.02", "0.01"})
            b.AddRespondent(QLatin1String(w));
        b.SetValue(1, target, 1);
        b.SetValue(0, tv, 60);
        b.SetValue(1, tv, 120);
        b.SetValue(0, radio, 30);
        b.SetValue(2, radio, 60);
        Load(b);
    }

    int target = 0, tv = 0, radio = 0, newspaper = 0;
};

} // namespace KTestProfile
