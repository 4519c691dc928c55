#include "app/DesktopExportOpener.h"

#include "common/ShellOpener.h"

#include <QFileInfo>
#include <QUrl>

CDesktopExportOpener::CDesktopExportOpener(IShellOpener *shell) : m_shell(shell ? *shell : DesktopShellOpener())
{
}

bool CDesktopExportOpener::OpenFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    return m_shell.OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
