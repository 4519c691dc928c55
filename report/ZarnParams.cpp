/*
 * Keeps the spot rates and ratings per medium in one text file in the survey's folder, so
 * SetFolder must be called before Save or Load. Save lays the lists out with FormatLines and
 * writes them, returning any write error as text. Load reads the lines, requires a final line
 * break, parses them with ParseLines and only then copies the result in with SetData. Any read or
 * parse error reaches Load as a CKelvoError and is replaced by one message that names the path.
 */
#include "report/ZarnParams.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/SettingsLineStream.h"
#include "common/TextList.h"


namespace {

const char kParamsFileName[] = "params.zarn";

} // namespace

void CZarnParams::SetFolder(const QString &folder)
{
    // No separator is added, so the folder must already end in one.
    m_path = folder + QLatin1String(kParamsFileName);
}

void CZarnParams::SetDefaults(const QStringList &names, QList<double> &rates, QList<double> &ratings) const
{
    rates = QList<double>(names.size(), DefaultRate());
    ratings = QList<double>(names.size(), DefaultRating());
}

bool CZarnParams::Save(const QStringList &names, const QList<double> &rates, const QList<double> &ratings,
                       QString *error) const
{
    CTextList lines;
    FormatLines(names, rates, ratings, lines);
    try {
        lines.WriteLines(m_path);
    } catch (const CKelvoError &e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

void CZarnParams::SetData(const QStringList &names, const QList<double> &rates, const QList<double> &ratings)
{
    m_names = names;
    m_rates = rates;
    m_ratings = ratings;
}

void CZarnParams::ParseLines(const QStringList &lines, QStringList &names, QList<double> &rates,
                             QList<double> &ratings) const
{
    int n = -1;
    // The count must match the line total exactly: n = 2 needs 7 lines. The product is taken in
    // qint64 so that a huge count cannot overflow into a matching total.
    if (lines.isEmpty() || !CSettingsLineStream::ReadWholeInt(lines.first(), n) || n < 0
        || static_cast<qint64>(n) * 3 + 1 != lines.size())
        throw CKelvoError(QStringLiteral("The rate parameters hold a bad count"));
    QStringList readNames;
    QList<double> readRates, readRatings;
    for (int i = 1; i <= n; ++i) {
        double rate = 0.0, rating = 0.0;
        if (!CSettingsLineStream::ReadWholeNumber(lines.at(RateLine(i, n)), rate)
            || !CSettingsLineStream::ReadWholeNumber(lines.at(RatingLine(i, n)), rating))
            throw CKelvoError(QStringLiteral("The rate parameters hold a line that is no number"));
        readNames.append(lines.at(i));
        readRates.append(rate);
        readRatings.append(rating);
    }
    // The outputs are assigned only after every line has parsed, so a throw partway through leaves
    // the caller's lists untouched.
    names = readNames;
    rates = readRates;
    ratings = readRatings;
}

void CZarnParams::FormatLines(const QStringList &names, const QList<double> &rates,
                              const QList<double> &ratings, QStringList &lines) const
{
    const int n = static_cast<int>(names.size());
    lines = QStringList(3 * n + 1);
    lines[0] = KNum::Format("%d", n);
    for (int i = 1; i <= n; ++i) {
        // Shorter rate or rating lists are padded with the defaults, so the file always holds 3n +
        // 1 lines.
        const double rate = i - 1 < rates.size() ? rates.at(i - 1) : DefaultRate();
        const double rating = i - 1 < ratings.size() ? ratings.at(i - 1) : DefaultRating();
        lines[i] = names.at(i - 1);
        lines[RateLine(i, n)] = KNum::Format("%f", rate);
        lines[RatingLine(i, n)] = KNum::Format("%f", rating);
    }
}

bool CZarnParams::Load()
{
    CTextList lines;
    QStringList names;
    QList<double> rates, ratings;
    try {
        if (!lines.ReadLinesIfPresent(m_path, CTextList::KeepCase, true)) {
            m_names.clear();
            m_rates.clear();
            m_ratings.clear();
            return false;
        }
        if (!lines.EndedInLineBreak())
            throw CKelvoError(QStringLiteral("The rate parameters end inside a line"));
        ParseLines(lines, names, rates, ratings);
    } catch (const CKelvoError &) {
        throw CKelvoError(QStringLiteral("The saved spot rates and ratings ") + m_path
                          + QStringLiteral(" could not be read.\nThe report will run with the default settings"));
    }
    // This runs only after a successful parse, so a failed load never changes the object.
    SetData(names, rates, ratings);
    return true;
}

int CZarnParams::IndexOf(const QString &name) const
{
    return static_cast<int>(m_names.indexOf(name));
}
