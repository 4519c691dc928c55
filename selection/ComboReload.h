#pragma once

#include <QList>
#include <QStringList>

class CComboStore;
class CSurveyBase;

// Where each combo of a store stands after the store is read again: entry k is the new
// position of the combo that stood at k before, -1 when it is gone. Combos are followed by
// name; the second combo of a name follows the second of that name, and so on.
using CComboMoves = QList<int>;

// Where the combos named before stand among the names after.
CComboMoves ComboMovesBetween(const QStringList &before, const QStringList &after);

// Reads the survey's user combos into the store again, as the Combo Builder may have changed
// them since they were last read, and returns where the combos the store held went.
CComboMoves ReloadCombos(CComboStore &store, const CSurveyBase *survey);

// The positions moved as the moves say, in their order; a position whose combo is gone, or
// that the moves do not cover, is dropped.
QList<uint> MoveComboPositions(const QList<uint> &positions, const CComboMoves &moves);
