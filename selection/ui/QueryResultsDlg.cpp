/*
 * Shows names in a modal list and maps the rows the user picks back to the caller's indexes.
 * Callers add rows with AddItem or AddNames before exec. OnInitDialog fills the list widget from
 * m_names, and accept copies the index of each selected row into m_chosen. FindMatchingItems runs
 * the whole round trip for a search box and selects the picked indexes in the caller's list.
 */
#include "selection/ui/QueryResultsDlg.h"

#include "common/ui/ListSelector.h"
#include "common/ui/QtUserNotifier.h"
#include "selection/SelectionChoice.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CQueryResultsDlg::CQueryResultsDlg(QWidget *parent, IUserNotifier *notifier)
    : CToolTipDialog(parent), m_notifier(notifier), m_ownNotifier(new CQtUserNotifier(this))
{
    m_list = new QListWidget(this);
    m_list->setObjectName("resultList");
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("cancelButton");
    connect(ok, &QPushButton::clicked, this, &CQueryResultsDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CQueryResultsDlg::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(340, 300);
}

CQueryResultsDlg::~CQueryResultsDlg()
{
    delete m_ownNotifier;
}

IUserNotifier &CQueryResultsDlg::Notifier() const
{
    // A passed notifier is used first; otherwise the dialog's own notifier shows messages.
    return m_notifier ? *m_notifier : *m_ownNotifier;
}

void CQueryResultsDlg::AddItem(uint index, const QString &name)
{
    m_indexes.append(index);
    m_names.append(name);
}

void CQueryResultsDlg::AddNames(const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        AddItem(uint(i), names.at(i));
}

QStringList CQueryResultsDlg::GetChosenNames() const
{
    QStringList names;
    for (uint index : m_chosen) {
        // An index outside m_names is skipped, so it gives no name.
        if (index < uint(m_names.size()))
            names.append(m_names.at(int(index)));
    }
    return names;
}

void CQueryResultsDlg::AddToolTips()
{
    AddToolTip(QStringLiteral("okButton"), tr("This closes the dialog box and activates your selections"));
    AddToolTip(QStringLiteral("cancelButton"), tr("This closes the dialog box and discards your selections"));
}

bool CQueryResultsDlg::OnInitDialog()
{
    CToolTipDialog::OnInitDialog();
    setWindowTitle(m_caption);
    CListSelector selector;
    // With exactly one name the selector runs in single mode even when m_single is false.
    selector.Create(m_single || m_names.size() == 1 ? CListSelector::SingleMode : 0, m_list);
    // A dialog that only shows names hides Cancel, leaving just OK.
    m_cancel->setVisible(m_selectable);
    m_list->clear();
    for (const QString &name : m_names)
        m_list->addItem(name);
    return true;
}

void CQueryResultsDlg::accept()
{
    // m_chosen is cleared first, so a show-only accept, or a repeated one, never hands back old
    // indexes.
    m_chosen.clear();
    if (!m_selectable) {
        QDialog::accept();
        return;
    }
    QList<int> rows;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->isSelected())
            rows.append(i);
    }
    if (rows.isEmpty()) {
        Notifier().ShowMessage(tr("You Must Select at Least 1 Item"));
        return;
    }
    for (int row : rows)
        m_chosen.append(m_indexes.value(row));
    QDialog::accept();
}

void FindMatchingItems(int limit, const QLineEdit *searchBox, const QStringList &names, QListWidget *list,
                       IUserNotifier *notifier)
{
    const QList<int> matches = KSelection::SearchMatches(searchBox->text(), names);
    // Message boxes tied to the list are used when no notifier is passed.
    CQtUserNotifier boxes(list);
    if (matches.isEmpty()) {
        (notifier ? *notifier : boxes).ShowMessage(QObject::tr("No Matches Found"));
        return;
    }
    // The notifier is passed on, so the dialog's messages go where the caller's do.
    CQueryResultsDlg dialog(nullptr, notifier);
    dialog.SetSingleChoice(limit == 1);
    for (int position : matches)
        dialog.AddItem(uint(position), names.at(position));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QList<uint> chosen = dialog.GetChosenIndexes();
    if (chosen.isEmpty())
        return;
    if (limit == 1) {
        // ClearAndSelect replaces any earlier selection with the one picked row.
        list->setCurrentRow(int(chosen.first()), QItemSelectionModel::ClearAndSelect);
        return;
    }
    QListWidgetItem *first = nullptr;
    for (uint index : chosen) {
        // An index past the list's last row is skipped, since names can outnumber the list's rows.
        if (index >= uint(list->count()))
            continue;
        QListWidgetItem *item = list->item(int(index));
        item->setSelected(true);
        if (!first)
            first = item;
    }
    // The list may be long: the first row picked is brought into view.
    if (first)
        list->scrollToItem(first);
}
