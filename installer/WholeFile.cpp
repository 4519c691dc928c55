#include "installer/WholeFile.h"

#include "common/PathName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// Writes a temporary file in the target's folder through fill, gives it the permission bits
// (and the times, when given), and renames it over the target. The temporary file is removed
// whenever a step fails.
bool CommitThroughTemporary(const QString &target, unsigned permissions, const timespec *times,
                            const std::function<bool(int)> &fill)
{
    const CPathName path(target);
    QByteArray name = QFile::encodeName(path.GetFolder() + QLatin1Char('.')
                                        + target.mid(path.GetFolder().size())
                                        + QLatin1String(".XXXXXX"));
    CFd temp(::mkostemp(name.data(), O_CLOEXEC));
    if (temp.get() < 0)
        return false;
    bool ok = fill(temp.get()) && ::fchmod(temp.get(), permissions) == 0
              && (times == nullptr || ::futimens(temp.get(), times) == 0)
              && ::fsync(temp.get()) == 0;
    ok = temp.Close() && ok;
    if (ok && ::rename(name.constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    ::unlink(name.constData());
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
                   const CopyProgress &progress)
{
    // A link is followed to what it names; a pipe does not block the open: anything but a
    // regular file is refused below.
    CFd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const unsigned permissions = InstalledPermissions(info.st_mode, makeExecutable);
    const timespec times[2] = {info.st_atim, info.st_mtim};
    const qint64 total = info.st_size;
    return CommitThroughTemporary(target, permissions, times, [&](int out) {
        char buffer[1 << 16];
        qint64 done = 0;
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (!WriteAll(out, buffer, static_cast<size_t>(n)))
                return false;
            done += n;
            if (progress)
                progress(done, total);
        }
    });
}

bool WriteWholeFile(const QString &target, const QByteArray &data, unsigned permissions)
{
    return CommitThroughTemporary(target, permissions, nullptr, [&data](int out) {
        return WriteAll(out, data.constData(), static_cast<size_t>(data.size()));
    });
}

std::optional<qint64> GetFileModifiedTime(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<qint64>(info.st_mtime);
}
