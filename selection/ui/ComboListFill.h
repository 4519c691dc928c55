#pragma once

class CComboStore;
class QListWidget;

// Fills a list with the store's combo names in store order and, when the list allows several
// selected entries, selects those that the choice list for that number of media names
// (CComboStore::LoadComboSelection). A single-selection list is left without selection.
void LoadComboSelection(QListWidget *list, const CComboStore &store, int numberOfMedia);

// Empties the member list; when the combo list has a selected entry i, shows that entry's
// text and then every member name of combo i indented by three blanks.
void ShowMembers(const CComboStore &store, const QListWidget *comboList, QListWidget *memberList);
