#pragma once

#include "tests/reports/audience/RankerFixture.h"

#include "reports/planning/NetReachListing.h"
#include "selection/ComboStore.h"

#include <cmath>

namespace KTestNetReach {

// Six respondents (weight 1 is 100 persons):
//
//   resp  persons  sex  TARGET  cume        most often
//   r0    100      M    yes     A, D        A
//   r1    100      F    yes     A, B        -
//   r2    150      M    yes     B, Y        B, Y
//   r3    200      F    yes     X, Y        X
//   r4    200      M    yes     D           D
//   r5    300      F    no      A           -
//
// TARGET (r0 to r4) is 750 persons; NOBODY is a target nobody has. Within the target the cume
// audiences are A = r0, r1 (200), B = r1, r2 (250), X = r3 (200), Y = r2, r3 (350),
// D = r0, r4 (300); the combo C = X + Y reaches r2 and r3 (350). Most often: A r0 (100),
// B r2 (150), C r2 and r3 (350), D r4 (200).
struct NetReachSurvey : KTestRanker::LoadedSurvey
{
    NetReachSurvey()
    {
        KTest::CSurveyBuilder b;
        b.SetHeader("Test Market", "Spring Survey", "Line three", "Line four");
        male = b.AddItem(0, "MALE");
        female = b.AddItem(0, "FEMALE");
        target = b.AddItem(0, "TARGET");
        nobody = b.AddItem(0, "NOBODY");
        const QList<int> media = b.AddMediaBlock({{"A", 1}, {"B", 1}, {"X", 2}, {"Y", 2}, {"D", 3}});
        a = media[0], bb = media[1], x = media[2], y = media[3], d = media[4];
        const int mst = static_cast<int>(media.size());

        for (const char *w : {"1", "1", "1.5", "2", "2", "3"})
            b.AddRespondent(QString::fromLatin1(w));
        const QList<QList<int>> cume = {{a, d}, {a, bb}, {bb, y}, {x, y}, {d}, {a}};
        const QList<QList<int>> mostOften = {{a}, {}, {bb, y}, {x}, {d}, {}};
        for (int r = 0; r < 6; ++r) {
            b.SetValue(r, r % 2 == 0 ? male : female, 1);
            if (r < 5)
                b.SetValue(r, target, 1);
            for (int code : cume[r])
                b.SetValue(r, code, 1);
            for (int code : mostOften[r])
                b.SetValue(r, code + mst, 1);
        }
        Load(b);
        survey->SelectOne(target, false, adults, targetSet);
    }

    // The members X and Y of the combo C.
    CItemList ComboMembers() const
    {
        CItemList members;
        members.Add(QStringLiteral("X"), static_cast<uint>(x), 0, 0, 11);
        members.Add(QStringLiteral("Y"), static_cast<uint>(y), 0, 0, 11);
        return members;
    }

    // The survey's media of the names, in the order named.
    CItemList Media(const QStringList &names) const
    {
        CItemList all;
        survey->ItemsOfKind(11, all);
        return KTestRanker::Pick(all, names).chosen;
    }

    int male = 0, female = 0, target = 0, nobody = 0;
    int a = 0, bb = 0, x = 0, y = 0, d = 0;
    CRespondentSet targetSet;
};

// A listing row as name, persons, rating to one decimal and flag.
struct Row
{
    QString name;
    int persons = 0;
    double rating = 0.0;
    int flag = 0;
    bool operator==(const Row &) const = default;
};

inline void PrintTo(const Row &row, std::ostream *os)
{
    *os << "{\"" << row.name.toStdString() << "\", " << row.persons << ", " << row.rating << ", " << row.flag << "}";
}

inline QList<Row> Rows(const CNamedListItemArray &items)
{
    QList<Row> rows;
    for (const CNamedListItem &item : items)
        rows.append({item.GetName(), item.GetId(), std::round(item.GetValue() * 10.0) / 10.0, item.IsFlagSet()});
    return rows;
}

// Shorthands of the expected rows: a data row, a text row and the blank row.
inline Row Data(const char *name, int persons, double rating)
{
    return {QString::fromLatin1(name), persons, rating, 0};
}
inline Row Text(const char *name)
{
    return {QString::fromLatin1(name), 0, 0.0, 1};
}
inline const Row Blank{QString(), 0, 0.0, 1};

} // namespace KTestNetReach
