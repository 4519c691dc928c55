#pragma once

#include "common/FileList.h"

#include <QList>
#include <QSet>

// Advances a progress display by one step, and tells whether the user asked to stop.
class IProgressStep
{
public:
    virtual ~IProgressStep() = default;
    virtual void StepIt() = 0;
    // True once the user cancelled; copying stops at the next block.
    virtual bool CancelRequested() const { return false; }
    // The file being copied, and how much of the current step is done (0 to 1).
    virtual void ShowCopying(const QString & /*file*/, double /*stepDone*/) {}
};

// Handles every event waiting for the thread, so the installer's window repaints and its
// Cancel button works between two files.
void DispatchPendingMessages();

// A file that could not be copied: its target path and the system's reason.
struct CCopyFailure
{
    QString target;
    QString reason;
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

    // Copies every listed regular file (or symbolic link to one) whose name is not among
    // those given to skip into the target folder under its lower-cased name, replacing what
    // is there (a read-only file too), block by block. Folders are passed over, and a file
    // that cannot be copied is reported with its reason and the rest go on. The progress,
    // when given, is shown each file's name and the share of the list's bytes copied, events
    // are handled after each file and now and then during a large one, and a cancel is looked
    // at after every block: the file being copied is then dropped whole (the old target
    // stays), the rest is left and no step is taken. Otherwise the progress advances one
    // step, also for an empty list.
    CCopyReport CopyTo(const QString &targetFolder, IProgressStep *progress,
                       const QSet<QString> &skip = {}) const;
};
