#pragma once

#include "output/VbScriptFile.h"

// The script of one automation application: opening lines that start the application (or
// tell the user it is missing and quit), the caller's lines, and closing lines that show the
// application and hand it to the user. Finishing (at the latest when the object is destroyed)
// writes the script to a new temporary ".vbs" file and opens it.
class CAutomationScript
{
public:
    // programId: the application's automation name; missingMessage: shown by the script when
    // the application is not installed.
    CAutomationScript(const QString &programId, const QString &missingMessage,
                      IExportOpener *opener = nullptr, IUserNotifier *notifier = nullptr);
    virtual ~CAutomationScript();
    CAutomationScript(const CAutomationScript &) = delete;
    CAutomationScript &operator=(const CAutomationScript &) = delete;

    virtual void AddLine(const QString &text);

    // Appends the closing lines and runs the script; does nothing the second time. Never
    // raises: failures are told to the user.
    virtual void Finish();
    bool IsFinished() const { return m_finished; }
    // Whether the finished script was written and opened.
    bool RanOk() const { return m_ranOk; }

    const CVbScriptFile &Script() const { return m_script; }
    CVbScriptFile &Script() { return m_script; }

private:
    CVbScriptFile m_script;
    bool m_finished = false;
    bool m_ranOk = false;
};
