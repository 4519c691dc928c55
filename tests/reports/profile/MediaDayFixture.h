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

// Weights as loaded 1 each; the base of the split is r0..r2:
//          TV  RADIO  income             education      targets
//   r0     90     30  UNDER $15,000      H.S. GRADUATE  ALL ADULTS
//   r1     90      0  $35,000-$49,999    SOME COLLEGE   ALL ADULTS
//   r2     90      0  -                  -              ALL ADULTS, HAVE SATELLITE..., NOT EXPOSED...
//   r3      0     60  -                  -              RADIO ONLY
// ALL ADULTS is the whole base: the same mean income (r = 1) and median education (d = 0).
// Idle media-day items nobody uses (no rows shown) after these: three make the five that a
// survey needs to run the report.
struct TvSurvey : LoadedSurvey
{
    explicit TvSurvey(int idleItems = 0)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        const DemoItems d = AddDemographics(b);
        all = b.AddItem(0, "ALL ADULTS");
        satellite = b.AddItem(0, "HAVE SATELLITE TV SERVICE ONLY");
        const int notExposed = b.AddItem(0, "NOT EXPOSED TO--TELEVISION--AVERAGE WEEKDAY");
        const int radioOnly = b.AddItem(0, "RADIO ONLY");
        const int tv = b.AddItem(13, "TELEVISION [MIN]", 3);
        const int radio = b.AddItem(13, "RADIO [MIN]", 3);
        for (int i = 0; i < idleItems; ++i)
            b.AddItem(13, QStringLiteral("IDLE %1 [MIN]").arg(i + 1), 3);
        for (int r = 0; r < 4; ++r)
            b.AddRespondent("0.01");
        for (int r = 0; r < 3; ++r) {
            b.SetValue(r, all, 1);
            b.SetValue(r, tv, 90);
        }
        b.SetValue(0, radio, 30);
        b.SetValue(3, radio, 60);
        b.SetValue(0, d.income[0], 1);
        b.SetValue(1, d.income[3], 1);
        b.SetValue(0, d.education[1], 1);
        b.SetValue(1, d.education[2], 1);
        b.SetValue(2, satellite, 1);
        b.SetValue(2, notExposed, 1);
        b.SetValue(3, radioOnly, 1);
        Load(b);
        lowIncome = d.income[0];
        base = GenderSurvey::Respondents({0, 1, 2});
    }

    CRespondentSet base;
    int all = 0, satellite = 0;
    int lowIncome = 0; // held by r0 alone
};

} // namespace KTestProfile
