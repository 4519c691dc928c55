/*
 * Follows combos across a new read of their store and tells when such a read is due. ReloadCombos
 * takes the names first, has the store read its file again, and matches old positions to new ones
 * by name through ComboMovesBetween. MoveComboPositions then carries a list of chosen positions
 * through those moves. CComboFileStamp keeps the survey and its groups file's existence, time and
 * size: Changed compares them with a fresh look, and Take records the present ones.
 */
#include "selection/ComboReload.h"

#include "selection/ComboStore.h"
#include "survey/SurveyBase.h"

#include <QFileInfo>

#include <QHash>

CComboMoves UnmovedCombos(int count)
{
    CComboMoves moves;
    moves.reserve(count);
    for (int i = 0; i < count; ++i)
        moves.append(i);
    return moves;
}

CComboMoves ComboMovesBetween(const QStringList &before, const QStringList &after)
{
    // The positions of each name after, in order; each combo before takes the next of its name.
    QHash<QString, QList<int>> now;
    for (int i = 0; i < after.size(); ++i)
        now[after.at(i)].append(i);
    QHash<QString, int> taken;
    CComboMoves moves;
    moves.reserve(before.size());
    // Example: before A,B,A and after B,A give moves 1,0,-1, as the second A finds no second
    // position.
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

CComboFileStamp::State CComboFileStamp::StateOf(const CSurveyBase *survey)
{
    State state;
    QString path;
    try {
        path = CComboStore::GroupsFilePath(survey->FileTitle());
    } catch (const std::exception &) {
        return state; // no data folder: no combo file either
    }
    const QFileInfo file(path);
    state.exists = file.exists();
    if (state.exists) {
        state.modified = file.lastModified();
        state.size = file.size();
    }
    return state;
}

bool CComboFileStamp::Changed(const CSurveyBase *survey) const
{
    // A null survey, or any survey other than the stamped one, counts as changed whatever its file
    // looks like.
    return !survey || survey != m_survey || StateOf(survey) != m_state;
}

void CComboFileStamp::Take(const CSurveyBase *survey)
{
    m_survey = survey;
    if (survey)
        m_state = StateOf(survey);
}
