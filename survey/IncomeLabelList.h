#pragma once

#include <QStringList>

// A list of income group labels with the operations that shorten them for reports:
// "INCOME--$25,000-$34,999" becomes "25K-35K", "UNDER $10,000" "< 10K", "$150,000 OR MORE" "150K+".
class CIncomeLabelList
{
public:
    CIncomeLabelList() = default;
    explicit CIncomeLabelList(const QStringList &labels) : m_labels(labels) {}

    const QStringList &Labels() const { return m_labels; }

    // Every label that holds the text keeps only what follows its first occurrence.
    void CutAfter(const QString &text);
    // Replaces every occurrence of oldText by newText in every label.
    void ReplaceAll(const QString &oldText, const QString &newText);
    // Each token that begins with a digit becomes its number in thousands followed by "K":
    // a number above 1000 is raised by 1 unless it ends in 0, then divided by 1000.
    static void ToThousands(QStringList &tokens);
    // Joins tokens: "-" between two tokens that both read as non-zero numbers, nothing before
    // a "+" token, a blank otherwise.
    static QString JoinTokens(const QStringList &tokens);

    // The whole shortening: cut after "--", "UNDER" to "<" and "OR MORE" to "+", then per label
    // drop "$" and ",", split at "-" and blanks, rewrite numbers in thousands and join again.
    void Shorten();

private:
    QStringList m_labels;
};
