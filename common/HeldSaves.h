#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A run that must leave the user's folders as they are (the report tool, unless asked to
// remember) holds its saves in memory instead of writing them. While saves are held, nothing
// is written, removed or made in the user's folders: every save and removal of a file and
// every settings value written is kept here for the rest of the run, and the readers of user
// files and of the settings store find it here first, so that the run computes what it would
// have computed with the files written.
namespace KHeldSaves {

// Whether saves are held. Turning holding off drops what was held, and the folders held.
bool IsOn();
void SetOn(bool on);

// A run that writes its saves (the report tool remembering) may still go on where a folder for
// them cannot be made (a file stands in its place): with this on, the saves below such a folder
// are held as above, so that the run computes what it would have computed without writing.
void SetHoldBelowFoldersNotMade(bool on);
// Holds every save below the folder from now on, when the run asked for that (above); false,
// and nothing held, otherwise.
bool HoldBelow(const QString &folder);
// Whether a save to the path is held: every save is while holding is on, otherwise those below
// a folder held with HoldBelow.
bool Holds(const QString &path);

// Keeps the bytes as the file's contents, or the file as removed.
void Put(const QString &path, const QByteArray &bytes);
void Remove(const QString &path);

enum class EHeld {
    Nothing, // nothing held: the file on disk is the file
    Bytes,
    Removed,
};
// What is held for the path; its bytes when there are.
EHeld Find(const QString &path, QByteArray &bytes);

// A value of the settings store in the file store.
void PutSetting(const QString &store, const QString &name, const QString &text);
std::optional<QString> FindSetting(const QString &store, const QString &name);

} // namespace KHeldSaves
