#pragma once

#include "tests/reports/audience/RankerFixture.h"

namespace KTestMedian {

// One respondent of a median survey: its weight (1 is 100 persons), whether it has T and P,
// its income bracket (0 or 1), its age group (0 "AGE 18-24", 1 "AGE 25-34", 2 "AGE 65+"), its
// home value bracket (0 to the number of home value items less 1), -1 for none, and its miles.
struct Respondent
{
    QString weight;
    bool t = false, p = false;
    int income = -1, age = -1, home = -1;
    int miles = 0;
};

// A survey with the items the median reports read: T and P (demographic), three age groups,
// the first two household income brackets (kind 4), home value brackets (kind 14, as many as
// asked, eight by default) and four numeric measures (kind 13), the fourth of which,
// MILES, holds the miles driven.
struct MedianSurvey : KTestRanker::LoadedSurvey
{
    explicit MedianSurvey(const QList<Respondent> &respondents, int homeItems = 8)
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        t = b.AddItem(0, "T");
        p = b.AddItem(0, "P");
        const QList<int> ages = {b.AddItem(0, "AGE 18-24"), b.AddItem(0, "AGE 25-34"), b.AddItem(0, "AGE 65+")};
        const QList<int> incomes = {b.AddItem(4, "HH INCOME--UNDER $15,000"),
                                    b.AddItem(4, "HH INCOME--$15,000-$24,999")};
        QList<int> homes;
        for (int i = 0; i < homeItems; ++i)
            homes.append(b.AddItem(14, QStringLiteral("HOME VALUE %1").arg(i + 1)));
        for (const char *measure : {"TV MINUTES", "RADIO MINUTES", "PAPER MINUTES"})
            b.AddItem(13, measure, 3);
        const int miles = b.AddItem(13, "MILES", 3);
        for (const Respondent &r : respondents) {
            const int at = b.AddRespondent(r.weight);
            auto mark = [&](bool has, int code) {
                if (has)
                    b.SetValue(at, code, 1);
            };
            mark(r.t, t);
            mark(r.p, p);
            mark(r.income >= 0, incomes.value(r.income));
            mark(r.age >= 0, ages.value(r.age));
            mark(r.home >= 0, homes.value(r.home));
            if (r.miles != 0)
                b.SetValue(at, miles, r.miles);
        }
        Load(b);
    }

    int t = 0, p = 0;
};

// Weights as persons (1 is 100):
//
//   resp  weight  T  P  income      age    home value  miles
//   r0    1       x  x  bracket 1   65+    bracket 1   10
//   r1    3       x  x  bracket 2   25-34  bracket 2   30
//   r2    2       x     bracket 2   18-24  bracket 2   50
//   r3    4          x  bracket 1   25-34  bracket 1   0
//
// Base 1,000; P 800 (80.0%); T 600 (60.0%). The row T with primary P reads r0 (100) and r1
// (300), two respondents, 400 persons:
//   income  mean (7,500 x 100 + 20,000 x 300) / 400 = 6,750,000 / 400 = 16,875; median
//           H = 200, C(1) = 100, C(2) = 400: 15,000 + (200 - 100) / 300 x 9,999 = 18,333
//   home    mean (25,000 x 100 + 75,000 x 300) / 400 = 25,000,000 / 400 = 62,500; median
//           50,000 + 100 / 300 x 49,999 = 66,666.3
//   age     18-24 none, 25-34 300, 65+ 100 (mid-point 80): mean (29.5 x 300 + 80 x 100) / 400 =
//           42.125; median H = 200, C(1) = 0, C(2) = 300: 25 + 200 / 300 x 9 = 31.0
//   miles   10 (100) and 30 (300): mean 10,000 / 400 = 25; median: half of 400 is first passed
//           at 30, and so is 199: 30
// Heading totals: income over the base, bracket 1 r0 + r3 = 500 and bracket 2 r1 + r2 = 500,
// B = 3,750,000 + 10,000,000 = 13,750,000; over P, 500 and 300, P = 9,750,000 (70.9% of B).
// Home value over the base 500 and 500, B = 12,500,000 + 37,500,000 = 50,000,000; over P 500
// and 300, P = 12,500,000 + 22,500,000 = 35,000,000 (70.0%).
inline QList<Respondent> FourRespondents()
{
    return {{"1", true, true, 0, 2, 0, 10},
            {"3", true, true, 1, 1, 1, 30},
            {"2", true, false, 1, 0, 1, 50},
            {"4", false, true, 0, 1, 0, 0}};
}

} // namespace KTestMedian
