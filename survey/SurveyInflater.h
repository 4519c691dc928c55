#pragma once

// Reading a survey file as it is inflated: the inflater, the head read from it with the gzip
// stream's layout, and the respondent block's bytes in order.

#include "common/GzFileStream.h"
#include "common/KelvoError.h"

#include <QFile>
#include <QString>

#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Thrown where a survey file does not suit reading as it is inflated: the caller reads the
// file again through the gzip stream, which reports any fault exactly as it always has.
struct CUnread
{
};

// Thrown where a survey file read as it is inflated holds a fault that the gzip stream would
// name alike: the caller reports it without reading the file again.
struct CFinalFault
{
    CKelvoError error;
};

// Thrown where the compressed data of a survey file read as it is inflated is damaged: the
// gzip stream's words for the fault (reason), or, where they cannot be told from here (reason
// empty), the offset in the file of the gzip member it lies in, from which the stream, reading
// that member on, finds them. Every member before it was read to its end and checked.
struct CInflateFault
{
    QString reason;
    qint64 member = 0;
};

// A survey file inflated as it is read, a piece at a time: the inflater keeps the history the
// stream refers back to, so the text never stands in memory whole and the buffers it passes
// through are used again and again. It reads files of one gzip member or several one after the
// other, each read to its end and its checksum and size checked, with nothing after the last
// but zero bytes padding the file, as gzip allows. A fault of the compressed data (the file
// ending inside a member, a checksum or size that the data does not match, bytes after the last
// member, damaged data) throws CInflateFault once the bytes before it have been read.
class CSurveyInflater
{
public:
    CSurveyInflater() : m_state(std::make_unique<inflate_state>()) {}

    // False when the file cannot be opened or does not begin as gzip with no reserved flags, and
    // while inflating as read is turned off.
    bool Open(const QString &path)
    {
        if (s_off.load(std::memory_order_relaxed))
            return false;
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        m_input.resize(kInputBytes);
        isal_inflate_init(m_state.get());
        m_state->crc_flag = ISAL_GZIP;
        return AtMember();
    }

    // Inflates count bytes to out; fewer only where the file's data ends before them or a fault
    // follows the bytes given, which the next call throws.
    size_t Read(char *out, size_t count)
    {
        if (m_fault && count > 0)
            throw *m_fault;
        size_t done = 0;
        try {
            while (done < count && !m_ended)
                done += Step(out + done, count - done);
        } catch (const CInflateFault &fault) {
            if (done == 0)
                throw;
            m_fault = fault;
        }
        return done;
    }

    // Inflates what follows, which nothing reads, to the end of the file.
    void Finish()
    {
        std::vector<char> rest(kInputBytes);
        while (!m_ended)
            Read(rest.data(), rest.size());
    }

    // For tests: while off, every file is left to the gzip stream, so that both ways of reading
    // can be shown to end alike.
    static void TurnOff(bool off) { s_off.store(off, std::memory_order_relaxed); }

private:
    static constexpr size_t kInputBytes = size_t(256) << 10;

    // One call of the inflater, up to count bytes to out; returns the bytes it made.
    size_t Step(char *out, size_t count)
    {
        if (m_state->avail_in == 0)
            Refill();
        const uint32_t room = static_cast<uint32_t>(std::min<size_t>(count, uint32_t(1) << 30));
        const uint32_t before = m_state->avail_in;
        m_state->next_out = reinterpret_cast<uint8_t *>(out);
        m_state->avail_out = room;
        const int result = isal_inflate(m_state.get());
        if (result == ISAL_INCORRECT_CHECKSUM && m_state->block_state == ISAL_BLOCK_FINISH)
            throw CInflateFault{TrailerFault(), m_member};
        if (result != ISAL_DECOMP_OK)
            throw CInflateFault{QString(), m_member};
        const uint32_t made = room - m_state->avail_out;
        if (m_state->block_state == ISAL_BLOCK_FINISH) {
            NextMember();
        } else if (made == 0 && m_state->avail_in == before && !Refill()) {
            // Nothing more comes: every byte was taken and the member goes on, or the inflater
            // will not take the bytes it has.
            throw CInflateFault{before == 0 ? CutFault() : QString(), m_member};
        }
        return made;
    }

