#pragma once

#include <QString>
#include <QUrl>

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

// The desktop: QDesktopServices for documents and pages, QProcess for programs.
class CDesktopShellOpener : public IShellOpener
{
public:
    bool OpenUrl(const QUrl &url) override;
    bool StartProgram(const QString &path) override;
};

// The opener shared by the running program.
IShellOpener &DesktopShellOpener();

// The address of a web help page: the help site, "data/help/", the page name and ".htm".
QString HelpPageAddress(const QString &pageName);
// Opens the help page; whether a browser came up is not examined.
void OpenHelpPage(const QString &pageName, IShellOpener &opener);
