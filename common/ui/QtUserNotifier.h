#pragma once

#include "common/UserNotifier.h"

class QWidget;

// Message boxes over a parent window (or none). A box whose caller gives no caption has the
// notifier's caption ("Kelvo" unless given); with warningIcons every box shows the warning
// sign.
class CQtUserNotifier : public IUserNotifier
{
public:
    explicit CQtUserNotifier(QWidget *parent = nullptr, const QString &caption = QString(),
                             bool warningIcons = false)
        : m_parent(parent), m_caption(caption), m_warningIcons(warningIcons) {}

    void SetParent(QWidget *parent) { m_parent = parent; }

    void ShowMessage(const QString &text, const QString &caption = QString()) override;
    bool AskYesNo(const QString &text, const QString &caption = QString()) override;

private:
    QString Caption(const QString &caption) const;

    QWidget *m_parent;
    QString m_caption;
    bool m_warningIcons;
};
