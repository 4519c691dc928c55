#include "installer/ui/InstallProgressDlg.h"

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

const char kSurveyIndexFile[] = "surveys.idx";
const char kCompleteStatus[] = "Installation Complete";

} // namespace

CInstallProgressDlg::CInstallProgressDlg(const CInstallerServices &services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(services)
{
    setObjectName(QStringLiteral("installProgressDlg"));
    setWindowTitle(QStringLiteral("Kelvo Installation"));

    m_status = new QLabel(QStringLiteral("Installation Progress"));
    m_status->setObjectName(QStringLiteral("statusText"));
    m_status->setTextFormat(Qt::PlainText);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CInstallProgressDlg::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setMinimumWidth(45 * fontMetrics().averageCharWidth());
}

void CInstallProgressDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_runStarted)
        return;
    m_runStarted = true;
    // Started from the event loop once the window is on screen, so it is painted behind the
    // wizard; the run's result ends the dialog.
    QMetaObject::invokeMethod(
        this, [this] { done(RunInstallation()); }, Qt::QueuedConnection);
}

void CInstallProgressDlg::reject()
{
    m_cancelRequested = true;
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
        CInstallation installation(notifier, m_services.discWaiter);
        if (!installation.ReadSourceFolder(m_services.installerFolder))
            return 0;
        CSurveyRecordArray surveyIndex;
        if (!surveyIndex.ReadSurveyIndex(
                installation.GetSourceFolder() + QLatin1String(kSurveyIndexFile), notifier))
            return kExitBadSurveyIndex;

        CSurveyRecordArray selected;
        {
            CInstallOptions options(installation.GetSourceFolder(), surveyIndex,
                                    m_services.opener, m_services.folderBrowser, notifier, this);
            if (!options.Run())
                return 0;
            installation.SetInstallFolder(options.GetInstallFolder());
            options.CopySelectedSurveys(selected);
        }

        if (CheckInstalledVersion(KConst::ProgramFileName, installation.GetSourceFolder(),
                                  installation.GetInstallFolder(),
                                  QLatin1String(kNewerInstallationQuestion), notifier)) {
            if (installation.RunInstallSteps(selected, *this) != KInstallEnd::Completed)
                return 0;
        }
        SetStatusText(QLatin1String(kCompleteStatus));
    } catch (const CKelvoError &error) {
        notifier.ShowMessage(error.text());
    } catch (const std::exception &error) {
        notifier.ShowMessage(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}

void CInstallProgressDlg::StepIt()
{
    m_progress->setValue(qMin(m_progress->value() + 1, m_progress->maximum()));
}

void CInstallProgressDlg::SetRange(int maximum)
{
    m_progress->setRange(0, maximum);
    m_progress->setValue(0);
}

void CInstallProgressDlg::SetStatusText(const QString &text)
{
    m_status->setText(text);
}

void CInstallProgressDlg::SetFull()
{
    m_progress->setValue(m_progress->maximum());
}
