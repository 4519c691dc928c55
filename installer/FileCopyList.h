#pragma once

#include "common/FileList.h"

#include <QList>
#include <QPair>
#include <QSet>

// Shows the copying of files, and tells whether the user asked to stop.
class ICopyProgress
{
public:
    virtual ~ICopyProgress() = default;
    // True once the user cancelled; copying stops at the next block.
    virtual bool CancelRequested() const { return false; }
    // The file being copied, and the bytes of it copied since it was last shown (0 as it
    // begins).
    virtual void ShowCopying(const QString & /*file*/, qint64 /*moreBytes*/) {}
};

// Handles every event waiting for the thread, so the installer's window repaints and its
// Cancel button works between two files.
void DispatchPendingMessages();

// Copies a file as CopyWholeFile does, shown to the progress (when given) under the name:
// the name as the copy begins and the bytes as they are copied, events handled now and then
// during a large file and after it, and a cancel looked at after every block. False when the
// copy failed (the reason, when asked for, says why, and unreadable whether it was the source
// that could not be read) or a cancel stopped it (no reason): the old target then stays and no
// trace of the copy is left.
bool CopyShowingProgress(const QString &source, const QString &target, bool makeExecutable,
                         const QString &name, ICopyProgress *progress, QString *reason = nullptr,
                         bool *unreadable = nullptr);

// A file that could not be copied: its target path, the system's reason, and the source file
// when it was reading that failed (empty when it was writing the target).
struct CCopyFailure
{
    QString target;
    QString reason;
    QString unreadSource;
    bool operator==(const CCopyFailure &) const = default;
};

// What one list's copy did.
struct CCopyReport
{
    QStringList copied;          // the names now in the target folder
    QList<CCopyFailure> failed;  // the files that could not be copied
    bool stopped = false;        // the progress reported a cancel: the rest was left
};

// The entries of the distribution that one file pattern names, for copying into the
// installation folder. Names are lower-cased and in name order; a final ".*" of the pattern
// also matches names without an extension ("abc*.*" lists "abcmap").
class CFileCopyList : public CFileList
{
public:
    explicit CFileCopyList(const QString &pattern)
        : CFileList(pattern, KWildcardRule::OptionalExtension) {}

    // The listed regular files (or symbolic links to one) whose names are not among those
    // given to skip, each with its size: what CopyTo copies.
    QList<QPair<QString, qint64>> FilesToCopy(const QSet<QString> &skip = {}) const;

    // Copies every file of FilesToCopy into the target folder under its lower-cased name,
    // replacing what is there (a read-only file too), block by block (CopyShowingProgress).
    // Folders are passed over, and a file that cannot be copied is reported with its reason
    // and the rest go on. After a cancel the file being copied is dropped whole (the old
    // target stays) and the rest is left.
    CCopyReport CopyTo(const QString &targetFolder, ICopyProgress *progress,
                       const QSet<QString> &skip = {}) const;

private:
    bool Copies(qsizetype i, const QSet<QString> &skip) const;
};
