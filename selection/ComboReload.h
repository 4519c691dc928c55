#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

class CComboStore;
class CSurveyBase;

// Where each combo of a store stands after the store is read again: entry k is the new
// position of the combo that stood at k before, -1 when it is gone. Combos are followed by
// name; the second combo of a name follows the second of that name, and so on.
using CComboMoves = QList<int>;

// Every combo where it was: the moves of a store of that many combos that was not read again.
CComboMoves UnmovedCombos(int count);

// Where the combos named before stand among the names after.
CComboMoves ComboMovesBetween(const QStringList &before, const QStringList &after);

// Reads the survey's user combos into the store again, as the Combo Builder may have changed
// them since they were last read, and returns where the combos the store held went.
CComboMoves ReloadCombos(CComboStore &store, const CSurveyBase *survey);

// The positions moved as the moves say, in their order; a position whose combo is gone, or
// that the moves do not cover, is dropped.
QList<uint> MoveComboPositions(const QList<uint> &positions, const CComboMoves &moves);

// The survey's combo file as a store last read it, so that a store is read again only when the
// file was written since: reading it takes longer than counting a page.
class CComboFileStamp
{
public:
    // True when nothing was stamped for the survey, or its file was written, created or removed
    // since.
    bool Changed(const CSurveyBase *survey) const;
    // Stamps the survey's file as it is now.
    void Take(const CSurveyBase *survey);

private:
    struct State
    {
        bool exists = false;
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const State &) const = default;
    };
    static State StateOf(const CSurveyBase *survey);

    const CSurveyBase *m_survey = nullptr;
    State m_state;
};
