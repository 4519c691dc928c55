/*
 * Wraps a QMenu whose items carry command ids in their action data; triggering an item emits
 * Command with that id. Create, or the first append, makes the menu; items and separators are then
 * appended, and TrackUnder either opens the menu or, with fewer than two commands, sends the only
 * one directly. CheckItem keeps one item checked at a time by remembering the last checked id and
 * its earlier checkable state, which RestoreCheck gives back.
 */
#include "common/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

CPopupMenu::CPopupMenu() = default;

CPopupMenu::~CPopupMenu()
{
    delete m_menu;
}

void CPopupMenu::Create(QWidget *owner)
{
    m_owner = owner;
    // Calling Create again drops the old menu with all its items and forgets the remembered check,
    // whose id referred to the old actions.
    delete m_menu;
    m_menu = new QMenu(owner);
    m_menu->setObjectName(QStringLiteral("popupMenu"));
    m_hasCheck = false;
}

QAction *CPopupMenu::Action(int id) const
{
    if (!m_menu)
        return nullptr;
    // Items are searched in menu order, so with duplicate ids the first one wins; separators are
    // skipped because their data holds no id.
    for (QAction *action : m_menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

bool CPopupMenu::IsChecked(int id) const
{
    const QAction *action = Action(id);
    return action && action->isChecked();
}

int CPopupMenu::CommandCount() const
{
    if (!m_menu)
        return 0;
    int count = 0;
    for (const QAction *action : m_menu->actions())
        count += action->isSeparator() ? 0 : 1;
    return count;
}

void CPopupMenu::AppendItem(const QString &text, int id)
{
    // Appending before Create makes a menu with no owner, so TrackUnderControl then finds no
    // control and does nothing.
    if (!m_menu)
        Create(nullptr);
    QAction *action = m_menu->addAction(text);
    action->setData(id);
    // The id is captured by value, so each action sends its own id.
    connect(action, &QAction::triggered, this, [this, id] { emit Command(id); });
}

bool CPopupMenu::AppendItemIf(bool condition, const QString &text, int id)
{
    if (condition)
        AppendItem(text, id);
    return condition;
}

void CPopupMenu::AppendRecord(const CMenuRecord &record)
{
    AppendItem(record.label, record.id);
}

bool CPopupMenu::AppendRecordIf(bool condition, const CMenuRecord &record)
{
    return AppendItemIf(condition, record.label, record.id);
}

void CPopupMenu::AppendSeparator()
{
    if (!m_menu)
        Create(nullptr);
    m_menu->addSeparator();
}

void CPopupMenu::RemoveAll()
{
    if (!m_menu)
        return;
    // The list is taken once before the loop, so removing actions one by one does not disturb the
    // iteration.
    const QList<QAction *> actions = m_menu->actions();
    for (QAction *action : actions) {
        m_menu->removeAction(action);
        delete action;
    }
    // With the items gone, the remembered check refers to nothing.
    m_hasCheck = false;
}

void CPopupMenu::RememberCheck(int id, bool checkable)
{
    m_hasCheck = true;
    m_checkedId = id;
    m_checkedCheckable = checkable;
}

void CPopupMenu::RestoreCheck()
{
    if (!m_hasCheck)
        return;
    if (QAction *action = Action(m_checkedId)) {
        action->setChecked(false);
        action->setCheckable(m_checkedCheckable);
    }
}

void CPopupMenu::CheckItem(int id, bool checkable)
{
    RestoreCheck();
    // Unchecked again, the item looks as it did before: a plain item gets no empty box that
    // would set it apart from the items never checked.
    bool wasCheckable = false;
    if (QAction *action = Action(id)) {
        wasCheckable = action->isCheckable();
        action->setCheckable(true);
        action->setChecked(true);
    }
    // The remembered state is checkable only if the caller allows it and the item already was; a
    // plain item checked with the default argument is remembered as not checkable, so RestoreCheck
    // makes it plain again.
    RememberCheck(id, checkable && wasCheckable);
}

void CPopupMenu::ToggleCheck(int id, bool &flag)
{
    flag = !flag;
    if (QAction *action = Action(id)) {
        action->setCheckable(true);
        action->setChecked(flag);
    }
}

void CPopupMenu::TrackUnderControl(const QString &controlName)
{
    if (m_owner)
        TrackUnder(m_owner->findChild<QWidget *>(controlName));
}

void CPopupMenu::TrackUnder(QWidget *window)
{
    if (!m_menu)
        return;
    // One command plus separators counts as 1, so that command is sent without the menu showing;
    // an empty menu sends nothing.
    if (CommandCount() < 2) {
        for (QAction *action : m_menu->actions()) {
            if (!action->isSeparator()) {
                emit Command(action->data().toInt());
                break;
            }
        }
        return;
    }
    if (!window)
        return;
    // exec blocks until an item is chosen or the menu is dismissed; a chosen item emits Command
    // through its triggered connection.
    m_menu->exec(window->mapToGlobal(QPoint(0, window->height())));
}
