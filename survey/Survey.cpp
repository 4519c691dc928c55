#include "survey/Survey.h"

#include "common/Constants.h"
#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "common/TextHelpers.h"
#include "common/UserNotifier.h"
#include "common/ItemList.h"
#include "survey/SurveyPath.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <isa-l/igzip_lib.h>
#include <sys/mman.h>

// Whether AddressSanitizer instruments the build (GCC and clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
#define KELVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KELVO_ADDRESS_SANITIZER
#define KELVO_ADDRESS_SANITIZER 0
#endif

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace {

constexpr int kRecordLength = 81; // 80 card columns and a separator byte
constexpr int kCardColumns = 80;
constexpr int kWeightCard = 11;
// Limits far above any real survey (a large one has a few thousand items and some tens of
// thousands of respondents), so that a hostile file is refused before it makes the loader
// allocate without bound: the definition lines, and the item values, one byte each at least.
constexpr int kMaxDefinitions = 200000;
constexpr size_t kMaxValues = size_t(1) << 30;
const QString kAdultsLine = QStringLiteral("0 11 30:1 ADULTS AGE 18+");
const QString kAdultsCard12Line = QStringLiteral("0  12 30:1 ADULTS AGE 18+");
const QString kInternetName = KConst::InternetNoEmailItem;

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline int PopCount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Reads a field of width bytes with atof rules. Returns true with the value in whole when it
// is an integer that an int32 holds exactly (and not -0); otherwise false with the value in real.
bool ParseField(const char *p, int width, int32_t &whole, double &real)
{
    int i = 0;
    while (i < width && IsSpace(p[i]))
        ++i;
    if (i == width) {
        whole = 0;
        return true;
    }
    bool negative = false;
    if (p[i] == '+' || p[i] == '-') {
        negative = p[i] == '-';
        ++i;
    }
    const int start = i;
    int64_t v = 0;
    while (i < width && IsDigit(p[i]) && i - start < 9) {
        v = v * 10 + (p[i] - '0');
        ++i;
    }
    bool plain = true;
    if (i < width) {
        const char c = p[i];
        if (c == '.' || c == 'e' || c == 'E' || IsDigit(c))
            plain = false;
        else if (i == start && (c == 'i' || c == 'I' || c == 'n' || c == 'N'))
            plain = false;
    }
    if (plain && !(negative && v == 0 && i > start)) {
        whole = static_cast<int32_t>(negative ? -v : v);
        return true;
    }
    char buffer[kCardColumns + 1];
    std::memcpy(buffer, p, static_cast<size_t>(width));
    buffer[width] = '\0';
    real = KNum::Atof(buffer);
    if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) <= 2147483647.0
        && !(real == 0 && std::signbit(real))) {
        whole = static_cast<int32_t>(real);
        return true;
    }
    return false;
}

// The weight field times 100, computed from the decimal text so that "0.29" gives exactly 29:
// the digits are read as an integer and the decimal point moved two places before the one
// rounding to double.
double ParseWeight100(const char *p, int width)
{
    int i = 0;
    while (i < width && IsSpace(p[i]))
        ++i;
    std::string digits;
    if (i < width && (p[i] == '+' || p[i] == '-')) {
        if (p[i] == '-')
            digits += '-';
        ++i;
    }
    bool any = false;
    int exponent = 2;
    while (i < width && IsDigit(p[i])) {
        digits += p[i++];
        any = true;
    }
    if (i < width && p[i] == '.') {
        ++i;
        while (i < width && IsDigit(p[i])) {
            digits += p[i++];
            --exponent;
            any = true;
        }
    }
    if (!any) {
        char buffer[kCardColumns + 1];
        std::memcpy(buffer, p, static_cast<size_t>(width));
        buffer[width] = '\0';
        return KNum::Atof(buffer) * 100.0; // "inf", "nan" or nothing at all
    }
    if (i < width && (p[i] == 'e' || p[i] == 'E')) {
        int j = i + 1;
        bool negativeExp = false;
        if (j < width && (p[j] == '+' || p[j] == '-')) {
            negativeExp = p[j] == '-';
            ++j;
        }
        if (j < width && IsDigit(p[j])) {
            int e = 0;
            while (j < width && IsDigit(p[j])) {
                if (e < 100000)
                    e = e * 10 + (p[j] - '0');
                ++j;
            }
            exponent += negativeExp ? -e : e;
        }
    }
    digits += 'e';
    digits += std::to_string(exponent);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Thrown where a survey file does not suit reading as it is inflated: the caller reads the
// file again through the gzip stream, which reports any fault exactly as it always has.
struct CUnread
{
};

} // namespace

// A survey file inflated as it is read, a piece at a time: the inflater keeps the history the
// stream refers back to, so the text never stands in memory whole and the buffers it passes
// through are used again and again. It serves only files that inflate cleanly as one gzip
// member, checksum and size right, with nothing after it; anything else throws CUnread.
class CSurveyInflater
{
public:
    CSurveyInflater() : m_state(std::make_unique<inflate_state>()) {}

    // False when the file cannot be opened or does not begin as gzip.
    bool Open(const QString &path)
    {
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        m_input.resize(kInputBytes);
        isal_inflate_init(m_state.get());
        m_state->crc_flag = ISAL_GZIP;
        if (!Refill() || m_state->avail_in < 2 || m_input[0] != 0x1f || m_input[1] != 0x8b)
            return false;
        return true;
    }

    // Inflates count bytes to out; fewer only where the stream ends before them.
    size_t Read(char *out, size_t count)
    {
        size_t done = 0;
        while (done < count && !m_ended) {
            if (m_state->avail_in == 0 && !Refill())
                throw CUnread(); // the file ends inside the stream
            const uint32_t room = static_cast<uint32_t>(std::min<size_t>(count - done, uint32_t(1) << 30));
            const uint32_t before = m_state->avail_in;
            m_state->next_out = reinterpret_cast<uint8_t *>(out + done);
            m_state->avail_out = room;
            if (isal_inflate(m_state.get()) != ISAL_DECOMP_OK)
                throw CUnread();
            const uint32_t made = room - m_state->avail_out;
            done += made;
            if (m_state->block_state == ISAL_BLOCK_FINISH)
                m_ended = true;
            else if (made == 0 && m_state->avail_in == before)
                throw CUnread();
        }
        return done;
    }

    // Inflates what follows, which nothing reads, and checks that the member ends the file.
    void Finish()
    {
        std::vector<char> rest(kInputBytes);
        while (!m_ended)
            Read(rest.data(), rest.size());
        if (m_state->avail_in != 0 || Refill())
            throw CUnread();
    }

private:
    static constexpr size_t kInputBytes = size_t(256) << 10;

    bool Refill()
    {
        const qint64 got = m_file.read(reinterpret_cast<char *>(m_input.data()), static_cast<qint64>(m_input.size()));
        if (got <= 0)
            return false;
        m_state->next_in = m_input.data();
        m_state->avail_in = static_cast<uint32_t>(got);
        return true;
    }

    QFile m_file;
    std::vector<uint8_t> m_input;
    std::unique_ptr<inflate_state> m_state;
    bool m_ended = false;
};

namespace {

// The head of a survey file (numbers, texts, the definition lines and the block length) read
// with the stream's layout from the inflater. What it inflated past the head, the first bytes of
// the respondent block, is handed on by Rest(). A text length out of range throws CUnread.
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

    // Exactly count bytes to out, or throws CUnread.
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
        if (count > early && m_inflater.Read(out + early, count - early) != count - early)
            throw CUnread();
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

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// How many threads share work over the respondents of this many bitmap words: up to one for
// each 16 words (1,024 respondents), and no more than the processors or 8.
size_t ThreadsFor(size_t words)
{
    return std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), 8), 1,
                              std::max<size_t>(1, words / 16));
}

// Runs work(0) to work(threads - 1), all but the first on threads of their own, and waits for
// them; a share that gets no thread runs on this one.
template <class Work>
void RunShared(size_t threads, const Work &work)
{
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work, t);
        } catch (const std::system_error &) {
            work(t);
        }
    }
    if (threads > 0)
        work(0);
    for (std::thread &thread : pool)
        thread.join();
}

constexpr size_t kNowhere = std::numeric_limits<size_t>::max();
// Bytes readable past the last card image of any run the decoder is given: it reads the
// columns of 64 respondents 64 columns at a time.
constexpr size_t kReadPast = 64;

// Market codes (columns 8 to 10) compared as the records show them or upper-cased.
bool SameMarket(const char *a, const char *b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::memcmp(a, b, 3) == 0
        || (upper(a[0]) == upper(b[0]) && upper(a[1]) == upper(b[1]) && upper(a[2]) == upper(b[2]));
}

// Transposes a 64 x 64 bit matrix in place: bit j of row i becomes bit i of row j.
void Transpose64(uint64_t rows[64])
{
    uint64_t mask = 0x00000000FFFFFFFFull;
    for (unsigned j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (unsigned k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const uint64_t t = ((rows[k] >> j) ^ rows[k | j]) & mask;
            rows[k] ^= t << j;
            rows[k | j] ^= t;
        }
    }
}

bool HasAvx2();

// For the 64 card columns from p on of 64 respondents stride bytes apart: bit j of rows[i] set
// where column j of respondent i holds the digit 1; returns the columns where any of them
// holds anything but 0, 1 or a blank.
uint64_t ClassifyColumns(const char *p, size_t stride, uint64_t rows[64])
{
    uint64_t other = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0'), digitOne = _mm_set1_epi8('1'), blank = _mm_set1_epi8(' ');
    for (size_t i = 0; i < 64; ++i, p += stride) {
        uint64_t one = 0;
        for (unsigned q = 0; q < 4; ++q) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * q));
            const __m128i isOne = _mm_cmpeq_epi8(c, digitOne);
            const __m128i plain = _mm_or_si128(_mm_or_si128(isOne, _mm_cmpeq_epi8(c, zero)), _mm_cmpeq_epi8(c, blank));
            one |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(isOne))) << (16 * q);
            other |= uint64_t(static_cast<uint16_t>(~_mm_movemask_epi8(plain))) << (16 * q);
        }
        rows[i] = one;
    }
