/*
 * Runs the whole installation behind one progress window. RunInstallation reads the source folder
 * and the survey index, runs the wizard, checks the installed version and then RunSteps, which
 * hands this window to CInstallation::RunInstallSteps as the receiver of its progress. Cancel and
 * a desktop close only set a flag and freeze the status and bar; they never close the window. The
 * bar maps copied bytes onto a segment of its kBarUnits that SetTotalBytes moves whenever the
 * total changes, and the status line shows the step with the file name elided in the middle.
 */
#include "installer/ui/InstallProgressDlg.h"

#include "installer/Installation.h"
#include "installer/SurveyRecord.h"
#include "installer/ui/InstallOptions.h"

#include "common/Constants.h"
#include "common/KelvoError.h"
#include "common/UserNotifier.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const char kCompleteStatus[] = "Installation Complete";

} // namespace

// Only the title hint is kept, so the title bar has no close button.
CInstallProgressDlg::CInstallProgressDlg(const CInstallerServices &services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(services)
{
    setObjectName(QStringLiteral("installProgressDlg"));
    setWindowTitle(QStringLiteral("Corvane Installation"));

    // The full, unelided status text, which GetStatusText returns whatever the label shows.
    m_statusFull = QStringLiteral("Installation Progress");
    m_status = new QLabel(m_statusFull);
    m_status->setObjectName(QStringLiteral("statusText"));
    m_status->setTextFormat(Qt::PlainText);
    // A long file name is cut to the line, not the window widened to it.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, kBarUnits);
    m_progress->setValue(0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Not an auto-default button, so Enter does not cancel the installation.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CInstallProgressDlg::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    // Wide enough for the longest step with a program's name beside it.
    setMinimumWidth(qMax(45 * fontMetrics().averageCharWidth(),
                         fontMetrics().horizontalAdvance(QStringLiteral("Installing Application Files: "
                                                                        "kelvo32_sr.exe"))
                             + 40));
}

void CInstallProgressDlg::reject()
{
    // A second Cancel or close does nothing more.
    if (m_cancelRequested)
        return;
    // The run stops at the next block it copies; until it has, the window says so and
    // neither the bar nor the status line moves on.
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    ShowStatus(QStringLiteral("Stopping the installation..."));
    // Shown now, not when the run next lets the window paint: what the cancel leaves to undo
    // (a large file cut short) may take a while.
    m_status->repaint();
    m_cancel->repaint();
}

void CInstallProgressDlg::closeEvent(QCloseEvent *event)
{
    // The window has no close button; a close asked for by the desktop counts as Cancel.
    event->ignore();
    reject();
}

int CInstallProgressDlg::RunInstallation()
{
    IUserNotifier &notifier = m_services.notifier;
    try {
        // Each failure returns its own exit code; an exception from any step below is caught at
        // the end of this method.
        CInstallation installation(notifier, m_services.discWaiter);
        installation.SetVolumeLister(m_services.volumes);
        if (!installation.ReadSourceFolder(m_services.installerFolder))
            return kExitFailed;
        const QString indexPath = installation.GetSourceFolder() + QLatin1String(kSurveyIndexFile);
        CSurveyRecordArray surveyIndex;
        if (!surveyIndex.ReadSurveyIndex(indexPath, notifier))
            return kExitBadSurveyIndex;
        // An empty index is only warned about; the wizard still runs, with an empty list.
        if (surveyIndex.isEmpty()) {
            QString text = QStringLiteral("The survey index\n%1\nholds no survey.").arg(indexPath);
            // The skipped-line note is added only when lines were skipped, with "was" for exactly
            // one and "were" otherwise.
            if (surveyIndex.GetSkippedLines() > 0)
                text += QStringLiteral("\n%1 of its lines %2 skipped: a line reads "
                                       "disc|file|description, the disc a number and the file "
                                       "beginning with a three-letter market code.")
                            .arg(surveyIndex.GetSkippedLines())
                            .arg(QLatin1String(surveyIndex.GetSkippedLines() == 1 ? "was" : "were"));
            notifier.ShowMessageOfKind(KMessageKind::Warning, text);
        }

        CSurveyRecordArray selected;
        {
            CInstallOptions options(installation.GetSourceFolder(), surveyIndex,
                                    m_services.opener, m_services.folderBrowser, notifier);
            if (!options.Run())
                return kExitCancelled;
            installation.SetInstallFolder(options.GetInstallFolder());
            installation.SetSurveyIndex(surveyIndex);
            options.CopySelectedSurveys(selected);
        }

        // False means the user chose not to go on over the installed program.
        if (!CheckInstalledVersion(KConst::ProgramFileName, installation.GetSourceFolder(),
                                   installation.GetInstallFolder(),
                                   QLatin1String(kNewerInstallationQuestion), notifier))
            return kExitCancelled;
        return RunSteps(installation, selected);
    } catch (const CKelvoError &error) {
        // A thrown error is shown as critical, then the window is hidden and the run ends as
        // failed.
        notifier.ShowMessageOfKind(KMessageKind::Critical, error.text());
    } catch (const std::exception &error) {
        notifier.ShowMessageOfKind(KMessageKind::Critical, QString::fromLocal8Bit(error.what()));
    }
    hide();
    return kExitFailed;
}

int CInstallProgressDlg::RunSteps(CInstallation &installation, const CSurveyRecordArray &surveys)
{
    // The window shows while the steps run, and messages stand over it.
    show();
    raise();
    DispatchPendingMessages();
    // This window is the progress receiver for the whole run.
    const KInstallEnd end = installation.RunInstallSteps(surveys, *this);
    // The completed status is set only for a completed end; every end is turned into an exit code.
    if (end == KInstallEnd::Completed)
        SetStatusText(QLatin1String(kCompleteStatus));
    hide();
    return ExitCodeOf(end);
}

int CInstallProgressDlg::BarValue(qint64 copiedBytes, qint64 totalBytes, int fromValue, qint64 fromBytes,
                                  int toValue)
{
    // Maps copied bytes onto the segment from fromValue to toValue for bytes from fromBytes to
    // totalBytes. With fromValue 200, fromBytes 1000, totalBytes 3000, toValue 1000 and 2000
    // copied, the share is 0.5 and the value 600.
    const qint64 rest = totalBytes - fromBytes;
    if (rest <= 0)
        return totalBytes > 0 && copiedBytes >= totalBytes ? toValue : fromValue;
    // Clamped, so bytes past the total never carry the bar beyond toValue.
    const double share = qBound(0.0, double(copiedBytes - fromBytes) / double(rest), 1.0);
    return fromValue + static_cast<int>(share * (toValue - fromValue));
}

void CInstallProgressDlg::ShowCopying(const QString &file, qint64 moreBytes)
{
    // Bytes are counted even after Cancel, so the bar's position stays right though it is no
    // longer shown.
    m_copiedBytes += moreBytes;
    if (m_cancelRequested)
        return;
    ShowStatus(m_stepText, file);
    ShowBar();
}

void CInstallProgressDlg::SetTotalBytes(qint64 total, double keptShare)
{
    // Once bytes are copied, the bar's current position becomes the start of the new segment, so a
    // larger total never moves the bar back.
    if (m_copiedBytes > 0) {
        m_barFromValue = BarValue(m_copiedBytes, m_totalBytes, m_barFromValue, m_barFromBytes, m_barToValue);
        m_barFromBytes = m_copiedBytes;
    }
    m_totalBytes = total;
    // The shares kept only ever shrink; the bar's end for the bytes known never comes before
    // where it stands.
    m_barToValue = qMax(m_barFromValue, kBarUnits - qRound(qBound(0.0, keptShare, 1.0) * kBarUnits));
    if (!m_cancelRequested)
        ShowBar();
}

void CInstallProgressDlg::ShowBar()
{
    m_progress->setValue(BarValue(m_copiedBytes, m_totalBytes, m_barFromValue, m_barFromBytes, m_barToValue));
}

void CInstallProgressDlg::SetStatusText(const QString &text)
{
    m_stepText = text;
    if (!m_cancelRequested)
        ShowStatus(text);
}

void CInstallProgressDlg::ShowStatus(const QString &text, const QString &file)
{
    // Without a file name the text is shown as it is.
    if (file.isEmpty()) {
        m_statusFull = text;
        m_status->setText(text);
        return;
    }
    const QString step = text + QStringLiteral(": ");
    m_statusFull = step + file;
    // A hidden label has no width to fit to, so the full text is set.
    if (!m_status->isVisible()) {
        m_status->setText(m_statusFull);
        return;
    }
    const QFontMetrics metrics = m_status->fontMetrics();
    // The room left after the step prefix, never below zero; the file name is cut in the middle so
    // its start and end stay readable.
    const int room = qMax(0, m_status->width() - metrics.horizontalAdvance(step));
    m_status->setText(step + metrics.elidedText(file, Qt::ElideMiddle, room));
}

QString CInstallProgressDlg::GetStatusText() const
{
    return m_statusFull;
}

void CInstallProgressDlg::SetFull()
{
    // Moves the bar straight to its end, whatever the byte counts say.
    m_progress->setValue(m_progress->maximum());
}
