#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files the installer puts in place are written whole or not at all: the content goes into a
// temporary file beside the target, which gets its permissions (and, for a copy, the source's
// modification time) before it is renamed over the target. A target that is read-only is
// replaced all the same; a failure leaves the old target as it was and no temporary file.

// Copies a regular file (never a folder or a symbolic link) with its permission bits and
// modification time. With makeExecutable, every class that may read the copy may also run it.
// False when the copy could not be completed.
bool CopyWholeFile(const QString &source, const QString &target, bool makeExecutable = false);

// Writes the data as the whole content of the target, with the given permission bits.
bool WriteWholeFile(const QString &target, const QByteArray &data, unsigned permissions);

// The file's last modification time in seconds since the epoch; none when the file cannot be
// examined.
std::optional<qint64> GetFileModifiedTime(const QString &path);
