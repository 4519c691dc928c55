/*
 * Lists each root path of the valid, ready mounted volumes once, dropping repeats that several
 * volumes share.
 */
#include "installer/DiscWaiter.h"

#include <QStorageInfo>

QStringList MountedVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    return roots;
}
