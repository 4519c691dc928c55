#pragma once

#include "common/FileList.h"

// Advances a progress display by one step, and tells whether the user asked to stop.
class IProgressStep
{
public:
    virtual ~IProgressStep() = default;
    virtual void StepIt() = 0;
    // True once the user cancelled; copying stops before the next file.
    virtual bool CancelRequested() const { return false; }
    // The file being copied, and how much of the current step is done (0 to 1).
    virtual void ShowCopying(const QString & /*file*/, double /*stepDone*/) {}
};

// Handles every event waiting for the thread, so the installer's window repaints and its
// Cancel button works between two files.
void DispatchPendingMessages();

// The entries of the distribution that one file pattern names, for copying into the
// installation folder. Names are lower-cased and in name order; a final ".*" of the pattern
// also matches names without an extension ("abc*.*" lists "abcmap").
class CFileCopyList : public CFileList
{
public:
    explicit CFileCopyList(const QString &pattern)
        : CFileList(pattern, KWildcardRule::OptionalExtension) {}

    // Copies every listed regular file (or symbolic link to one) into the target folder under
    // its lower-cased name, replacing what is there (a read-only file too), and handles
    // pending events after each one and now and then during a large one. Folders are passed
    // over, and a file that cannot be copied is left out without a message. The progress,
    // when given, is shown each file's name and the share of the list's bytes copied, and
    // then advances one step, also for an empty list. When the progress reports a cancel
    // after a file, the rest is left and no step is taken. Returns the target paths of the
    // files that could not be copied.
    QStringList CopyTo(const QString &targetFolder, IProgressStep *progress) const;
};
