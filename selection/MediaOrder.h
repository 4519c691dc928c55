#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The new order of media that the user numbered 1 to n. Only the first MaxRows media get a
// position box; media beyond them keep their places after the numbered ones.
class CMediaOrder
{
public:
    static constexpr int MaxRows = 10;

    // The number a position box reads as: its leading digits, 0 when it has none.
    static uint ReadNumber(const QString &text);

    // Checks the numbers of the rows (one per shown row) and, when they are 1 to n without
    // repeats, fills the order for all count media: entry k is the position of the medium placed
    // at k + 1. Returns the message of the first failing row, empty when the order is valid.
    static QString Validate(const QList<uint> &numbers, int count, QList<uint> &order);

    // The order that leaves count media as they are: 0, 1, 2, ...
    static QList<uint> Original(int count);
};