#else
    for (size_t i = 0; i < 64; ++i, p += stride) {
        uint64_t one = 0;
        for (unsigned j = 0; j < 64; ++j) {
            one |= uint64_t(p[j] == '1') << j;
            other |= uint64_t(p[j] != '0' && p[j] != '1' && p[j] != ' ') << j;
        }
        rows[i] = one;
    }
#endif
    return other;
}

#if defined(__x86_64__)
// The same 32 columns at a time.
__attribute__((target("avx2"))) uint64_t ClassifyColumns256(const char *p, size_t stride, uint64_t rows[64])
{
    const __m256i zero = _mm256_set1_epi8('0'), digitOne = _mm256_set1_epi8('1'), blank = _mm256_set1_epi8(' ');
    uint64_t other = 0;
    for (size_t i = 0; i < 64; ++i, p += stride) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        const __m256i oneLow = _mm256_cmpeq_epi8(low, digitOne), oneHigh = _mm256_cmpeq_epi8(high, digitOne);
        const __m256i plainLow = _mm256_or_si256(_mm256_or_si256(oneLow, _mm256_cmpeq_epi8(low, zero)),
                                                 _mm256_cmpeq_epi8(low, blank));
        const __m256i plainHigh = _mm256_or_si256(_mm256_or_si256(oneHigh, _mm256_cmpeq_epi8(high, zero)),
                                                  _mm256_cmpeq_epi8(high, blank));
        rows[i] = uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(oneLow)))
            | (uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(oneHigh))) << 32);
        other |= ~(uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(plainLow)))
                   | (uint64_t(static_cast<uint32_t>(_mm256_movemask_epi8(plainHigh))) << 32));
    }
    return other;
}
#endif

// The usual wide field read at a glance: blanks, a minus perhaps, then up to nine digits to its
// end. False for anything else (a "-0" among them), which ParseField reads.
inline bool PlainNumber(const char *p, int width, int32_t &whole)
{
    int i = 0;
    while (i < width && p[i] == ' ')
        ++i;
    if (i == width) {
        whole = 0;
        return true;
    }
    const bool negative = p[i] == '-';
    if (negative)
        ++i;
    if (i == width || width - i > 9)
        return false;
    int32_t v = 0;
    for (; i < width; ++i) {
        const unsigned digit = static_cast<unsigned char>(p[i]) - unsigned('0');
        if (digit > 9u)
            return false;
        v = v * 10 + static_cast<int32_t>(digit);
    }
    if (negative && v == 0)
        return false;
    whole = negative ? -v : v;
    return true;
}

} // namespace

// Decodes runs of respondents' card images into the items' match bits, counts and values, and
// into the weights and the zip fields. Runs of 64 respondents (one bitmap word) are
// independent: any of them may be decoded at once on different threads, each with its own slot.
//
// An item's values of 0 and 1 are answered by its match bits alone. The first value of any
// other whole number gives the item a column of them (bytes for fields of one or two columns,
// which hold -9 to 99 at most; else 32-bit integers), zero-filled, where only those values are
// written: a 0 left where a match bit is set is a 1, filled in at the end. The first value that
// is not a whole number gives it a column of such values with a bitmap of where they stand; at
// the end the item's values are all put into that column.
class CSurvey::CDecoder
{
public:
    struct Slot
    {
        std::vector<uint> counts;       // by item, the values above 0
        size_t wrongCard = kNowhere;    // the first record whose card is not the one expected
        size_t otherMarket = kNowhere;  // the first record with another market code
        size_t firstZero = kNowhere;    // the first zero byte of the block
        bool outOfMemory = false;
    };

    CDecoder(CSurvey &survey, size_t threads)
        : m_survey(survey), m_n(static_cast<size_t>(survey.m_respondentCount)), m_words((m_n + 63) / 64),
          m_stride(static_cast<size_t>(survey.m_recordsPerRespondent) * kRecordLength),
          m_items(survey.m_columns.size()), m_slots(threads), m_intStore(std::make_unique<std::atomic<void *>[]>(m_items)),
          m_realStore(std::make_unique<std::atomic<double *>[]>(m_items)), m_realAt(m_items),
          m_weights(std::max<size_t>(1, m_n * sizeof(double)))
    {
        for (Slot &slot : m_slots)
            slot.counts.assign(m_items, 0);
        for (size_t k = 0; k < m_items; ++k) {
            m_intStore[k].store(nullptr, std::memory_order_relaxed);
            m_realStore[k].store(nullptr, std::memory_order_relaxed);
        }
        // One-column items by the 64 columns of the card images they fall in; the others.
        std::vector<std::pair<size_t, uint32_t>> ones;
        for (size_t k = 0; k < m_items; ++k) {
            const Column &col = survey.m_columns[k];
            if (col.width == 1)
                ones.emplace_back(static_cast<size_t>(col.offset), static_cast<uint32_t>(k));
            else
                m_wider.push_back(static_cast<uint32_t>(k));
        }
        std::sort(ones.begin(), ones.end());
        for (const auto &[offset, k] : ones) {
            const size_t start = offset / 64 * 64;
            if (m_blocks.empty() || m_blocks.back().start != start)
                m_blocks.push_back({start, {}});
            m_blocks.back().items.emplace_back(k, static_cast<uint8_t>(offset - start));
        }
        m_weightField = static_cast<size_t>(kWeightCard - survey.m_firstCard) * kRecordLength + 11;
        if (survey.m_hasZipLine) {
            m_zipField = static_cast<size_t>(survey.m_zipCard - survey.m_firstCard) * kRecordLength
                + static_cast<size_t>(survey.m_zipColumn);
            m_zipWidth = static_cast<size_t>(survey.m_zipWidth);
            m_zips = CBigBuffer(std::max<size_t>(1, m_n * m_zipWidth));
        }
        std::memcpy(m_firstMarket, survey.m_records + 7, 3);
    }

    Slot &operator[](size_t s) { return m_slots[s]; }
    size_t Slots() const { return m_slots.size(); }
    // The first record's market code.
    const char *FirstMarket() const { return m_firstMarket; }

    // Decodes count respondents from first on, whose records begin at text and may be read
    // kReadPast bytes beyond their end; first is a multiple of 64. With checks, the records'
    // card numbers are checked and their market codes and bytes scanned as well.
    void Decode(size_t s, const char *text, size_t first, size_t count, bool checks)
    {
        Slot &slot = m_slots[s];
        try {
            for (size_t done = 0; done < count; done += 64) {
                const size_t run = std::min<size_t>(64, count - done);
                DecodeRun(slot, text + done * m_stride, first + done, run);
            }
        } catch (const std::bad_alloc &) {
            slot.outOfMemory = true;
            return;
        }
        const char *p = text;
        for (size_t r = first; r < first + count; ++r, p += m_stride) {
            reinterpret_cast<double *>(m_weights.data())[r] = ParseWeight100(p + m_weightField, 8);
            if (m_zipWidth > 0)
                std::memcpy(m_zips.data() + r * m_zipWidth, p + m_zipField, m_zipWidth);
        }
        if (checks)
            Check(slot, text, first, count);
    }

    // The weights decoded, respondent by respondent.
    const double *Weights() const { return reinterpret_cast<const double *>(m_weights.data()); }
    // The zip field of respondent r.
    const char *ZipField(size_t r) const { return m_zips.data() + r * m_zipWidth; }

    // After every run: the counts, and each item's values in the column of their kind.
    void Finish()
    {
        for (const Slot &slot : m_slots) {
            if (slot.outOfMemory)
                throw std::bad_alloc();
        }
        for (Item &item : m_survey.m_items) {
            for (const Slot &slot : m_slots)
                item.count += slot.counts[item.code];
        }
        for (size_t k = 0; k < m_items; ++k) {
            Column &col = m_survey.m_columns[k];
            void *ints = m_intStore[k].load(std::memory_order_relaxed);
            double *real = m_realStore[k].load(std::memory_order_relaxed);
            if (ints) {
                // A set match bit over a 0 is a 1 (and a value that is not a whole number,
                // which the column of those holds).
                const uint64_t *at = real ? m_realAt[k].data() : nullptr;
                for (size_t w = 0; w < m_words; ++w) {
                    for (uint64_t bits = col.bits[w] & ~(at ? at[w] : 0); bits != 0; bits &= bits - 1) {
                        const size_t r = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                        if (col.width <= 2 && static_cast<int8_t *>(ints)[r] == 0)
                            static_cast<int8_t *>(ints)[r] = 1;
                        else if (col.width > 2 && static_cast<int32_t *>(ints)[r] == 0)
                            static_cast<int32_t *>(ints)[r] = 1;
                    }
                }
                col.type = col.width <= 2 ? Column::Type::Int8 : Column::Type::Int32;
            }
            if (real) {
                const std::vector<uint64_t> &at = m_realAt[k];
                for (size_t r = 0; r < m_n; ++r) {
                    if ((at[r >> 6] >> (r & 63)) & 1)
                        continue;
                    if (!ints)
                        real[r] = col.Matches(r) ? 1.0 : 0.0;
                    else
                        real[r] = col.width <= 2 ? static_cast<int8_t *>(ints)[r] : static_cast<int32_t *>(ints)[r];
                }
                col.type = Column::Type::Double;
                col.small = std::vector<int8_t>();
                col.whole = std::vector<int32_t>();
                m_realAt[k] = std::vector<uint64_t>();
            }
        }
    }

private:
    struct Block
    {
        size_t start = 0; // the first of its 64 columns, from a respondent's first record
        std::vector<std::pair<uint32_t, uint8_t>> items; // one-column items and their columns in it
    };

