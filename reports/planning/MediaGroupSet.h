#pragma once

#include "common/ItemList.h"
#include "selection/ComboReload.h"

#include <QList>

// The groups of media a user built in successive media selections: per group the media chosen
// (names and survey codes) and the store positions of the user combos chosen with them. A
// group may hold media only, combos only, or both. The set keeps its own copies.
class CMediaGroupSet
{
public:
    virtual ~CMediaGroupSet() = default;

    virtual int GetCount() const;
    // Copies of the group's media and combo positions.
    virtual void GetGroupItems(int group, CItemList &out) const;
    virtual void GetGroupCombos(int group, QList<uint> &out) const;
    // Appends every group of the other set, in order.
    virtual void CopyFrom(const CMediaGroupSet &other);
    // Appends one group of copies of the media and the combo positions.
    virtual void AddGroup(const CItemList &media, const QList<uint> &combos);
    virtual void RemoveAll();
    // Moves every group's combo positions to where the store, read again, holds those combos;
    // a combo that is gone leaves its group.
    void MoveCombos(const CComboMoves &moves);

private:
    QList<CItemList> m_media;
    QList<QList<uint>> m_combos;
};
