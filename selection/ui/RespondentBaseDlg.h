#pragma once

#include "common/ui/ToolTipDialog.h"
#include "selection/BaseLabelDisplay.h"
#include "selection/RespondentBase.h"
#include "common/ItemList.h"
#include "survey/RespondentSet.h"

#include <QDialog>

#include <memory>
#include <optional>

class CSurveyBase;
class IUserNotifier;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Respondent Bases": picks the bases of one kind, with NOT and, for places, saved sets.
class CRespondentBaseDlg : public QDialog
{
    Q_OBJECT
public:
    // The rows the list shows when the dialog opens, where the screen has room for them.
    static constexpr int ListRows = 24;
    CRespondentBaseDlg(const CItemList &items, const QString &surveyFileTitle, QWidget *parent = nullptr,
                       IUserNotifier *notifier = nullptr);
    ~CRespondentBaseDlg() override;

    // The chosen bases and the description of them (names, kind, NOT, saved-set caption).
    void GetResult(BaseChoice &choice, CBaseLabelDisplay &description) const;
    QString GetSetPath(const QString &name) const;
    QString GetSetExtension() const { return CBaseSetFolder::Extension(m_kind); }

    QListWidget *GetBaseList() const { return m_list; }
    QCheckBox *GetNotCheckBox() const { return m_not; }
    QComboBox *GetSetCombo() const { return m_sets; }
    bool IsModified() const { return m_modified; }
    QString SetName() const { return m_setName; }

public slots:
    void ChooseSet(int index);
    void Search();
    void accept() override;

protected:
    // The set name typed in "Remember Set As...", or nothing on Cancel.
    virtual std::optional<QString> AskSetName(const QString &current);

private:
    void AskSaveSet();
    QStringList SelectedNames() const;

    CItemList m_items;
    int m_kind;
    std::unique_ptr<CRespondentBaseMode> m_mode;
    CBaseSetFolder m_folder;
    IUserNotifier *m_notifier;
    QListWidget *m_list;
    QCheckBox *m_not;
    QComboBox *m_sets;
    QLineEdit *m_search;
    QLabel *m_prompt;
    QStringList m_names;
    QList<uint> m_chosenCodes;
    QStringList m_chosenNames;
    QString m_setName;
    bool m_modified = false;
    bool m_notResult = false;
    bool m_quietSelection = false; // selections made by the program do not count as changes
};

// "Please Choose Your Base Combination Type": AND or OR for two general bases.
class CBaseCombineDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CBaseCombineDlg(QWidget *parent = nullptr);
    void SetLines(const QString &first, const QString &second);
    enum Choice { And = 0, Or = 1, Cancelled = 2 };
    int GetChoice() const { return m_choice; }
    QPushButton *AndButton() const { return m_and; }
    QPushButton *OrButton() const { return m_or; }

private:
    QPushButton *m_and;
    QPushButton *m_or;
    int m_choice = Cancelled;
};

// "Select Base Type": general bases, zip codes, cities or geographical areas.
class CBaseTypeDlg : public CToolTipDialog
{
    Q_OBJECT
public:
    CBaseTypeDlg(const CSurveyBase *survey, bool zipAllowed, QWidget *parent = nullptr,
                 IUserNotifier *notifier = nullptr);

    void TakeResult(CRespondentSet &set, CBaseLabelDisplay &description) const;
    QPushButton *Button(int kind) const;

public slots:
    void RunBaseDialog(int kind);

protected:
    void AddToolTips() override;
    // Runs "Respondent Bases" on a list; nothing when the user cancels.
    struct ListResult
    {
        BaseChoice choice;
        CBaseLabelDisplay description;
    };
    virtual std::optional<ListResult> RunListDialog(const CItemList &items);
    // 0 AND, 1 OR, 2 cancelled.
    virtual int AskCombination(const QStringList &names);

private:
    const CSurveyBase *m_survey;
    IUserNotifier *m_notifier;
    CItemList m_lists[4]; // general, zip, city, area
    QPushButton *m_buttons[4];
    CRespondentSet m_result;
    CBaseLabelDisplay m_description;
};

// Lets the user pick a new base; on OK replaces the set and the description (left unbuilt).
bool SelectRespondentBase(const CSurveyBase *survey, CRespondentSet &set, CBaseLabelDisplay &description,
                          bool zipAllowed, QWidget *parent = nullptr);
