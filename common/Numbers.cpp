/*
 * Atoi and Atof scan the text by hand, and Atof then passes the scanned span to std::from_chars;
 * the formatting functions switch the thread to one shared C locale around vsnprintf and back. The
 * QString overloads go through Latin-1, so other characters never read as digits.
 */
#include "common/Numbers.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

namespace KNum {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char *p, const char *word)
{
    for (; *word; ++p, ++word) {
        // The word must be lower case; a NUL in p never equals a word character, so the scan stops
        // there.
        if (std::tolower(static_cast<unsigned char>(*p)) != *word)
            return false;
    }
    return true;
}

locale_t CLocale()
{
    // Created once on first use and shared by every call.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Runs vsnprintf with the C locale in force on this thread only.
QString VFormat(const char *format, va_list args)
{
    locale_t previous = uselocale(CLocale());
    char stackBuf[256];
    va_list copy;
    va_copy(copy, args);
    // The first pass uses a copy so that args is still unread for the second pass on long text.
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    QString out;
    if (n < 0) {
        out = QString();
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        out = QString::fromLatin1(stackBuf, n);
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        // n from the first pass sizes the buffer, plus one for the terminator.
        out = QString::fromLatin1(big.data(), n);
    }
    uselocale(previous);
    return out;
}

} // namespace

int Atoi(const char *text)
{
    if (!text)
        return 0;
    const char *p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // The value is capped at INT_MAX + 1 so long digit runs cannot overflow; "-2147483648"
        // still gives INT_MIN and "99999999999" gives INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int Atoi(const QByteArray &text) { return Atoi(text.constData()); }
int Atoi(const QString &text) { return Atoi(text.toLatin1()); }

double Atof(const char *text)
{
    if (!text)
        return 0.0;
    const char *p = text;
    while (IsBlank(*p))
        ++p;
    const char *start = p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Only the prefix is checked, so "infinity" reads as inf; the sign is ignored for NaN.
    if (StartsWithNoCase(p, "inf"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (StartsWithNoCase(p, "nan"))
        return std::nan("");
    const char *digits = p;
    while (IsDigit(*p))
        ++p;
    bool any = p != digits;
    if (*p == '.') {
        ++p;
        const char *frac = p;
        while (IsDigit(*p))
            ++p;
        any = any || p != frac;
    }
    // A lone sign or dot gives 0.0.
    if (!any)
        return 0.0;
    // An exponent counts only with digits after its optional sign; "1e+" ends before the "e".
    if (*p == 'e' || *p == 'E') {
        const char *e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            p = e;
        }
    }
    // from_chars takes no leading '+'; the sign is applied here.
    const char *numberStart = (*start == '+' || *start == '-') ? start + 1 : start;
    double value = 0.0;
    std::from_chars_result r = std::from_chars(numberStart, p, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity and underflow zero, as strtod does.
        bool tiny = false;
        // Out of range with a negative exponent or with no non-zero mantissa digit means underflow
        // to 0, otherwise overflow: "1e999" gives infinity, "1e-999" gives 0.
        for (const char *q = numberStart; q < p && *q != 'e' && *q != 'E'; ++q) {
            if (*q >= '1' && *q <= '9') {
                tiny = false;
                break;
            }
            tiny = true;
        }
        const char *ex = numberStart;
        while (ex < p && *ex != 'e' && *ex != 'E')
            ++ex;
        tiny = tiny || (ex < p && ex[1] == '-');
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

double Atof(const QByteArray &text) { return Atof(text.constData()); }
double Atof(const QString &text) { return Atof(text.toLatin1()); }

QString Format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    QString out = VFormat(format, args);
    va_end(args);
    return out;
}

int FormatTo(char *buffer, size_t size, const char *format, ...)
{
    locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // Restored before returning so the thread keeps its own locale afterwards.
    uselocale(previous);
    return n;
}

QString Shortest(double value)
{
    char buf[64];
    std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

} // namespace KNum
