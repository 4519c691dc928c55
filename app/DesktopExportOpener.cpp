/*
 * Records each file handed to the desktop shell, in absolute form, in a set kept for the whole
 * run, so IsExportFile can later tell an export from other files.
 */
#include "app/DesktopExportOpener.h"

#include "common/ShellOpener.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

CDesktopExportOpener::CDesktopExportOpener(IShellOpener *shell) : m_shell(shell ? *shell : DesktopShellOpener())
{
}

namespace {
QSet<QString> &ExportFiles()
{
    static QSet<QString> files;
    return files;
}
} // namespace

bool CDesktopExportOpener::OpenFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The absolute form lets relative and absolute spellings of one file match.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    ExportFiles().insert(absolute);
    return m_shell.OpenUrl(QUrl::fromLocalFile(absolute));
}

bool CDesktopExportOpener::IsExportFile(const QString &path)
{
    return ExportFiles().contains(QFileInfo(path).absoluteFilePath());
}
