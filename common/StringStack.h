#pragma once

#include <QString>
#include <QStringList>

// A list of texts used as a queue of texts and numbers: values are pushed at either end and
// taken from the front (element 0). Numbers are kept as their C-locale text.
class CStringStack : public QStringList
{
public:
    CStringStack() = default;
    CStringStack(const QStringList &other) : QStringList(other) {}
    virtual ~CStringStack() = default;

    void AppendInt(int value);
    void PushFrontInt(int value);
    int PopInt(); // atoi of the front text

    void AppendDouble(double value); // "%f" text (six decimals)
    void PushFrontDouble(double value);
    double PopDouble(); // atof of the front text

    void PushFront(const QString &text);

    // Removes and returns the front text; raises "Empty Stack!" when there is none.
    QString Pop();
};

// A string stack that can insert a text in order of a sort key.
class CSortedStringStack : public CStringStack
{
public:
    using CStringStack::CStringStack;

    // Inserts the text before the first element whose key compares greater (case-sensitive,
    // code by code), so texts with equal keys keep their order of arrival.
    void InsertSorted(const QString &text);

    // The key by which InsertSorted orders; the text itself unless a derived list says otherwise.
    virtual QString SortKey(const QString &text) const { return text; }
};
