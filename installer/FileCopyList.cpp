#include "installer/FileCopyList.h"

#include "installer/WholeFile.h"

#include <QCoreApplication>

void DispatchPendingMessages()
{
    QCoreApplication::processEvents();
}

void CFileCopyList::CopyTo(const QString &targetFolder, IProgressStep *progress) const
{
    const QString folder = WithTrailingSeparator(targetFolder);
    for (qsizetype i = 0; i < size(); ++i) {
        CopyWholeFile(GetFullPath(i), folder + at(i));
        DispatchPendingMessages();
    }
    if (progress)
        progress->StepIt();
}
