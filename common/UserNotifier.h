#pragma once

#include <QString>

// How serious a message is: an outcome, a warning, or a failure.
enum class KMessageKind {
    Information,
    Warning,
    Critical,
};

// How code without windows tells the user something or asks a yes/no question.
// The widget library implements it with message boxes; tests record what was said.
class IUserNotifier
{
public:
    virtual ~IUserNotifier() = default;

    // An information or error message with an OK button.
    virtual void ShowMessage(const QString &text, const QString &caption = QString()) = 0;

    // A message whose box shows the sign of its kind; where signs are not told apart, the
    // same as ShowMessage.
    virtual void ShowMessageOfKind(KMessageKind /*kind*/, const QString &text) { ShowMessage(text); }

    // A question with Yes and No buttons; true for Yes.
    virtual bool AskYesNo(const QString &text, const QString &caption = QString()) = 0;
};

// Answers every question with No and drops every message: for code run without a user.
class CSilentNotifier : public IUserNotifier
{
public:
    void ShowMessage(const QString &, const QString &) override {}
    bool AskYesNo(const QString &, const QString &) override { return false; }
};

// The notifier of the running program, for core code that has a message to show and no
// caller to hand it one (an item that cannot be found, a selection file that cannot be
// saved). The program installs its message-box notifier at start-up; until then, and after
// SetAppNotifier(nullptr), messages are dropped and questions answered No.
IUserNotifier &AppNotifier();
void SetAppNotifier(IUserNotifier *notifier);
