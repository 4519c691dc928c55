#include "installer/WholeFile.h"

#include "common/PathName.h"
#include "common/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// What the temporary file of a target is named: "." + the target's name + this, whose six
// "X" the system replaces with letters and digits.
const char kTemporarySuffix[] = ".XXXXXX";
// The permissions the system gives such a file as it is made.
constexpr unsigned kTemporaryMode = 0600;

// Closes a descriptor when it goes out of scope.
class CFd
{
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd &) = delete;
    CFd &operator=(const CFd &) = delete;

    int get() const { return m_fd; }
    // Closes now, reporting whether the last writes reached the file.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Writes all the bytes; false with errno set when a write fails.
bool WriteAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Keeps the first error number met, for the reason of a failed step.
class CFirstError
{
public:
    // Records errno when the step failed; returns the step's result.
    bool Check(bool ok)
    {
        if (!ok && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        return ok;
    }
    void Set(int error)
    {
        if (m_error == 0)
            m_error = error;
    }
    int Get() const { return m_error; }

private:
    int m_error = 0;
};

void SetReason(QString *reason, int error)
{
    if (reason)
        *reason = error != 0 ? SystemReason(error) : QString();
}

// Why a file could not be read: the system's reason, or that it is a folder or no regular file.
void SetFailureReason(QString *reason, const KPlainFile::SFailure &why)
{
    if (!reason)
        return;
    if (why.mode == 0)
        *reason = SystemReason(why.error);
    else
        *reason = S_ISDIR(why.mode) ? SystemReason(EISDIR) : QStringLiteral("not a regular file");
}

// Writes a temporary file in the target's folder through fill, gives it the permission bits
// (and the times, when given), and renames it over the target. The temporary file is removed
// whenever a step fails. fill returns false with errno set when it failed, and with errno 0
// when it was stopped.
bool CommitThroughTemporary(const QString &target, unsigned permissions, const timespec *times,
                            const std::function<bool(int)> &fill, QString *reason)
{
    const CPathName path(target);
    QByteArray name = QFile::encodeName(path.GetFolder() + QLatin1Char('.')
                                        + target.mid(path.GetFolder().size())
                                        + QLatin1String(kTemporarySuffix));
    CFirstError error;
    CFd temp(::mkostemp(name.data(), O_CLOEXEC));
    if (!error.Check(temp.get() >= 0)) {
        SetReason(reason, error.Get());
        return false;
    }
    errno = 0;
    const bool filled = fill(temp.get());
    if (!filled && errno != 0)
        error.Set(errno);
    // The file keeps the owner-only permissions it was made with until its data is on the
    // disc, so that one left behind by a process ended mid-way is known by them too.
    bool ok = filled && error.Check(::fsync(temp.get()) == 0)
              && error.Check(::fchmod(temp.get(), permissions) == 0)
              && error.Check(times == nullptr || ::futimens(temp.get(), times) == 0);
    // The last writes of a full disc may fail only when the file is closed.
    ok = error.Check(temp.Close()) && ok;
    if (ok && error.Check(::rename(name.constData(), QFile::encodeName(target).constData()) == 0)) {
        SetReason(reason, 0);
        return true;
    }
    ::unlink(name.constData());
    SetReason(reason, error.Get());
    return false;
}

} // namespace

unsigned InstalledPermissions(unsigned sourceMode, bool makeExecutable)
{
    unsigned permissions = sourceMode & 0755;
    if (makeExecutable)
        permissions |= (permissions & 0444) >> 2;
    return permissions;
}

bool CopyWholeFile(const QString &source, const QString &target, bool makeExecutable,
                   const CopyProgress &progress, QString *reason, bool *unreadable)
{
    bool readFailed = false;
    if (!unreadable)
        unreadable = &readFailed;
    *unreadable = false;
    // A link is followed to what it names; anything but a regular file is refused.
    struct stat info {};
    KPlainFile::EResult opened = KPlainFile::EResult::Refused;
    KPlainFile::SFailure why;
    CFd in(KPlainFile::OpenForReading(source, info, opened, &why));
    if (in.get() < 0) {
        SetFailureReason(reason, why);
        *unreadable = true;
        return false;
    }
    const unsigned permissions = InstalledPermissions(info.st_mode, makeExecutable);
    const timespec times[2] = {info.st_atim, info.st_mtim};
    const qint64 total = info.st_size;
    return CommitThroughTemporary(target, permissions, times, [&](int out) {
        std::vector<char> buffer(kCopyBlockBytes);
        qint64 done = 0;
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                *unreadable = true;
                return false;
            }
            if (!WriteAll(out, buffer.data(), static_cast<size_t>(n)))
                return false;
            done += n;
            if (progress && !progress(done, total)) {
                errno = 0;
                return false;
            }
        }
    }, reason);
}

bool WriteWholeFile(const QString &target, const QByteArray &data, unsigned permissions,
                    QString *reason)
{
    return CommitThroughTemporary(target, permissions, nullptr, [&data](int out) {
        return WriteAll(out, data.constData(), static_cast<size_t>(data.size()));
    }, reason);
}

std::optional<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes, QString *reason)
{
    QByteArray data;
    KPlainFile::SFailure why;
    if (KPlainFile::ReadWhole(path, data, maxBytes, &why) != KPlainFile::EResult::Read) {
        SetFailureReason(reason, why);
        return std::nullopt;
    }
    SetReason(reason, 0);
    return data;
}

bool MakeFolderPath(const QString &folder, QString *reason, QStringList *made)
{
    const QString clean = QDir::cleanPath(folder);
    // Every level from the top, so that the first one missing is made first.
    QString level;
    const QStringList parts = clean.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        level += (i == 0 ? QString() : QStringLiteral("/")) + parts.at(i);
        if (level.isEmpty())
            continue; // the root of an absolute path
        const QByteArray name = QFile::encodeName(level);
        struct stat info {};
        if (::stat(name.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                SetReason(reason, ENOTDIR);
                return false;
            }
            continue;
        }
        if (::mkdir(name.constData(), 0755) == 0) {
            if (made)
                made->append(level);
        } else if (errno != EEXIST) {
            SetReason(reason, errno);
            return false;
        }
    }
    SetReason(reason, 0);
    return true;
}

void RemoveEmptyFolders(const QStringList &folders)
{
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
        // rmdir removes only an empty folder: whatever was put in one since keeps it.
        if (::rmdir(QFile::encodeName(*folder).constData()) != 0)
            return;
    }
}

QString DecodeDistributionText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QStringList RemoveLeftoverTemporaries(const QString &folder,
                                      const std::function<bool(const QString &)> &isOwnTarget)
{
    static const QRegularExpression temporaryName(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{%1}$")
                                                      .arg(qstrlen(kTemporarySuffix) - 1));
    QStringList removed;
    const QString where = WithTrailingSeparator(folder);
    const QStringList hidden = QDir(where).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden
                                                                                 | QDir::System);
    for (const QString &entry : hidden) {
        const QRegularExpressionMatch match = temporaryName.match(entry);
        if (!match.hasMatch() || !isOwnTarget(match.captured(1)))
            continue;
        // Only a regular file of this user that still has the permissions it was made with:
        // a file of the same name that the user made or changed stays.
        const QByteArray path = QFile::encodeName(where + entry);
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || (info.st_mode & 07777) != kTemporaryMode)
            continue;
        if (::unlink(path.constData()) == 0)
            removed.append(entry);
    }
    return removed;
}

std::optional<qint64> GetFileModifiedTime(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<qint64>(info.st_mtime);
}
