/*
 * Holds per-station audience figures keyed by station, measure and daypart, and reads and writes
 * them in two formats. The line format (version 2.0) is a list of XOR-scrambled text lines, which
 * CLineQueue reads and LineDataSetBytes writes in the same order. The binary format is a 24-byte
 * header followed by records of 16-bit values, one half of the records per measure. LoadForSurvey
 * finds the file for a survey, and LoadFile picks the format by version; a binary set then gets
 * its combo stations filled by ResolveCombos. AdjustSurveyRow scales a figure by a report row's
 * share of listeners.
 */
#include "survey/ThirdPartyData.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "common/SaveFile.h"
#include "common/TextHelpers.h"
#include "common/UserNotifier.h"
#include "survey/RespondentSet.h"
#include "survey/Survey.h"
#include "survey/ThirdPartyLocator.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <iterator>
#include <cmath>

namespace KRatings {

// Both suffix tables are indexed by measure and daypart after a range check against these counts,
// so their sizes must match the counts.
static_assert(std::size(KConst::DaypartSuffixes) == kDaypartCount);
static_assert(std::size(KConst::RatingKindSuffixes) == kMeasureCount);

QString MeasureSuffix(int measure)
{
    // An out-of-range measure gives an empty suffix instead of reading past the table.
    if (measure < 0 || measure >= kMeasureCount)
        return QString();
    return QLatin1Char('.') + QLatin1String(KConst::RatingKindSuffixes[measure]);
}

QString DaypartSuffix(int daypart)
{
    if (daypart < 0 || daypart >= kDaypartCount)
        return QString();
    return QLatin1Char('.') + QLatin1String(KConst::DaypartSuffixes[daypart]);
}

QString DaypartLabel(int daypart)
{
    static const char *const labels[kDaypartCount] = {
        "Mon-Sun 6am-Midnight", "Mon-Fri 6am-10am", "Mon-Fri 10am-3pm",
        "Mon-Fri 3pm-7pm",      "Mon-Fri 6am-7pm",  "Mon-Fri combined drive times",
    };
    if (daypart < 0 || daypart >= kDaypartCount)
        return QString();
    return QLatin1String(labels[daypart]);
}

QString AverageHeader() { return KConst::AverageCombiningLabel; }

QString ThirdPartyFileExtension() { return QStringLiteral(".arb"); }

} // namespace KRatings

// ---------------------------------------------------------------------------------------
// Value map

QString CRatingValueMap::MakeKey(const QString &station, int measure, int daypart)
{
    // Every value lives under one text key: the station followed by the measure's and the
    // daypart's dotted suffixes. SetEntry and GetEntry both build their keys here, so a station is
    // found only when it is spelled exactly as it was stored.
    return station + KRatings::MeasureSuffix(measure) + KRatings::DaypartSuffix(daypart);
}

QString CRatingValueMap::MakeKey(const CRatingEntry &entry)
{
    return MakeKey(entry.Station, entry.Measure, entry.Daypart);
}

void CRatingValueMap::SetEntry(const CRatingEntry &entry)
{
    // Insert replaces any earlier text under the same key, so the last value set wins.
    m_values.insert(MakeKey(entry), entry.Text);
}

void CRatingValueMap::GetEntry(CRatingEntry &entry) const
{
    const auto it = m_values.constFind(MakeKey(entry));
    // Found tells a missing key apart from a stored zero, and GetValue relies on this to fall back
    // to a combined station only on a miss.
    entry.Found = it != m_values.constEnd();
    entry.FoundText = entry.Found ? it.value() : QString();
    entry.FoundValue = KNum::Atoi(entry.FoundText);
}

// ---------------------------------------------------------------------------------------
// Notes and labels

bool CThirdPartyData::HasStation(const QString &name) const
{
    // Only the names read from a line-format file are searched; the binary reader fills m_keyNames
    // alone.
    return m_stationNames.contains(name, Qt::CaseSensitive);
}

QString CThirdPartyData::GetAverageNote() const
{
    // The match is made on upper-cased text, so case does not matter. The whole upper-cased note
    // is returned, and it is empty when the averaging header is absent; the averager puts that
    // header first in its result's descriptions.
    const QString note = UpperLatin1(m_descriptions.join(QLatin1Char('\n')));
    if (note.contains(UpperLatin1(KRatings::AverageHeader())))
        return note;
    return QString();
}

bool CThirdPartyData::HasAverageNote(bool flag) const
{
    return flag && !GetAverageNote().isEmpty();
}

void CThirdPartyData::ShowAverageNote(bool flag, IUserNotifier &notifier) const
{
    if (HasAverageNote(flag))
        notifier.ShowMessage(GetAverageNote());
}

