#pragma once

#include "installer/DiscWaiter.h"

#include <QDialog>

// The window shown while the installer waits for the next distribution disc: only its caption
// and a Cancel button. Any newly mounted volume ends it as arrived; Cancel ends it as
// cancelled (the installer then asks whether to abort).
class CCdWaitDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCdWaitDlg(QWidget *parent = nullptr, int intervalMs = 1000,
                        CVolumeWatcher::VolumeLister lister = CVolumeWatcher::MountedVolumes);
};

// The installer's disc waiter: shows the wait window over the active window until a volume
// arrives or the user cancels.
class CCdWaitDialogWaiter : public IDiscWaiter
{
public:
    KDiscWait WaitForDevice() override;
};
