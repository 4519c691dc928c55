#pragma once

#include "common/UserNotifier.h"

class QWidget;

// Message boxes over a parent window (or none). A box whose caller gives no caption has the
// notifier's caption ("Kelvo" unless given); with warningIcons every plain message and
// question shows the warning sign. With questionsDefaultNo, Enter on a question answers No.
class CQtUserNotifier : public IUserNotifier
{
public:
    explicit CQtUserNotifier(QWidget *parent = nullptr, const QString &caption = QString(),
                             bool warningIcons = false, bool questionsDefaultNo = false)
        : m_parent(parent), m_caption(caption), m_warningIcons(warningIcons),
          m_questionsDefaultNo(questionsDefaultNo) {}

    void SetParent(QWidget *parent) { m_parent = parent; }

    void ShowMessage(const QString &text, const QString &caption = QString()) override;
    void ShowMessageOfKind(KMessageKind kind, const QString &text) override;
    bool AskYesNo(const QString &text, const QString &caption = QString()) override;

    // A message that comes while the program works on (a late answer from the desktop): its
    // box is shown as ShowMessage's and the call returns at once, the box staying until OK.
    // Over a window that waits for the user (a wizard, a question) the box takes the input
    // until OK; otherwise every window stays usable, and the box stands below its parent's
    // window, which stays in sight.
    void ShowNotice(const QString &text);

private:
    QString Caption(const QString &caption) const;

    QWidget *m_parent;
    QString m_caption;
    bool m_warningIcons;
    bool m_questionsDefaultNo;
};
