#pragma once

#include "common/UserNotifier.h"

#include <QStringList>

namespace KTest {

// Records every message and question; answers questions from a queue (default No).
class CRecordingNotifier : public IUserNotifier
{
public:
    void ShowMessage(const QString &text, const QString &caption = QString()) override
    {
        messages.append(text);
        captions.append(caption);
    }

    bool AskYesNo(const QString &text, const QString &caption = QString()) override
    {
        questions.append(text);
        captions.append(caption);
        if (answers.isEmpty())
            return defaultAnswer;
        return answers.takeFirst();
    }

    QStringList messages;
    QStringList questions;
    QStringList captions;
    QList<bool> answers;
    bool defaultAnswer = false;
};

// A recording notifier installed as the program's notifier (AppNotifier) for its lifetime.
class CScopedAppNotifier : public CRecordingNotifier
{
public:
    CScopedAppNotifier() { SetAppNotifier(this); }
    ~CScopedAppNotifier() override { SetAppNotifier(nullptr); }
    CScopedAppNotifier(const CScopedAppNotifier &) = delete;
    CScopedAppNotifier &operator=(const CScopedAppNotifier &) = delete;
};

} // namespace KTest