    void DecodeRun(Slot &slot, const char *text, size_t first, size_t run)
    {
        const size_t word = first / 64;
        if (run == 64) {
            // One-column items 64 columns at a time: each respondent's columns classified, then
            // turned into a word of 64 respondents for each column. A column with anything but
            // 0, 1 and blanks is read value by value.
            uint64_t rows[64];
            for (const Block &block : m_blocks) {
#if defined(__x86_64__)
                const uint64_t other = m_avx2 ? ClassifyColumns256(text + block.start, m_stride, rows)
                                              : ClassifyColumns(text + block.start, m_stride, rows);
#else
                const uint64_t other = ClassifyColumns(text + block.start, m_stride, rows);
#endif
                Transpose64(rows);
                for (const auto &[k, column] : block.items) {
                    if ((other >> column) & 1) {
                        DecodeItem(slot, k, text, first, run);
                    } else {
                        m_survey.m_columns[k].bits[word] = rows[column];
                        slot.counts[k] += static_cast<uint>(__builtin_popcountll(rows[column]));
                    }
                }
            }
        } else {
            for (const Block &block : m_blocks) {
                for (const auto &item : block.items)
                    DecodeItem(slot, item.first, text, first, run);
            }
        }
        for (uint32_t k : m_wider)
            DecodeItem(slot, k, text, first, run);
    }

    // Item k's values for run respondents from first on, one at a time.
    void DecodeItem(Slot &slot, size_t k, const char *text, size_t first, size_t run)
    {
        Column &col = m_survey.m_columns[k];
        const int width = col.width;
        const char *p = text + col.offset;
        int32_t wholes[64];
        double reals[64];
        uint64_t bits = 0, realBits = 0;
        uint count = 0;
        bool big = false;
        for (size_t i = 0; i < run; ++i, p += m_stride) {
            int32_t whole = 0;
            double real = 0;
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
            bool isWhole = true;
            if (width == 1 && digit <= 9u)
                whole = static_cast<int32_t>(digit);
            else if (width != 1 || *p != ' ')
                isWhole = PlainNumber(p, width, whole) || ParseField(p, width, whole, real);
            if (isWhole) {
                wholes[i] = whole;
                count += whole > 0;
                bits |= uint64_t(whole != 0) << i;
                big = big || (whole != 0 && whole != 1);
            } else {
                wholes[i] = 0;
                reals[i] = real;
                count += real > 0;
                bits |= uint64_t(real != 0) << i;
                realBits |= uint64_t(1) << i;
            }
        }
        col.bits[first / 64] = bits;
        slot.counts[k] += count;
        if (big) {
            void *ints = IntStore(k);
            for (size_t i = 0; i < run; ++i) {
                if (wholes[i] != 0 && wholes[i] != 1) {
                    if (width <= 2)
                        static_cast<int8_t *>(ints)[first + i] = static_cast<int8_t>(wholes[i]);
                    else
                        static_cast<int32_t *>(ints)[first + i] = wholes[i];
                }
            }
        }
        if (realBits) {
            double *real = RealStore(k);
            for (size_t i = 0; i < run; ++i) {
                if ((realBits >> i) & 1)
                    real[first + i] = reals[i];
            }
            m_realAt[k][first / 64] = realBits;
        }
    }

    // The column of item k that made[k] points to, made by make() under the lock by the first
    // thread that asks for it.
    template <class T, class Make>
    T *MadeOnce(std::atomic<T *> *made, size_t k, Make make)
    {
        T *p = made[k].load(std::memory_order_acquire);
        if (p)
            return p;
        const std::lock_guard<std::mutex> lock(m_mutex);
        p = made[k].load(std::memory_order_relaxed);
        if (!p) {
            p = make(m_survey.m_columns[k]);
            made[k].store(p, std::memory_order_release);
        }
        return p;
    }

    void *IntStore(size_t k)
    {
        return MadeOnce(m_intStore.get(), k, [this](Column &col) -> void * {
            if (col.width <= 2) {
                col.small.assign(m_n, 0);
                return col.small.data();
            }
            col.whole.assign(m_n, 0);
            return col.whole.data();
        });
    }

    double *RealStore(size_t k)
    {
        return MadeOnce(m_realStore.get(), k, [this, k](Column &col) {
            col.real.assign(m_n, 0.0);
            m_realAt[k].assign(m_words, 0);
            return col.real.data();
        });
    }

    // The card number of every record, the market codes and the zero bytes of count respondents'
    // records from first on; the slot keeps the first of each over all the chunks it was given.
    void Check(Slot &slot, const char *text, size_t first, size_t count)
    {
        const size_t perRespondent = static_cast<size_t>(m_survey.m_recordsPerRespondent);
        const size_t firstRecord = first * perRespondent;
        const size_t records = count * perRespondent;
        for (size_t i = 0; i < records; ++i) {
            const int expected = m_survey.m_firstCard + static_cast<int>(i % perRespondent);
            if (!m_survey.HasCard(text + i * kRecordLength, expected)) {
                slot.wrongCard = std::min(slot.wrongCard, firstRecord + i);
                break;
            }
        }
        for (size_t i = 0; i < records; ++i) {
            if (!SameMarket(text + i * kRecordLength + 7, m_firstMarket)) {
                slot.otherMarket = std::min(slot.otherMarket, firstRecord + i);
                break;
            }
        }
        const size_t bytes = std::min(count * m_stride, m_survey.m_blockSize - first * m_stride);
        if (const void *zero = std::memchr(text, 0, bytes)) {
            const size_t at = first * m_stride + static_cast<size_t>(static_cast<const char *>(zero) - text);
            slot.firstZero = std::min(slot.firstZero, at);
        }
    }

    CSurvey &m_survey;
    const size_t m_n, m_words, m_stride, m_items;
    std::vector<Slot> m_slots;
    std::vector<Block> m_blocks;
    std::vector<uint32_t> m_wider;
    std::mutex m_mutex; // guards the making of value columns
    std::unique_ptr<std::atomic<void *>[]> m_intStore;
    std::unique_ptr<std::atomic<double *>[]> m_realStore;
    std::vector<std::vector<uint64_t>> m_realAt;
    CBigBuffer m_weights; // doubles, by respondent
    CBigBuffer m_zips;    // the zip fields' bytes, by respondent
    size_t m_weightField = 0, m_zipField = 0, m_zipWidth = 0;
    char m_firstMarket[3] = {};
    const bool m_avx2 = HasAvx2();
};

namespace {

// Hands chunks of the respondent block from the thread that inflates them to the threads that
// decode them, in a few buffers used again and again. work(slot, text, first, count) decodes a
// chunk; slot 0 is the inflating thread's, which decodes only where there are no other threads
// and what is left at the end.
class CChunkPipeline
{
public:
    using Work = std::function<void(size_t, const char *, size_t, size_t)>;

    CChunkPipeline(size_t workers, size_t bufferBytes, Work work) : m_work(std::move(work))
    {
        for (size_t i = 0; i < workers + 2; ++i) {
            m_buffers.push_back(std::make_unique<char[]>(bufferBytes));
            m_free.push_back(m_buffers.back().get());
        }
        for (size_t slot = 1; slot <= workers; ++slot) {
            try {
                m_threads.emplace_back(&CChunkPipeline::Run, this, slot);
            } catch (const std::system_error &) {
                break; // fewer threads; this one decodes the rest
            }
        }
    }

    ~CChunkPipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.clear();
            m_stopping = true;
        }
        m_ready.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    CChunkPipeline(const CChunkPipeline &) = delete;
    CChunkPipeline &operator=(const CChunkPipeline &) = delete;

    // A free buffer, once a thread has given one back.
    char *Acquire()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_freed.wait(lock, [this] { return !m_free.empty(); });
        char *buffer = m_free.back();
        m_free.pop_back();
        return buffer;
    }

    void Submit(char *buffer, size_t first, size_t count)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back({buffer, first, count});
        }
        if (m_threads.empty()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            DecodeHere(lock);
        } else {
            m_ready.notify_one();
        }
    }

    // Decodes what waits, here and on the threads, and ends them.
    void Finish()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_jobs.empty())
            DecodeHere(lock);
        m_stopping = true;
        lock.unlock();
        m_ready.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    struct Job
    {
        char *buffer;
        size_t first, count;
    };

    void DecodeHere(std::unique_lock<std::mutex> &lock)
    {
        const Job job = m_jobs.front();
        m_jobs.pop_front();
        lock.unlock();
        m_work(0, job.buffer, job.first, job.count);
        lock.lock();
        m_free.push_back(job.buffer);
    }

    void Run(size_t slot)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_ready.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
            if (m_jobs.empty())
                return;
            const Job job = m_jobs.front();
            m_jobs.pop_front();
            lock.unlock();
            m_work(slot, job.buffer, job.first, job.count);
            lock.lock();
            m_free.push_back(job.buffer);
            m_freed.notify_one();
        }
    }

    Work m_work;
    std::vector<std::unique_ptr<char[]>> m_buffers;
    std::vector<char *> m_free;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_freed;
    bool m_stopping = false;
};

// The bytes of respondent block that a chunk of the inflated text holds about.
constexpr size_t kChunkBytes = size_t(1) << 20;
// Chunks are whole cache lines of match bits (8 words), so that no two threads write the same
// line.
constexpr size_t kChunkRuns = 8;

} // namespace

CBigBuffer::CBigBuffer(size_t bytes)
{
#if KELVO_ADDRESS_SANITIZER
    // The exact size from the sanitizer's allocator, so that a read past the end is caught
    // rather than landing in the rest of a mapped page.
    void *p = std::calloc(std::max<size_t>(bytes, 1), 1);
    if (!p)
        throw std::bad_alloc();
    const size_t mapped = 0;
#else
    // Pages of the usual size: asking for large ones can stall for the time the system takes
    // to gather them, and most of a survey's buffers are written only once.
    const size_t mapped = std::max<size_t>(bytes, 1);
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#endif
    m_data = static_cast<char *>(p);
    m_size = bytes;
    m_mapped = mapped;
}

CBigBuffer::~CBigBuffer()
{
    Release();
}

void CBigBuffer::Release()
{
    if (!m_data)
        return;
#if KELVO_ADDRESS_SANITIZER
    std::free(m_data);
#else
    munmap(m_data, m_mapped);
#endif
    m_data = nullptr;
}

CBigBuffer::CBigBuffer(CBigBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0))
{
}

