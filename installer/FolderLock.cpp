#include "installer/FolderLock.h"

#include "installer/WholeFile.h"

#include "common/PathName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLockFileName[] = ".kelvosetup.lock";

} // namespace

CFolderLock::KTake CFolderLock::Take(const QString &folder, QString *reason)
{
    Release();
    const QByteArray path = QFile::encodeName(WithTrailingSeparator(folder) + QLatin1String(kLockFileName));
    for (;;) {
        // Opened for reading alone, so that a lock file another user left can be locked too.
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (reason)
                *reason = SystemReason(errno);
            return KTake::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EINTR)
                continue;
            if (error == EWOULDBLOCK)
                return KTake::InUse;
            if (reason)
                *reason = SystemReason(error);
            return KTake::Failed;
        }
        // A run that let the folder go meanwhile removed the file this one opened: the lock
        // holds only while the path still names the file locked.
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.constData(), &named) == 0
            && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            m_fd = fd;
            m_path = path;
            return KTake::Taken;
        }
        ::close(fd);
    }
}

void CFolderLock::Release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that no other run locks the file on its way out.
    ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
}
