/*
 * Every case change here goes character by character through UpperChar and LowerChar, which the
 * title-case, marker and pattern functions build on; the line breaker works only through the
 * measure its caller passes.
 */
#include "common/TextHelpers.h"

#include "common/Numbers.h"

namespace {

QChar UpperChar(QChar c)
{
    const QChar u = c.toUpper();
    // Qt upper-cases "ÿ" to a character outside Latin-1, so the original is kept instead and the
    // text never gains a character Latin-1 cannot hold.
    return u.unicode() < 256 ? u : c;
}

QChar LowerChar(QChar c)
{
    const QChar l = c.toLower();
    return l.unicode() < 256 ? l : c;
}

// Letter and digit classes of the C library in the C locale.
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsAsciiDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

} // namespace

QString UpperLatin1(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = UpperChar(c);
    return out;
}

QString LowerLatin1(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = LowerChar(c);
    return out;
}

QString IntToString(int value)
{
    return KNum::Format("%d", value);
}

QString TitleCase(const QString &text)
{
    static const QString separators = QStringLiteral(" /.-,:;");
    QString out = text;
    bool startOfWord = true;
    for (QChar &c : out) {
        if (separators.contains(c)) {
            startOfWord = true;
            continue;
        }
        // A separator itself is left as it is, so "o'neil-SMITH" gives "O'neil-Smith": the
        // apostrophe is no separator, the hyphen is.
        c = startOfWord ? UpperChar(c) : LowerChar(c);
        startOfWord = false;
    }
    return out;
}

QString JoinStrings(const QStringList &items, const QString &separator)
{
    return items.join(separator);
}

QString ChangeCaseByMarkers(const QString &text, const QString &startMarkers,
                            const QString &stopMarkers)
{
    QString out = text;
    bool upper = true;
    for (QChar &c : out) {
        // Stop markers are tested first, so a character listed in both sets clears the flag.
        if (stopMarkers.contains(c)) {
            c = LowerChar(c);
            upper = false;
        } else if (startMarkers.contains(c)) {
            c = UpperChar(c);
            upper = true;
        } else {
            c = upper ? UpperChar(c) : LowerChar(c);
        }
    }
    return out;
}

QString UpperTrim(const QString &text)
{
    return UpperLatin1(text.trimmed());
}

QString TextAfter(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return QString();
    return text.mid(at + 1);
}

bool MatchesPattern(const QString &text, const QString &pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar t = text.at(i);
        const QChar p = pattern.at(i);
        // A "c" or "d" whose class test fails still falls through to the literal comparison, so
        // pattern "d" also takes the letter d in either case.
        if (p == QLatin1Char('c') && IsAsciiLetter(t))
            continue;
        if (p == QLatin1Char('d') && IsAsciiDigit(t))
            continue;
        if (UpperChar(t) != UpperChar(p))
            return false;
    }
    return true;
}

bool StartsWithPattern(const QString &text, const QString &pattern)
{
    if (text.size() < pattern.size())
        return false;
    return MatchesPattern(text.left(pattern.size()), pattern);
}

bool MatchesAnyPattern(const QString &text, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (MatchesPattern(text, pattern))
            return true;
    }
    return false;
}

bool IsPlainName(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    for (QChar c : text) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QStringList BreakAtBlanks(const QString &text, double width, const std::function<double(const QString &)> &measure,
                          bool *fits)
{
    *fits = true;
    // A text that fits whole comes back unsplit with its blanks; only a wider one is split, which
    // drops runs of blanks.
    if (measure(text) <= width)
        return {text};
    QStringList rows;
    QString row;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
        if (measure(longer) <= width) {
            row = longer;
            continue;
        }
        if (!row.isEmpty())
            rows.append(row);
        row = word;
        // Only the word alone is measured here: a word that fits by itself but not after the
        // current row just opens a new row.
        if (measure(word) > width)
            *fits = false;
    }
    // Appended even when empty: a too-wide text made only of blanks gives one empty row, with fits
    // still true.
    rows.append(row);
    return rows;
}
