#include "SampleRatings.h"

#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/TextHelpers.h"
#include "common/UserFolders.h"
#include "common/UserNotifier.h"
#include "common/ItemList.h"
#include "common/SaveFile.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyAverager.h"
#include "survey/ThirdPartyData.h"


#include <algorithm>
#include <cmath>

namespace KSample {

namespace {

// One medium of the survey's radio block.
struct Station
{
    QString name;
    bool combo = false;  // joins two stations; its value comes from them
    double share = 0;    // weighted share of adults who listen
};

// Relative size of each daypart's audience against the whole week, cume then AQH.
constexpr double kDaypartShare[KRatings::kDaypartCount] = {1.0, 0.52, 0.47, 0.49, 0.78, 0.63};
constexpr double kAqhOfCume = 0.16;

// The radio block: the media from the first media line on while their type is radio.
QList<Station> RadioBlock(const CSurvey &survey)
{
    CItemList media;
    survey.ItemsOfKind(11, media);
    CRespondentSet adults;
    survey.AllAdults(adults);
    const double all = survey.WeightedCount(adults);
    QList<Station> stations;
    for (int i = 0; i < media.GetCount(); ++i) {
        const int code = int(media.GetCode(i));
        if (survey.MediaType(code) != 1) {
            if (stations.isEmpty())
                continue;
            break;
        }
        CRespondentSet users;
        survey.SelectOne(code, false, adults, users);
        Station s;
        s.name = media.GetName(i);
        s.combo = survey.ComboPart1(code) > 0 && survey.ComboPart2(code) > 0;
        s.share = all > 0 ? survey.WeightedCount(users) / all : 0;
        stations.append(s);
    }
    return stations;
}

// The audience of a station in hundreds: its listeners' share of the population, moved a
// little for each rating period so that the periods differ.
int Audience(const Station &s, int index, int period, int measure, int daypart, int population)
{
    const double drift = 0.9 + 0.05 * ((index * 3 + period) % 5);
    const double persons = std::max(s.share, 0.004) * population * drift * kDaypartShare[daypart] *
                           (measure == 0 ? 1.0 : kAqhOfCume);
    return int(std::clamp(persons / 100.0, 1.0, 2.0e9));
}

CThirdPartyData LineSet(const QList<Station> &stations, const QString &title, const QStringList &descriptions,
                        int population, int period, int leaveOutLast)
{
    CThirdPartyData set;
    set.SetVersion(2.0);
    set.SetTitle(title);
    set.SetPopulation(population);
    set.SetDescriptions(descriptions);
    QStringList names;
    for (int i = 0; i < stations.size() - leaveOutLast; ++i) {
        const Station &s = stations.at(i);
        if (s.combo)
            continue; // combined from its two stations when asked for
        names.append(s.name);
        for (int m = 0; m < KRatings::kMeasureCount; ++m)
            for (int d = 0; d < KRatings::kDaypartCount; ++d)
                set.SetValue(s.name, m, d, Audience(s, i, period, m, d, population));
    }
    set.SetKeyNames(names);
    set.SetTrailer(QStringLiteral("END"));
    return set;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    KSave::WriteWhole(path, bytes);
}

// The older binary format: a 20-byte title, the population, then one record of six 16-bit
// audiences per station for the first measure and as many for the second, little-endian.
// Combos are left 0: the program fills them from their two stations.
QByteArray BinarySet(const QList<Station> &stations, const QByteArray &title, int population, int period)
{
    QByteArray out = title.left(19);
    out.resize(20, '\0');
    for (int i = 0; i < 4; ++i)
        out += char((quint32(population) >> (8 * i)) & 0xff);
    for (int m = 0; m < KRatings::kMeasureCount; ++m) {
        for (int i = 0; i < stations.size(); ++i) {
            for (int d = 0; d < KRatings::kDaypartCount; ++d) {
                // The format holds 16 bits: a larger audience is cut to 65535 hundreds.
                const int v = stations.at(i).combo ? 0 : std::min(Audience(stations.at(i), i, period, m, d, population), 65535);
                out += char(v & 0xff);
                out += char((v >> 8) & 0xff);
            }
        }
    }
    return out;
}

} // namespace

QStringList WriteOutsideRatings(const QStringList &surveyPaths, bool defaultChoice)
{
    if (surveyPaths.isEmpty())
        return {};
    const CSurvey survey(surveyPaths.last(), true);
    const QList<Station> stations = RadioBlock(survey);
    CRespondentSet adults;
    survey.AllAdults(adults);
    // A weighted count is in persons.
    const int population = int(std::min(survey.WeightedCount(adults), 2.0e9));
    const QString upper = UpperLatin1(survey.FileTitle().left(3));
    const QString lower = LowerLatin1(upper);
    const QString folder = survey.Folder();
    const QString extension = KRatings::ThirdPartyFileExtension();
    QStringList written;

    const QString binaryPath = folder + lower + QStringLiteral("_02_2024") + extension;
    WriteBytes(binaryPath, BinarySet(stations, (upper + QStringLiteral(" WINTER 2024")).toLatin1(), population, 0));
    written.append(binaryPath);

    const QString diary = QStringLiteral("Diary service, persons 12+, Monday to Sunday");
    const CThirdPartyData spring =
        LineSet(stations, upper + QStringLiteral(" SPRING 2024"), {diary}, population, 1, 0);
    const CThirdPartyData summer =
        LineSet(stations, upper + QStringLiteral(" SUMMER 2024"), {diary}, population, 2, 0);
    const CThirdPartyData fall =
        LineSet(stations, upper + QStringLiteral(" FALL 2024 PPM"),
                {QStringLiteral("Portable meter service, persons 6+")}, population, 3, 1);
    const struct
    {
        const CThirdPartyData &set;
        const char *period;
    } sets[] = {{spring, "_05_2024"}, {summer, "_08_2024"}, {fall, "_11_2024_ppm"}};
    for (const auto &s : sets) {
        const QString path = folder + lower + QLatin1String(s.period) + extension;
        s.set.WriteLineDataSet(path);
        written.append(path);
    }

    CSilentNotifier quiet;
    CThirdPartyAverager averager(quiet);
    averager.AddSet(spring);
    averager.AddSet(summer);
    const QString averagePath = folder + lower + QStringLiteral("_avg") + extension;
    averager.Finish(averagePath);
    written.append(averagePath);

    if (defaultChoice) {
        for (const QString &path : surveyPaths) {
            const QString choice = GetUserDataFolder(CPathName(path).GetTitle()) + QStringLiteral("default_arb.dat");
            WriteBytes(choice, (lower + QStringLiteral("_avg")).toLatin1());
            written.append(choice);
        }
    }
    return written;
}

} // namespace KSample
