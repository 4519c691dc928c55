#include "installer/FileCopyList.h"

#include "installer/WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

void DispatchPendingMessages()
{
    QCoreApplication::processEvents();
}

QStringList CFileCopyList::CopyTo(const QString &targetFolder, IProgressStep *progress) const
{
    const QString folder = WithTrailingSeparator(targetFolder);
    QList<qsizetype> files;
    qint64 listBytes = 0;
    for (qsizetype i = 0; i < size(); ++i) {
        const QFileInfo source(GetFullPath(i));
        if (source.isFile()) {
            files.append(i);
            listBytes += source.size();
        }
    }
    QStringList failed;
    qint64 copiedBytes = 0;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const qsizetype i : files) {
        const QString &name = at(i);
        const auto share = [&](qint64 done) {
            return listBytes > 0 ? double(copiedBytes + done) / double(listBytes) : 1.0;
        };
        if (progress)
            progress->ShowCopying(name, share(0));
        const bool copied =
            CopyWholeFile(GetFullPath(i), folder + name, false, [&](qint64 done, qint64) {
                if (sinceEvents.elapsed() < 100)
                    return;
                if (progress)
                    progress->ShowCopying(name, share(done));
                DispatchPendingMessages();
                sinceEvents.restart();
            });
        if (!copied)
            failed.append(folder + name);
        copiedBytes += QFileInfo(GetFullPath(i)).size();
        DispatchPendingMessages();
        sinceEvents.restart();
        if (progress && progress->CancelRequested())
            return failed;
    }
    if (progress)
        progress->StepIt();
    return failed;
}
