#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

class CSurvey;
class IUserNotifier;
class QIODevice;

// Fixed texts and limits of the outside radio ratings data sets.
namespace KRatings {

inline constexpr int kMeasureCount = 2;       // 0 cume, 1 average quarter-hour
inline constexpr int kDaypartCount = 6;
inline constexpr int kMaxBinaryRecords = 1000; // records held from a binary set
inline constexpr char kScrambleByte = 0x1f;   // applied to every byte of a line-format file

// ".cume" and ".aqh"; empty for another measure.
QString MeasureSuffix(int measure);
// "." followed by the daypart's key word ("mon - sun 6 to 12", ...); empty past the six.
QString DaypartSuffix(int daypart);
// How reports name a daypart ("Mon-Sun 6am-Midnight", ...); empty past the six.
QString DaypartLabel(int daypart);
// "Average combining:", the first description line of an averaged set.
QString AverageHeader();
// ".arb", the extension of the data set files.
QString ThirdPartyFileExtension();

} // namespace KRatings

// The record handed to the value map's entry operations.
struct CRatingEntry
{
    QString Station;
    int Measure = 0;
    int Daypart = 0;
    QString Text;
    bool Found = false;
    QString FoundText;
    int FoundValue = 0;
};

// Values of a data set: the decimal text of an audience in hundreds, keyed by station,
// measure suffix and daypart suffix (for example "WXYZ.cume.mon - sun 6 to 12"). Keys are
// compared exactly.
class CRatingValueMap
{
public:
    void SetEntry(const CRatingEntry &entry);
    void GetEntry(CRatingEntry &entry) const;
    static QString MakeKey(const CRatingEntry &entry);
    static QString MakeKey(const QString &station, int measure, int daypart);

    int size() const { return int(m_values.size()); }
    void clear() { m_values.clear(); }
    bool operator==(const CRatingValueMap &other) const { return m_values == other.m_values; }

private:
    QHash<QString, QString> m_values;
};

// What a report hands to CThirdPartyData::AdjustSurveyRow to have one radio row adjusted.
struct CAdjustedRowQuery
{
    bool HideNonRadio = false;
    bool ShowNonRadio = false;
    int MediaCode = 0;
    QString MediaName;
    int RowCode = 0;           // 2 x daypart, plus 1 for an AQH row
    QList<uint> RadioCodes;    // first element: the item code of the first radio medium
    int Persons = 0;
    int Population = 0;
    int AdjustedPersons = 0;   // result
    double AdjustedRating = 0; // result, percent
    int OutsidePersons = 0;    // result: the data set's audience of the medium, persons
};

// One outside radio ratings data set: title, market population, description lines,
// stations and, per station, cume and AQH audiences in six dayparts. Reads the binary
// format (version 1) and the line format (version 2), writes the line format, and turns a
// survey row of a radio medium into an adjusted audience and rating.
class CThirdPartyData
{
public:
    CThirdPartyData() = default;

    bool HasStation(const QString &name) const;
    bool HasAverageNote(bool flag) const;
    QString GetAverageNote() const;
    void GetStationNames(QStringList &out) const { out = m_stationNames; }
    const QStringList &StationNames() const { return m_stationNames; }

    // The leading number of the file's first line, unscrambled; 0 when it cannot be opened.
    static double ReadDataVersion(const QString &path);
    static double ReadDataVersion(QIODevice &device);

    // Finds the survey's data set (default choice, else latest, else the plain name) and
    // reads it in the format its version asks for. A missing file leaves the set empty.
    void LoadForSurvey(const CSurvey &survey);
    // Reads the set of the file, in the format its version line asks for, as the survey's
    // set. Raises CKelvoError for a file that cannot be opened or read; the set is unchanged
    // then.
    void LoadFile(const CSurvey &survey, const QString &path);
    bool IsLoaded() const { return m_loaded; }
    bool IsPpm() const;

    void AdjustSurveyRow(CAdjustedRowQuery &query) const;
    void ShowAverageNote(bool flag, IUserNotifier &notifier) const;

    // Line format. The readers replace the whole set and raise CKelvoError on a file that
    // cannot be opened or is cut short; the set is unchanged then.
    void ReadLineDataSet(const QString &path);
    void ReadLineDataSet(QIODevice &device, const QString &name);
    // Writes whole or not at all. `renames` maps key names to the station names to write.
    void WriteLineDataSet(const QString &path, const QMap<QString, QString> *renames = nullptr) const;
    QByteArray LineDataSetBytes(const QMap<QString, QString> *renames = nullptr) const;

    void GetDescriptions(QStringList &out) const { out = m_descriptions; }
    const QStringList &Descriptions() const { return m_descriptions; }
    void SetDescriptions(const QStringList &lines) { m_descriptions = lines; }
    double GetVersion() const { return m_version; }
    void SetVersion(double version) { m_version = version; }
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    QString GetTrailer() const { return m_trailer; }
    void SetTrailer(const QString &trailer) { m_trailer = trailer; }
    int GetPopulation() const { return m_population; }
    void SetPopulation(int population) { m_population = population; }

    void SetValue(const QString &name, int measure, int daypart, int value);
    // The stored value; for a line-format set, a name it lacks that joins two stations
    // with "/" gets their combined audience.
    int GetValue(const QString &name, int measure, int daypart) const;
    // The stored text and whether the key is there at all.
    CRatingEntry GetEntry(const QString &name, int measure, int daypart) const;
    void SetKeyNames(const QStringList &names) { m_keyNames = names; }
    void GetKeyNames(QStringList &out) const { out = m_keyNames; }
    const QStringList &KeyNames() const { return m_keyNames; }
    const CRatingValueMap &Values() const { return m_values; }

    // Binary format: reads the file and fills the combos of the survey's radio block.
    void ReadBinaryDataSet(const QString &path);
    // Reads the records only (stations named "0", "1", ... by position), no combos.
    void ReadBinaryRecords(QIODevice &device, const QString &name);
    void ResolveCombos();

    // The audience of either of two stations assuming independent listening, in hundreds;
    // 0 for a set without population.
    int CombineAudiences(int a, int b) const;
    static QByteArray ScrambleLine(const QByteArray &text);
    static QByteArray UnscrambleLine(const QByteArray &text) { return ScrambleLine(text); }
    // Whether a text may be written scrambled: no byte of it becomes a line break or NUL.
    static bool CanScramble(const QByteArray &text);
    int CombinedValue(const QString &name, int measure, int daypart) const;

private:
    const CSurvey *m_survey = nullptr;
    bool m_loaded = false;
    QStringList m_stationNames;
    QStringList m_keyNames;
    double m_version = 0.0;
    QString m_title;
    QString m_trailer;
    int m_population = 0;
    QStringList m_descriptions;
    CRatingValueMap m_values;
};
