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

// Whether saves are held. Turning holding off drops what was held.
bool IsOn();
void SetOn(bool on);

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
