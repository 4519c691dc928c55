#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QStringList>

class CSelectionSetKinds;
class IUserNotifier;
class QLabel;
class QListWidget;

// Asks for the name under which a selection set is remembered ("Remember Set As...").
class CSetNameDlg : public QDialog
{
    Q_OBJECT
public:
    CSetNameDlg(const QString &initialName, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CSetNameDlg() override;
    // The name typed; empty after Cancel.
    QString GetName() const { return m_name; }

public slots:
    void accept() override;
    void reject() override;

private:
    QLineEdit *m_edit;
    QString m_name;
    IUserNotifier *m_notifier;
    IUserNotifier *m_ownNotifier;
};

// "Filter on Low Respondent Base": the smallest number of respondents a target needs.
class CLowBaseDlg : public QDialog
{
    Q_OBJECT
public:
    CLowBaseDlg(int threshold, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CLowBaseDlg() override;
    int GetThreshold() const { return m_threshold; }

public slots:
    void accept() override;

private:
    QLineEdit *m_edit;
    int m_threshold;
    IUserNotifier *m_notifier;
    IUserNotifier *m_ownNotifier;
};

// "Selection Manager": lists the saved selections of each kind and deletes those picked.
class CSelectionManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CSelectionManagerDlg(CSelectionSetKinds &kinds, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CSelectionManagerDlg() override;

    QListWidget *KindList() const { return m_kindList; }
    QListWidget *SetList() const { return m_setList; }
    void RefreshSetList();

private:
    void OnKindChanged();
    void OnDelete();

    CSelectionSetKinds &m_kinds;
    QString m_kind;
    QListWidget *m_kindList;
    QListWidget *m_setList;
    IUserNotifier *m_notifier;
    IUserNotifier *m_ownNotifier;
};

// A position box of the order dialog: a click empties it, so the new number is typed at once.
class CReorderEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// "Order Primaries": each of up to ten media gets a box for its new position. OK accepts the
// numbers 1 to n without repeats; the order then covers every medium given, those beyond the
// ten boxes keeping their places after the numbered ones. "Use Original Order" ends the dialog
// as Escape does, with Cancel; WasOriginalOrderChosen tells the two apart.
class CMediaOrderDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CMediaOrderDlg(QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CMediaOrderDlg() override;

    void SetMediaNames(const QStringList &names);
    // The names are targets, not media: the list is headed "Targets".
    void SetItemsAreTargets(bool targets);
    // Entry k: the position in the given names of the medium placed at k + 1.
    QList<uint> GetOrder() const { return m_order; }
    QList<CReorderEdit *> GetOrderEdits() const { return m_edits; }
    QList<QLabel *> GetNameLabels() const { return m_names; }
    // The dialog was ended with "Use Original Order" (not with Escape).
    bool WasOriginalOrderChosen() const { return m_originalChosen; }

public slots:
    void accept() override;

private:
    bool m_originalChosen = false;
    QStringList m_mediaNames;
    QList<uint> m_order;
    QList<QLabel *> m_numbers;
    QList<QLabel *> m_names;
    QLabel *m_itemsHeading = nullptr;
    QList<CReorderEdit *> m_edits;
    IUserNotifier *m_notifier;
    IUserNotifier *m_ownNotifier;
};

// Two large buttons with the names of two media, or of two targets; the one clicked is shown
// first.
class CFirstMediaDlg : public QDialog
{
    Q_OBJECT
public:
    CFirstMediaDlg(const QString &first, const QString &second, bool targets = false, QWidget *parent = nullptr);
    bool WasSecondChosen() const { return m_secondChosen; }

private:
    bool m_secondChosen = false;
};

// Asks which of two media comes first: 0 for the medium shown first, 1 for the other. Escape
// keeps the first medium first.
void ChooseFirstMedia(const QString &first, const QString &second, int &firstPosition, int &secondPosition,
                      QWidget *parent = nullptr);
