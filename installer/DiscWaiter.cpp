#include "installer/DiscWaiter.h"

#include <QEventLoop>
#include <QStorageInfo>

CVolumeWatcher::CVolumeWatcher(QObject *parent, int intervalMs, VolumeLister lister)
    : QObject(parent), m_lister(std::move(lister))
{
    const QStringList now = m_lister();
    m_seen = QSet<QString>(now.begin(), now.end());
    connect(&m_timer, &QTimer::timeout, this, &CVolumeWatcher::Look);
    m_timer.start(intervalMs);
}

QStringList CVolumeWatcher::MountedVolumes()
{
    QStringList volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes.append(volume.rootPath() + QLatin1Char('\n') + QString::fromLocal8Bit(volume.device())
                           + QLatin1Char('\n') + volume.name());
    }
    return volumes;
}

void CVolumeWatcher::Look()
{
    const QStringList now = m_lister();
    QSet<QString> current(now.begin(), now.end());
    const bool arrived = !(current - m_seen).isEmpty();
    m_seen = std::move(current);
    if (arrived)
        emit VolumeArrived();
}

KDiscWait CVolumeWaiter::WaitForDevice()
{
    QEventLoop loop;
    CVolumeWatcher watcher(nullptr, m_intervalMs, m_lister);
    QObject::connect(&watcher, &CVolumeWatcher::VolumeArrived, &loop, &QEventLoop::quit);
    loop.exec();
    return KDiscWait::DeviceArrived;
}
