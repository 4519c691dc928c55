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

private:
    // Raises an error unless at least the given number of lines remain.
    void Require(qsizetype lines) const;
    // Reads a count of elements that each take the given number of lines.
    qsizetype GetCount(qsizetype linesPerElement);

    qsizetype m_cursor = 0;
};
