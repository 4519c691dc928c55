#include "common/UserFolders.h"

#include "common/KelvoError.h"
#include "common/PathName.h"
#include "common/HeldSaves.h"
#include "common/SaveFile.h"
#include "common/SavedIndexList.h"
#include "common/UserNotifier.h"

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

// Makes a folder for the user's saves. One that cannot be made raises the folder, the system's
// reason and the failure's own text, if any, under them; a run that holds the saves below such
// a folder instead (the report tool remembering) is told that, and goes on.
void MakeUserFolder(const QString &path, const QString &failure = QString())
{
    QString reason;
    if (KSave::MakeFolder(path, &reason))
        return;
    QString text = QStringLiteral("Could not create ") + path;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    if (!failure.isEmpty())
        text += QStringLiteral("\n\n") + failure;
    if (!KHeldSaves::HoldBelow(path))
        throw CKelvoError(text);
    // Told once: the folder now counts as made.
    AppNotifier().ShowMessage(text);
}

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
    if (create)
        MakeUserFolder(path, failure);
    return WithTrailingSeparator(path);
}

QString GetUserDataFolder(const QString &subfolder)
{
    QString path = GetSpecialFolderPath(KFolderDocuments, true);
    while (path.size() > 1 && path.endsWith(kPathSeparator))
        path.chop(1);
    // While saves are held in memory the folders are not made: whatever is missing reads as no
    // file, and what the run saves stays in memory.
    if (!QFileInfo(path).isDir() && !KHeldSaves::Holds(path))
        throw CKelvoError(QString::fromLatin1(kNoAccess));
    for (const QString &part : {QStringLiteral("Kelvo"), QStringLiteral("Selections"), subfolder}) {
        path = WithTrailingSeparator(path) + part;
        MakeUserFolder(path);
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
