/*
 * Shortens income labels for reports. Shorten first cuts each label after "--" and swaps "UNDER"
 * for "<" and "OR MORE" for "+", then splits every label into tokens. ToThousands rewrites the
 * numeric tokens in thousands, and JoinTokens puts them back together.
 */
#include "survey/IncomeLabelList.h"

#include "common/Numbers.h"
#include "common/TextHelpers.h"

#include <QRegularExpression>

void CIncomeLabelList::CutAfter(const QString &text)
{
    // An empty text would match at position 0 of every label, so it leaves the labels unchanged.
    if (text.isEmpty())
        return;
    for (QString &label : m_labels) {
        const qsizetype at = label.indexOf(text);
        if (at >= 0)
            label = label.mid(at + text.size());
    }
}

void CIncomeLabelList::ReplaceAll(const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return;
    for (QString &label : m_labels)
        label.replace(oldText, newText);
}

void CIncomeLabelList::ToThousands(QStringList &tokens)
{
    for (QString &token : tokens) {
        if (token.isEmpty() || token.at(0) < QLatin1Char('0') || token.at(0) > QLatin1Char('9'))
            continue;
        int n = KNum::Atoi(token);
        // For example, "34999" is raised to 35000 and divided to 35, giving "35K", while "25000"
        // ends in 0 and gives "25K"; a value of 1000 or less keeps its number, so "500" becomes
        // "500K".
        if (n > 1000) {
            if (n % 10 != 0)
                n += 1;
            n /= 1000;
        }
        token = QString::number(n) + QLatin1Char('K');
    }
}

QString CIncomeLabelList::JoinTokens(const QStringList &tokens)
{
    QString out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i > 0) {
            if (KNum::Atoi(tokens.at(i - 1)) != 0 && KNum::Atoi(tokens.at(i)) != 0)
                out += QLatin1Char('-');
            else if (tokens.at(i) != QLatin1String("+"))
                out += QLatin1Char(' ');
        }
        out += tokens.at(i);
    }
    return out;
}

void CIncomeLabelList::Shorten()
{
    CutAfter(QStringLiteral("--"));
    ReplaceAll(QStringLiteral("UNDER"), QStringLiteral("<"));
    ReplaceAll(QStringLiteral("OR MORE"), QStringLiteral("+"));
    // Static, so the pattern is built once; skipping empty parts drops the empty token a leading
    // or doubled separator would leave.
    static const QRegularExpression separators(QStringLiteral("[- ]+"));
    for (QString &label : m_labels) {
        QString text = label;
        text.remove(QLatin1Char('$'));
        text.remove(QLatin1Char(','));
        QStringList tokens = UpperLatin1(text).split(separators, Qt::SkipEmptyParts);
        ToThousands(tokens);
        label = JoinTokens(tokens);
    }
}
