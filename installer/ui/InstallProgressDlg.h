#pragma once

#include "installer/Installation.h"

#include <QDialog>

class CFolderBrowser;
class IDiscWaiter;
class IShellOpener;
class IUserNotifier;
class QLabel;
class QProgressBar;

// What the installer's window works with: messages, the disc wait, the desktop's reader, the
// folder picker, and the folder holding "CDPath.dat" (the program's own when empty).
struct CInstallerServices
{
    IUserNotifier &notifier;
    IDiscWaiter &discWaiter;
    IShellOpener &opener;
    CFolderBrowser &folderBrowser;
    QString installerFolder;
};

// The installer's window: a status line, a progress bar and Cancel, without a close button.
// Once it is first shown it runs the installation: the distribution's folder and survey
// index, the wizard, the version question, then the installation steps, during which Cancel
// stops the run between two files. The dialog's result is the program's exit code.
class CInstallProgressDlg : public QDialog, private IInstallProgress
{
    Q_OBJECT
public:
    explicit CInstallProgressDlg(const CInstallerServices &services, QWidget *parent = nullptr);

    // The whole installation; returns the exit code: 0 when it ended, was cancelled or could
    // not start, kExitBadSurveyIndex when the survey index could not be read.
    int RunInstallation();

    // Cancel and Escape ask the running installation to stop; they never close the window.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StepIt() override;
    bool CancelRequested() const override { return m_cancelRequested; }
    void SetRange(int maximum) override;
    void SetStatusText(const QString &text) override;
    void SetFull() override;

    CInstallerServices m_services;
    QLabel *m_status;
    QProgressBar *m_progress;
    bool m_runStarted = false;
    bool m_cancelRequested = false;
};
