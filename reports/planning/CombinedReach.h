#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// The combined reach of a reach-and-frequency schedule: how many target persons the whole
// schedule reaches at least once. Rows of one radio station (the station itself and its
// dayparts) form one group that counts with its best reach; the groups are weighted by their
// place in a ranking, radio dayparts first; the weighted sum and the plain sum of the rows'
// reach are averaged down to four sevenths, and the result never exceeds the target persons
// who are in the audience of at least one of the groups' station items, nor the rows' persons
// added up; it is never below the persons of the best row.

// One schedule row as the combined reach reads it: its Media text, its media kind and its
// reach in percent of the target.
struct SReachRow
{
    QString name;
    int kind = 0;
    double reachPercent = 0.0;
};

// One station group: the row it was last taken from (name and kind), its best reach as a
// fraction, the code of the station's item (-1 when the survey has none) and whether more
// than one row belongs to it.
struct CStationReach
{
    QString name;
    double reach = 0.0;
    int kind = 0;
    int code = -1;
    bool several = false;

    bool operator==(const CStationReach &) const = default;
};

bool IsRadioDaypartKind(int kind);

// Position weights of the ranking, p counted from 0: a daypart group, a daypart group of
// several rows (on top of the daypart weight), any other group. Beyond their tables each
// gives its last entry; a negative position reads the first.
double DaypartPositionWeight(int p);
double MultiDaypartWeight(int p);
double OtherPositionWeight(int p);

// The station a row belongs to: for a radio daypart (kinds 10 to 15), its name up to the
// blank before the first of the daypart labels (in code order) that it holds after its first
// character; for any other row, its whole name.
QString StationName(const QString &rowName, int kind, const QMap<int, QString> &daypartLabels);

// The groups of the rows, ranked: radio dayparts first, then by reach, largest first; groups
// that tie stay in the order of their station names. findCode gives the code of a station's
// item, -1 when there is none.
QList<CStationReach> BuildStationGroups(const QList<SReachRow> &rows, const QMap<int, QString> &daypartLabels,
                                        const std::function<int(const QString &station)> &findCode);

// The weighted sum S1 of the ranked groups' reach, in persons of a target of targetPersons.
double WeightedGroupReach(const QList<CStationReach> &ranked, double targetPersons);

struct SCombinedReach
{
    double persons = 0.0;
    double percent = 0.0;
};

// The combined reach of the rows: E = (S1 + S2) x 4/7, S2 the sum of the rows' reach in
// persons; at most S2 and the persons that unionPersons gives for the codes of the groups'
// items (codes of -1 are left out); at least the best row's persons. 0 for a target of no
// persons.
SCombinedReach CombinedReach(const QList<SReachRow> &rows, const QMap<int, QString> &daypartLabels,
                             double targetPersons, const std::function<int(const QString &station)> &findCode,
                             const std::function<double(const QList<uint> &codes)> &unionPersons);
