/*
 * Averages several ratings sets station by station. Each AddSet counts the stations the set holds,
 * adds its values into a running total and appends its title under the averaging header. Finish
 * then drops stations missing from any set, divides the totals by the number of sets and writes a
 * version 2.0 line-format file. Every AddSet therefore comes before Finish.
 */
#include "survey/ThirdPartyAverager.h"

#include "common/UserNotifier.h"

CThirdPartyAverager::CThirdPartyAverager(IUserNotifier &notifier)
    : m_notifier(notifier), m_descriptions{KRatings::AverageHeader()}
{
}

void CThirdPartyAverager::AddSet(const CThirdPartyData &set)
{
    // Counting comes first so that a set's new stations are already in m_stations, and Accumulate
    // sums them from this set onward.
    CountStations(set);
    Accumulate(set);
    m_descriptions.append(QStringLiteral("   ") + set.GetTitle());
}

void CThirdPartyAverager::CountStations(const CThirdPartyData &set)
{
    ++m_count;
    for (const QString &name : set.KeyNames()) {
        auto it = m_occurrences.find(name);
        if (it == m_occurrences.end()) {
            m_occurrences.insert(name, 1);
            m_stations.append(name);
        } else {
            ++it.value();
        }
    }
}

void CThirdPartyAverager::Accumulate(const CThirdPartyData &set)
{
    for (const QString &name : std::as_const(m_stations)) {
        for (int measure = 0; measure < KRatings::kMeasureCount; ++measure) {
            for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart) {
                m_result.SetValue(name, measure, daypart,
                                  set.GetValue(name, measure, daypart) + m_result.GetValue(name, measure, daypart));
            }
        }
    }
}

void CThirdPartyAverager::DropPartial()
{
    QStringList kept;
    QStringList dropped;
    for (const QString &name : std::as_const(m_stations)) {
        // A station seen fewer times than sets were added is missing from at least one set.
        if (m_occurrences.value(name) < m_count)
            dropped.append(name);
        else
            kept.append(name);
    }
    m_stations = kept;
    if (!dropped.isEmpty()) {
        m_notifier.ShowMessage(QStringLiteral("The following radio stations\nare not in all sets and so will\n"
                                              "be left out of the average:%1")
                                   .arg(dropped.join(QStringLiteral("\n\t"))));
    }
}

void CThirdPartyAverager::DivideByCount()
{
    if (m_count == 0)
        return;
    for (const QString &name : std::as_const(m_stations)) {
        for (int measure = 0; measure < KRatings::kMeasureCount; ++measure) {
            // This is integer division, so it truncates: totals of 10, 10 and 11 over 3 sets give
            // 31 / 3 = 10.
            for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart)
                m_result.SetValue(name, measure, daypart, m_result.GetValue(name, measure, daypart) / m_count);
        }
    }
}

void CThirdPartyAverager::Finish(const QString &path)
{
    // Dropping comes before dividing, so only kept stations are divided, and only their names
    // become the key names that the writer outputs.
    DropPartial();
    DivideByCount();
    m_result.SetKeyNames(m_stations);
    m_result.SetDescriptions(m_descriptions);
    m_result.SetTitle(QStringLiteral("USER AVG."));
    m_result.SetVersion(2.0);
    m_result.WriteLineDataSet(path);
}
