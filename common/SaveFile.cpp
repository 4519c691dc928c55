#include "common/SaveFile.h"

#include "common/HeldSaves.h"
#include "common/KelvoError.h"
#include "common/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace KSave {

namespace {

std::atomic<int> failures{0};

// Counts the outcome when it is a failure; says whether it succeeded.
bool Counted(bool succeeded)
{
    if (!succeeded)
        NoteFailure();
    return succeeded;
}

} // namespace

int FailureCount() { return failures.load(); }

void NoteFailure() { failures.fetch_add(1); }

bool MayReplace(const QString &path)
{
    // The same look as a reader's (and the settings store's): an open that never waits,
    // which takes only a regular file, following links.
    struct stat info {};
    KPlainFile::EResult opened = KPlainFile::EResult::Refused;
    KPlainFile::SFailure why;
    const int fd = KPlainFile::OpenForReading(path, info, opened, &why);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    const QByteArray name = QFile::encodeName(path);
    if (opened == KPlainFile::EResult::Missing) {
        // Nothing to open may still be a link that leads nowhere: writing through it would
        // make a file wherever it points, so only a path where nothing at all stands is free.
        struct stat link {};
        return ::lstat(name.constData(), &link) != 0 && errno == ENOENT;
    }
    // A regular file the user may write but not read is still a file.
    return why.mode == 0 && why.error == EACCES && ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

EResult WriteOnce(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return EResult::NotOpened;
    if (KHeldSaves::IsOn()) {
        KHeldSaves::Put(path, bytes);
        return EResult::Saved;
    }
    if (!MayReplace(path))
        return EResult::Refused;
    // The save file follows a link to the file it leads to, and renames the new file over
    // that one, keeping its permissions.
    QSaveFile file(path);
    // Unbuffered: a buffered write would only reach the disk inside commit(), which then
    // renames the short file over the old one although the write failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return EResult::NotOpened;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            file.cancelWriting();
            return EResult::NotWritten;
        }
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return EResult::NotWritten;
    }
    return file.commit() ? EResult::Saved : EResult::NotWritten;
}

} // namespace

EResult Write(const QString &path, const QByteArray &bytes)
{
    const EResult result = WriteOnce(path, bytes);
    Counted(result == EResult::Saved);
    return result;
}

bool TryWriteWhole(const QString &path, const QByteArray &bytes)
{
    return Write(path, bytes) == EResult::Saved;
}

void WriteWhole(const QString &path, const QByteArray &bytes)
{
    if (!TryWriteWhole(path, bytes))
        throw CKelvoError(CouldNotSaveTo(path));
}

bool MakeFolder(const QString &path)
{
    return Counted(KHeldSaves::IsOn() || QFileInfo(path).isDir() || QDir().mkpath(path));
}

bool Remove(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (KHeldSaves::IsOn()) {
        KHeldSaves::Remove(path);
        return true;
    }
    const QByteArray name = QFile::encodeName(path);
    return Counted(MayReplace(path) && (::unlink(name.constData()) == 0 || errno == ENOENT));
}

QString CouldNotSaveTo(const QString &path)
{
    return QStringLiteral("Could not save to ") + path;
}

QString FailureText(EResult result, const QString &path, const QString &otherwise)
{
    return result == EResult::Refused ? CouldNotSaveTo(path) : otherwise;
}

} // namespace KSave
