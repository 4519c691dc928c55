/*
 * Maps one position onto either a medium of the chosen media list or a combo from the store, with
 * the media first and the chosen combos after them. Build keeps only the three pointers, so every
 * later call reads the report's current media, store and chosen positions. Check guards each
 * public accessor that takes a position and raises on out-of-range input. ValidComboPosition turns
 * a stored position that the store does not hold into -1, which the name, code and definition
 * methods treat as a combo with no name and no members.
 */
#include "selection/MediaComboList.h"

#include "common/KelvoError.h"
#include "selection/ComboStore.h"

// Only the pointers are stored, so changes the report makes to these objects show up on the next
// call.
void CMediaComboList::Build(const CItemList *media, const CComboStore *store, const QList<uint> *chosenCombos)
{
    m_media = media;
    m_store = store;
    m_chosenCombos = chosenCombos;
}

int CMediaComboList::MediaCount() const
{
    return m_media ? m_media->GetCount() : 0;
}

int CMediaComboList::GetItemCount() const
{
    return MediaCount() + (m_chosenCombos ? int(m_chosenCombos->size()) : 0);
}

void CMediaComboList::Check(int position) const
{
    if (position < 0 || position >= GetItemCount())
        throw CKelvoError(QStringLiteral("No medium or combo at position %1").arg(position));
}

bool CMediaComboList::IsCombo(int position) const
{
    return position >= MediaCount();
}

int CMediaComboList::GetComboPosition(int position) const
{
    Check(position);
    if (!IsCombo(position))
        throw CKelvoError(QStringLiteral("Position %1 is not a combo").arg(position));
    // Example: with 3 media and chosen combos {7, 2}, position 4 reads entry 1 and gives store
    // position 2.
    return int(m_chosenCombos->at(position - MediaCount()));
}

int CMediaComboList::ValidComboPosition(int position) const
{
    const int stored = GetComboPosition(position);
    return m_store && stored >= 0 && stored < m_store->GetCount() ? stored : -1;
}

QString CMediaComboList::GetItemName(int position) const
{
    Check(position);
    if (!IsCombo(position))
        return m_media->GetName(position);
    QString name;
    GetComboName(name, position);
    return name;
}

void CMediaComboList::GetComboName(QString &name, int position) const
{
    const int stored = ValidComboPosition(position);
    name = stored >= 0 ? m_store->GetName(stored) : QString();
}

void CMediaComboList::GetItemCodes(int position, QList<uint> &codes) const
{
    Check(position);
    // The output is cleared first, so a combo outside the store leaves codes empty rather than
    // holding stale entries.
    codes.clear();
    if (!IsCombo(position)) {
        codes.append(m_media->GetCode(position));
        return;
    }
    const int stored = ValidComboPosition(position);
    if (stored >= 0)
        codes = m_store->MemberCodes(stored);
}

uint CMediaComboList::GetItemCode(int position) const
{
    Check(position);
    return IsCombo(position) ? 0 : m_media->GetCode(position);
}

void CMediaComboList::GetDefinitionLines(QStringList &lines) const
{
    // The list always opens with one empty line, so with no valid combo
    // CountRowsWithDefinitions(n) gives n + 1. A combo A with members X and Y adds four lines: "A
    // =", the two member lines and an empty line.
    lines = {QString()};
    for (int position = MediaCount(); position < GetItemCount(); ++position) {
        const int stored = ValidComboPosition(position);
        if (stored < 0)
            continue;
        lines.append(m_store->GetName(stored) + QStringLiteral(" ="));
        for (const QString &member : m_store->MemberNames(stored))
            lines.append(QStringLiteral("   ") + member);
        lines.append(QString());
    }
}

int CMediaComboList::CountRowsWithDefinitions(int n) const
{
    QStringList lines;
    GetDefinitionLines(lines);
    return n + int(lines.size());
}
