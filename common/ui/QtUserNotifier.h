#pragma once

#include "common/UserNotifier.h"

class QWidget;

// Message boxes over a parent window (or none).
class CQtUserNotifier : public IUserNotifier
{
public:
    explicit CQtUserNotifier(QWidget *parent = nullptr) : m_parent(parent) {}

    void ShowMessage(const QString &text, const QString &caption = QString()) override;
    bool AskYesNo(const QString &text, const QString &caption = QString()) override;

private:
    QWidget *m_parent;
};
