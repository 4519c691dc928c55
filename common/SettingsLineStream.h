#pragma once

#include "common/TextList.h"

#include <QList>

class CItemList;

// A text-line list used as a simple serialisation stream: a writer appends typed values as
// lines and saves the list with WriteLines; a reader loads the file with ReadLines (case mode
// 2, clear set) and takes the values back in the same order. The order of the calls is the
// file's format. Integers are "%d" lines, doubles "%f" lines (C locale), texts one line each,
// arrays a count line followed by the elements.
class CSettingsLineStream : public CTextList
{
public:
    using CTextList::CTextList;

    void PutDouble(double value);
    void PutInt(int value);
    void PutUIntArray(const QList<uint> &values);
    void PutIntArray(const QList<int> &values);
    void PutDoubleArray(const QList<double> &values);
    void PutStringArray(const QStringList &texts);
    // A count line, then for each entry its code, name, count, kind and width.
    void PutItemList(const CItemList &items);

    // Each empties the array, reads the count, then that many elements.
    void GetUIntArray(QList<uint> &values);
    void GetIntArray(QList<int> &values);
    void GetDoubleArray(QList<double> &values);
    void GetStringArray(QStringList &texts);
    void GetItemList(CItemList &items);

    int GetInt();       // atoi of the next line
    double GetDouble(); // atof of the next line
    QString GetString(); // the next line, unchanged

    // The index of the next line to take.
    qsizetype GetPosition() const { return m_cursor; }
    // Whether every line has been taken.
    bool AtEnd() const { return m_cursor >= size(); }

    // With strict numbers on, GetInt, GetDouble and the counts raise an error for a line that
    // is not wholly a number (ReadWholeInt, ReadWholeNumber), where atoi and atof read what
    // they can: for files that are damaged unless they read exactly as they were written.
    void SetStrictNumbers(bool strict) { m_strictNumbers = strict; }

    // Whether the whole line is one whole number as "%d" writes it: an optional sign, then
    // decimal digits, with nothing before or after, within the int range; the number goes to
    // value (which is left alone otherwise).
    static bool ReadWholeInt(const QString &line, int &value);
    // Whether the whole line is one finite decimal number (what "%f" and "%d" write): an
    // optional sign, digits with at most one decimal point among them, an optional exponent,
    // with nothing before or after; the number goes to value (left alone otherwise).
    static bool ReadWholeNumber(const QString &line, double &value);

private:
    // Raises an error unless at least the given number of lines remain.
    void Require(qsizetype lines) const;
    // Reads a count of elements that each take the given number of lines.
    qsizetype GetCount(qsizetype linesPerElement);

    qsizetype m_cursor = 0;
    bool m_strictNumbers = false;
};
