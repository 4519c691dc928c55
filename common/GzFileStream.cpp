#include "common/GzFileStream.h"

#include "common/KelvoError.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

gzFile Handle(void *file) { return static_cast<gzFile>(file); }

constexpr qint64 kInputBytes = qint64(256) << 10;

} // namespace

// The file being read and the inflater over it. Members are inflated one after the other, each
// to its end, where zlib checks its checksum and length.
struct CGzFileStream::Reader
{
    QFile file;
    z_stream stream{};
    std::vector<Bytef> input = std::vector<Bytef>(static_cast<size_t>(kInputBytes));
    bool initialised = false; // the first member was begun
    bool between = true;      // at the start of the file or after a member's end
    bool ended = false;       // the data ended: the file's end, or zero bytes to it

    ~Reader()
    {
        if (initialised)
            inflateEnd(&stream);
    }

    // Reads more of the file after what is left; false at its end.
    bool Refill()
    {
        if (stream.avail_in > 0 && stream.next_in != input.data())
            std::memmove(input.data(), stream.next_in, stream.avail_in);
        stream.next_in = input.data();
        const qint64 got = file.read(reinterpret_cast<char *>(input.data()) + stream.avail_in,
                                     kInputBytes - static_cast<qint64>(stream.avail_in));
        if (got <= 0)
            return false;
        stream.avail_in += static_cast<uInt>(got);
        return true;
    }
};

CGzFileStream::CGzFileStream() = default;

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
    m_reader.reset();
    m_path = path;
    const bool writing = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
    bool opened = false;
    if (writing) {
        gzFile file = path.isEmpty() ? nullptr : gzopen(QFile::encodeName(path).constData(), mode);
        if (file) {
            gzbuffer(file, 256 * 1024);
            m_file = file;
            opened = true;
        }
    } else if (!path.isEmpty()) {
        auto reader = std::make_unique<Reader>();
        reader->file.setFileName(path);
        if (reader->file.open(QIODevice::ReadOnly)) {
            m_reader = std::move(reader);
            opened = true;
        }
    }
    if (!opened) {
        if (QFileInfo::exists(path))
            throw CKelvoError(QStringLiteral("Found %1 but could not open it!").arg(path));
        throw CKelvoError(QStringLiteral("%1 not found!").arg(path));
    }
}

void CGzFileStream::OpenRead(const QString &path) { Open(path, "rb"); }

void CGzFileStream::OpenWrite(const QString &path) { Open(path, "wb"); }

void CGzFileStream::Close()
{
    m_reader.reset();
    if (!m_file)
        return;
    int rc = gzclose(Handle(m_file));
    m_file = nullptr;
    if (rc != Z_OK)
        throw CKelvoError(QStringLiteral("Could not save to %1").arg(m_path));
}

void CGzFileStream::Fail(const QString &reason) const
{
    throw CKelvoError(QStringLiteral("Could not read %1: %2").arg(m_path, reason));
}

bool CGzFileStream::StartMember()
{
    Reader &r = *m_reader;
    while (r.stream.avail_in < 2 && r.Refill()) {
    }
    const Bytef *p = r.stream.next_in;
    const bool member = r.stream.avail_in >= 2 && p[0] == 0x1f && p[1] == 0x8b;
    if (!r.initialised) {
        // Survey files are always compressed: a file that does not begin as gzip is not ours.
        if (!member)
            Fail(QStringLiteral("it is not a gzip file"));
        const int rc = inflateInit2(&r.stream, 15 + 16);
        if (rc == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (rc != Z_OK)
            Fail(QStringLiteral("damaged data"));
        r.initialised = true;
    } else if (member) {
        inflateReset(&r.stream);
    } else {
        // gzip itself lets zero bytes pad a file after its last member; anything else there
        // is not part of the data.
        do {
            if (std::any_of(r.stream.next_in, r.stream.next_in + r.stream.avail_in, [](Bytef b) { return b != 0; }))
                Fail(QStringLiteral("there are bytes after the end of its compressed data"));
            r.stream.avail_in = 0;
        } while (r.Refill());
        r.ended = true;
        return false;
    }
    r.between = false;
    return true;
}

size_t CGzFileStream::Inflate(char *buffer, size_t count)
{
    if (!m_reader)
        Fail(QStringLiteral("the file is not open"));
    Reader &r = *m_reader;
    Bytef dropped[16384];
    size_t done = 0;
    while ((done < count || !buffer) && !r.ended) {
        if (r.between && !StartMember())
            break;
        if (r.stream.avail_in == 0 && !r.Refill())
            Fail(QStringLiteral("the file ends early"));
        const size_t room = buffer ? std::min<size_t>(count - done, uInt(1) << 30) : sizeof dropped;
        r.stream.next_out = buffer ? reinterpret_cast<Bytef *>(buffer + done) : dropped;
        r.stream.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&r.stream, Z_NO_FLUSH);
        if (buffer)
            done += room - r.stream.avail_out;
        if (rc == Z_STREAM_END) {
            r.between = true;
        } else if (rc == Z_MEM_ERROR) {
            // Lack of memory is the reader's to tell, as it tells it however the file is read.
            throw std::bad_alloc();
        } else if (rc != Z_OK) {
            // zlib's own words for a damaged stream ("incorrect data check", "invalid block
            // type" ...); it never stops for want of room or input here, as both are given.
            Fail(r.stream.msg ? QString::fromLatin1(r.stream.msg) : QStringLiteral("damaged data"));
        }
    }
    return done;
}

void CGzFileStream::ReadExactly(void *buffer, unsigned count)
{
    if (count > 0 && Inflate(static_cast<char *>(buffer), count) != count)
        Fail(QStringLiteral("the file ends early"));
}

void CGzFileStream::StartAt(qint64 offset)
{
    if (!m_reader || m_reader->initialised || !m_reader->file.seek(offset))
        Fail(QStringLiteral("the file could not be read"));
}

void CGzFileStream::ReadToEnd()
{
    Inflate(nullptr, 0);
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
    // The buffer grows as the data comes, twice as large each time it is full, so that a length
    // larger than the file takes memory only for the data there is.
    QByteArray data;
    for (qint64 done = 0; done < count;) {
        const qint64 step = std::min(count - done, std::max(done, qint64(64) << 10));
        data.resize(done + step);
        ReadExactly(data.data() + done, static_cast<unsigned>(step));
        done += step;
    }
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
