/*
 * Desktop implementation of the shell opener: URLs go to the desktop's handler, and programs start
 * detached from this process.
 */
#include "app/ShellOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

bool CDesktopShellOpener::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool CDesktopShellOpener::StartProgram(const QString &path)
{
    const QFileInfo info(path);
    // Only an existing executable file is started, with its own folder as the working directory.
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

IShellOpener &DesktopShellOpener()
{
    static CDesktopShellOpener opener;
    return opener;
}
