/*
 * Moves combos from a CComboStore into list widgets. One function fills the combo list and
 * restores the stored choice; the other shows the members of the selected combo.
 */
#include "selection/ui/ComboListFill.h"

#include "selection/ComboStore.h"

#include <QListWidget>

void LoadComboSelection(QListWidget *list, const CComboStore &store, int numberOfMedia)
{
    const QList<int> chosen = store.LoadComboSelection(numberOfMedia);
    list->clear();
    list->addItems(store.Names());
    const auto mode = list->selectionMode();
    if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection)
        return;
    // The rows were just filled from Names() in store order, so each stored position picks its
    // combo's row.
    for (int position : chosen)
        list->item(position)->setSelected(true);
}

void ShowMembers(const CComboStore &store, const QListWidget *comboList, QListWidget *memberList)
{
    memberList->clear();
    const QList<QListWidgetItem *> selected = comboList->selectedItems();
    if (selected.isEmpty())
        return;
    const int position = comboList->row(selected.first());
    memberList->addItem(selected.first()->text());
    // A row beyond the store's count shows only its heading, with no member lines.
    if (position < store.GetCount())
        for (const QString &member : store.MemberNames(position))
            memberList->addItem(QStringLiteral("   ") + member);
}
