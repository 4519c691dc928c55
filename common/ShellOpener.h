#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// How the program hands a document, a web page or a program to the desktop. The main dialog
// uses the desktop's own; tests record the requests.
class IShellOpener
{
public:
    virtual ~IShellOpener() = default;

    // Asks the desktop to open the file or address with its usual reader; false when it was
    // refused at once. A desktop that answers later tells its refusal in its own way.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Starts the program file without arguments, detached from this program; true when it runs.
    virtual bool StartProgram(const QString &path) = 0;
};

// The message for a file that no program on this computer could open: the words, what the
// file is (when named), then its path on a line of its own, so that a message box does not
// break the path at a "/".
QString NoProgramOpensMessage(const QString &path, const QString &what = QString());

// The desktop: its file type associations first, so that a file no installed program opens
// is refused at once; then its opener program (xdg-open) for documents and pages, whose exit
// status says whether anything could open them (QDesktopServices where there is no such
// program); and QProcess for programs.
//
// The opener program is never waited for: it may search for seconds before it gives up. It
// runs on its own while the program goes on; its refusal is told through the failure report
// as soon as it ends, and the busy report says while it is at work: until it ends, or until
// a window of another program takes the focus from this program's windows (the viewer came
// up; an opener that shows the address in the foreground runs on as long as the viewer).
class CDesktopShellOpener : public IShellOpener
{
public:
    // How long a running opener counts as at work at most when no other program's window
    // takes the focus. One still running then shows the address in a viewer that came up
    // behind this program's windows: the address counts as opened.
    static constexpr int OpenerWaitMs = 20000;
    // Told about an address that the opener program ended without opening.
    using Failure = std::function<void(const QUrl &url)>;
    // Told true when an opener program starts with none at work before, false when the last
    // one at work ended (before its refusal is told), its viewer came up or it passed the wait.
    using Busy = std::function<void(bool busy)>;
    // The busy report of the program's windows: the busy pointer over them.
    static void ShowBusyPointer(bool busy);

    CDesktopShellOpener();

    // True when the address was handed to the opener program (or to Qt's opener where there
    // is none, which answers at once); false when it was refused at once.
    bool OpenUrl(const QUrl &url) override;
    bool StartProgram(const QString &path) override;
    void SetFailure(Failure report);
    void SetBusy(Busy report);
    // The opener programs at work now.
    int Working() const;

private:
    struct KState;
    // Shared with the running opener programs, which may end after this object.
    std::shared_ptr<KState> m_state;
};

// The opener shared by the running program.
CDesktopShellOpener &DesktopShellOpener();
