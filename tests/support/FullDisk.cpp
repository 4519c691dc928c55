/*
 * Makes writes in a folder fail as on a full disk. When the process may mount, the constructor
 * puts a 256 KiB tmpfs over the folder, and Fill writes zeros into it until space runs out.
 * Otherwise Fill sets the soft file size limit to 0 and ignores SIGXFSZ. Release, called by the
 * destructor, undoes either one: it restores the limit and the signal handler, and it detaches the
 * mount. Each way Fill can fail leaves a text for SkipReason.
 */
#include "tests/support/FullDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace KTest {

CFullDisk::CFullDisk(const QString &folder) : m_folder(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // The mount needs privileges. When it fails, or the folder text is empty, m_mounted stays
    // false and Fill falls back to the size limit.
    m_mounted = !folder.isEmpty() && ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
}

CFullDisk::~CFullDisk()
{
    Release();
}

bool CFullDisk::Fill(long long room)
{
    if (m_mounted) {
        const QByteArray filler = QFile::encodeName(m_folder + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) {
            m_skipReason = QStringLiteral("cannot create a filler file: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        char block[4096] = {};
        long long filled = 0;
        ssize_t written = 0;
        // The loop stops when write returns -1, or 0 once nothing more fits, and errno then says
        // why. Only ENOSPC counts as full.
        while ((written = ::write(fd, block, sizeof block)) > 0)
            filled += written;
        const int error = errno;
        // Cutting the filler short frees the room again.
        const bool roomLeft = room <= 0 || (room <= filled && ::ftruncate(fd, filled - room) == 0);
        ::close(fd);
        if (error != ENOSPC) {
            m_skipReason = QStringLiteral("filling the tmpfs ended with: ") + QString::fromLocal8Bit(std::strerror(error));
            return false;
        }
        if (!roomLeft) {
            m_skipReason = QStringLiteral("no room could be left on the filled tmpfs");
            return false;
        }
        return true;
    }
    if (room > 0) {
        m_skipReason = QStringLiteral("a file size limit cannot leave room for one file: no tmpfs could be mounted");
        return false;
    }
    // No mount allowed: every write to a regular file fails once the size limit is 0.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        m_skipReason = QStringLiteral("neither a tmpfs can be mounted nor the file size limit read");
        return false;
    }
    m_savedSoftLimit = limit.rlim_cur;
    // With SIGXFSZ ignored, a write past the limit returns EFBIG instead of killing the process.
    // The old handler is kept so Release can restore it.
    m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::signal(SIGXFSZ, m_savedSignal);
        m_skipReason = QStringLiteral("neither a tmpfs can be mounted nor the file size limit lowered");
        return false;
    }
    m_limited = true;
    return true;
}

QString CFullDisk::FailureReason() const
{
    // The text matches the error the failing write gets in each mode.
    return qt_error_string(m_mounted ? ENOSPC : EFBIG);
}

void CFullDisk::Release()
{
    if (m_limited) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is put back; the hard limit was never changed.
        limit.rlim_cur = m_savedSoftLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, m_savedSignal);
        m_limited = false;
    }
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        m_mounted = false;
    }
}

} // namespace KTest
