#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

// What ended one wait for the next disc.
enum class KDiscWait {
    DeviceArrived, // a disc or another device was put in: its number is read next
    CancelPressed, // the user wants to stop waiting (the installer asks to confirm)
};

// Waits for the user to put in the next distribution disc.
class IDiscWaiter
{
public:
    virtual ~IDiscWaiter() = default;
    virtual KDiscWait WaitForDevice() = 0;
};

// Watches the mounted volumes and signals each volume that was not mounted at the previous
// look. It looks once a second unless told otherwise; the list of volumes can be replaced
// (tests script it).
class CVolumeWatcher : public QObject
{
    Q_OBJECT
public:
    using VolumeLister = std::function<QStringList()>;

    explicit CVolumeWatcher(QObject *parent = nullptr, int intervalMs = 1000,
                            VolumeLister lister = MountedVolumes);

    // One text per mounted, ready volume: its root, device and label.
    static QStringList MountedVolumes();

signals:
    void VolumeArrived();

private:
    void Look();

    VolumeLister m_lister;
    QSet<QString> m_seen;
    QTimer m_timer;
};

// The waiter of a run without a window: it ends when a volume is mounted, and is never
// cancelled.
class CVolumeWaiter : public IDiscWaiter
{
public:
    explicit CVolumeWaiter(int intervalMs = 1000,
                           CVolumeWatcher::VolumeLister lister = CVolumeWatcher::MountedVolumes)
        : m_intervalMs(intervalMs), m_lister(std::move(lister)) {}

    KDiscWait WaitForDevice() override;

private:
    int m_intervalMs;
    CVolumeWatcher::VolumeLister m_lister;
};
