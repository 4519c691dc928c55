#pragma once

#include "common/ui/ToolTipDialog.h"

#include <QList>
#include <QStringList>

class IUserNotifier;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Results Matching Your Query": a list of names from which the user picks rows (selectable)
// or which is only shown. Each row carries the caller's index; OK hands back the indexes of
// the picked rows.
class CQueryResultsDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    explicit CQueryResultsDlg(QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CQueryResultsDlg() override;

    void SetSelectable(bool selectable) { m_selectable = selectable; }
    // One row at most may be picked, for a list that takes one item.
    void SetSingleChoice(bool single) { m_single = single; }
    void AddItem(uint index, const QString &name);
    // Every name, each with its position as index.
    void AddNames(const QStringList &names);
    void SetCaption(const QString &caption) { m_caption = caption; }
    bool HasItems() const { return !m_names.isEmpty(); }
    QList<uint> GetChosenIndexes() const { return m_chosen; }
    // The names at the chosen indexes (rows added by AddNames).
    QStringList GetChosenNames() const;

    void AddToolTips() override;
    QListWidget *List() const { return m_list; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    IUserNotifier &Notifier() const;

    bool m_selectable = true;
    bool m_single = false;
    QString m_caption = QStringLiteral("Results Matching Your Query");
    QStringList m_names;
    QList<uint> m_indexes;
    QList<uint> m_chosen;
    QListWidget *m_list;
    QPushButton *m_cancel;
    IUserNotifier *m_notifier;
    IUserNotifier *m_ownNotifier;
};

// The search beside a list of names: the names that contain the search box's text (trimmed,
// ignoring letter case; an empty text matches all) are offered in a results dialog, and the
// rows picked there are selected in the list: with limit 1 one row may be picked and becomes the
// current selection, otherwise the picked rows join the selection and the first of them is
// scrolled into view. No match tells the user "No Matches Found".
void FindMatchingItems(int limit, const QLineEdit *searchBox, const QStringList &names, QListWidget *list,
                       IUserNotifier *notifier = nullptr);
