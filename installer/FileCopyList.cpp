#include "installer/FileCopyList.h"

#include "installer/WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

void DispatchPendingMessages()
{
    QCoreApplication::processEvents();
}

bool CopyShowingProgress(const QString &source, const QString &target, bool makeExecutable,
                         const QString &name, ICopyProgress *progress, QString *reason,
                         bool *unreadable)
{
    if (!progress)
        return CopyWholeFile(source, target, makeExecutable, {}, reason, unreadable);
    progress->ShowCopying(name, 0);
    // The bytes and events are handled this often during a large file: often enough for the
    // bar to move and Cancel to answer at once, not so often that handling them slows the
    // copy.
    constexpr qint64 kEventsEveryMs = 100;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    qint64 shown = 0;
    qint64 size = 0;
    bool stopped = false;
    const bool copied = CopyWholeFile(
        source, target, makeExecutable,
        [&](qint64 done, qint64 total) {
            size = total;
            if (sinceEvents.elapsed() >= kEventsEveryMs) {
                progress->ShowCopying(name, done - shown);
                shown = done;
                DispatchPendingMessages();
                sinceEvents.restart();
            }
            stopped = progress->CancelRequested();
            return !stopped;
        },
        reason, unreadable);
    if (stopped)
        return false;
    // A file that failed counts as done all the same, so the bar goes on from where it
    // would stand after it.
    if (!copied)
        size = QFileInfo(source).size();
    if (size > shown)
        progress->ShowCopying(name, size - shown);
    DispatchPendingMessages();
    return copied;
}

bool CFileCopyList::Copies(qsizetype i, const QSet<QString> &skip) const
{
    return !skip.contains(at(i)) && QFileInfo(GetFullPath(i)).isFile();
}

QList<QPair<QString, qint64>> CFileCopyList::FilesToCopy(const QSet<QString> &skip) const
{
    QList<QPair<QString, qint64>> files;
    for (qsizetype i = 0; i < size(); ++i) {
        if (Copies(i, skip))
            files.append({at(i), QFileInfo(GetFullPath(i)).size()});
    }
    return files;
}

CCopyReport CFileCopyList::CopyTo(const QString &targetFolder, ICopyProgress *progress,
                                  const QSet<QString> &skip) const
{
    const QString folder = WithTrailingSeparator(targetFolder);
    CCopyReport report;
    for (qsizetype i = 0; i < size(); ++i) {
        const QString &name = at(i);
        if (!Copies(i, skip))
            continue;
        QString reason;
        bool unreadable = false;
        const bool copied = CopyShowingProgress(GetFullPath(i), folder + name, false, name, progress,
                                                &reason, &unreadable);
        // A file finished before the cancel was seen stays; one cut short left nothing.
        if (copied)
            report.copied.append(name);
        if (progress && progress->CancelRequested()) {
            report.stopped = true;
            return report;
        }
        if (!copied)
            report.failed.append({folder + name, reason, unreadable ? GetFullPath(i) : QString()});
    }
    return report;
}