bool CThirdPartyData::IsPpm() const
{
    // The title and the descriptions are joined with no separator, and the search is made on
    // upper-cased text.
    const QString text = UpperLatin1(m_title + m_descriptions.join(QLatin1Char('\n')));
    return text.contains(QLatin1String(" PPM"));
}

// ---------------------------------------------------------------------------------------
// Values

void CThirdPartyData::SetValue(const QString &name, int measure, int daypart, int value)
{
    CRatingEntry entry;
    entry.Station = name;
    entry.Measure = measure;
    entry.Daypart = daypart;
    // Values are stored as decimal text, the same form that the line format reads and writes.
    entry.Text = QString::number(value);
    m_values.SetEntry(entry);
}

CRatingEntry CThirdPartyData::GetEntry(const QString &name, int measure, int daypart) const
{
    CRatingEntry entry;
    entry.Station = name;
    entry.Measure = measure;
    entry.Daypart = daypart;
    m_values.GetEntry(entry);
    return entry;
}

int CThirdPartyData::GetValue(const QString &name, int measure, int daypart) const
{
    const CRatingEntry entry = GetEntry(name, measure, daypart);
    // Only a version 2.0 set falls back on a combined value, and only when no entry exists; a
    // stored zero is returned as it is.
    if (!entry.Found && m_version == 2.0)
        return CombinedValue(name, measure, daypart);
    return entry.FoundValue;
}

