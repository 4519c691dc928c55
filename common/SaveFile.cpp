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
#include <fcntl.h>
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

// The system's reason for the error number, worded as the file classes word theirs.
QString SystemReason(int error)
{
    return qt_error_string(error);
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

EResult WriteOnce(const QString &path, const QByteArray &bytes, QString &reason)
{
    if (path.isEmpty())
        return EResult::NotOpened;
    if (KHeldSaves::Holds(path)) {
        KHeldSaves::Put(path, bytes);
        return EResult::Saved;
    }
    if (!MayReplace(path))
        return EResult::Refused;
    // A file the user may not write keeps the system's reason ("Permission denied", "Read-only
    // file system"), which the save file would word its own way.
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        reason = SystemReason(errno);
        return EResult::NotOpened;
    }
    // The save file follows a link to the file it leads to, and renames the new file over
    // that one, keeping its permissions.
    QSaveFile file(path);
    // Unbuffered: a buffered write would only reach the disk inside commit(), which then
    // renames the short file over the old one although the write failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
        return EResult::NotOpened;
    }
    // The system's reason is read before the new file is discarded.
    const auto notWritten = [&file, &reason] {
        reason = file.errorString();
        file.cancelWriting();
        return EResult::NotWritten;
    };
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return notWritten();
        done += written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return notWritten();
    if (file.commit())
        return EResult::Saved;
    reason = file.errorString();
    return EResult::NotWritten;
}

// Makes each missing level of the folder in turn, so that the one that cannot be made gives
// the system's reason.
bool MakeFolderOnDisk(const QString &path, QString &reason)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    for (qsizetype end = folder.indexOf(QLatin1Char('/'), 1);; end = folder.indexOf(QLatin1Char('/'), end + 1)) {
        const QString level = end < 0 ? folder : folder.left(end);
        if (!QFileInfo(level).isDir() && ::mkdir(QFile::encodeName(level).constData(), 0777) != 0) {
            const int error = errno;
            // Another process may have made it meanwhile.
            if (error != EEXIST || !QFileInfo(level).isDir()) {
                reason = SystemReason(error);
                return false;
            }
        }
        if (end < 0)
            return true;
    }
}

} // namespace

EResult Write(const QString &path, const QByteArray &bytes, QString *reason)
{
    QString why;
    const EResult result = WriteOnce(path, bytes, why);
    if (reason)
        *reason = why;
    Counted(result == EResult::Saved);
    return result;
}

bool TryWriteWhole(const QString &path, const QByteArray &bytes, QString *reason)
{
    return Write(path, bytes, reason) == EResult::Saved;
}

void WriteWhole(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!TryWriteWhole(path, bytes, &reason))
        throw CKelvoError(CouldNotSaveTo(path, reason));
}

bool MakeFolder(const QString &path, QString *reason)
{
    QString why;
    const bool made =
        !path.isEmpty() && (KHeldSaves::Holds(path) || QFileInfo(path).isDir() || MakeFolderOnDisk(path, why));
    if (reason)
        *reason = why;
    return Counted(made);
}

bool Remove(const QString &path, QString *reason)
{
    if (reason)
        reason->clear();
    if (path.isEmpty())
        return false;
    if (KHeldSaves::Holds(path)) {
        KHeldSaves::Remove(path);
        return true;
    }
    if (!MayReplace(path))
        return Counted(false);
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (reason)
        *reason = SystemReason(errno);
    return Counted(false);
}

QString CouldNotSaveTo(const QString &path, const QString &reason)
{
    QString text = QStringLiteral("Could not save to ") + path;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

QString FailureText(EResult result, const QString &path, const QString &otherwise, const QString &reason)
{
    if (result == EResult::Refused)
        return CouldNotSaveTo(path);
    return reason.isEmpty() ? otherwise : CouldNotSaveTo(path, reason) + QStringLiteral("\n\n") + otherwise;
}

} // namespace KSave
