#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/stat.h>

// Reading a user's file that may have been replaced by something else: a pipe (whose open
// would wait for a writer), a device (a link to /dev/zero never ends), or a file far larger
// than the program ever writes. Only a regular file is opened (a link is followed to one),
// the open never waits, and a read stops at a size bound.
namespace KPlainFile {

// Far above any text file the program writes: settings, lists, projects and schedules are
// kilobytes, the longest combo lists a few megabytes.
constexpr qint64 kTextLimit = qint64(16) << 20;

enum class EResult {
    Read,
    Missing, // nothing at the path when it was opened (a link to nothing included)
    Refused, // not a regular file, larger than the bound, or an error while opening or reading
};

// Why a file was not read, for readers that name the system's reason: the error number of
// the failing call (EFBIG for a file over the bound), or 0 with the file's mode when it is not
// a regular file.
struct SFailure
{
    int error = 0;
    mode_t mode = 0;
};

// Opens the path for reading without blocking: the descriptor (the caller closes it) and the
// file's status when it is a regular file; otherwise -1, with the outcome in result and, when
// asked for, why.
int OpenForReading(const QString &path, struct stat &info, EResult &result, SFailure *why = nullptr);

// The whole content of a regular file of at most limit bytes; what the run holds in memory for
// the path (KHeldSaves) comes first.
EResult ReadWhole(const QString &path, QByteArray &bytes, qint64 limit = kTextLimit, SFailure *why = nullptr);

// Told the path and the outcome of every open, right after it; for tests that change the
// file system at that moment (another program saving the file meanwhile). None by default.
using OpenObserver = std::function<void(const QString &path, EResult result)>;
void SetOpenObserver(OpenObserver observer);

} // namespace KPlainFile
