#include "common/PlainFile.h"

#include "common/HeldSaves.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace KPlainFile {

namespace {

OpenObserver &Observer()
{
    static OpenObserver observer;
    return observer;
}

int Open(const QString &path, struct stat &info, EResult &result, SFailure &why)
{
    // A pipe opened without O_NONBLOCK waits for a writer; with it the open returns at once,
    // and anything but a regular file is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why.error = errno;
        result = errno == ENOENT || errno == ENOTDIR ? EResult::Missing : EResult::Refused;
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        why.error = errno;
        ::close(fd);
        result = EResult::Refused;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        why.mode = info.st_mode;
        ::close(fd);
        result = EResult::Refused;
        return -1;
    }
    result = EResult::Read;
    return fd;
}

} // namespace

int OpenForReading(const QString &path, struct stat &info, EResult &result, SFailure *why)
{
    SFailure failure;
    const int fd = Open(path, info, result, failure);
    if (why)
        *why = failure;
    if (Observer())
        Observer()(path, result);
    return fd;
}

EResult ReadWhole(const QString &path, QByteArray &bytes, qint64 limit, SFailure *why)
{
    bytes.clear();
    SFailure ignored;
    SFailure &failure = why ? *why : ignored;
    failure = SFailure();
    // A save this run holds in memory is the file as far as the run is concerned.
    QByteArray held;
    switch (KHeldSaves::Find(path, held)) {
    case KHeldSaves::EHeld::Nothing:
        break;
    case KHeldSaves::EHeld::Removed:
        failure.error = ENOENT;
        return EResult::Missing;
    case KHeldSaves::EHeld::Bytes:
        if (held.size() > limit) {
            failure.error = EFBIG;
            return EResult::Refused;
        }
        bytes = std::move(held);
        return EResult::Read;
    }
    struct stat info {};
    EResult result = EResult::Refused;
    const int fd = OpenForReading(path, info, result, &failure);
    if (fd < 0)
        return result;
    // The size is only a first look (a file may grow while it is read, and some report none):
    // the reading stops one byte past the bound either way.
    if (info.st_size > limit) {
        ::close(fd);
        failure.error = EFBIG;
        return EResult::Refused;
    }
    QByteArray data(qsizetype(std::min<qint64>(info.st_size, limit) + 1), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                break;
            data.resize(qsizetype(std::min<qint64>(2 * got + 4096, limit + 1)));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure.error = errno;
            ::close(fd);
            return EResult::Refused;
        }
        got += n;
    }
    ::close(fd);
    if (got > limit) {
        failure.error = EFBIG;
        return EResult::Refused;
    }
    data.truncate(qsizetype(got));
    bytes = std::move(data);
    return EResult::Read;
}

void SetOpenObserver(OpenObserver observer)
{
    Observer() = std::move(observer);
}

} // namespace KPlainFile
