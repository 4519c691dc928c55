#include "common/ShellOpener.h"

#include "common/DesktopAssociations.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

bool CDesktopShellOpener::OpenUrl(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    // A file of a type no installed program opens is known not to open at once: the opener
    // would search on for seconds before giving up on it.
    if (url.isLocalFile() && !CDesktopAssociations::HasProgramFor(url.toLocalFile()))
        return false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return QDesktopServices::openUrl(url);
    const QString argument = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath()
                                               : url.toString(QUrl::FullyEncoded);
    // Never an argument the opener could take for an option of its own.
    if (argument.startsWith(QLatin1Char('-')))
        return false;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({argument});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(OpenerWaitMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Still running: it is searching on, or waits for the program it started. The process
    // object goes when the opener ends; it is never destroyed earlier, as that would end the
    // opener and its program. An opener that ends without having opened the address is told.
    QObject::connect(process, &QProcess::finished, process,
                     [process, url, report = m_lateFailure](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && report)
                             report(url);
                         process->deleteLater();
                     });
    return true;
}

bool CDesktopShellOpener::StartProgram(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

CDesktopShellOpener &DesktopShellOpener()
{
    static CDesktopShellOpener opener;
    return opener;
}
