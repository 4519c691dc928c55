#include "installer/FileCopyList.h"

#include "installer/WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

void DispatchPendingMessages()
{
    QCoreApplication::processEvents();
}

CCopyReport CFileCopyList::CopyTo(const QString &targetFolder, IProgressStep *progress,
                                  const QSet<QString> &skip) const
{
    const QString folder = WithTrailingSeparator(targetFolder);
    QList<qsizetype> files;
    qint64 listBytes = 0;
    for (qsizetype i = 0; i < size(); ++i) {
        const QFileInfo source(GetFullPath(i));
        if (source.isFile() && !skip.contains(at(i))) {
            files.append(i);
            listBytes += source.size();
        }
    }
    CCopyReport report;
    qint64 copiedBytes = 0;
    // Events are handled this often during a large file: often enough for the bar to move
    // and Cancel to answer at once, not so often that handling them slows the copy.
    constexpr qint64 kEventsEveryMs = 100;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const qsizetype i : files) {
        const QString &name = at(i);
        const auto share = [&](qint64 done) {
            return listBytes > 0 ? double(copiedBytes + done) / double(listBytes) : 1.0;
        };
        if (progress)
            progress->ShowCopying(name, share(0));
        QString reason;
        const bool copied = CopyWholeFile(
            GetFullPath(i), folder + name, false,
            [&](qint64 done, qint64) {
                if (!progress)
                    return true;
                if (sinceEvents.elapsed() >= kEventsEveryMs) {
                    progress->ShowCopying(name, share(done));
                    DispatchPendingMessages();
                    sinceEvents.restart();
                }
                return !progress->CancelRequested();
            },
            &reason);
        if (progress && progress->CancelRequested()) {
            // A file finished before the cancel was seen stays; one cut short left nothing.
            if (copied)
                report.copied.append(name);
            report.stopped = true;
            return report;
        }
        if (copied)
            report.copied.append(name);
        else
            report.failed.append({folder + name, reason});
        copiedBytes += QFileInfo(GetFullPath(i)).size();
        DispatchPendingMessages();
        sinceEvents.restart();
        if (progress && progress->CancelRequested()) {
            report.stopped = true;
            return report;
        }
    }
    if (progress)
        progress->StepIt();
    return report;
}
