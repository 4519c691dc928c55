/*
 * Builds a VBScript that starts an automation application by name, shows a message box and quits
 * when the application is missing, collects the caller's lines, and on finishing shows the
 * application and hands it to the user. The constructor writes the opening lines, AddLine appends,
 * and Finish, called again by the destructor, adds the closing lines once and runs the script.
 */
#include "output/AutomationScript.h"

#include "common/UserNotifier.h"

#include <exception>

CAutomationScript::CAutomationScript(const QString &programId, const QString &missingMessage,
                                     IExportOpener *opener, IUserNotifier *notifier)
    : m_script(QString(), QStringLiteral(".vbs"), opener, notifier)
{
    // Lets the script carry on past a failing statement instead of stopping, so the test below is
    // reached.
    AddLine(QStringLiteral("On Error Resume Next"));
    AddLine(QStringLiteral("Set app = CreateObject(") + QuoteVbsString(programId)
            + QLatin1Char(')'));
    AddLine(QStringLiteral("If app is Nothing Then"));
    AddLine(QStringLiteral("   MsgBox ") + QuoteVbsString(missingMessage));
    AddLine(QStringLiteral("   WScript.Quit"));
    AddLine(QStringLiteral("End If"));
    AddLine(QStringLiteral("app.Visible = false"));
}

CAutomationScript::~CAutomationScript()
{
    // In a destructor a virtual call reaches only this class's Finish; the qualified call makes
    // that explicit.
    CAutomationScript::Finish();
}

void CAutomationScript::AddLine(const QString &text)
{
    m_script.append(text);
}

void CAutomationScript::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    AddLine(QStringLiteral("app.Visible = true"));
    AddLine(QStringLiteral("app.UserControl = true"));
    // Failures of Run become a message, so Finish never lets an exception escape the destructor.
    try {
        m_ranOk = m_script.Run();
    } catch (const std::exception &error) {
        m_script.Notifier().ShowMessage(QString::fromLocal8Bit(error.what()));
    }
}
