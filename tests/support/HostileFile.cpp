#include "tests/support/HostileFile.h"

#include "common/PlainFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KTest {

bool MakeHostileFile(const QString &path, EHostileFile kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case EHostileFile::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case EHostileFile::LinkToEndlessDevice:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case EHostileFile::OverSize: {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        // A line a few bytes long, then a hole up to one byte past the bound.
        const bool made = ::write(fd, "3.000000\n", 9) == 9 && ::ftruncate(fd, KPlainFile::kTextLimit + 1) == 0;
        ::close(fd);
        return made;
    }
    }
    return false;
}

} // namespace KTest
