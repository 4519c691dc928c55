#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Files the installer puts in place are written whole or not at all: the content goes into a
// temporary file beside the target, which gets its permissions (and, for a copy, the source's
// modification time) before it is renamed over the target. A target that is read-only is
// replaced all the same; a failure leaves the old target as it was and no temporary file.

// Told the bytes copied so far and the file's size while a copy runs.
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// The permission bits of an installed copy: the source's, less write for group and others
// (so no other user can replace what the launchers run) and any special bits. With
// makeExecutable, every class that may read the copy may also run it.
unsigned InstalledPermissions(unsigned sourceMode, bool makeExecutable);

// Copies a regular file (a symbolic link is followed to one; never a folder) with its
// modification time and InstalledPermissions. False when the copy could not be completed.
bool CopyWholeFile(const QString &source, const QString &target, bool makeExecutable = false,
                   const CopyProgress &progress = {});

// Writes the data as the whole content of the target, with the given permission bits.
bool WriteWholeFile(const QString &target, const QByteArray &data, unsigned permissions);

// The file's last modification time in seconds since the epoch; none when the file cannot be
// examined.
std::optional<qint64> GetFileModifiedTime(const QString &path);
