#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The survey periods of a market that a trend report follows. A period is named by its survey
// file title in upper case: the three-letter market, the period code and, for an internet
// survey, its suffix ("ABC103", "ABC2005", "ABC103IN").

// True for a season code (1 to 4, then two digits of the year) or a year code ("20" and two
// digits).
bool IsTrendPeriodCode(const QString &code);

// The key periods sort by: characters 5 and 6 of the title, then character 4, so that periods
// follow by year and then by season. Year codes of one decade share a key.
QString TrendPeriodSortKey(const QString &name);

// Appends the period names of the survey's market found in its folder, oldest first, at most
// the ten latest. The title is the survey's file title; only files of the same code length and
// suffix are periods of it. Files are listed in name order, letter case ignored.
void ListTrendPeriods(const QString &title, const QString &folder, QStringList &outNames);

// A list of distinct names with the position of each, both ways.
class CBiDirectionalArray
{
public:
    CBiDirectionalArray() = default;
    // Fills from the names in order; a name met twice raises.
    explicit CBiDirectionalArray(const QStringList &names);
    virtual ~CBiDirectionalArray() = default;

    // The position of the text; raises when it is absent.
    virtual int IndexOf(const QString &text) const;
    // The text at the position; raises when the position is not valid.
    virtual QString At(int index) const;
    virtual bool Contains(const QString &text) const;

    void Add(const QString &name);
    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    QStringList m_names;
    QMap<QString, int> m_positions;
};
