#pragma once

#include "common/ItemList.h"

#include <QList>
#include <QString>
#include <QStringList>

class CComboStore;

// A report's chosen media followed by its chosen combos, addressed by one position: positions
// 0 to M - 1 are the media of the chosen list (M its count), positions M and above the chosen
// combos in the order of the chosen store positions. A combo's audience is every respondent
// who has at least one member's item code. The three objects it refers to belong to the
// report and must outlive it. A chosen store position outside the store counts as a combo
// without name or members and is left out of the definition lines.
class CMediaComboList : public CItemList
{
public:
    void Build(const CItemList *media, const CComboStore *store, const QList<uint> *chosenCombos);

    QString GetItemName(int position) const;
    // A medium gives its one code; a combo the codes of all its members.
    void GetItemCodes(int position, QList<uint> &codes) const;
    // n plus the number of lines GetDefinitionLines gives.
    int CountRowsWithDefinitions(int n) const;
    // An empty line, then per chosen combo its name followed by " =", each member indented by
    // three blanks, and an empty line.
    void GetDefinitionLines(QStringList &lines) const;
    // The medium's code; 0 for a combo.
    uint GetItemCode(int position) const;
    using CItemList::GetItemCount;
    // Chosen media plus chosen combos.
    int GetItemCount() const;
    // The store position of the combo at that list position.
    int GetComboPosition(int position) const;
    void GetComboName(QString &name, int position) const;
    bool IsCombo(int position) const;

private:
    int MediaCount() const;
    // Raises for a position outside the list.
    void Check(int position) const;
    // The combo's store position when it is inside the store, else -1.
    int ValidComboPosition(int position) const;

    const CItemList *m_media = nullptr;
    const CComboStore *m_store = nullptr;
    const QList<uint> *m_chosenCombos = nullptr;
};
