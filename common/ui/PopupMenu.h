#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// An entry of a popup menu: its label and the command it sends.
struct CMenuRecord
{
    QString label;
    int id = 0;
};

// A popup menu whose items send command ids to its owner (the Command signal), with
// radio-style checking of one item at a time.
class CPopupMenu : public QObject
{
    Q_OBJECT
public:
    CPopupMenu();
    ~CPopupMenu() override;

    virtual void SetTitle(const QString &title) { m_title = title; }
    virtual QString GetTitle() const { return m_title; }
    // Inverts the caller's flag and checks or unchecks the item to match.
    virtual void ToggleCheck(int id, bool &flag);
    // Gives the item checked last its remembered (unchecked) state back.
    virtual void RestoreCheck();
    // Checks the item and unchecks the one checked before it.
    virtual void CheckItem(int id, bool checkable = true);
    virtual void AppendRecord(const CMenuRecord &record);
    virtual void AppendItem(const QString &text, int id);
    virtual bool AppendRecordIf(bool condition, const CMenuRecord &record);
    virtual bool AppendItemIf(bool condition, const QString &text, int id);
    virtual void RemoveAll();
    virtual void TrackUnderControl(const QString &controlName);
    // With fewer than two items the menu is not opened: the first item's command (if any) is
    // sent at once. Otherwise it opens below the window's bottom-left corner.
    virtual void TrackUnder(QWidget *window);
    virtual void AppendSeparator();
    virtual void Create(QWidget *owner);
    virtual void RememberCheck(int id, bool checkable);

    QMenu *Menu() const { return m_menu; }
    QAction *Action(int id) const;
    bool IsChecked(int id) const;
    int CommandCount() const;

signals:
    void Command(int id);

private:
    QString m_title;
    QWidget *m_owner = nullptr;
    QMenu *m_menu = nullptr;
    bool m_hasCheck = false;
    int m_checkedId = 0;
    bool m_checkedCheckable = false;
};