CBigBuffer &CBigBuffer::operator=(CBigBuffer &&other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

CSurvey::CSurvey(const QString &path, bool fullLoad)
    : CSurveyBase(path), m_path(path)
{
    try {
        Load(fullLoad);
    } catch (const std::bad_alloc &) {
        Fail(QStringLiteral("there is not enough memory to load it"));
    }
}

void CSurvey::Load(bool fullLoad)
{
    const QString &path = m_path;
    if (fullLoad) {
        // Decoding the respondents while the file is inflated, a piece at a time, is much faster
        // than reading the stream whole first. A file that does not suit it, or that holds any
        // fault, is read again through the stream below, which names the fault.
        CSurveyInflater inflater;
        if (inflater.Open(path)) {
            try {
                LoadInflating(inflater);
                return;
            } catch (const CUnread &) {
            } catch (const CKelvoError &) {
            }
            ClearLoaded();
        }
    }
    CGzFileStream stream;
    stream.OpenRead(path);
    if (!fullLoad) {
        ReadNumber(stream);
        QString *lines[] = {&m_header.headerLine1, &m_header.headerLine2, &m_header.headerLine3,
                            &m_header.headerLine4};
        for (QString *line : lines)
            stream.ReadString(*line);
        return;
    }
    LoadFull(stream);
}

CSurvey::~CSurvey() = default;

void CSurvey::ClearLoaded()
{
    m_mediaType.clear();
    m_comboPart1.clear();
    m_comboPart2.clear();
    m_pdMark.clear();
    m_pdClass.clear();
    m_firstCard = 0;
    m_items.clear();
    m_zips.clear();
    m_weights.clear();
    m_wholeWeights.clear();
    m_shortWeights.clear();
    m_shortRun = 1;
    m_block = CBigBuffer();
    m_records = nullptr;
    m_blockSize = 0;
    m_bitWords = CBigBuffer();
    m_mediaCount = 0;
    m_zipCard = m_zipColumn = m_zipWidth = 0;
    m_hasZipLine = false;
    m_recordsPerRespondent = 1;
    m_fields.clear();
    m_recordCount = 0;
    m_respondentCount = 0;
    m_multiMarket = false;
    m_pdFlag = false;
    m_columns.clear();
    m_zipNumbers.clear();
}

void CSurvey::Fail(const QString &reason) const
{
    throw CKelvoError(QStringLiteral("Could not read %1: %2").arg(m_path, reason));
}

// The file read through the stream: the respondent block whole, then checked and decoded.
void CSurvey::LoadFull(CGzFileStream &stream)
{
    ReadHeader(stream, m_path);
    QStringList lines = ReadDefinitionLines(stream);
    ReadRespondentBlock(stream);
    ScanMarketCodes();
    const int zipLine = PrepareItems(lines);
    FindRespondents();
    PrepareColumns();
    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t words = (n + 63) / 64;
    const size_t stride = static_cast<size_t>(m_recordsPerRespondent) * kRecordLength;
    CDecoder decoder(*this, ThreadsFor(words));
    RunShared(decoder.Slots(), [&](size_t t) {
        const size_t from = words * t / decoder.Slots() * 64;
        const size_t to = std::min(n, words * (t + 1) / decoder.Slots() * 64);
        if (from < to)
            decoder.Decode(t, m_records + from * stride, from, to - from, false);
    });
    const size_t tailRecords = static_cast<size_t>(m_recordCount) - n * static_cast<size_t>(m_recordsPerRespondent);
    FinishLoad(decoder, zipLine, m_records + n * stride, tailRecords);
    m_block = CBigBuffer();
    m_records = nullptr;
}

// The file read as it is inflated: the head, then the respondent block a chunk at a time, each
// decoded as soon as it is there. Any fault throws, and the caller reads the file again.
void CSurvey::LoadInflating(CSurveyInflater &inflater)
{
    CInflatedHead head(inflater);
    ReadHeader(head, m_path);
    QStringList lines = ReadDefinitionLines(head);
    const size_t size = static_cast<size_t>(ReadBlockLength(head));
    m_blockSize = size + 1;
    m_recordCount = static_cast<int>(m_blockSize / kRecordLength);
    CBlockFeed feed(head.Rest(), inflater);

    // The block's first records, as many as it takes to find how many each respondent has.
    std::vector<char> lead;
    size_t leadBytes = 0;
    const auto readLead = [&](size_t bytes) {
        bytes = std::min(bytes, size);
        lead.resize(bytes + 1 + kReadPast);
        feed.Read(lead.data() + leadBytes, bytes - leadBytes);
        leadBytes = bytes;
        std::fill(lead.begin() + static_cast<std::ptrdiff_t>(leadBytes), lead.end(), '\0');
        m_records = lead.data();
    };
    readLead(size_t(64) << 10);
    const int zipLine = PrepareItems(lines);
    int r = 1;
    for (;;) {
        while (r < m_recordCount && static_cast<size_t>(r) * kRecordLength + kCardColumns <= leadBytes
               && CardNumber(Record(r)) != m_firstCard)
            ++r;
        if (r >= m_recordCount || static_cast<size_t>(r) * kRecordLength + kCardColumns <= leadBytes)
            break;
        readLead(leadBytes * 2);
    }
    m_recordsPerRespondent = r;
    m_respondentCount = m_recordCount / r;
    CheckCardRange();
    PrepareColumns();

    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t words = (n + 63) / 64;
    const size_t stride = static_cast<size_t>(r) * kRecordLength;
    // A survey of few respondents on many cards is one chunk no larger than its respondents.
    const size_t runs = std::max<size_t>(1, kChunkBytes / (64 * kChunkRuns * stride)) * kChunkRuns;
    const size_t chunk = std::min(words, runs) * 64;
    CDecoder decoder(*this, ThreadsFor(words));
    feed.PutBack(lead.data(), leadBytes);
    lead = std::vector<char>();
    m_records = nullptr;

    size_t taken = 0; // bytes of the block read so far
    {
        CChunkPipeline pipeline(decoder.Slots() - 1, chunk * stride + kReadPast,
                                [&decoder](size_t slot, const char *text, size_t first, size_t count) {
                                    decoder.Decode(slot, text, first, count, true);
                                });
        for (size_t first = 0; first < n; first += chunk) {
            const size_t count = std::min(chunk, n - first);
            char *buffer = pipeline.Acquire();
            // The last respondent's last separator may be the block's terminator.
            const size_t bytes = count * stride, fromBlock = std::min(bytes, size - taken);
            feed.Read(buffer, fromBlock);
            taken += fromBlock;
            std::memset(buffer + fromBlock, 0, bytes - fromBlock + kReadPast);
            pipeline.Submit(buffer, first, count);
        }
        pipeline.Finish();
    }
    // The records after the last whole respondent, and the text after the block.
    std::vector<char> tail(size - taken + 1 + kReadPast, '\0');
    feed.Read(tail.data(), size - taken);
    inflater.Finish();

    size_t wrongCard = kNowhere, otherMarket = kNowhere, firstZero = kNowhere;
    for (size_t s = 0; s < decoder.Slots(); ++s) {
        wrongCard = std::min(wrongCard, decoder[s].wrongCard);
        otherMarket = std::min(otherMarket, decoder[s].otherMarket);
        firstZero = std::min(firstZero, decoder[s].firstZero);
    }
    if (wrongCard != kNowhere)
        throw CUnread();
    // As ScanMarketCodes does over a block held whole: records whose codes lie within the
    // block's text take part, and another code counts only before the text's first zero byte.
    const size_t wholeRecords = n * static_cast<size_t>(r);
    const size_t records = m_blockSize >= 10 ? (m_blockSize - 10) / kRecordLength + 1 : 0;
    for (size_t i = wholeRecords; i < records && otherMarket == kNowhere; ++i) {
        if (!SameMarket(tail.data() + (i - wholeRecords) * kRecordLength + 7, decoder.FirstMarket()))
            otherMarket = i;
    }
    if (firstZero == kNowhere) {
        if (const void *zero = std::memchr(tail.data(), 0, size - taken))
            firstZero = taken + static_cast<size_t>(static_cast<const char *>(zero) - tail.data());
    }
    m_multiMarket = otherMarket < records && (firstZero == kNowhere || firstZero > otherMarket * kRecordLength);
    FinishLoad(decoder, zipLine, tail.data(), static_cast<size_t>(m_recordCount) - wholeRecords);
}

void CSurvey::FinishLoad(CDecoder &decoder, int zipLine, const char *tail, size_t tailRecords)
{
    decoder.Finish();
    BuildZipList(zipLine, decoder);
    ReadWeights(decoder, tail, tailRecords);
}

int CSurvey::ReadNumber(CGzFileStream &stream)
{
    QString text;
    stream.ReadString(text);
    return KNum::Atoi(text);
}

void CSurvey::ReadHeader(CGzFileStream &stream, const QString &path)
{
    ReadNumber(stream);
    stream.ReadString(m_header.headerLine1);
    stream.ReadString(m_header.headerLine2);
    stream.ReadString(m_header.headerLine3);
    stream.ReadString(m_header.headerLine4);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    m_header.surveyName = dot > slash ? path.mid(slash + 1, dot - slash - 1) : QString();
}

QStringList CSurvey::ReadDefinitionLines(CGzFileStream &stream)
{
    const int count = ReadNumber(stream);
    if (count < 0)
        Fail(QStringLiteral("a count of %1 definition lines").arg(count));
    if (count > kMaxDefinitions)
        Fail(QStringLiteral("a count of %1 definition lines is outside 0 to %2").arg(count).arg(kMaxDefinitions));
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        stream.ReadString(line);
        if (line.contains(QLatin1String("[PD]")))
            m_pdFlag = true;
        lines.append(line);
    }
    return lines;
}

int CSurvey::ReadBlockLength(CGzFileStream &stream)
{
    const int size = ReadNumber(stream);
    constexpr int maxBlock = 1 << 30;
    if (size < 0)
        Fail(QStringLiteral("a block length of %1 is negative").arg(size));
    if (size > maxBlock)
        Fail(QStringLiteral("a block length of %1 is outside 0 to %2").arg(size).arg(maxBlock));
    return size;
}

