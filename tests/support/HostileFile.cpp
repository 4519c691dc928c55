/*
 * Builds paths that must not be treated as plain files: FIFOs, links to devices, pipes or folders,
 * dangling links, sockets, folders, and a sparse file one byte over the text limit. DamageFile
 * replaces a file's content with random, halved, empty or oversize content. The link kinds of
 * MakeNode create a sibling named path plus ".target", which RemoveNode deletes along with the
 * path. CNodeLook records what lstat and stat report at a path, so a test can later compare the
 * node and its target with what they were.
 */
#include "tests/support/HostileFile.h"

#include "common/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace KTest {

bool MakeHostileFile(const QString &path, EHostileFile kind)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case EHostileFile::Pipe:
        // Opening a FIFO for reading blocks until some process opens it for writing.
        return ::mkfifo(name.constData(), 0600) == 0;
    case EHostileFile::LinkToEndlessDevice:
        // A reader that follows this link gets zeros without end.
        return ::symlink("/dev/zero", name.constData()) == 0;
    case EHostileFile::OverSize: {
        // O_EXCL makes this fail when anything already exists at the path.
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

bool DamageFile(const QString &path, EDamage kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The content is read before the file is removed, so FirstHalf can still use it. The damaged
    // content then goes into a newly created file.
    const QByteArray saved = file.readAll();
    file.close();
    if (!file.remove())
        return false;
    QByteArray damaged;
    switch (kind) {
    case EDamage::RandomBytes: {
        // The fixed seed gives the same 4096 bytes on every run.
        QRandomGenerator random(4096);
        damaged.resize(4096);
        for (char &byte : damaged)
            byte = static_cast<char>(random.bounded(256));
        break;
    }
    case EDamage::FirstHalf:
        // For example, a 9-byte file keeps its first 4 bytes.
        damaged = saved.left(saved.size() / 2);
        break;
    // Nothing is added, so an empty file is written.
    case EDamage::ZeroBytes:
        break;
    case EDamage::OverSize:
        // The original was already removed, so the exclusive create in MakeHostileFile can
        // succeed.
        return MakeHostileFile(path, EHostileFile::OverSize);
    }
    return file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size() && file.flush();
}

namespace {

bool MakeSocket(const QByteArray &name)
{
    sockaddr_un address{};
    // sun_path must hold the name plus a terminating zero. The zero-initialised address supplies
    // that zero after the copy.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // The socket's file stays after the socket is closed.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

bool MakeNode(const QString &path, ENode kind)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray target = name + ".target";
    switch (kind) {
    case ENode::LinkToDevice:
        // A device of the test's own where it may make one (as root, which could replace the
        // system's device if a save wrote through the link); otherwise the system's, which a
        // process that cannot make devices cannot replace either.
        if (::mknod(target.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
            return ::symlink(target.constData(), name.constData()) == 0;
        return ::symlink("/dev/zero", name.constData()) == 0;
    case ENode::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case ENode::Socket:
        return MakeSocket(name);
    case ENode::Folder:
        return QDir().mkdir(path);
    case ENode::LinkToPipe:
        // Both the FIFO target and the link to it must be made for success.
        return ::mkfifo(target.constData(), 0600) == 0 && ::symlink(target.constData(), name.constData()) == 0;
    case ENode::LinkToFolder:
        return QDir().mkdir(QFile::decodeName(target)) && ::symlink(target.constData(), name.constData()) == 0;
    case ENode::LinkToNothing:
        // The target is never created, so the link dangles.
        return ::symlink(target.constData(), name.constData()) == 0;
    }
    return false;
}

void RemoveNode(const QString &path)
{
    for (const QByteArray &name : {QFile::encodeName(path), QFile::encodeName(path) + ".target"}) {
        // unlink removes files, links, FIFOs and sockets but fails on a folder, which rmdir then
        // removes. A name that does not exist fails both and is ignored.
        if (::unlink(name.constData()) != 0)
            ::rmdir(name.constData());
    }
}

CNodeLook::CNodeLook(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat node {};
    // lstat describes the node itself without following a link, while the stat below follows it to
    // the target. st_rdev is the device number of a device node.
    m_found = ::lstat(name.constData(), &node) == 0 ? 1 : 0;
    if (m_found) {
        m_type = node.st_mode & S_IFMT;
        m_inode = node.st_ino;
        m_device = node.st_rdev;
    }
    // An empty text when the path is not a link.
    m_link = QFileInfo(path).symLinkTarget();
    struct stat target {};
    m_targetFound = ::stat(name.constData(), &target) == 0 ? 1 : 0;
    if (m_targetFound) {
        m_targetType = target.st_mode & S_IFMT;
        // The size is kept only for a regular target, and 0 for anything else.
        m_targetSize = S_ISREG(target.st_mode) ? qint64(target.st_size) : 0;
    }
}

} // namespace KTest