    // Reads more of the file after the input not yet inflated; false at the file's end.
    bool Refill()
    {
        const uint32_t kept = m_state->avail_in;
        if (kept > 0 && m_state->next_in != m_input.data())
            std::memmove(m_input.data(), m_state->next_in, kept);
        m_state->next_in = m_input.data();
        const qint64 got = m_file.read(reinterpret_cast<char *>(m_input.data()) + kept, static_cast<qint64>(m_input.size() - kept));
        if (got <= 0)
            return false;
        m_state->avail_in = kept + static_cast<uint32_t>(got);
        return true;
    }

    // Whether a gzip member with no reserved flags begins here. Flag bits that the format
    // reserves are refused by the stream reader, which names them; such a file is left to it.
    bool AtMember()
    {
        while (m_state->avail_in < 4 && Refill()) {
        }
        const uint8_t *p = m_state->next_in;
        return m_state->avail_in >= 4 && p[0] == 0x1f && p[1] == 0x8b && (p[3] & 0xE0) == 0;
    }

    // After a member, whose checksum and size the inflater checked at its end: the next member,
    // or the end of the file (zero bytes to it as well), as the gzip stream tells them apart.
    void NextMember()
    {
        while (m_state->avail_in < 2 && Refill()) {
        }
        const uint8_t *p = m_state->next_in;
        if (m_state->avail_in >= 2 && p[0] == 0x1f && p[1] == 0x8b) {
            m_member = m_file.pos() - m_state->avail_in;
            if (!AtMember())
                throw CInflateFault{QString(), m_member}; // a header cut short, or reserved flags
            isal_inflate_reset(m_state.get());
            m_state->crc_flag = ISAL_GZIP;
            return;
        }
        do {
            if (std::any_of(m_state->next_in, m_state->next_in + m_state->avail_in, [](uint8_t b) { return b != 0; }))
                throw CInflateFault{QStringLiteral("there are bytes after the end of its compressed data"), m_member};
            m_state->avail_in = 0;
        } while (Refill());
        m_ended = true;
    }

    // The words for a member that the file ends inside. Where its data is whole and only part
    // of its trailer is there, which the inflater holds, the gzip stream compares the checksum
    // as soon as its 4 bytes are. Empty where the inflater's state does not show which.
    QString CutFault() const
    {
        const QString early = QStringLiteral("the file ends early");
        switch (m_state->block_state) {
        case ISAL_CHECKSUM_CHECK:
            if (m_state->read_in_length != 0 || m_state->tmp_in_size < 0 || m_state->tmp_in_size >= 8)
                return QString();
            return m_state->tmp_in_size >= 4 && Word(m_state->tmp_in_buffer) != m_state->crc
                ? QStringLiteral("incorrect data check")
                : early;
        case ISAL_BLOCK_INPUT_DONE:
        case ISAL_BLOCK_FINISH:
        case ISAL_ZLIB_DICT:
            return QString();
        default: // in the member's header or its data
            return early;
        }
    }