void CSurvey::ReadRespondentBlock(CGzFileStream &stream)
{
    const int size = ReadBlockLength(stream);
    // Pages are only touched as data arrives, so a length larger than the file costs nothing
    // before the short read is found. The buffer comes zero-filled: the terminator is there,
    // and the decoder may read past the last record.
    m_blockSize = static_cast<size_t>(size) + 1;
    m_block = CBigBuffer(m_blockSize + kReadPast);
    stream.ReadBlock(m_block.data(), size);
    m_records = m_block.data();
    m_recordCount = static_cast<int>(m_blockSize / kRecordLength);
}

void CSurvey::ScanMarketCodes()
{
    // Columns 8 to 10 of each record against the first record's: a second code makes the
    // survey multi-market. Only records that begin within the block's text (before its first
    // zero byte) take part, so the text is measured only when a second code is found.
    const char *first = m_records + 7;
    // Records whose code lies within the block, in ranges side by side; the first other code of
    // all counts.
    const size_t records = m_blockSize >= 10 ? (m_blockSize - 10) / kRecordLength + 1 : 0;
    const size_t threads = ThreadsFor(records / 64);
    std::vector<size_t> other(threads, records);
    RunShared(threads, [&](size_t t) {
        const size_t to = records * (t + 1) / threads;
        for (size_t i = records * t / threads; i < to; ++i) {
            if (!SameMarket(m_records + i * kRecordLength + 7, first)) {
                other[t] = i;
                return;
            }
        }
    });
    const size_t found = *std::min_element(other.begin(), other.end());
    m_multiMarket = found < records && std::memchr(m_records, 0, found * kRecordLength + 1) == nullptr;
}

int CSurvey::PrepareItems(QStringList &lines)
{
    if (lines.isEmpty() || lines.first() != kAdultsCard12Line)
        lines.prepend(kAdultsLine);
    if (m_recordCount == 0)
        Fail(QStringLiteral("it holds no respondent records"));
    m_firstCard = CardNumber(Record(0));
    MediaBlocks(lines);
    const int zipLine = ParseDefinitions(lines);
    ReadMediaFields(lines);
    m_hasZipLine = zipLine >= 0;
    if (m_hasZipLine) {
        const CardField &field = m_fields[static_cast<size_t>(zipLine)];
        m_zipCard = field.card;
        m_zipColumn = field.column - 1;
        m_zipWidth = field.width;
    }
    return zipLine;
}

void CSurvey::InsertSuffix(const QString &suffix, QString &line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar >= 0)
        line.insert(bar, suffix);
}

void CSurvey::MediaBlocks(QStringList &lines)
{
    QList<int> paired;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1Char('|')) && !lines[i].contains(QLatin1String("[DAYPART]")))
            paired.append(i);
    }
    if (paired.size() % 2 != 0)
        throw CKelvoError(QStringLiteral("FATAL ERROR: Uneven Media Block"));
    m_mediaCount = static_cast<int>(paired.size() / 2);
    for (int j = 0; j < paired.size(); ++j)
        InsertSuffix(j < m_mediaCount ? QStringLiteral("(Cume)") : QStringLiteral("(MST)"), lines[paired[j]]);
}

namespace {

// The tokens of a text between runs of delimiter characters, one after the other, as views of
// the text: cut as CTokenArray cuts, without a string made for each.
class CTokenScan
{
public:
    CTokenScan(QStringView text, QStringView delimiters) : m_text(text), m_delimiters(delimiters) {}

    bool Next(QStringView &token)
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_delimiters.contains(m_text[m_pos]))
            ++m_pos;
        const qsizetype start = m_pos;
        while (m_pos < n && !m_delimiters.contains(m_text[m_pos]))
            ++m_pos;
        token = m_text.mid(start, m_pos - start);
        return m_pos > start;
    }

private:
    QStringView m_text, m_delimiters;
    qsizetype m_pos = 0;
};

int Atoi(QStringView text)
{
    return KNum::Atoi(text.toLatin1());
}

} // namespace

int CSurvey::ParseDefinitions(const QStringList &lines)
{
    m_fields.assign(static_cast<size_t>(lines.size()), CardField());
    m_items.clear();
    m_items.reserve(static_cast<size_t>(lines.size()));
    Item zipItem;
    int zipLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // Tokens cut at blanks and colons of the upper-cased line: kind, card, column, width
        // and the words of the label.
        const QString upper = UpperLatin1(lines[i]);
        CTokenScan scan(upper, u" :");
        QStringView tokens[4];
        int found = 0;
        while (found < 4 && scan.Next(tokens[found]))
            ++found;
        if (found < 4)
            Fail(QStringLiteral("the definition line \"%1\" has fewer than four fields").arg(lines[i]));
        CardField &field = m_fields[static_cast<size_t>(i)];
        field.card = Atoi(tokens[1]);
        field.column = Atoi(tokens[2]);
        field.width = Atoi(tokens[3]);
        if (field.column < 1 || field.width < 0 || field.column + field.width - 1 > kCardColumns)
            Fail(QStringLiteral("the definition line \"%1\" reads outside the card").arg(lines[i]));
        Item item;
        item.name.reserve(upper.size());
        for (QStringView word; scan.Next(word);) {
            if (!item.name.isEmpty())
                item.name += QLatin1Char(' ');
            item.name += word;
        }
        item.kind = static_cast<uint>(Atoi(tokens[0]));
        item.width = static_cast<uint>(field.width);
        item.code = static_cast<uint>(i);
        if (item.kind == 8) {
            if (zipLine >= 0)
                Fail(QStringLiteral("the definition line \"%1\" is a second zip-code line").arg(lines[i]));
            zipLine = i;
            zipItem = item;
        } else {
            m_items.push_back(std::move(item));
        }
    }
    if (zipLine >= 0)
        m_items.push_back(zipItem);
    return zipLine;
}

void CSurvey::ReadMediaFields(const QStringList &lines)
{
    const size_t n = static_cast<size_t>(lines.size());
    m_comboPart1.assign(n, -1);
    m_comboPart2.assign(n, -1);
    m_pdMark.assign(n, 1);
    m_pdClass.assign(n, 1);
    m_mediaType.assign(n, -99);
    for (size_t i = 0; i < n; ++i) {
        const QString &line = lines[static_cast<int>(i)];
        if (!line.contains(QLatin1Char('|')))
            continue;
        // The five numbers are the first of the text between the first two runs of bars.
        const QString upper = UpperLatin1(line);
        CTokenScan pieces(upper, u"|");
        QStringView piece;
        QStringView numbers[5];
        int found = 0;
        if (pieces.Next(piece) && pieces.Next(piece)) {
            CTokenScan scan(piece, u" ");
            while (found < 5 && scan.Next(numbers[found]))
                ++found;
        }
        bool ok = found == 5;
        for (int j = 0; ok && j < 5; ++j) {
            const QStringView t = numbers[j];
            const int digit = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
            ok = t.size() > digit && t.at(digit).isDigit();
        }
        if (!ok)
            Fail(QStringLiteral("the media line \"%1\" has fewer than five numbers").arg(line));
        m_comboPart1[i] = Atoi(numbers[0]);
        m_comboPart2[i] = Atoi(numbers[1]);
        m_pdMark[i] = Atoi(numbers[2]);
        m_pdClass[i] = Atoi(numbers[3]);
        m_mediaType[i] = Atoi(numbers[4]);
    }
}

int CSurvey::CardNumber(const char *record) const
{
    int pos = kCardColumns - 1;
    while (pos > 0 && record[pos] != ' ')
        --pos;
    // atoi of the text from that blank to column 80, and no further
    while (pos < kCardColumns && IsSpace(record[pos]))
        ++pos;
    bool negative = false;
    if (pos < kCardColumns && (record[pos] == '+' || record[pos] == '-')) {
        negative = record[pos] == '-';
        ++pos;
    }
    int64_t value = 0;
    while (pos < kCardColumns && IsDigit(record[pos])) {
        if (value < 1000000000)
            value = value * 10 + (record[pos] - '0');
        ++pos;
    }
    return static_cast<int>(negative ? -value : value);
}

QString CSurvey::FieldText(const char *record, int column, int width)
{
    return QString::fromLatin1(record + column, width).trimmed();
}


bool CSurvey::HasCard(const char *record, int expected) const
{
    // A card from 10 to 99 is read at a glance where it stands as usual: a blank in column 78
    // and its two digits in columns 79 and 80.
    if (expected >= 10 && expected <= 99 && record[77] == ' ' && record[78] == '0' + expected / 10
        && record[79] == '0' + expected % 10)
        return true;
    return CardNumber(record) == expected;
}

void CSurvey::CheckCardRange() const
{
    const int lastCard = m_firstCard + m_recordsPerRespondent - 1;
    if (kWeightCard < m_firstCard || kWeightCard > lastCard)
        Fail(QStringLiteral("respondent 1 has no card 11"));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].card < m_firstCard || m_fields[i].card > lastCard)
            Fail(QStringLiteral("item %1 reads card %2, but respondents have cards %3 to %4")
                     .arg(i).arg(m_fields[i].card).arg(m_firstCard).arg(lastCard));
    }
}

void CSurvey::FindRespondents()
{
    int r = 1;
    while (r < m_recordCount && CardNumber(Record(r)) != m_firstCard)
        ++r;
    m_recordsPerRespondent = r;
    m_respondentCount = m_recordCount / r;
    CheckCardRange();
    // Every respondent must carry the same run of cards: values are found by position. Ranges
    // of respondents are checked side by side; the first wrong record of all is reported.
    const size_t respondents = static_cast<size_t>(m_respondentCount);
    const size_t threads = ThreadsFor((respondents + 63) / 64);
    std::vector<int> wrong(threads, -1);
    RunShared(threads, [&](size_t t) {
        const int from = static_cast<int>(respondents * t / threads);
        const int to = static_cast<int>(respondents * (t + 1) / threads);
        for (int i = from * r; i < to * r; ++i) {
            if (!HasCard(Record(i), m_firstCard + i % r)) {
                wrong[t] = i;
                return;
            }
        }
    });
    for (int i : wrong) {
        if (i < 0)
            continue;
        const int resp = i / r, expected = m_firstCard + i % r;
        if (expected == kWeightCard)
            Fail(QStringLiteral("respondent %1 has no card 11").arg(resp + 1));
        Fail(QStringLiteral("respondent %1 has card %2 where card %3 belongs")
                 .arg(resp + 1).arg(CardNumber(Record(i))).arg(expected));
    }
}

