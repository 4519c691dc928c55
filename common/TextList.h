#pragma once

#include "common/StringStack.h"

// A sorted string stack that loads and saves itself as a text-line file: one element per
// line, in list order, with no header, count, quoting or escaping (an element cannot hold a
// line break; an empty element is an empty line). Texts are read and written as Latin-1.
class CTextList : public CSortedStringStack
{
public:
    using CSortedStringStack::CSortedStringStack;

    // Case modes of ReadLines.
    enum CaseMode { UpperCase = 0, LowerCase = 1, KeepCase = 2 };

    // What ends each written line: a line feed, or a carriage return and a line feed (files
    // read by programs that expect the Windows line end).
    enum LineEnd { LineFeed = 0, CarriageReturnLineFeed = 1 };

    // Writes every element followed by the line end; the file is replaced whole or not at all.
    // Raises "Could not save to " and the path when it cannot be written.
    void WriteLines(const QString &path, LineEnd lineEnd = LineFeed) const;
    // The bytes WriteLines writes.
    QByteArray LinesBytes(LineEnd lineEnd = LineFeed) const;

    // Reads the lines of a file (line feed or carriage return and line feed). Case mode 0
    // upper-cases each line, 1 lower-cases it, any other value keeps it. With clear set the
    // list is emptied first, otherwise the lines are added. Each line is inserted in order
    // when sorted loading is on, else appended. Raises "Error opening " and the path, leaving
    // the list unchanged, when the file cannot be read: when it is missing, is not a regular
    // file (a pipe, a device) or is larger than KPlainFile::kTextLimit.
    void ReadLines(const QString &path, int caseMode, bool clear);
    // As ReadLines, but a file that is not there when it is opened is no error: false, and
    // the list unchanged.
    bool ReadLinesIfPresent(const QString &path, int caseMode, bool clear);

    void SetSortedLoad(bool sorted) { m_sortedLoad = sorted; }

    // Whether the file last read ended in a line break, as every file WriteLines writes does
    // (an empty file counts as ended): one that ends inside a line was cut short.
    bool EndedInLineBreak() const { return m_endedInLineBreak; }

private:
    bool m_sortedLoad = false;
    bool m_endedInLineBreak = true;
};
