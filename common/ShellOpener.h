#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// How the program hands a document, a web page or a program to the desktop. The main dialog
// uses the desktop's own; tests record the requests.
class IShellOpener
{
public:
    virtual ~IShellOpener() = default;

    // Asks the desktop to open the file or address with its usual reader; true when it did.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Starts the program file without arguments, detached from this program; true when it runs.
    virtual bool StartProgram(const QString &path) = 0;
};

// The desktop: its file type associations first, so that a file no installed program opens
// is refused at once; then its opener program (xdg-open) for documents and pages, whose exit
// status says whether anything could open them (QDesktopServices where there is no such
// program); and QProcess for programs.
class CDesktopShellOpener : public IShellOpener
{
public:
    // How long the opener is waited for. One still running then has started a program that
    // shows the address and waits for it: the address counts as opened.
    static constexpr int OpenerWaitMs = 2500;
    // Told about an address that counted as opened when the opener, still running at the end
    // of the wait, ends later without having opened it.
    using LateFailure = std::function<void(const QUrl &url)>;

    bool OpenUrl(const QUrl &url) override;
    bool StartProgram(const QString &path) override;
    void SetLateFailure(LateFailure report) { m_lateFailure = std::move(report); }

private:
    LateFailure m_lateFailure;
};

// The opener shared by the running program.
CDesktopShellOpener &DesktopShellOpener();