void CSurvey::PrepareColumns()
{
    const size_t items = m_fields.size();
    const size_t n = static_cast<size_t>(m_respondentCount);
    size_t values = 0;
    if (__builtin_mul_overflow(items, n, &values) || values > kMaxValues)
        Fail(QStringLiteral("%1 items for %2 respondents make more than %3 values").arg(items).arg(n).arg(kMaxValues));
    const size_t words = (n + 63) / 64;
    m_columns.assign(items, Column());
    m_bitWords = CBigBuffer(std::max<size_t>(1, items * words * sizeof(uint64_t)));
    for (size_t k = 0; k < items; ++k) {
        Column &col = m_columns[k];
        col.offset = (m_fields[k].card - m_firstCard) * kRecordLength + m_fields[k].column - 1;
        col.width = m_fields[k].width;
        col.bits = reinterpret_cast<uint64_t *>(m_bitWords.data()) + k * words;
    }
}

void CSurvey::BuildZipList(int zipLine, const CDecoder &decoder)
{
    m_zips.clear();
    m_zipNumbers.clear();
    if (zipLine < 0)
        return;
    m_zipNumbers.resize(static_cast<size_t>(m_respondentCount));
    // Each distinct zip gets the next code in order of first appearance; the list is then
    // sorted once by number, zips of equal number keeping that order. A field's text and number
    // are worked out once for each distinct field: a market has far fewer zips than respondents.
    struct Seen
    {
        int value = 0;
        size_t zip = kNowhere;
    };
    std::unordered_map<std::string_view, Seen> fields;
    QHash<QString, size_t> zips;
    std::vector<int> values;
    const uint definitions = static_cast<uint>(m_items.size());
    const size_t width = static_cast<size_t>(m_zipWidth);
    for (size_t r = 0; r < static_cast<size_t>(m_respondentCount); ++r) {
        const std::string_view field(decoder.ZipField(r), width);
        auto it = fields.find(field);
        if (it == fields.end()) {
            Seen seen;
            const QString text = FieldText(field.data(), 0, m_zipWidth);
            seen.value = KNum::Atoi(text);
            if (text.size() == 5) {
                const auto known = zips.constFind(text);
                if (known != zips.cend()) {
                    seen.zip = *known;
                } else {
                    seen.zip = m_zips.size();
                    zips.insert(text, m_zips.size());
                    Item zip;
                    zip.name = text;
                    zip.code = definitions + static_cast<uint>(m_zips.size());
                    zip.width = 5;
                    zip.kind = 8;
                    m_zips.push_back(zip);
                    values.push_back(seen.value);
                }
            }
            it = fields.emplace(field, seen).first;
        }
        m_zipNumbers[r] = it->second.value;
        if (it->second.zip != kNowhere)
            ++m_zips[it->second.zip].count;
    }
    std::vector<size_t> order(m_zips.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<Item> sorted;
    sorted.reserve(m_zips.size());
    for (size_t i : order)
        sorted.push_back(std::move(m_zips[i]));
    m_zips = std::move(sorted);
}

void CSurvey::ReadWeights(const CDecoder &decoder, const char *tail, size_t tailRecords)
{
    // Every respondent's cards were checked to run C0 to C0 + R - 1, so each holds its one card
    // 11 at the same place, decoded with the rest; only the records after the last whole
    // respondent are read for theirs.
    m_weights.assign(decoder.Weights(), decoder.Weights() + m_respondentCount);
    for (size_t i = 0; i < tailRecords; ++i) {
        const char *record = tail + i * kRecordLength;
        if (CardNumber(record) == kWeightCard)
            m_weights.push_back(ParseWeight100(record + 11, 8));
    }
    if (m_weights.size() != static_cast<size_t>(m_respondentCount))
        Fail(QStringLiteral("it holds %1 weights for %2 respondents").arg(m_weights.size()).arg(m_respondentCount));

    m_wholeWeights.clear();
    m_shortWeights.clear();
    m_shortRun = 1;
    double magnitude = 0, largest = 0;
    bool whole = true;
    bool small = true;
    for (double w : m_weights) {
        whole = whole && std::isfinite(w) && w == std::trunc(w);
        magnitude += std::fabs(w);
        largest = std::max(largest, std::fabs(w));
        small = small && w >= std::numeric_limits<int16_t>::min() && w <= std::numeric_limits<int16_t>::max();
    }
    if (whole && magnitude < 2147483648.0) {
        const size_t padded = (m_weights.size() + 63) / 64 * 64;
        m_wholeWeights.assign(padded, 0);
        std::copy(m_weights.begin(), m_weights.end(), m_wholeWeights.begin());
        if (small) {
            m_shortWeights.assign(padded, 0);
            std::copy(m_weights.begin(), m_weights.end(), m_shortWeights.begin());
            m_shortRun = largest < 1 ? 64 : static_cast<int>(std::clamp(std::floor(32767.0 / largest), 1.0, 64.0));
        }
    }
}

std::unique_ptr<CSurvey> OpenSurvey(const CSurveyPath &path, bool fullLoad)
{
    if (!path.IsDescriptorPath())
        return nullptr;
    return std::make_unique<CSurvey>(path.GetPath(), fullLoad);
}

// ---------------------------------------------------------------------------------------------
// Items, media attributes

namespace {
template <class T>
T At(const std::vector<T> &v, int i, T fallback)
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : fallback;
}
} // namespace

bool CSurvey::MediaT2IsTwo(int code) const { return At(m_pdMark, code, 1) == 2; }
int CSurvey::MediaT3(int code) const { return At(m_pdClass, code, 1); }
int CSurvey::ComboPart1(int code) const { return At(m_comboPart1, code, -1); }
int CSurvey::ComboPart2(int code) const { return At(m_comboPart2, code, -1); }
int CSurvey::MediaType(int code) const { return At(m_mediaType, code, -99); }

bool CSurvey::IsDemographicKind(int kind) const
{
    return kind == 0 || kind == 4 || kind == 9 || kind == 10 || kind == 12;
}

CardField CSurvey::Field(int code) const
{
    return At(m_fields, code, CardField());
}

double CSurvey::Weight(int respondent) const
{
    return At(m_weights, respondent, 0.0);
}

const CSurvey::Column *CSurvey::ColumnOf(int code) const
{
    if (code < 0 || static_cast<size_t>(code) >= m_columns.size())
        return nullptr;
    return &m_columns[static_cast<size_t>(code)];
}

double CSurvey::Value(int respondent, int code) const
{
    const Column *col = ColumnOf(code);
    if (!col || respondent < 0 || respondent >= m_respondentCount)
        return 0.0;
    const size_t r = static_cast<size_t>(respondent);
    switch (col->type) {
    case Column::Type::Bits: return col->Matches(r) ? 1.0 : 0.0;
    case Column::Type::Int8: return col->small[r];
    case Column::Type::Int32: return col->whole[r];
    default: return col->real[r];
    }
}

double CSurvey::ZipEquals(int respondent, int zip) const
{
    const int number = At(m_zipNumbers, respondent, 0);
    return m_hasZipLine && respondent >= 0 && respondent < m_respondentCount && number == zip ? 1.0 : 0.0;
}

void CSurvey::DemographicItems(CItemList &list) const
{
    list.RemoveAll();
    for (const Item &item : m_items) {
        if (IsDemographicKind(static_cast<int>(item.kind)))
            list.Add(item.name, item.code, item.count, item.width, item.kind);
    }
}

void CSurvey::AllItems(CItemList &list, int clean) const
{
    list.RemoveAll();
    for (const Item &item : m_items)
        list.Add(item.name, item.code, item.count, item.width, item.kind);
    if (clean == 1)
        MediaNames(list);
}

void CSurvey::ItemsByName(const QString &name, CItemList &list) const
{
    list.RemoveAll();
    const QString wanted = UpperLatin1(name);
    for (const Item &item : m_items) {
        if (UpperLatin1(item.name) == wanted)
            list.Add(item.name, item.code, item.count, item.width, item.kind);
    }
}

void CSurvey::ItemsOfKind(int kind, CItemList &list) const
{
    list.RemoveAll();
    if (kind == 8) {
        for (const Item &zip : m_zips)
            list.Add(zip.name, zip.code, zip.count, zip.width, zip.kind);
        return;
    }
    if (kind == 0) {
        DemographicItems(list);
        return;
    }
    for (const Item &item : m_items) {
        if (static_cast<int>(item.kind) == kind)
            list.Add(item.name, item.code, item.count, item.width, item.kind);
    }
    if (kind == 11)
        MediaNames(list);
    else if (kind == 13)
        AddInternetItem(list);
}

void CSurvey::Kind15to38Items(CItemList &list) const
{
    list.RemoveAll();
    for (const Item &item : m_items) {
        if (IsKind15to38(static_cast<int>(item.kind)))
            list.Add(item.name, item.code, item.count, item.width, item.kind);
    }
}

void CSurvey::MediaNames(CItemList &list) const
{
    bool cut = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        QString name = list.GetName(i);
        const qsizetype bar = name.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        name.truncate(bar);
        const qsizetype paren = name.lastIndexOf(QLatin1Char('('));
        if (paren >= 0)
            name.truncate(paren);
        list.SetName(i, name.trimmed());
        cut = true;
    }
    if (cut)
        list.SetSize(m_mediaCount);
}

void CSurvey::AddInternetItem(CItemList &list) const
{
    if (list.FindCode(kInternetName, -1) != -1)
        return;
    const Item *found = nullptr;
    int count = 0;
    for (const Item &item : m_items) {
        if (item.kind == 39) {
            found = &item;
            ++count;
        }
    }
    if (count == 1)
        list.Add(found->name, found->code, found->count, found->width, found->kind);
}

