#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A stream of raw values over one gzip file: 32-bit little-endian integers, texts stored as a
// 32-bit length followed by their Latin-1 bytes (no terminator, at most 1023 bytes), and raw
// blocks whose length the reader knows from context.
//
// Reading is strict: a short read, a damaged or truncated compressed stream, a file that is
// not gzip at all, bytes after the last gzip member that are not one, or a text length outside
// 0 to 1023 raises CKelvoError with a message that names the file; zlib's lack of memory throws
// std::bad_alloc. The file may be one gzip member or several one after the other, read as one
// stream. Writing a text longer than 1023 bytes raises as well.
class CGzFileStream
{
public:
    static constexpr int MaxTextLength = 1023;

    CGzFileStream();
    virtual ~CGzFileStream();
    CGzFileStream(const CGzFileStream &) = delete;
    CGzFileStream &operator=(const CGzFileStream &) = delete;

    virtual int WriteString(const QString &text);
    virtual int WriteInt(int value);
    virtual int ReadString(QString &text);
    virtual int ReadInt(int *value);
    virtual int ReadBlock(void *buffer, int count);
    virtual int WriteBlock(const void *buffer, int count);
    virtual void OpenRead(const QString &path);
    virtual void OpenWrite(const QString &path);
    // Opens with a zlib mode text ("rb", "wb", "wb9" ...). Raises "%s not found!" when the
    // file does not exist and "Found %s but could not open it!" when it does.
    virtual void Open(const QString &path, const char *mode);

    // Reads a block of count bytes into a growing buffer, so that a hostile length cannot make
    // the reader allocate more than the file really holds.
    QByteArray ReadBlock(qint64 count);

    // Before anything is read: reads the file from offset on, as though it began there (where a
    // gzip member begins after members already read and checked).
    void StartAt(qint64 offset);

    // Reads on to the end of the file, dropping what is left of the data, so that every
    // member's checksum and length are checked: a member cut short or damaged anywhere, even in
    // its last 8 bytes, raises, as do bytes after the last member that are not one (zero bytes
    // padding the file excepted, as gzip allows).
    void ReadToEnd();

    // Closes the file. After writing, raises when zlib could not finish the file.
    void Close();
    bool IsOpen() const { return m_file != nullptr || m_reader != nullptr; }
    const QString &Path() const { return m_path; }

    // The error of this stream's file: "Could not read PATH: reason".
    [[noreturn]] void Fail(const QString &reason) const;

private:
    struct Reader;

    void ReadExactly(void *buffer, unsigned count);
    // Inflates up to count bytes to buffer (none where it is null, dropping them); fewer only
    // where the file's data ends before them.
    size_t Inflate(char *buffer, size_t count);
    // At the start of the file or after a member: begins the next member, or returns false
    // where the data ends there.
    bool StartMember();

    void *m_file = nullptr; // gzFile, when writing
    std::unique_ptr<Reader> m_reader; // when reading
    QString m_path;
};
