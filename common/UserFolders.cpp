#include "common/UserFolders.h"

#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/SavedIndexList.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const char kNoDocuments[] = "Could not find a 'My Documents' or equivalent folder";
const char kNoSystemPath[] = "Could not find a required system path";
const char kNoAccess[] =
    "Could not access your 'My Documents' folder.  Please contact your system administrator.  "
    "This error can occur if this folder was mapped to a network drive and your computer is "
    "disconnected from the network.  If this is the case, or if your folder is mapped to an "
    "invalid drive, please have it re-mapped to a valid, writeable drive.  Until then, Kelvo "
    "cannot run and will abort now";

} // namespace

QString GetSpecialFolderPath(int folder, bool create)
{
    const QString failure = QString::fromLatin1(folder == KFolderDocuments ? kNoDocuments
                                                                           : kNoSystemPath);
    QString path;
    switch (folder) {
    case KFolderDocuments:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case KFolderDesktop:
    case KFolderCommonDesktop:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    default:
        break;
    }
    if (path.isEmpty())
        throw CKelvoError(failure);
    if (create && !QFileInfo(path).isDir() && !QDir().mkpath(path))
        throw CKelvoError(failure);
    return WithTrailingSeparator(path);
}

QString GetUserDataFolder(const QString &subfolder)
{
    QString path = GetSpecialFolderPath(KFolderDocuments, true);
    while (path.size() > 1 && path.endsWith(kPathSeparator))
        path.chop(1);
    if (!QFileInfo(path).isDir())
        throw CKelvoError(QString::fromLatin1(kNoAccess));
    for (const QString &part : {QStringLiteral("Kelvo"), QStringLiteral("Selections"), subfolder}) {
        path = WithTrailingSeparator(path) + part;
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
            throw CKelvoError(QStringLiteral("Could not create ") + path);
    }
    return WithTrailingSeparator(path);
}

QString GetSelectionsFolder()
{
    CSavedIndexList list;
    list.Load(QStringLiteral("tmp"), QStringLiteral("tmp"));
    QString path = list.GetPath();
    // Drop "tmp/tmp": the file name and its folder.
    for (int i = 0; i < 2; ++i)
        path.truncate(path.lastIndexOf(kPathSeparator));
    return WithTrailingSeparator(path);
}