bool CSurvey::HasInternetMedia() const
{
    for (const Item &item : m_items) {
        if (item.kind == 39)
            return true;
    }
    CItemList mediaDay;
    ItemsOfKind(13, mediaDay);
    return mediaDay.FindCode(kInternetName, -1) > 0;
}

void CSurvey::ToMstIndexes(QList<uint> &codes) const
{
    for (uint &code : codes)
        code += static_cast<uint>(m_mediaCount);
}

bool CSurvey::KindThirteenCountIs5or6() const
{
    try {
        CItemList list;
        ItemsOfKind(13, list);
        return list.GetCount() == 5 || list.GetCount() == 6;
    } catch (const CKelvoError &error) {
        AppNotifier().ShowMessage(error.text());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Selections

template <class Test>
void CSurvey::SelectWith(const CRespondentSet &in, CRespondentSet &out, Test test) const
{
    const QList<uint> &source = in.Respondents();
    QList<uint> respondents;
    QList<uint> codes;
    respondents.reserve(source.size());
    codes.reserve(source.size());
    for (uint r : source) {
        uint code;
        if (test(r, code)) {
            respondents.append(r);
            codes.append(code);
        }
    }
    out.Assign(std::move(respondents), std::move(codes));
}

void CSurvey::SelectOneInPlace(int code, bool notFlag, QList<uint> &respondents, QList<uint> &codes) const
{
    const Column *col = ColumnOf(code);
    const qsizetype n = respondents.size();
    uint *data = respondents.data();
    qsizetype kept = 0;
    const uint total = static_cast<uint>(m_respondentCount);
    const uint flip = notFlag ? 1 : 0;
    if (col) {
        for (qsizetype i = 0; i < n; ++i) {
            const uint r = data[i];
            const uint hit = r < total ? col->Matches(r) : 0;
            data[kept] = r;
            kept += hit ^ flip;
        }
    } else if (notFlag) {
        kept = n;
    }
    respondents.resize(kept);
    codes.fill(static_cast<uint>(code), kept);
}

const CRespondentSet::Bits *CSurvey::BitsOf(const CRespondentSet &set) const
{
    const auto &cached = set.CachedBits();
    if (!cached || cached->size != m_respondentCount) {
        auto bits = std::make_shared<CRespondentSet::Bits>();
        bits->size = m_respondentCount;
        bits->ascending = true;
        bits->words.assign((static_cast<size_t>(m_respondentCount) + 63) / 64, 0);
        const uint total = static_cast<uint>(m_respondentCount);
        long long previous = -1;
        for (uint r : set.Respondents()) {
            if (r >= total || static_cast<long long>(r) <= previous) {
                bits->ascending = false;
                bits->words.clear();
                break;
            }
            bits->words[r >> 6] |= uint64_t(1) << (r & 63);
            previous = r;
        }
        set.SetCachedBits(std::move(bits));
    }
    return set.CachedBits()->ascending ? set.CachedBits().get() : nullptr;
}

void CSurvey::FromBits(std::vector<uint64_t> words, uint code, CRespondentSet &out) const
{
    qsizetype total = 0;
    for (uint64_t w : words)
        total += PopCount(w);
    auto bits = std::make_shared<CRespondentSet::Bits>();
    bits->size = m_respondentCount;
    bits->ascending = true;
    bits->words = std::move(words);
    out.AssignBits(std::move(bits), code, static_cast<int>(total));
}

void CSurvey::SelectOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    if (in.Count() >= kBitmapThreshold) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            const std::vector<uint64_t> &in = bits->words;
            std::vector<uint64_t> words(in.size(), 0);
            const Column *col = ColumnOf(code);
            if (col) {
                const uint64_t *match = col->bits;
                if (notFlag) {
                    for (size_t i = 0; i < words.size(); ++i)
                        words[i] = in[i] & ~match[i];
                } else {
                    for (size_t i = 0; i < words.size(); ++i)
                        words[i] = in[i] & match[i];
                }
            } else if (notFlag) {
                words = in;
            }
            FromBits(std::move(words), static_cast<uint>(code), out);
            return;
        }
    }
    QList<uint> respondents = in.Respondents();
    QList<uint> codes;
    SelectOneInPlace(code, notFlag, respondents, codes);
    out.Assign(std::move(respondents), std::move(codes));
}

void CSurvey::SelectAny(const QList<uint> &codes, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    if (codes.size() == 1) {
        SelectOne(static_cast<int>(codes.first()), notFlag, in, out);
        return;
    }
    if (in.Count() >= kBitmapThreshold) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            // Over bitmaps, code by code in the list's order: a respondent takes the first code
            // that qualifies, as the respondent-by-respondent rule records it.
            const size_t words = bits->words.size();
            std::vector<uint64_t> left = bits->words;
            std::vector<uint> first(words * 64, 0);
            qsizetype remaining = in.Count();
            for (qsizetype j = 0; j < codes.size() && remaining > 0; ++j) {
                const Column *col = ColumnOf(static_cast<int>(codes[j]));
                if (!col && !notFlag)
                    continue;
                for (size_t i = 0; i < words; ++i) {
                    const uint64_t hit = col ? (notFlag ? ~col->bits[i] : col->bits[i]) : ~uint64_t(0);
                    uint64_t taken = left[i] & hit;
                    if (!taken)
                        continue;
                    left[i] &= ~taken;
                    remaining -= PopCount(taken);
                    while (taken) {
                        first[i * 64 + static_cast<size_t>(__builtin_ctzll(taken))] = codes[j];
                        taken &= taken - 1;
                    }
                }
            }
            auto chosen = std::make_shared<CRespondentSet::Bits>();
            chosen->size = m_respondentCount;
            chosen->ascending = true;
            chosen->words.resize(words);
            QList<uint> respondents;
            QList<uint> found;
            respondents.reserve(in.Count() - remaining);
            found.reserve(in.Count() - remaining);
            for (size_t i = 0; i < words; ++i) {
                uint64_t word = bits->words[i] & ~left[i];
                chosen->words[i] = word;
                while (word) {
                    const size_t r = i * 64 + static_cast<size_t>(__builtin_ctzll(word));
                    respondents.append(static_cast<uint>(r));
                    found.append(first[r]);
                    word &= word - 1;
                }
            }
            out.Assign(std::move(respondents), std::move(found));
            out.SetCachedBits(std::move(chosen));
            return;
        }
    }
    std::vector<const Column *> matches;
    for (uint code : codes)
        matches.push_back(ColumnOf(static_cast<int>(code)));
    const uint total = static_cast<uint>(m_respondentCount);
    SelectWith(in, out, [&](uint r, uint &found) {
        for (size_t j = 0; j < matches.size(); ++j) {
            const bool hit = matches[j] && r < total && matches[j]->Matches(r);
            if (hit != notFlag) {
                found = codes[static_cast<qsizetype>(j)];
                return true;
            }
        }
        return false;
    });
}

void CSurvey::SelectAll(const QList<uint> &codes, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    if (codes.isEmpty()) {
        out.Assign({}, {});
        return;
    }
    if (in.Count() >= kBitmapThreshold) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            std::vector<uint64_t> words = bits->words;
            for (uint code : codes) {
                const Column *col = ColumnOf(static_cast<int>(code));
                if (col) {
                    for (size_t i = 0; i < words.size(); ++i)
                        words[i] &= notFlag ? ~col->bits[i] : col->bits[i];
                } else if (!notFlag) {
                    std::fill(words.begin(), words.end(), 0);
                }
            }
            FromBits(std::move(words), codes.last(), out);
            return;
        }
    }
    QList<uint> respondents = in.Respondents();
    QList<uint> matched;
    for (uint code : codes)
        SelectOneInPlace(static_cast<int>(code), notFlag, respondents, matched);
    out.Assign(std::move(respondents), std::move(matched));
}

void CSurvey::SelectAllOne(int code, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    SelectAll({static_cast<uint>(code)}, notFlag, in, out);
}

void CSurvey::SelectZipAny(const QList<uint> &zips, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    SelectWith(in, out, [&](uint r, uint &found) {
        for (uint zip : zips) {
            const bool hit = ZipEquals(static_cast<int>(r), static_cast<int>(zip)) != 0.0;
            if (hit != notFlag) {
                found = zip;
                return true;
            }
        }
        return false;
    });
}

void CSurvey::SelectZipOne(int zip, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    SelectZipAny({static_cast<uint>(zip)}, notFlag, in, out);
}

void CSurvey::SelectZipAll(const QList<uint> &zips, bool notFlag, const CRespondentSet &in, CRespondentSet &out) const
{
    if (zips.isEmpty()) {
        out.Assign({}, {});
        return;
    }
    CRespondentSet tmp;
    SelectZipOne(static_cast<int>(zips.first()), notFlag, in, tmp);
    for (qsizetype i = 1; i < zips.size(); ++i)
        SelectZipOne(static_cast<int>(zips[i]), notFlag, tmp, tmp);
    out.Copy(tmp);
}

void CSurvey::AllAdults(CRespondentSet &out) const
{
    const Column *adults = ColumnOf(0);
    if (!adults) {
        out.Assign({}, {});
        return;
    }
    const size_t words = (static_cast<size_t>(m_respondentCount) + 63) / 64;
    FromBits(std::vector<uint64_t>(adults->bits, adults->bits + words), 0, out);
}

// ---------------------------------------------------------------------------------------------
// Measures

namespace {

#if defined(__x86_64__)
// The lanes of a vector sum added up (each lane's sum is exact, and so is theirs).
double SumOfLanes(const int32_t *parts, int count)
{
    int64_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i];
    return static_cast<double>(total);
}

