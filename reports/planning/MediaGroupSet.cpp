/*
 * Keeps the groups as two parallel lists, media and combo positions, where index g of each list is
 * group g. AddGroup is the only method that appends, and it appends to both lists, so the lists
 * stay the same length and GetCount can read either one.
 */
#include "reports/planning/MediaGroupSet.h"

int CMediaGroupSet::GetCount() const
{
    return static_cast<int>(m_media.size());
}

void CMediaGroupSet::GetGroupItems(int group, CItemList &out) const
{
    // QList::value hands back an empty list for a group out of range.
    out = m_media.value(group);
}

void CMediaGroupSet::GetGroupCombos(int group, QList<uint> &out) const
{
    out = m_combos.value(group);
}

void CMediaGroupSet::CopyFrom(const CMediaGroupSet &other)
{
    // Appends after any groups already held; call RemoveAll first to replace them.
    for (int group = 0; group < other.GetCount(); ++group)
        AddGroup(other.m_media[group], other.m_combos[group]);
}

void CMediaGroupSet::AddGroup(const CItemList &media, const QList<uint> &combos)
{
    m_media.append(media);
    m_combos.append(combos);
}

void CMediaGroupSet::RemoveAll()
{
    m_media.clear();
    m_combos.clear();
}

void CMediaGroupSet::MoveCombos(const CComboMoves &moves)
{
    for (QList<uint> &combos : m_combos)
        combos = MoveComboPositions(combos, moves);
}
