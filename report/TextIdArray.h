#pragma once

#include <QList>
#include <QString>

// A text with a number and a flag byte: a page record (title, graph kind, separator flag)
// or a graph menu item (label, command, graph-only flag).
struct CTextIdItem
{
    QString text;
    int id = 0;
    quint8 flag = 0;
};

class CTextIdArray : public QList<CTextIdItem>
{
public:
    // Appends {text, id, flag} and returns its index.
    int Add(const QString &text, int id, quint8 flag)
    {
        append(CTextIdItem{text, id, flag});
        return static_cast<int>(size()) - 1;
    }
};
