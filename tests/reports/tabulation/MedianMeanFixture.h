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

} // namespace KTestMedian