int CThirdPartyData::CombinedValue(const QString &name, int measure, int daypart) const
{
    // A combo name must split into exactly two slash-separated parts, so "ab/cd" looks up "AB" and
    // "CD". Empty parts are skipped, so "ab//cd" also counts as two. The parts are looked up
    // upper-cased, and any other shape, or a part with no entry, gives 0.
    const QStringList parts = UpperLatin1(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return 0;
    const CRatingEntry first = GetEntry(parts.at(0), measure, daypart);
    const CRatingEntry second = GetEntry(parts.at(1), measure, daypart);
    if (!first.Found || !second.Found)
        return 0;
    return CombineAudiences(first.FoundValue, second.FoundValue);
}

int CThirdPartyData::CombineAudiences(int a, int b) const
{
    // A zero population would divide by zero below, so it yields 0.
    if (m_population == 0)
        return 0;
    const double p = m_population;
    const double sa = (double(a) / p) * 100.0;
    const double sb = (double(b) * 100.0) / p;
    const double r = ((1.0 - (1.0 - sa) * (1.0 - sb)) * p) * 0.01;
    // The result is clamped into int: infinity, NaN or anything at or above INT_MAX gives INT_MAX,
    // and anything at or below INT_MIN gives INT_MIN.
    if (!std::isfinite(r) || r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r); // truncation toward zero
}

// ---------------------------------------------------------------------------------------
// Scrambling

QByteArray CThirdPartyData::ScrambleLine(const QByteArray &text)
{
    QByteArray out = text;
    // XOR with a fixed byte is its own inverse, so applying it twice gives back the original text.
    for (char &c : out)
        c = char(c ^ KRatings::kScrambleByte);
    return out;
}

bool CThirdPartyData::CanScramble(const QByteArray &text)
{
    for (char c : text) {
        const char s = char(c ^ KRatings::kScrambleByte);
        // The reader splits a file on line feeds and strips a trailing carriage return, so a byte
        // that scrambles to either would break the line. A byte that scrambles to NUL is refused
        // as well.
        if (s == '\0' || s == '\n' || s == '\r')
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Version

double CThirdPartyData::ReadDataVersion(QIODevice &device)
{
    QByteArray line = device.readLine(500);
    // Any run of trailing CR and LF is removed before unscrambling, so either line-end style gives
    // the same version.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return KNum::Atof(UnscrambleLine(line));
}

double CThirdPartyData::ReadDataVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    return ReadDataVersion(file);
}

// ---------------------------------------------------------------------------------------
// Line format

namespace {

// The lines of a line-format file, unscrambled, taken from the front one by one.
class CLineQueue
{
public:
    CLineQueue(const QByteArray &data, const QString &name) : m_name(name)
    {
        // The data is split on LF only. A last line with no LF is kept, and a final LF adds no
        // empty line, so "a\nb\n" and "a\nb" both give "a" and "b".
        qsizetype start = 0;
        while (start < data.size()) {
            qsizetype end = data.indexOf('\n', start);
            if (end < 0)
                end = data.size();
            QByteArray line = data.mid(start, end - start);
            if (line.endsWith('\r')) // a line end written on another system
                line.chop(1);
            m_lines.append(QString::fromLatin1(CThirdPartyData::UnscrambleLine(line)));
            start = end + 1;
        }
    }

    bool IsEmpty() const { return m_next >= m_lines.size(); }
    qsizetype Remaining() const { return m_lines.size() - m_next; }

    QString Pop()
    {
        // Running out of lines throws, so a truncated file never yields a half-read set.
        if (IsEmpty())
            throw CKelvoError(QStringLiteral("The ratings file %1 ends early").arg(m_name));
        return m_lines.at(m_next++);
    }

    // A count line: a number from 0 up to the lines that remain.
    int PopCount(const char *what, qsizetype perEntry)
    {
        const int n = KNum::Atoi(Pop());
        // The count is checked against the lines left before any of them is read. The product is
        // taken in qsizetype so a large count cannot overflow int; for example, 5 stations with
        // only 3 lines left throws.
        if (n < 0 || qsizetype(n) * perEntry > Remaining())
            throw CKelvoError(QStringLiteral("The ratings file %1 has a wrong number of %2")
                                  .arg(m_name, QLatin1String(what)));
        return n;
    }

private:
    QString m_name;
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace

void CThirdPartyData::ReadLineDataSet(QIODevice &device, const QString &name)
{
    CLineQueue lines(device.readAll(), name);
    // Everything is read into a separate object and assigned to *this only at the end, so a throw
    // leaves this set unchanged. The survey link and the loaded flag carry over.
    CThirdPartyData read;
    read.m_survey = m_survey;
    read.m_loaded = m_loaded;
    // Header lines come in a fixed order: version, title, population, the description count and
    // its lines, the station count and the names, the daypart count, and then the values.
    read.m_version = KNum::Atof(lines.Pop());
    read.m_title = lines.Pop();
    read.m_population = KNum::Atoi(lines.Pop());
    const int descriptions = lines.PopCount("description lines", 1);
    for (int i = 0; i < descriptions; ++i)
        read.m_descriptions.append(lines.Pop());
    const int stations = lines.PopCount("stations", 1);
    for (int i = 0; i < stations; ++i)
        read.m_stationNames.append(lines.Pop());
    read.m_keyNames = read.m_stationNames;
    const int dayparts = KNum::Atoi(lines.Pop());
    // Fewer dayparts than kDaypartCount are accepted; the later dayparts then get no entry and
    // read as missing.
    if (dayparts < 0 || dayparts > KRatings::kDaypartCount)
        throw CKelvoError(QStringLiteral("The ratings file %1 has a wrong number of dayparts").arg(name));
    // Values run station by station, then by measure, then by daypart, the same order
    // LineDataSetBytes writes. Their total is not checked ahead of time, so a short file throws
    // from Pop.
    for (const QString &station : std::as_const(read.m_stationNames)) {
        for (int measure = 0; measure < KRatings::kMeasureCount; ++measure) {
            for (int daypart = 0; daypart < dayparts; ++daypart) {
                CRatingEntry entry;
                entry.Station = station;
                entry.Measure = measure;
                entry.Daypart = daypart;
                entry.Text = lines.Pop();
                read.m_values.SetEntry(entry);
            }
        }
    }
    // One line after the values is kept as the trailer, and any further lines are ignored.
    if (!lines.IsEmpty())
        read.m_trailer = lines.Pop();
    *this = read;
}

void CThirdPartyData::ReadLineDataSet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CKelvoError(QStringLiteral("Error opening ") + path);
    ReadLineDataSet(file, path);
}

QByteArray CThirdPartyData::LineDataSetBytes(const QMap<QString, QString> *renames) const
{
    QStringList lines;
    // Lines go out in exactly the order ReadLineDataSet reads them, always with the full
    // kDaypartCount of dayparts.
    lines.append(KNum::Format("%f", m_version));
    lines.append(m_title);
    lines.append(QString::number(m_population));
    lines.append(QString::number(m_descriptions.size()));
    lines.append(m_descriptions);
    lines.append(QString::number(m_keyNames.size()));
    for (const QString &key : m_keyNames)
        lines.append(renames && renames->contains(key) ? renames->value(key) : key);
    lines.append(QString::number(KRatings::kDaypartCount));
    for (const QString &key : m_keyNames) {
        for (int measure = 0; measure < KRatings::kMeasureCount; ++measure) {
            for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart)
                lines.append(GetEntry(key, measure, daypart).FoundText);
        }
    }
    // The trailer line is always written, even when empty, so reading the file back restores it.
    lines.append(m_trailer);

    QByteArray out;
    for (const QString &line : std::as_const(lines)) {
        const QByteArray bytes = line.toLatin1();
        // The whole byte array is built before WriteLineDataSet writes anything, so a line that
        // cannot be kept throws and no file is touched.
        if (!CanScramble(bytes))
            throw CKelvoError(QStringLiteral("Cannot save \"%1\" in a ratings file: it holds a control "
                                             "character that the file cannot keep")
                                  .arg(line));
        out += ScrambleLine(bytes);
        out += '\n';
    }
    return out;
}

void CThirdPartyData::WriteLineDataSet(const QString &path, const QMap<QString, QString> *renames) const
{
    const QByteArray bytes = LineDataSetBytes(renames);
    KSave::WriteWhole(path, bytes);
}

// ---------------------------------------------------------------------------------------
// Binary format

void CThirdPartyData::ReadBinaryRecords(QIODevice &device, const QString &name)
{
    // The header is 24 bytes: a title of up to 19 bytes ended by NUL or by its length, one unused
    // byte, then the population as a little-endian signed 32-bit number. For example, bytes 10 27
    // 00 00 hex give 10000.
    constexpr int kHeaderSize = 24;
    // Each record holds one little-endian unsigned 16-bit value per daypart, so values range from
    // 0 to 65535.
    constexpr int kRecordSize = 2 * KRatings::kDaypartCount;
    const QByteArray header = device.read(kHeaderSize);
    if (header.size() < kHeaderSize)
        throw CKelvoError(QStringLiteral("The ratings file %1 is too short").arg(name));

    CThirdPartyData read;
    read.m_survey = m_survey;
    read.m_loaded = m_loaded;
    read.m_version = 1.0;
    const qsizetype end = header.left(19).indexOf('\0');
    read.m_title = QString::fromLatin1(header.left(end < 0 ? 19 : end));
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    read.m_population = qint32(quint32(h[20]) | quint32(h[21]) << 8 | quint32(h[22]) << 16 | quint32(h[23]) << 24);

    QList<QByteArray> records;
    // At most kMaxBinaryRecords are read. Each record gets a key named by its index, so m_keyNames
    // has one name per record, which is twice the station count.
    while (records.size() < KRatings::kMaxBinaryRecords) {
        const QByteArray record = device.read(kRecordSize);
        if (record.size() < kRecordSize)
            break; // a partial record at the end is not a record
        records.append(record);
        read.m_keyNames.append(QString::number(records.size() - 1));
    }

    const int n = int(records.size());
    const int half = n / 2;
    for (int k = 0; k < n; ++k) {
        // The first half of the records carry measure 0 and the second half measure 1 for the same
        // stations. With 6 records, record 4 is measure 1 of station "1"; with an odd count, the
        // extra record falls into the second half.
        const int measure = k < half ? 0 : 1;
        const QString &station = read.m_keyNames.at(k < half ? k : k - half);
        const auto *r = reinterpret_cast<const uchar *>(records.at(k).constData());
        for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart)
            read.SetValue(station, measure, daypart, int(r[2 * daypart]) | int(r[2 * daypart + 1]) << 8);
    }
    *this = read;
}
void CThirdPartyData::ReadBinaryDataSet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CKelvoError(QStringLiteral("Error opening ") + path);
    ReadBinaryRecords(file, path);
    // ResolveCombos throws unless the survey link and the loaded flag are set, which LoadFile does
    // before calling here.
    ResolveCombos();
}

