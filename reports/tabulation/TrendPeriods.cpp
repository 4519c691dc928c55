/*
 * Lists the survey descriptor files that share a title's three-letter market and suffix and whose
 * period code passes IsTrendPeriodCode. It orders them by a key taken from the name and returns
 * the ten with the highest keys, upper-cased. CBiDirectionalArray maps names to positions and
 * back; it throws on a duplicate name, a missing name or an out-of-range index.
 */
#include "reports/tabulation/TrendPeriods.h"

#include "common/Constants.h"
#include "common/FileList.h"
#include "common/KelvoError.h"
#include "common/TextHelpers.h"

namespace {

const QString kSurveyExtension = KConst::SurveyDescriptorExtension;
const int kMaxPeriods = 10;

bool AllDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool IsTrendPeriodCode(const QString &code)
{
    if (!AllDigits(code))
        return false;
    // A three-digit code must start with 1 to 4, so "205" passes and "505" fails. A four-digit
    // code must start with "20", as "2023" does. An empty code passes AllDigits but fails both
    // size tests.
    if (code.size() == 3)
        return code.at(0) >= QLatin1Char('1') && code.at(0) <= QLatin1Char('4');
    return code.size() == 4 && code.startsWith(QLatin1String("20"));
}

QString TrendPeriodSortKey(const QString &name)
{
    // The key is characters 4–5 followed by character 3. For example, "ABC2023" gives "02" + "2" =
    // "022".
    return name.mid(4, 2) + name.mid(3, 1);
}

void ListTrendPeriods(const QString &title, const QString &folder, QStringList &outNames)
{
    const QString upper = UpperLatin1(title);
    const QString market = upper.left(3);
    QString suffix;
    // "I" is a suffix only for titles matching the pattern; otherwise only a trailing "IN" counts.
    if (StartsWithPattern(upper, QStringLiteral("ccc20dd"))) {
        if (upper.endsWith(QLatin1Char('I')))
            suffix = QStringLiteral("I");
    } else if (upper.endsWith(QLatin1String("IN"))) {
        suffix = QStringLiteral("IN");
    }
    // For example, "XYZ205IN" has 8 characters; removing the 2-character suffix and the
    // 3-character market leaves a code of 3.
    const int codeLength = static_cast<int>(upper.size() - suffix.size() - 3);
    if (codeLength <= 0)
        return;

    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // Each code character becomes one '?' wildcard between the market and the suffix.
    const CFileList files(dir + market + QString(codeLength, QLatin1Char('?')) + suffix + kSurveyExtension);

    // Insertion before the first greater key keeps the listing order among equal keys.
    QStringList ordered;
    QStringList keys;
    for (const QString &file : files) {
        if (!IsTrendPeriodCode(file.mid(3, codeLength)))
            continue;
        const QString fileTitle = file.left(file.indexOf(QLatin1Char('.')));
        const QString key = TrendPeriodSortKey(fileTitle);
        qsizetype at = 0;
        // A file goes after every key that is less than or equal to its own, so equal keys keep
        // their listing order.
        while (at < keys.size() && keys.at(at) <= key)
            ++at;
        ordered.insert(at, fileTitle);
        keys.insert(at, key);
    }
    // Only the last kMaxPeriods entries, those with the highest keys, are returned.
    for (qsizetype i = std::max<qsizetype>(0, ordered.size() - kMaxPeriods); i < ordered.size(); ++i)
        outNames.append(UpperLatin1(ordered.at(i)));
}

CBiDirectionalArray::CBiDirectionalArray(const QStringList &names)
{
    for (const QString &name : names)
        Add(name);
}

void CBiDirectionalArray::Add(const QString &name)
{
    if (m_positions.contains(name))
        throw CKelvoError(QStringLiteral("This already exists in the Bi-Directional Array:\r\n\t") + name);
    // The name's position is the size of the list before it is appended.
    m_positions.insert(name, static_cast<int>(m_names.size()));
    m_names.append(name);
}

int CBiDirectionalArray::IndexOf(const QString &text) const
{
    const auto it = m_positions.constFind(text);
    if (it == m_positions.constEnd())
        throw CKelvoError(QStringLiteral("Error, could not find value in Bi-Directional Array"));
    return it.value();
}

QString CBiDirectionalArray::At(int index) const
{
    if (index < 0 || index >= m_names.size())
        throw CKelvoError(QStringLiteral("Index out of bounds in Bi-Directional Array"));
    return m_names.at(index);
}

bool CBiDirectionalArray::Contains(const QString &text) const
{
    return m_positions.contains(text);
}
