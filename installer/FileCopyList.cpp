#include "installer/FileCopyList.h"

#include "installer/WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

void DispatchPendingMessages()
{
    QCoreApplication::processEvents();
}

QStringList CFileCopyList::CopyTo(const QString &targetFolder, IProgressStep *progress) const
{
    const QString folder = WithTrailingSeparator(targetFolder);
    QStringList failed;
    for (qsizetype i = 0; i < size(); ++i) {
        const QFileInfo source(GetFullPath(i));
        if (source.isFile() && !source.isSymLink()
            && !CopyWholeFile(source.filePath(), folder + at(i)))
            failed.append(folder + at(i));
        DispatchPendingMessages();
        if (progress && progress->CancelRequested())
            return failed;
    }
    if (progress)
        progress->StepIt();
    return failed;
}
