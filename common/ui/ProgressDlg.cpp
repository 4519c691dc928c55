/*
 * Shows an application-modal progress bar that ignores close requests and keys; StepIt advances it
 * by one, wrapping to its start, and pulses the busy state. A CBusyGuard is held from construction
 * until destruction, when it is released before the window hides.
 */
#include "common/ui/ProgressDlg.h"

#include "common/ui/BusyGuard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

CProgressDlg::CProgressDlg(const QString &caption, int low, int high, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_caption(caption)
{
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Progress...") : caption);
    setWindowModality(Qt::ApplicationModal);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progress"));
    // A high below low is raised to low, giving an empty range instead of an inverted one: low 5,
    // high 3 gives 5 to 5.
    m_bar->setRange(low, qMax(low, high));
    m_bar->setValue(low);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    setMinimumWidth(300);

    show();
    raise();
    m_guard = std::make_unique<CBusyGuard>();
    m_guard->Flush();
}

CProgressDlg::~CProgressDlg()
{
    m_guard.reset();
    hide();
}

void CProgressDlg::StepIt()
{
    // The bar wraps round to its start after its end, as a stepped bar does.
    int next = m_bar->value() + 1;
    // With a range of 0 to 3 and value 3, next is 4, which is past the maximum, so the bar goes
    // back to 0.
    if (next > m_bar->maximum())
        next = m_bar->minimum();
    m_bar->setValue(next);
    KBusy::Pulse();
}

int CProgressDlg::Value() const
{
    return m_bar->value();
}

int CProgressDlg::Minimum() const
{
    return m_bar->minimum();
}

int CProgressDlg::Maximum() const
{
    return m_bar->maximum();
}

void CProgressDlg::closeEvent(QCloseEvent *event)
{
    // Ignoring the close request keeps the window up until the destructor hides it.
    event->ignore();
}

void CProgressDlg::keyPressEvent(QKeyEvent *event)
{
    // Accepting every key also swallows Escape, which QDialog would otherwise turn into reject.
    event->accept();
}