    static quint32 Word(const uint8_t *p)
    {
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

    // The words for a member whose 8-byte trailer, just read, the data does not match: its
    // checksum is compared first, then its size, as the gzip stream compares them. Empty where
    // both match what the inflater found.
    QString TrailerFault() const
    {
        const qint64 at = m_file.pos() - m_state->avail_in - 8;
        QFile file(m_file.fileName());
        uint8_t trailer[8];
        if (at < m_member || !file.open(QIODevice::ReadOnly) || !file.seek(at)
            || file.read(reinterpret_cast<char *>(trailer), 8) != 8)
            return QString();
        if (Word(trailer) != m_state->crc)
            return QStringLiteral("incorrect data check");
        if (Word(trailer + 4) != m_state->total_out)
            return QStringLiteral("incorrect length check");
        return QString();
    }

    QFile m_file;
    std::vector<uint8_t> m_input;
    std::unique_ptr<inflate_state> m_state;
    qint64 m_member = 0; // where the member being inflated begins in the file
    std::optional<CInflateFault> m_fault; // found after bytes that were given, thrown next
    bool m_ended = false;
    static inline std::atomic<bool> s_off{false};
};

// The head of a survey file (numbers, texts, the definition lines and the block length) read
// with the stream's layout from the inflater. What it inflated past the head, the first bytes of
// the respondent block, is handed on by Rest(). A text length out of range, or the data ending,
// throws CUnread.
class CInflatedHead : public CGzFileStream
{
public:
    explicit CInflatedHead(CSurveyInflater &inflater) : m_inflater(inflater) {}

    int ReadInt(int *value) override
    {
        const uchar *p = reinterpret_cast<const uchar *>(Take(4));
        *value = static_cast<int>(quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24));
        return 4;
    }

    int ReadString(QString &text) override
    {
        int length = 0;
        ReadInt(&length);
        if (length < 0 || length > MaxTextLength)
            throw CUnread();
        text = QString::fromLatin1(Take(static_cast<size_t>(length)), length);
        return length;
    }

    int ReadBlock(void *buffer, int count) override
    {
        if (count < 0)
            throw CUnread();
        std::memcpy(buffer, Take(static_cast<size_t>(count)), static_cast<size_t>(count));
        return count;
    }

    // The bytes inflated beyond those read.
    std::vector<char> Rest() { return std::vector<char>(m_text.begin() + static_cast<std::ptrdiff_t>(m_pos), m_text.end()); }

private:
    const char *Take(size_t count)
    {
        // What was read is let go before more is inflated, so that the head of many definition
        // lines never stands whole in memory.
        if (m_text.size() - m_pos < count && m_pos > 0) {
            m_text.erase(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(m_pos));
            m_pos = 0;
        }
        while (m_text.size() - m_pos < count) {
            const size_t had = m_text.size();
            const size_t more = std::max<size_t>(size_t(64) << 10, count);
            m_text.resize(had + more);
            const size_t got = m_inflater.Read(m_text.data() + had, more);
            m_text.resize(had + got);
            if (got == 0)
                throw CUnread();
        }
        const char *p = m_text.data() + m_pos;
        m_pos += count;
        return p;
    }

    CSurveyInflater &m_inflater;
    std::vector<char> m_text;
    size_t m_pos = 0;
};

// The respondent block's bytes in order: those the head inflated past itself (or put back)
// first, then from the inflater.
class CBlockFeed
{
public:
    CBlockFeed(std::vector<char> rest, CSurveyInflater &inflater) : m_pending(std::move(rest)), m_inflater(inflater) {}

    // Exactly count bytes to out. The data ending before them is the block ending early.
    void Read(char *out, size_t count)
    {
        const size_t early = std::min(count, m_pending.size() - m_pos);
        if (early > 0) {
            std::memcpy(out, m_pending.data() + m_pos, early);
            m_pos += early;
            if (m_pos == m_pending.size()) {
                m_pending = std::vector<char>();
                m_pos = 0;
            }
        }
        for (size_t done = early; done < count;) {
            const size_t got = m_inflater.Read(out + done, count - done);
            if (got == 0)
                throw CInflateFault{QStringLiteral("the file ends early")};
            done += got;
        }
    }

    // Puts bytes read from the front of the block back in front of what is still to come.
    void PutBack(const char *bytes, size_t count)
    {
        std::vector<char> joined(bytes, bytes + count);
        joined.insert(joined.end(), m_pending.begin() + static_cast<std::ptrdiff_t>(m_pos), m_pending.end());
        m_pending = std::move(joined);
        m_pos = 0;
    }

private:
    std::vector<char> m_pending;
    size_t m_pos = 0;
    CSurveyInflater &m_inflater;
};
