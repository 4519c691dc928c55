#pragma once

#include <QByteArray>
#include <QString>

// Replacing a user's file whole or not at all. The bytes go to a new file beside the target,
// written without a buffer so that every write error (a full disk, a quota, a failing device)
// shows at once; only when every byte is written is the new file renamed over the old one.
// On any failure the new file is discarded and the old file stays as it was. While saves are
// held in memory (KHeldSaves), they go there instead, and removals too.
//
// Only a regular file is replaced. A link to a regular file is written through, as editors
// do: the link stays and the file it leads to gets the new bytes. Anything else at the path
// (a device, a pipe, a socket, a folder, a link to one of those, or a link that leads nowhere,
// whose target could be anywhere) is refused and left exactly as it was.
namespace KSave {

enum class EResult {
    Saved,
    NotOpened,  // no new file could be made beside the target (missing or read-only folder)
    NotWritten, // the bytes or the rename failed
    Refused,    // something other than a regular file stands at the path
};

// Whether a save may put a file at the path: nothing is there, or a regular file is (itself
// or at the end of its links).
[[nodiscard]] bool MayReplace(const QString &path);

// The functions below that can fail set *reason, when given, to the system's reason for a
// failure ("No space left on device", "Permission denied"); it is left empty where the system
// gave none (a save refused because something other than a file stands at the path).

// Writes the bytes as described above and says how it went.
[[nodiscard]] EResult Write(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// True when the file now holds exactly the bytes.
[[nodiscard]] bool TryWriteWhole(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// As TryWriteWhole; raises CKelvoError CouldNotSaveTo (the path and the reason) when it fails.
void WriteWhole(const QString &path, const QByteArray &bytes);

// Makes a folder for saves, with the folders above it; true when it is there. While saves
// below it are held in memory (KHeldSaves) no folder is made, and it counts as made.
[[nodiscard]] bool MakeFolder(const QString &path, QString *reason = nullptr);

// Removes a file the program saved: true when nothing is at the path afterwards or nothing
// was there. Only what a save may replace is removed (a link to a regular file goes, the file
// it leads to stays); anything else is left as it was, and false.
[[nodiscard]] bool Remove(const QString &path, QString *reason = nullptr);

// How many saves, removals and folders for saves failed in this process so far, told to the
// user or not: a run that is to keep what it did (the report tool remembering) can tell that
// something was not kept. Settings values that could not be written count too (NoteFailure).
[[nodiscard]] int FailureCount();
void NoteFailure();

// The message of a failed save: "Could not save to " and the path, then ": " and the reason
// where there is one.
QString CouldNotSaveTo(const QString &path, const QString &reason = QString());

// What the user is told when a save did not succeed: that message where the save was refused;
// otherwise the writer's own text, after that message with its reason where the system gave one.
QString FailureText(EResult result, const QString &path, const QString &otherwise, const QString &reason = QString());

} // namespace KSave
