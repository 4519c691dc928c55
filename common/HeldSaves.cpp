/*
 * Keeps held file contents, removals and settings values in one process-wide store guarded by a
 * mutex, which each public function locks before reading or changing it. Files are keyed by
 * cleaned path, and settings by cleaned store path together with the value's name. Find answers
 * only for paths held now, and FindSetting only while holding is on. Turning holding off empties
 * files, settings and folders together.
 */
#include "common/HeldSaves.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace KHeldSaves {

namespace {

struct SHeld
{
    QMutex mutex;
    bool on = false;
    // Set by SetHoldBelowFoldersNotMade; HoldBelow records a folder only while this is true.
    bool holdBelowFoldersNotMade = false;
    // The folders whose saves are held while holding is off, cleaned, each ending in "/".
    QStringList folders;
    // A null array stands for a removed file.
    QHash<QString, QByteArray> files;
    // Keyed by the cleaned store path and the value's name.
    QHash<std::pair<QString, QString>, QString> settings;
};

SHeld &Held()
{
    // A function-local static is built on first use, so the store exists before any caller reaches
    // it.
    static SHeld held;
    return held;
}

// One key for the spellings of one path ("a//b", "a/./b").
QString Key(const QString &path)
{
    return QDir::cleanPath(path);
}

// Holds(), with the lock taken.
bool HoldsLocked(const QString &path)
{
    if (Held().on)
        return true;
    // The trailing "/" on both the path and each folder keeps "a/bc" from counting as below "a/b",
    // while the folder "a/b" counts as below itself.
    const QString key = Key(path) + QLatin1Char('/');
    return std::any_of(Held().folders.cbegin(), Held().folders.cend(),
                       [&key](const QString &folder) { return key.startsWith(folder); });
}

} // namespace

bool IsOn()
{
    QMutexLocker lock(&Held().mutex);
    return Held().on;
}

void SetOn(bool on)
{
    QMutexLocker lock(&Held().mutex);
    Held().on = on;
    if (!on) {
        Held().files.clear();
        Held().settings.clear();
        Held().folders.clear();
    }
}

void SetHoldBelowFoldersNotMade(bool on)
{
    QMutexLocker lock(&Held().mutex);
    Held().holdBelowFoldersNotMade = on;
}

bool HoldBelow(const QString &folder)
{
    QMutexLocker lock(&Held().mutex);
    if (!Held().holdBelowFoldersNotMade)
        return false;
    Held().folders.append(Key(folder) + QLatin1Char('/'));
    return true;
}

bool Holds(const QString &path)
{
    QMutexLocker lock(&Held().mutex);
    return HoldsLocked(path);
}

void Put(const QString &path, const QByteArray &bytes)
{
    QMutexLocker lock(&Held().mutex);
    // Empty contents are still contents: kept as an empty, not a null, array.
    Held().files.insert(Key(path), bytes.isNull() ? QByteArray("") : bytes);
}

void Remove(const QString &path)
{
    QMutexLocker lock(&Held().mutex);
    // The null array is the removal marker that Find reports as Removed.
    Held().files.insert(Key(path), QByteArray());
}

EHeld Find(const QString &path, QByteArray &bytes)
{
    QMutexLocker lock(&Held().mutex);
    if (!HoldsLocked(path))
        return EHeld::Nothing;
    const auto found = Held().files.constFind(Key(path));
    if (found == Held().files.cend())
        return EHeld::Nothing;
    if (found->isNull())
        return EHeld::Removed;
    bytes = *found;
    return EHeld::Bytes;
}

void PutSetting(const QString &store, const QString &name, const QString &text)
{
    QMutexLocker lock(&Held().mutex);
    Held().settings.insert({Key(store), name}, text);
}

std::optional<QString> FindSetting(const QString &store, const QString &name)
{
    QMutexLocker lock(&Held().mutex);
    if (!Held().on)
        return std::nullopt;
    const auto found = Held().settings.constFind({Key(store), name});
    if (found == Held().settings.cend())
        return std::nullopt;
    return *found;
}

} // namespace KHeldSaves
