#pragma once

#include "common/Constants.h"

#include <QList>
#include <QString>

#include <initializer_list>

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
    // Appends the graph menu items of the commands, in the order given, with the labels and
    // graph-only flags of the program's graph menu table; a command the table lacks is
    // passed over.
    void AddGraphCommands(std::initializer_list<int> commands)
    {
        for (int command : commands) {
            if (const KConst::GraphMenuItem *item = KConst::FindGraphMenuItem(command))
                Add(QLatin1String(item->label), item->commandId, item->graphOnly);
        }
    }
};
