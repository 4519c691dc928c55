#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Files the installer puts in place are written whole or not at all: the content goes into a
// temporary file beside the target, which gets its permissions (and, for a copy, the source's
// modification time) before it is renamed over the target. A target that is read-only is
// replaced all the same; a failure leaves the old target as it was and no temporary file.

// Told the bytes copied so far and the file's size after each block of a copy; false stops
// the copy there, which then leaves no trace.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;

// The size of the blocks a copy reads and writes.
inline constexpr qint64 kCopyBlockBytes = 1 << 16;

// The permission bits of an installed copy: the source's, less write for group and others
// (so no other user can replace what the launchers run) and any special bits. With
// makeExecutable, every class that may read the copy may also run it.
unsigned InstalledPermissions(unsigned sourceMode, bool makeExecutable);

// Copies a regular file (a symbolic link is followed to one; never a folder) with its
// modification time and InstalledPermissions, block by block. False when the copy could not
// be completed or the progress stopped it; the reason, when asked for, is then the system's
// text for what failed ("No space left on device"), empty after a stop, and unreadable, when
// asked for, tells whether it was the source that could not be opened or read.
bool CopyWholeFile(const QString &source, const QString &target, bool makeExecutable = false,
                   const CopyProgress &progress = {}, QString *reason = nullptr,
                   bool *unreadable = nullptr);

// Writes the data as the whole content of the target, with the given permission bits; the
// reason as for CopyWholeFile.
bool WriteWholeFile(const QString &target, const QByteArray &data, unsigned permissions,
                    QString *reason = nullptr);

// The content of a regular file (a link is followed to one) of at most maxBytes, opened
// without waiting on a pipe or device; none, with the system's reason when asked for, when
// it cannot be read, is not a regular file or is larger.
std::optional<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes,
                                        QString *reason = nullptr);

// Makes the folder and the folders above it that are missing. False, with the system's
// reason when asked for, when a level cannot be made (a file standing in its place gives
// "Not a directory"). The levels it made are added to made, when given, the top one first.
bool MakeFolderPath(const QString &folder, QString *reason = nullptr, QStringList *made = nullptr);

// Removes the folders that are empty, the last one first: the levels a MakeFolderPath made,
// taken back. A folder that holds anything stays, and so do the folders above it.
void RemoveEmptyFolders(const QStringList &folders);

// Removes the temporary files that copies and writes into the folder (not below it) left
// behind when their process ended before it could remove them: those whose target's name is
// accepted by isOwnTarget. Only such a file as the copy makes it goes: named after its target
// as above, a regular file of this user with the permissions it is made with. Returns the
// names removed.
QStringList RemoveLeftoverTemporaries(const QString &folder,
                                      const std::function<bool(const QString &target)> &isOwnTarget);

// The text of a distribution's file: UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString DecodeDistributionText(const QByteArray &bytes);

// The system's text for an error number.
QString SystemReason(int error);

// The file's last modification time in seconds since the epoch; none when the file cannot be
// examined.
std::optional<qint64> GetFileModifiedTime(const QString &path);
