#include "installer/ui/CdWaitDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCdWaitDlg::CCdWaitDlg(QWidget *parent, int intervalMs, CVolumeWatcher::VolumeLister lister)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Waiting for Next CD..."));
    auto *message = new QLabel;
    message->setObjectName(QStringLiteral("messageText"));
    message->setMinimumHeight(2 * message->fontMetrics().height());
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(35 * fontMetrics().averageCharWidth());

    auto *watcher = new CVolumeWatcher(this, intervalMs, std::move(lister));
    connect(watcher, &CVolumeWatcher::VolumeArrived, this, &QDialog::accept);
}

KDiscWait CCdWaitDialogWaiter::WaitForDevice()
{
    CCdWaitDlg dialog(QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? KDiscWait::DeviceArrived : KDiscWait::CancelPressed;
}
