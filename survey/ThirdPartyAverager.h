#pragma once

#include "survey/ThirdPartyData.h"

#include <QMap>
#include <QStringList>

class IUserNotifier;

// Builds one data set whose values are the means of several sets. Only stations that every
// added set holds are kept; the others are named to the user and left out.
class CThirdPartyAverager
{
public:
    explicit CThirdPartyAverager(IUserNotifier &notifier);

    void AddSet(const CThirdPartyData &set);
    // Leaves out partial stations, divides, and writes the result in the line format.
    void Finish(const QString &path);

    void Accumulate(const CThirdPartyData &set);
    void DivideByCount();
    void CountStations(const CThirdPartyData &set);
    void DropPartial();

    int Count() const { return m_count; }
    const CThirdPartyData &Result() const { return m_result; }
    const QStringList &Stations() const { return m_stations; }
    const QStringList &Descriptions() const { return m_descriptions; }

private:
    IUserNotifier &m_notifier;
    int m_count = 0;
    CThirdPartyData m_result;
    QStringList m_stations;
    QStringList m_descriptions;
    QMap<QString, int> m_occurrences;
};
