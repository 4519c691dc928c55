#include "common/ShellOpener.h"

#include "common/Constants.h"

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
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

IShellOpener &DesktopShellOpener()
{
    static CDesktopShellOpener opener;
    return opener;
}

QString HelpPageAddress(const QString &pageName)
{
    return QString(KConst::HelpSiteAddress) + QStringLiteral("data/help/") + pageName + QStringLiteral(".htm");
}

void OpenHelpPage(const QString &pageName, IShellOpener &opener)
{
    opener.OpenUrl(QUrl(HelpPageAddress(pageName)));
}
