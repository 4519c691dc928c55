#include "selection/ComboReload.h"

#include "selection/ComboStore.h"

#include <QHash>

CComboMoves ComboMovesBetween(const QStringList &before, const QStringList &after)
{
    // The positions of each name after, in order; each combo before takes the next of its name.
    QHash<QString, QList<int>> now;
    for (int i = 0; i < after.size(); ++i)
        now[after.at(i)].append(i);
    QHash<QString, int> taken;
    CComboMoves moves;
    moves.reserve(before.size());
    for (const QString &name : before) {
        const QList<int> positions = now.value(name);
        int &next = taken[name];
        moves.append(next < positions.size() ? positions.at(next) : -1);
        ++next;
    }
    return moves;
}

CComboMoves ReloadCombos(CComboStore &store, const CSurveyBase *survey)
{
    const QStringList before = store.Names();
    store.LoadForSurvey(survey);
    return ComboMovesBetween(before, store.Names());
}

QList<uint> MoveComboPositions(const QList<uint> &positions, const CComboMoves &moves)
{
    QList<uint> moved;
    for (uint position : positions) {
        const int to = position < static_cast<uint>(moves.size()) ? moves.at(static_cast<int>(position)) : -1;
        if (to >= 0)
            moved.append(static_cast<uint>(to));
    }
    return moved;
}
