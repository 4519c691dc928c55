#include "common/GzFileStream.h"

#include "common/KelvoError.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

gzFile Handle(void *file) { return static_cast<gzFile>(file); }

// zlib's text of a read error, which it begins with the path it was opened with and ": ";
// the message this stream raises names the file itself, so only the reason is kept.
QString ZlibReason(const char *message, const QString &path)
{
    if (!message || !*message)
        return QStringLiteral("damaged data");
    const QByteArray text(message);
    const QByteArray prefix = QFile::encodeName(path) + ": ";
    return QString::fromLatin1(text.startsWith(prefix) ? text.mid(prefix.size()) : text);
}

} // namespace

CGzFileStream::~CGzFileStream()
{
    if (m_file)
        gzclose(Handle(m_file));
}

void CGzFileStream::Open(const QString &path, const char *mode)
{
    if (m_file) {
        gzclose(Handle(m_file));
        m_file = nullptr;
    }
    m_path = path;
    m_writing = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
    m_checkedDirect = false;
    gzFile file = path.isEmpty() ? nullptr : gzopen(QFile::encodeName(path).constData(), mode);
    if (!file) {
        if (QFileInfo::exists(path))
            throw CKelvoError(QStringLiteral("Found %1 but could not open it!").arg(path));
        throw CKelvoError(QStringLiteral("%1 not found!").arg(path));
    }
    gzbuffer(file, 256 * 1024);
    m_file = file;
}

void CGzFileStream::OpenRead(const QString &path) { Open(path, "rb"); }

void CGzFileStream::OpenWrite(const QString &path) { Open(path, "wb"); }

void CGzFileStream::Close()
{
    if (!m_file)
        return;
    int rc = gzclose(Handle(m_file));
    m_file = nullptr;
    if (m_writing && rc != Z_OK)
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(m_path));
}

void CGzFileStream::Fail(const QString &reason) const
{
    throw CKelvoError(QStringLiteral("Could not read %1: %2").arg(m_path, reason));
}

void CGzFileStream::CheckDirect()
{
    if (m_checkedDirect)
        return;
    m_checkedDirect = true;
    // zlib reads a file without a gzip header as plain bytes; survey files are always
    // compressed, so such a file is not one of ours.
    if (gzdirect(Handle(m_file)))
        Fail(QStringLiteral("it is not a gzip file"));
}

void CGzFileStream::ReadExactly(void *buffer, unsigned count)
{
    if (!m_file)
        Fail(QStringLiteral("the file is not open"));
    CheckDirect();
    int got = count == 0 ? 0 : gzread(Handle(m_file), buffer, count);
    int errnum = Z_OK;
    const char *message = gzerror(Handle(m_file), &errnum);
    // A truncated or damaged stream shows only through the error call: a short read may
    // look like a clean end of file otherwise.
    if (errnum != Z_OK && errnum != Z_STREAM_END) {
        if (errnum == Z_BUF_ERROR)
            Fail(QStringLiteral("the file ends early"));
        // Lack of memory is the reader's to tell, as it tells it however the file is read.
        if (errnum == Z_MEM_ERROR)
            throw std::bad_alloc();
        Fail(ZlibReason(message, m_path));
    }
    if (got < 0 || static_cast<unsigned>(got) != count)
        Fail(QStringLiteral("the file ends early"));
}

int CGzFileStream::ReadInt(int *value)
{
    unsigned char bytes[4];
    ReadExactly(bytes, 4);
    quint32 v = quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16)
        | (quint32(bytes[3]) << 24);
    *value = static_cast<int>(v);
    return 4;
}

int CGzFileStream::ReadString(QString &text)
{
    int length = 0;
    ReadInt(&length);
    if (length < 0 || length > MaxTextLength)
        Fail(QStringLiteral("a text length of %1 is outside 0 to %2").arg(length).arg(MaxTextLength));
    char buffer[MaxTextLength + 1];
    ReadExactly(buffer, static_cast<unsigned>(length));
    text = QString::fromLatin1(buffer, length);
    return length;
}

int CGzFileStream::ReadBlock(void *buffer, int count)
{
    if (count < 0)
        Fail(QStringLiteral("a block length of %1 is negative").arg(count));
    ReadExactly(buffer, static_cast<unsigned>(count));
    return count;
}

QByteArray CGzFileStream::ReadBlock(qint64 count)
{
    constexpr qint64 maxBlock = qint64(1) << 30;
    if (count < 0 || count > maxBlock)
        Fail(QStringLiteral("a block length of %1 is outside 0 to %2").arg(count).arg(maxBlock));
    // The buffer is reserved whole but only the pages that data reaches are ever touched, so a
    // length larger than the file costs nothing before the short read is found. One spare
    // byte lets the caller append a terminator without a copy.
    QByteArray data;
    data.reserve(count + 1);
    data.resize(count);
    constexpr qint64 chunk = qint64(64) << 20;
    for (qint64 done = 0; done < count; done += chunk)
        ReadExactly(data.data() + done, static_cast<unsigned>(std::min(chunk, count - done)));
    return data;
}

int CGzFileStream::WriteBlock(const void *buffer, int count)
{
    if (!m_file)
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(m_path));
    if (count <= 0)
        return 0;
    int written = gzwrite(Handle(m_file), buffer, static_cast<unsigned>(count));
    if (written != count)
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(m_path));
    return written;
}

int CGzFileStream::WriteInt(int value)
{
    quint32 v = static_cast<quint32>(value);
    unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return WriteBlock(bytes, 4);
}

int CGzFileStream::WriteString(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    if (bytes.size() > MaxTextLength)
        throw CKelvoError(QStringLiteral("Could not save to %1: a text of %2 bytes is longer than %3")
                              .arg(m_path).arg(bytes.size()).arg(MaxTextLength));
    WriteInt(static_cast<int>(bytes.size()));
    WriteBlock(bytes.constData(), static_cast<int>(bytes.size()));
    return static_cast<int>(bytes.size());
}
