/*
 * Cuts text into tokens in one scan, alternately skipping a run of delimiters and taking the run
 * of other characters after it.
 */
#include "common/TokenArray.h"

#include "common/TextHelpers.h"

void CTokenArray::Split(const QString &text, const QString &delimiters, bool upperCase)
{
    const QString source = upperCase ? UpperLatin1(text) : text;
    qsizetype i = 0;
    const qsizetype n = source.size();
    // With delimiters "," the text ",A,,B," gives A and B.
    while (i < n) {
        while (i < n && delimiters.contains(source.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < n && !delimiters.contains(source.at(i)))
            ++i;
        if (i > start)
            append(source.mid(start, i - start));
    }
}
