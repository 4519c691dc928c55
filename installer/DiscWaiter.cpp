#include "installer/DiscWaiter.h"

#include <QEventLoop>
#include <QStorageInfo>
#include <QTimer>

CNewVolumes::CNewVolumes(VolumeLister lister) : m_lister(std::move(lister))
{
    const QStringList now = m_lister();
    m_atStart = QSet<QString>(now.begin(), now.end());
}

QStringList CNewVolumes::Roots() const
{
    QStringList roots;
    for (const QString &volume : m_lister()) {
        if (m_atStart.contains(volume))
            continue;
        const QString root = volume.section(QLatin1Char('\n'), 0, 0);
        if (!roots.contains(root))
            roots.append(root);
    }
    return roots;
}

QStringList CNewVolumes::MountedVolumes()
{
    QStringList volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes.append(volume.rootPath() + QLatin1Char('\n') + QString::fromLocal8Bit(volume.device())
                           + QLatin1Char('\n') + volume.name());
    }
    return volumes;
}

KDiscWait CVolumeWaiter::WaitForDisc(const CDiscRequest &request)
{
    const CNewVolumes volumes(m_lister);
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (request.isThere(volumes.Roots()))
            loop.quit();
    });
    timer.start(m_intervalMs);
    loop.exec();
    return KDiscWait::DiscFound;
}