bool HasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// The sum of the weights of the respondents whose bits wordAt(i) sets, and their number, eight
// weights at a time: each byte of a word selects eight lanes, so no step waits on a branch.
// Whole weights whose total stays below 2^31 make every partial sum exact, and so the result is
// the ordered sum's.
template <class WordAt>
__attribute__((target("avx2"))) double SumWholeWeights(size_t count, WordAt wordAt, const int32_t *weights,
                                                        int64_t &members)
{
    const __m256i lanes = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    __m256i sum = _mm256_setzero_si256();
    int64_t bits = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t word = wordAt(i);
        if (!word)
            continue;
        const int32_t *w = weights + i * 64;
        bits += __builtin_popcountll(word);
        for (int b = 0; b < 8; ++b) {
            const __m256i byte = _mm256_set1_epi32(static_cast<int>((word >> (8 * b)) & 0xFF));
            const __m256i chosen = _mm256_cmpeq_epi32(_mm256_and_si256(byte, lanes), lanes);
            const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(w + 8 * b));
            sum = _mm256_add_epi32(sum, _mm256_and_si256(chosen, values));
        }
    }
    alignas(32) int32_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 8);
}

bool HasAvx512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    return avx512;
}

// The same with sixteen weights at a time, each sixteen bits of a word masking one load.
template <class WordAt>
__attribute__((target("avx512f"))) double SumWholeWeights512(size_t count, WordAt wordAt, const int32_t *weights,
                                                              int64_t &members)
{
    __m512i sum = _mm512_setzero_si512();
    int64_t bits = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t word = wordAt(i);
        if (!word)
            continue;
        bits += __builtin_popcountll(word);
        const int32_t *w = weights + i * 64;
        for (int k = 0; k < 4; ++k) {
            const __mmask16 mask = static_cast<__mmask16>(word >> (16 * k));
            sum = _mm512_add_epi32(sum, _mm512_maskz_loadu_epi32(mask, w + 16 * k));
        }
    }
    alignas(64) int32_t parts[16];
    _mm512_store_si512(reinterpret_cast<__m512i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 16);
}

bool HasAvx512bw()
{
    static const bool avx512bw = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return avx512bw;
}

// The same over 16-bit weights, thirty-two at a time: each half of a word masks one load. The
// weights of up to `run` words are added in 16-bit lanes, which `run` keeps from overflowing,
// and then in pairs into 32-bit lanes; every partial sum is exact, as above. No branch skips an
// empty word: a load under an empty mask reads nothing and costs less than the mispredicted
// jumps over a sparse set.
template <class WordAt>
__attribute__((target("avx512f,avx512bw"))) double SumShortWeights512(size_t count, WordAt wordAt,
                                                                       const int16_t *weights, size_t run,
                                                                       int64_t &members)
{
    const __m512i ones = _mm512_set1_epi16(1);
    __m512i sum = _mm512_setzero_si512();
    int64_t bits = 0;
    for (size_t start = 0; start < count; start += run) {
        const size_t end = std::min(count, start + run);
        __m512i low = _mm512_setzero_si512(), high = _mm512_setzero_si512();
        // Two words at a time, added to each other first, so the sums wait on half the adds; an
        // odd run's last word goes with an empty one.
        for (size_t i = start; i < end; i += 2) {
            const bool pair = i + 1 < end;
            const uint64_t a = wordAt(i), b = pair ? wordAt(i + 1) : 0;
            bits += __builtin_popcountll(a) + __builtin_popcountll(b);
            const int16_t *w = weights + i * 64;
            const int16_t *v = pair ? w + 64 : w; // an empty mask reads nothing, but stay inside
            const __m512i a0 = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(a), w);
            const __m512i a1 = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(a >> 32), w + 32);
            const __m512i b0 = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(b), v);
            const __m512i b1 = _mm512_maskz_loadu_epi16(static_cast<__mmask32>(b >> 32), v + 32);
            low = _mm512_add_epi16(low, _mm512_add_epi16(a0, b0));
            high = _mm512_add_epi16(high, _mm512_add_epi16(a1, b1));
        }
        sum = _mm512_add_epi32(sum, _mm512_add_epi32(_mm512_madd_epi16(low, ones), _mm512_madd_epi16(high, ones)));
    }
    alignas(64) int32_t parts[16];
    _mm512_store_si512(reinterpret_cast<__m512i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 16);
}
#else
bool HasAvx2() { return false; }
bool HasAvx512() { return false; }
bool HasAvx512bw() { return false; }
template <class WordAt>
double SumShortWeights512(size_t, WordAt, const int16_t *, size_t, int64_t &members)
{
    members = 0;
    return 0;
}
template <class WordAt>
double SumWholeWeights512(size_t, WordAt, const int32_t *, int64_t &members)
{
    members = 0;
    return 0;
}
template <class WordAt>
double SumWholeWeights(size_t, WordAt, const int32_t *, int64_t &members)
{
    members = 0;
    return 0;
}
#endif

} // namespace

template <class WordAt>
double CSurvey::WeightedCountOfWords(size_t words, WordAt wordAt, int *members) const
{
    int64_t bits = 0;
    double sum = 0;
    if (!m_shortWeights.empty() && HasAvx512bw()) {
        sum = SumShortWeights512(words, wordAt, m_shortWeights.data(), static_cast<size_t>(m_shortRun), bits);
    } else if (!m_wholeWeights.empty() && HasAvx512()) {
        sum = SumWholeWeights512(words, wordAt, m_wholeWeights.data(), bits);
    } else if (!m_wholeWeights.empty() && HasAvx2()) {
        sum = SumWholeWeights(words, wordAt, m_wholeWeights.data(), bits);
    } else {
        const double *w = m_weights.data();
        for (size_t i = 0; i < words; ++i) {
            uint64_t word = wordAt(i);
            bits += PopCount(word);
            while (word) {
                sum += w[i * 64 + static_cast<size_t>(__builtin_ctzll(word))];
                word &= word - 1;
            }
        }
    }
    if (members)
        *members = static_cast<int>(bits);
    return sum;
}

double CSurvey::WeightedCount(const CRespondentSet &set) const
{
    const uint total = static_cast<uint>(m_weights.size());
    // A set in ascending order is summed from its bitmap, in the same order as its list.
    if (const auto &bits = set.CachedBits(); bits && bits->ascending && bits->size == m_respondentCount &&
                                              static_cast<qsizetype>(total) >= m_respondentCount) {
        const uint64_t *words = bits->words.data();
        return WeightedCountOfWords(bits->words.size(), [words](size_t i) { return words[i]; }, nullptr);
    }
    const double *w = m_weights.data();
    double sum = 0;
    for (uint r : set.Respondents())
        sum += r < total ? w[r] : 0.0;
    return sum;
}

double CSurvey::WeightedCountOne(int code, bool notFlag, const CRespondentSet &in, int *respondents) const
{
    // Where SelectOne would answer from bitmaps, the set it would make is counted word by word
    // straight from the two bitmaps.
    if (in.Count() >= kBitmapThreshold && static_cast<qsizetype>(m_weights.size()) >= m_respondentCount) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            const uint64_t *words = bits->words.data();
            const size_t count = bits->words.size();
            const Column *col = ColumnOf(code);
            if (!col) {
                if (!notFlag) {
                    if (respondents)
                        *respondents = 0;
                    return 0;
                }
                return WeightedCountOfWords(count, [words](size_t i) { return words[i]; }, respondents);
            }
            const uint64_t *match = col->bits;
            if (notFlag)
                return WeightedCountOfWords(count, [words, match](size_t i) { return words[i] & ~match[i]; },
                                            respondents);
            return WeightedCountOfWords(count, [words, match](size_t i) { return words[i] & match[i]; },
                                        respondents);
        }
    }
    return CSurveyBase::WeightedCountOne(code, notFlag, in, respondents);
}

double CSurvey::WeightedMean(const QList<uint> &codes, int index, const CRespondentSet &set) const
{
    if (index < 0 || index >= codes.size() || set.IsEmpty())
        return 0;
    const int code = static_cast<int>(codes[index]);
    double weighted = 0, weights = 0;
    for (uint r : set.Respondents()) {
        const double w = Weight(static_cast<int>(r));
        weighted += w * Value(static_cast<int>(r), code);
        weights += w;
    }
    return weights == 0 ? 0 : weighted / weights;
}

void CSurvey::ItemStats(int code, const CRespondentSet &set, ItemStatsRecord &out) const
{
    out = ItemStatsRecord();
    double usersWeight = 0, totalWeight = 0;
    int users = 0;
    for (uint r : set.Respondents()) {
        const double v = Value(static_cast<int>(r), code);
        const double w = Weight(static_cast<int>(r));
        if (v > 0) {
            out.weightedTotal += w * v;
            out.rawTotal += v;
            usersWeight += w;
            ++users;
        }
        totalWeight += w;
    }
    out.spenderMean = usersWeight == 0 ? 0 : out.weightedTotal / usersWeight;
    out.setMean = totalWeight == 0 ? 0 : out.weightedTotal / totalWeight;
    out.rawSpenderMean = users == 0 ? 0 : out.rawTotal / users;
    out.rawSetMean = set.Count() == 0 ? 0 : out.rawTotal / set.Count();
}

void CSurvey::Index(int code, const CRespondentSet &target, const CRespondentSet &base, ItemStatsRecord &out) const
{
    ItemStatsRecord baseStats;
    ItemStats(code, base, baseStats);
    ItemStats(code, target, out);
    out.index = WholeIndex(out.spenderMean, baseStats.spenderMean);
}

void CSurvey::MeanAndMedian(const CRespondentSet &set, double &weightedSum, double &weightSum,
                            QList<double> &weights, double &mean, double &median) const
{
    weightedSum = 0;
    weightSum = 0;
    mean = 0;
    median = 0;
    CItemList mediaDay;
    ItemsOfKind(13, mediaDay);
    if (mediaDay.GetCount() < 4)
        return; // no fourth media-day measure: nothing to average
    const int code = static_cast<int>(mediaDay.GetCode(3));
    QList<double> values, localWeights;
    for (uint r : set.Respondents()) {
        const double v = Value(static_cast<int>(r), code);
        if (v <= 0)
            continue;
        const double w = Weight(static_cast<int>(r));
        weights.append(w);
        values.append(v);
        localWeights.append(w);
        weightedSum += w * v;
        weightSum += w;
    }
    mean = weightSum == 0 ? 0 : weightedSum / weightSum;
    median = WeightedMedian(values, localWeights);
}
