#include "common/ShellOpener.h"

#include "common/DesktopAssociations.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

struct CDesktopShellOpener::KState
{
    Failure failure;
    Busy busy;
    int working = 0;

    void Begin()
    {
        if (++working == 1 && busy)
            busy(true);
    }
    void End()
    {
        if (--working == 0 && busy)
            busy(false);
    }
};

CDesktopShellOpener::CDesktopShellOpener() : m_state(std::make_shared<KState>())
{
}

void CDesktopShellOpener::SetFailure(Failure report)
{
    m_state->failure = std::move(report);
}

void CDesktopShellOpener::SetBusy(Busy report)
{
    m_state->busy = std::move(report);
}

void CDesktopShellOpener::ShowBusyPointer(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

int CDesktopShellOpener::Working() const
{
    return m_state->working;
}

QString NoProgramOpensMessage(const QString &path, const QString &what)
{
    QString text = QStringLiteral("No program on this computer could open");
    if (!what.isEmpty())
        text += QLatin1Char(' ') + what;
    return text + QLatin1Char('\n') + path;
}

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
    // At work until it ends, another program's window takes the focus or the wait passes,
    // whichever comes first. The process object goes when the opener ends; it is never
    // destroyed earlier, as that would end the opener and the program it started.
    const std::shared_ptr<KState> state = m_state;
    state->Begin();
    auto atWork = std::make_shared<bool>(true);
    auto stopWork = [state, atWork] {
        if (*atWork) {
            *atWork = false;
            state->End();
        }
    };
    QTimer::singleShot(OpenerWaitMs, process, stopWork);
    if (qGuiApp)
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, process,
                         [stopWork](Qt::ApplicationState now) {
                             if (now != Qt::ApplicationActive)
                                 stopWork();
                         });
    QObject::connect(process, &QProcess::finished, process,
                     [process, url, state, stopWork](int exitCode, QProcess::ExitStatus status) {
                         stopWork();
                         if ((status != QProcess::NormalExit || exitCode != 0) && state->failure)
                             state->failure(url);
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