// ---------------------------------------------------------------------------------------
// The survey side: loading, combos of the radio block, adjusted rows

namespace {

// The number of stations a binary set holds: one half of its records per measure.
int BinaryStationCount(const QStringList &keyNames) { return int(keyNames.size() / 2); }

} // namespace

void CThirdPartyData::LoadForSurvey(const CSurvey &survey)
{
    // The survey is attached and the set is marked unloaded first; when no file is found for the
    // survey, it stays that way.
    m_survey = &survey;
    m_loaded = false;
    const CThirdPartyLocator locator(survey.Folder(), survey.FileTitle());
    const QString path = locator.GetPath();
    if (QFileInfo(path).isFile())
        LoadFile(survey, path);
}

void CThirdPartyData::LoadFile(const CSurvey &survey, const QString &path)
{
    CThirdPartyData read;
    read.m_survey = &survey;
    // The loaded flag is set on the temporary before reading so that the binary path's
    // ResolveCombos accepts it; *this changes only when reading succeeds.
    read.m_loaded = true;
    // Only an exact version of 2.0 selects the line format; anything else, including an unreadable
    // file, is read as binary.
    if (ReadDataVersion(path) == 2.0)
        read.ReadLineDataSet(path);
    else
        read.ReadBinaryDataSet(path);
    *this = read;
}

