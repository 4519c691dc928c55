#include "common/UserFolders.h"

#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/HeldSaves.h"
#include "common/SaveFile.h"
#include "common/SavedIndexList.h"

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
    if (create && !KSave::MakeFolder(path))
        throw CKelvoError(failure);
    return WithTrailingSeparator(path);
}

QString GetUserDataFolder(const QString &subfolder)
{
    QString path = GetSpecialFolderPath(KFolderDocuments, true);
    while (path.size() > 1 && path.endsWith(kPathSeparator))
        path.chop(1);
    // While saves are held in memory the folders are not made: whatever is missing reads as no
    // file, and what the run saves stays in memory.
    if (!QFileInfo(path).isDir() && !KHeldSaves::IsOn())
        throw CKelvoError(QString::fromLatin1(kNoAccess));
    for (const QString &part : {QStringLiteral("Kelvo"), QStringLiteral("Selections"), subfolder}) {
        path = WithTrailingSeparator(path) + part;
        if (!KSave::MakeFolder(path))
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
