/*
 * Writing turns each element to Latin-1 and ends it with the chosen line end; reading splits the
 * whole file at line feeds, so a last line without one is still read.
 */
#include "common/TextList.h"

#include "common/KelvoError.h"
#include "common/PlainFile.h"
#include "common/TextHelpers.h"

#include "common/SaveFile.h"

QByteArray CTextList::LinesBytes(LineEnd lineEnd) const
{
    const char *const end = lineEnd == CarriageReturnLineFeed ? "\r\n" : "\n";
    QByteArray data;
    for (const QString &line : *this) {
        data += line.toLatin1();
        data += end;
    }
    return data;
}

void CTextList::WriteLines(const QString &path, LineEnd lineEnd) const
{
    KSave::WriteWhole(path, LinesBytes(lineEnd));
}

void CTextList::ReadLines(const QString &path, int caseMode, bool clear)
{
    if (!ReadLinesIfPresent(path, caseMode, clear))
        throw CKelvoError(QStringLiteral("Error opening ") + path);
}

bool CTextList::ReadLinesIfPresent(const QString &path, int caseMode, bool clear)
{
    QByteArray data;
    switch (KPlainFile::ReadWhole(path, data)) {
    case KPlainFile::EResult::Missing:
        return false;
    case KPlainFile::EResult::Refused:
        throw CKelvoError(QStringLiteral("Error opening ") + path);
    case KPlainFile::EResult::Read:
        break;
    }

    if (clear)
        this->clear();
    // Taken from the raw bytes before parsing: a file whose last byte is a lone carriage return
    // counts as cut short.
    m_endedInLineBreak = data.isEmpty() || data.endsWith('\n');
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        qsizetype stop = end;
        // Every trailing carriage return goes, so "a\r\r\n" reads as "a"; a carriage return inside
        // a line is kept.
        while (stop > start && (data.at(stop - 1) == '\r' || data.at(stop - 1) == '\n'))
            --stop;
        QString line = QString::fromLatin1(data.constData() + start, stop - start);
        // The case change comes before a sorted insertion, so the sort compares the converted
        // line.
        if (caseMode == UpperCase)
            line = UpperLatin1(line);
        else if (caseMode == LowerCase)
            line = LowerLatin1(line);
        if (m_sortedLoad)
            InsertSorted(line);
        else
            append(line);
        start = next;
    }
    return true;
}
