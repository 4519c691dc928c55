#pragma once

#include <QByteArray>
#include <QString>

// Replacing a user's file whole or not at all. The bytes go to a new file beside the target,
// written without a buffer so that every write error (a full disk, a quota, a failing device)
// shows at once; only when every byte is written is the new file renamed over the old one.
// On any failure the new file is discarded and the old file stays as it was.
namespace KSave {

enum class EResult {
    Saved,
    NotOpened,  // no new file could be made beside the target (missing or read-only folder)
    NotWritten, // the bytes or the rename failed
};

// Writes the bytes as described above and says how it went.
[[nodiscard]] EResult Write(const QString &path, const QByteArray &bytes);

// True when the file now holds exactly the bytes.
[[nodiscard]] bool TryWriteWhole(const QString &path, const QByteArray &bytes);

// As TryWriteWhole; raises CKelvoError "Could not save to " and the path when it fails.
void WriteWhole(const QString &path, const QByteArray &bytes);

// The message of a failed save: "Could not save to " and the path.
QString CouldNotSaveTo(const QString &path);

} // namespace KSave