void CThirdPartyData::ResolveCombos()
{
    if (!m_loaded || !m_survey)
        throw CKelvoError(QStringLiteral("Mixin: Attempted to Resolve Combos without Reading first."));
    const CSurvey &survey = *m_survey;
    const int definitions = survey.DefinitionCount();
    int first = 0;
    // Definitions of media type -99 before the block are skipped. The block must then start with a
    // radio definition (type 1), or nothing is resolved.
    while (first < definitions && survey.MediaType(first) == -99)
        ++first;
    if (first >= definitions || survey.MediaType(first) != 1)
        return;

    const int stations = BinaryStationCount(m_keyNames);
    // Each consecutive radio definition maps to the station at its position in the block: if the
    // block starts at definition 3, code 5 is key "2".
    for (int code = first; code < definitions && survey.MediaType(code) == 1; ++code) {
        const int position = code - first;
        if (position >= stations)
            break;
        const int p = survey.ComboPart1(code);
        const int q = survey.ComboPart2(code);
        if (p == 0 && q == 0)
            continue;
        // Both parts must be stations of the block (1-based); "none" (-1) and positions past
        // the stations leave the value as it is.
        if (p < 1 || q < 1 || p > stations || q > stations)
            continue;
        const QString &station = m_keyNames.at(position);
        for (int daypart = 0; daypart < KRatings::kDaypartCount; ++daypart) {
            for (int measure = 0; measure < KRatings::kMeasureCount; ++measure) {
                // Only zero values are filled, so figures the file already gives for a combo are
                // kept. For example, combo parts 1 and 4 combine keys "0" and "3".
                if (GetValue(station, measure, daypart) != 0)
                    continue;
                SetValue(station, measure, daypart,
                         CombineAudiences(GetValue(m_keyNames.at(p - 1), measure, daypart),
                                          GetValue(m_keyNames.at(q - 1), measure, daypart)));
            }
        }
    }
}

void CThirdPartyData::AdjustSurveyRow(CAdjustedRowQuery &query) const
{
    // With no survey attached, or for a non-radio medium, the adjusted figures are zeroed. The
    // exception is when non-radio rows are shown and not hidden; they are then left as they came.
    if (!m_survey || m_survey->MediaType(query.MediaCode) != 1) {
        if (!(query.ShowNonRadio && !query.HideNonRadio)) {
            query.AdjustedPersons = 0;
            query.AdjustedRating = 0;
        }
        return;
    }
    const CSurvey &survey = *m_survey;
    // Each daypart has two rows: the even row is the cume row and the odd row is the other
    // measure, so row 5 is daypart 2 and not cume.
    const int daypart = query.RowCode / 2;
    const bool cumeRow = query.RowCode % 2 == 0;
    QString station;
    int measure = 0;
    bool known = true;
    // The line format stores cume as measure 0 and the binary format as measure 1, so the mapping
    // flips with the version.
    if (m_version == 2.0) {
        station = query.MediaName;
        measure = cumeRow ? 0 : 1;
    } else {
        // A binary set names its stations by position in the survey's radio block.
        const qint64 position = query.RadioCodes.isEmpty()
                                    ? -1
                                    : qint64(query.MediaCode) - qint64(query.RadioCodes.first());
        known = position >= 0 && position < m_keyNames.size();
        if (known)
            station = m_keyNames.at(position);
        measure = cumeRow ? 1 : 0;
    }
    const int outside = known ? TruncateToInt(double(GetValue(station, measure, daypart)) * 100.0) : 0;

    CRespondentSet adults;
    CRespondentSet users;
    survey.AllAdults(adults);
    survey.SelectOne(query.MediaCode, false, adults, users);
    // The weighted count of adults selected on this medium, truncated to whole persons, is the
    // base that the row's persons are shared from; zero listeners give a zero share.
    const double listeners = std::trunc(survey.WeightedCount(users));
    const double share = listeners == 0 ? 0.0 : double(query.Persons) / listeners;
    // For example, a figure of 250 gives 25000 outside persons; 40 persons out of 200 listeners is
    // a share of 0.2, so adjusted is 5000, and with a population of 100000 the rating is 5.0. The
    // result is capped at the population.
    int adjusted = TruncateToInt(share * double(outside));
    if (adjusted >= query.Population)
        adjusted = query.Population;
    query.AdjustedPersons = adjusted;
    query.AdjustedRating = query.Population == 0 ? 0.0 : double(adjusted) / double(query.Population) * 100.0;
    query.OutsidePersons = outside;
}
