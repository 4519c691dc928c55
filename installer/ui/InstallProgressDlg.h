#pragma once

#include "installer/Installation.h"

#include <QDialog>

class CFolderBrowser;
class IDiscWaiter;
class IShellOpener;
class IUserNotifier;
class QLabel;
class QProgressBar;
class QPushButton;

// What the installer's window works with: messages, the disc wait, the desktop's reader, the
// folder picker, the folder holding "CDPath.dat" (the program's own when empty), and where
// the mounted volumes are listed, on which other discs are looked for.
struct CInstallerServices
{
    IUserNotifier &notifier;
    IDiscWaiter &discWaiter;
    IShellOpener &opener;
    CFolderBrowser &folderBrowser;
    QString installerFolder;
    VolumeLister volumes = MountedVolumeRoots;
};

// The installer's window: a status line naming the step and the file being copied, a
// progress bar and Cancel, without a close button. It shows once the installation steps
// start, after the wizard and the version question; during the steps, Cancel stops the run
// at the next block copied, and the window says at once that it is stopping.
class CInstallProgressDlg : public QDialog, private IInstallProgress
{
    Q_OBJECT
public:
    explicit CInstallProgressDlg(const CInstallerServices &services, QWidget *parent = nullptr);

    // The whole installation: the distribution's folder and survey index, the wizard, the
    // version question, then the installation steps. Returns the exit code: kExitCompleted
    // after a complete installation; kExitCancelled after a cancel in the wizard or during the
    // run, a disc wait given up or No to the version question; kExitFailed when the
    // distribution or the installation folder cannot be used or files are missing or could
    // not be written; kExitBadSurveyIndex when the survey index could not be read.
    int RunInstallation();

    // Cancel and Escape ask the running installation to stop; they never close the window.
    void reject() override;

    // The whole text of the status line (which shows it cut to its width).
    QString GetStatusText() const;

    // Units of the bar's range: fine enough for it to move with every step a window can show.
    static constexpr int kBarUnits = 10000;

    // The bar's position, in units of its range, after that many bytes of the total: the bytes
    // from fromBytes to the total fill the bar from fromValue to toValue. When the total
    // changes once copying has begun (the files of a disc that was not in the drive fill the
    // share kept for its surveys), the bytes still to copy fill the bar from where it stood
    // then up to the shares still kept for later discs, so that the bar never steps back.
    static int BarValue(qint64 copiedBytes, qint64 totalBytes, int fromValue = 0, qint64 fromBytes = 0,
                        int toValue = kBarUnits);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int RunSteps(CInstallation &installation, const CSurveyRecordArray &surveys);

    bool CancelRequested() const override { return m_cancelRequested; }
    void ShowCopying(const QString &file, qint64 moreBytes) override;
    void SetTotalBytes(qint64 total, double keptShare) override;
    void SetStatusText(const QString &text) override;
    void SetFull() override;
    // Shows the text on the status line; a file named after the step is cut to the line's
    // width, the step kept whole.
    void ShowStatus(const QString &text, const QString &file = QString());
    void ShowBar();

    CInstallerServices m_services;
    QLabel *m_status;
    QString m_statusFull;
    QString m_stepText;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    qint64 m_totalBytes = 0;
    qint64 m_copiedBytes = 0;
    int m_barFromValue = 0;
    qint64 m_barFromBytes = 0;
    int m_barToValue = kBarUnits;
    bool m_cancelRequested = false;
};
