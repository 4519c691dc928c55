#pragma once

#include "installer/DiscWaiter.h"

#include <QDialog>

class QLabel;

// The window shown while the installer waits for a distribution disc: which disc and survey
// it waits for, Retry and Cancel. It looks for the disc at the interval and at once when the
// user presses Retry, and ends as found once the disc is there; Cancel ends it as cancelled
// (the installer then asks whether to abort).
class CCdWaitDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCdWaitDlg(CDiscRequest request, QWidget *parent = nullptr, int intervalMs = 1000);

private:
    // Ends the dialog when the disc is there; after a Retry that did not find it, says so.
    void Look(bool retried);

    CDiscRequest m_request;
    QLabel *m_notFound;
};

// The installer's disc waiter: shows the wait window over the active window until the disc
// is there or the user cancels.
class CCdWaitDialogWaiter : public IDiscWaiter
{
public:
    KDiscWait WaitForDisc(const CDiscRequest &request) override;
};
