/*
 * Writes settings values onto the stream's own list of lines, one line each, and reads them back
 * in the same order through m_cursor. Each array is preceded by a count line, and an item list
 * takes five lines per item. Every read checks through Require that the lines it needs remain, and
 * throws CKelvoError naming the line otherwise. With m_strictNumbers set, a number line must parse
 * as a whole or it throws; without it, KNum's conversions read the line as it is.
 */
#include "common/SettingsLineStream.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/ItemList.h"

#include <climits>
#include <cmath>

void CSettingsLineStream::PutDouble(double value)
{
    append(KNum::Format("%f", value));
}

void CSettingsLineStream::PutInt(int value)
{
    append(KNum::Format("%d", value));
}

void CSettingsLineStream::PutUIntArray(const QList<uint> &values)
{
    // Values above INT_MAX are written as negative ints. GetUIntArray casts them back, so
    // 4294967295 is stored as -1 and read back as 4294967295.
    PutInt(static_cast<int>(values.size()));
    for (uint v : values)
        PutInt(static_cast<int>(v));
}

void CSettingsLineStream::PutIntArray(const QList<int> &values)
{
    PutInt(static_cast<int>(values.size()));
    for (int v : values)
        PutInt(v);
}

void CSettingsLineStream::PutDoubleArray(const QList<double> &values)
{
    PutInt(static_cast<int>(values.size()));
    for (double v : values)
        PutDouble(v);
}

void CSettingsLineStream::PutStringArray(const QStringList &texts)
{
    PutInt(static_cast<int>(texts.size()));
    // The texts follow the count unchanged, one line each.
    append(texts);
}

void CSettingsLineStream::PutItemList(const CItemList &items)
{
    PutInt(items.GetCount());
    for (int i = 0; i < items.GetCount(); ++i) {
        const ItemEntry e = items.GetAt(i);
        PutInt(static_cast<int>(e.code));
        append(e.name);
        PutInt(static_cast<int>(e.count));
        PutInt(static_cast<int>(e.kind));
        // The line order is code, name, count, kind, width. GetItemList reads it in this order
        // even though Add takes its arguments in a different order.
        PutInt(static_cast<int>(e.width));
    }
}

void CSettingsLineStream::Require(qsizetype lines) const
{
    // Lines are counted from 1, so the first missing line is one past the last.
    if (lines > size() - m_cursor)
        throw CKelvoError(KNum::Format("The settings file ends early: line %lld is missing",
                                       static_cast<long long>(size() + 1)));
}

qsizetype CSettingsLineStream::GetCount(qsizetype linesPerElement)
{
    const int count = GetInt();
    // After GetInt the cursor equals the count line's 1-based number.
    if (count < 0)
        throw CKelvoError(KNum::Format("The settings file holds a bad count (%d) at line %lld",
                                       count, static_cast<long long>(m_cursor)));
    // The whole array is checked before any element is read. A count of 3 with 5 lines per item
    // needs 15 more lines, or the call throws with the output already cleared.
    Require(count * linesPerElement);
    return count;
}

void CSettingsLineStream::GetUIntArray(QList<uint> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(static_cast<uint>(GetInt()));
}

void CSettingsLineStream::GetIntArray(QList<int> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(GetInt());
}

void CSettingsLineStream::GetDoubleArray(QList<double> &values)
{
    values.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        values.append(GetDouble());
}

void CSettingsLineStream::GetStringArray(QStringList &texts)
{
    texts.clear();
    const qsizetype n = GetCount(1);
    for (qsizetype i = 0; i < n; ++i)
        texts.append(GetString());
}

void CSettingsLineStream::GetItemList(CItemList &items)
{
    items.RemoveAll();
    const qsizetype n = GetCount(5);
    for (qsizetype i = 0; i < n; ++i) {
        const uint code = static_cast<uint>(GetInt());
        const QString name = GetString();
        const uint count = static_cast<uint>(GetInt());
        const uint kind = static_cast<uint>(GetInt());
        const uint width = static_cast<uint>(GetInt());
        items.Add(name, code, count, width, kind);
    }
}

int CSettingsLineStream::GetInt()
{
    const QString line = GetString();
    // Without strict numbers the line goes to KNum::Atoi as it is, and no error is raised here.
    if (!m_strictNumbers)
        return KNum::Atoi(line);
    int value = 0;
    if (!ReadWholeInt(line, value))
        throw CKelvoError(KNum::Format("The settings file holds no whole number at line %lld",
                                       static_cast<long long>(m_cursor)));
    return value;
}

double CSettingsLineStream::GetDouble()
{
    const QString line = GetString();
    if (!m_strictNumbers)
        return KNum::Atof(line);
    double value = 0.0;
    if (!ReadWholeNumber(line, value))
        throw CKelvoError(KNum::Format("The settings file holds no number at line %lld",
                                       static_cast<long long>(m_cursor)));
    return value;
}

QString CSettingsLineStream::GetString()
{
    Require(1);
    return at(m_cursor++);
}

bool CSettingsLineStream::ReadWholeInt(const QString &line, int &value)
{
    qsizetype i = 0;
    if (i < line.size() && (line.at(i) == QLatin1Char('+') || line.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype digits = i;
    long long number = 0;
    for (; i < line.size() && line.at(i) >= QLatin1Char('0') && line.at(i) <= QLatin1Char('9'); ++i) {
        number = number * 10 + (line.at(i).unicode() - '0');
        // Parsing stops once the magnitude passes INT_MAX + 1, so a long run of digits cannot
        // overflow the long long. INT_MAX + 1 itself is let through for "-2147483648".
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    // An empty line, a lone sign, or anything after the digits (a trailing space too) is rejected,
    // so "12 " fails.
    if (i == digits || i != line.size())
        return false;
    // The empty line has already returned above, so the first character exists.
    if (line.at(0) == QLatin1Char('-'))
        number = -number;
    if (number > INT_MAX || number < INT_MIN)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool CSettingsLineStream::ReadWholeNumber(const QString &line, double &value)
{
    const auto digitsFrom = [&line](qsizetype i) {
        while (i < line.size() && line.at(i) >= QLatin1Char('0') && line.at(i) <= QLatin1Char('9'))
            ++i;
        return i;
    };
    qsizetype i = 0;
    if (i < line.size() && (line.at(i) == QLatin1Char('+') || line.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype whole = digitsFrom(i);
    // "5." and ".5" count as numbers; "." alone does not.
    bool any = whole > i;
    i = whole;
    if (i < line.size() && line.at(i) == QLatin1Char('.')) {
        const qsizetype fraction = digitsFrom(i + 1);
        any = any || fraction > i + 1;
        i = fraction;
    }
    if (!any)
        return false;
    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (i < line.size() && (line.at(i) == QLatin1Char('e') || line.at(i) == QLatin1Char('E'))) {
        qsizetype exponent = i + 1;
        if (exponent < line.size() && (line.at(exponent) == QLatin1Char('+') || line.at(exponent) == QLatin1Char('-')))
            ++exponent;
        i = digitsFrom(exponent);
        if (i == exponent)
            return false;
    }
    if (i != line.size())
        return false;
    // The text is only converted after its whole form has been checked. A conversion that comes
    // out infinite or NaN is refused.
    const double number = KNum::Atof(line);
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}
