#pragma once

#include "selection/ComboStore.h"
#include "common/ItemList.h"

#include <QDialog>

class CSurveyBase;
class IUserNotifier;
class QLineEdit;
class QListWidget;

// "Name Combo": a combo name of 1 to 20 characters, trimmed and upper-cased.
class CComboNameDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CComboNameDlg(QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    QString GetName() const { return m_name; }
    QLineEdit *Edit() const { return m_edit; }

    static constexpr int MaxNameLength = 20;
    // The name as stored (trimmed, upper-cased) in name, or the message refusing it.
    static QString CheckName(const QString &typed, QString &name);

public slots:
    void accept() override;

private:
    QLineEdit *m_edit;
    QString m_name;
    IUserNotifier *m_notifier;
};

// "Combo Builder": makes, shows, deletes, imports and exports the combos of one survey.
class CComboBuilderDlg : public QDialog
{
    Q_OBJECT
public:
    // The rows the list shows when the dialog opens, where the screen has room for them.
    static constexpr int ListRows = 24;
    CComboBuilderDlg(const CSurveyBase *survey, QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);

    void Init();
    QString GroupsPath() const;
    void ClearMembers();
    void SaveCombos();
    bool IsMediaName(const QString &name) const;
    bool IsComboName(const QString &name) const;
    bool IsNameFree(const QString &name) const { return !IsMediaName(name) && !IsComboName(name); }
    bool AddComboName(const QString &name);
    CItemList MakeComboFromSelection() const;

    QListWidget *GetMediaList() const { return m_mediaList; }
    QListWidget *GetComboList() const { return m_comboList; }
    QListWidget *GetMemberList() const { return m_memberList; }
    const CComboStore &Store() const { return m_store; }

public slots:
    void MakeCombo();
    void DeleteCombo();
    void DeleteAll();
    void ImportCombos();
    void ExportCombos();
    void Search();
    void accept() override;

protected:
    // The name for a new combo, or an empty text when the user cancels.
    virtual QString AskComboName();
    // A file chosen by the user, or an empty text when cancelled.
    virtual QString AskImportPath();
    virtual QString AskExportPath();

private:
    void NameAndAddCombo(const CItemList &combo);

    const CSurveyBase *m_survey;
    IUserNotifier *m_notifier;
    CItemList m_media;
    CComboStore m_store;
    QListWidget *m_mediaList;
    QListWidget *m_comboList;
    QListWidget *m_memberList;
    QLineEdit *m_search;
};
