/*
 * Shows a modal window asking for a distribution disc and looks for it until it is there or the
 * user gives up. A timer owned by the dialog calls Look at each interval and Retry calls it at
 * once; both ask the request's isThere test, and a true answer accepts the dialog.
 * CCdWaitDialogWaiter::WaitForDisc runs the dialog over the active window and turns an accept into
 * DiscFound and any other ending into CancelPressed.
 */
#include "installer/ui/CdWaitDlg.h"

#include "common/ui/TitleRoom.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Only the title hint is kept after CustomizeWindowHint, so the title bar shows no buttons of its
// own and the dialog ends through a found disc or Cancel.
CCdWaitDlg::CCdWaitDlg(CDiscRequest request, QWidget *parent, int intervalMs)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_request(std::move(request))
{
    setWindowTitle(QStringLiteral("Waiting for Next CD..."));
    auto *message = new QLabel(
        QStringLiteral("Please insert disc %1, which holds the survey %2.\n\n"
                       "The installation goes on as soon as the disc is found. If it does not, "
                       "press Retry.")
            .arg(m_request.disc)
            .arg(m_request.survey));
    message->setObjectName(QStringLiteral("messageText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    m_notFound = new QLabel;
    m_notFound->setObjectName(QStringLiteral("notFoundText"));
    m_notFound->setTextFormat(Qt::PlainText);
    m_notFound->setWordWrap(true);
    auto *retry = new QPushButton(QStringLiteral("&Retry"));
    retry->setObjectName(QStringLiteral("retryButton"));
    // Retry is the default button, so Enter looks again instead of cancelling.
    retry->setDefault(true);
    connect(retry, &QPushButton::clicked, this, [this] { Look(true); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(retry);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_notFound);
    layout->addLayout(buttons);
    // Wide enough for the whole caption beside the title bar's own buttons.
    setMinimumWidth(qMax(50 * fontMetrics().averageCharWidth(), KWindow::TitleRoomWidth(this)));

    // The timer is a child of the dialog and stops with it; its first look comes one interval
    // after the dialog is made.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { Look(false); });
    timer->start(intervalMs);
}

void CCdWaitDlg::Look(bool retried)
{
    // A request with no isThere test is never found, so only Cancel can end the wait.
    if (m_request.isThere && m_request.isThere()) {
        accept();
        return;
    }
    // Timer looks leave the label alone, so the not-found line appears only after a Retry and
    // stays until the disc is found.
    if (retried)
        m_notFound->setText(QStringLiteral("Disc %1 was not found.").arg(m_request.disc));
}

KDiscWait CCdWaitDialogWaiter::WaitForDisc(const CDiscRequest &request)
{
    // The dialog lives on the stack; exec runs its own event loop, in which the timer keeps
    // firing.
    CCdWaitDlg dialog(request, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? KDiscWait::DiscFound : KDiscWait::CancelPressed;
}
