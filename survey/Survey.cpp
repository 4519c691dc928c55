#include "survey/Survey.h"

#include "common/Constants.h"
#include "common/GzFileStream.h"
#include "common/KelvoError.h"
#include "common/Numbers.h"
#include "common/NumericHelpers.h"
#include "common/TextHelpers.h"
#include "common/TokenArray.h"
#include "common/UserNotifier.h"
#include "common/ItemList.h"
#include "survey/SurveyPath.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <libdeflate.h>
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
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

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

// A survey file inflated whole into memory in one call, read with the stream's layout. It
// serves only files that inflate cleanly as one gzip member whose size trailer is right;
// anything else (not gzip, damaged, cut short, trailing bytes) and any read past the end or of
// a text length out of range throws Unread, and the caller reads the file again through the
// gzip stream, which reports the fault exactly as it always has.
class CInflatedFile : public CGzFileStream
{
public:
    struct Unread
    {
    };

    // False when the file does not qualify for the one-call path.
    bool Inflate(const QString &path)
    {
        QByteArray packed;
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            packed = file.readAll();
        }
        const qsizetype n = packed.size();
        if (n < 18 || static_cast<uchar>(packed[0]) != 0x1f || static_cast<uchar>(packed[1]) != 0x8b)
            return false;
        // The trailer's size (modulo 2^32) sizes the buffer; a false one only sends the file
        // down the stream path. One spare zero byte ends the text after the respondent block.
        const uchar *tail = reinterpret_cast<const uchar *>(packed.constData()) + n - 4;
        const size_t size = size_t(tail[0]) | (size_t(tail[1]) << 8) | (size_t(tail[2]) << 16) | (size_t(tail[3]) << 24);
        if (size == 0 || size > (size_t(1) << 31))
            return false;
        CBigBuffer out(size + 1);
        libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        if (!d)
            return false;
        size_t usedIn = 0, usedOut = 0;
        const libdeflate_result rc = libdeflate_gzip_decompress_ex(d, packed.constData(), static_cast<size_t>(n),
                                                                  out.data(), size, &usedIn, &usedOut);
        libdeflate_free_decompressor(d);
        if (rc != LIBDEFLATE_SUCCESS || usedIn != static_cast<size_t>(n) || usedOut != size)
            return false;
        m_data = std::move(out);
        m_size = size;
        m_pos = 0;
        return true;
    }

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
            throw Unread();
        text = QString::fromLatin1(Take(static_cast<size_t>(length)), length);
        return length;
    }

    int ReadBlock(void *buffer, int count) override
    {
        if (count < 0)
            throw Unread();
        std::memcpy(buffer, Take(static_cast<size_t>(count)), static_cast<size_t>(count));
        return count;
    }

    // The next count bytes where they lie in the inflated text, zero-terminated, and the text's
    // buffer with them: the bytes stay where they are, so the caller reads them without a copy.
    const char *TakeBlock(size_t count, CBigBuffer &buffer)
    {
        Take(count);
        char *block = m_data.data() + (m_pos - count);
        block[count] = '\0'; // the block's terminator, over whatever follows it
        buffer = std::move(m_data);
        m_size = 0;
        m_pos = 0;
        return block;
    }

private:
    const char *Take(size_t count)
    {
        if (count > m_size - m_pos)
            throw Unread();
        const char *p = m_data.data() + m_pos;
        m_pos += count;
        return p;
    }

    CBigBuffer m_data;
    size_t m_size = 0;
    size_t m_pos = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// Runs work(0) to work(threads - 1), all but the first on threads of their own, and waits for
// them; a share that gets no thread runs on this one.
// How many threads share work over the respondents of this many bitmap words: up to one for
// each 16 words (1,024 respondents), and no more than the processors or 8.
size_t ThreadsFor(size_t words)
{
    return std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), 8), 1,
                              std::max<size_t>(1, words / 16));
}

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
    constexpr size_t page = size_t(2) << 20;
    const size_t mapped = std::max(page, (bytes + page - 1) / page * page);
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, mapped, MADV_HUGEPAGE);
#endif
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
        // Inflating the whole file in one call is about twice as fast as streaming it.
        CInflatedFile inflated;
        if (inflated.Inflate(path)) {
            try {
                LoadFull(inflated);
                return;
            } catch (const CInflatedFile::Unread &) {
                // read again through the stream below, which names the fault
            }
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

void CSurvey::Fail(const QString &reason) const
{
    throw CKelvoError(QStringLiteral("Could not read %1: %2").arg(m_path, reason));
}

void CSurvey::LoadFull(CGzFileStream &stream)
{
    ReadHeader(stream, m_path);
    QStringList lines = ReadDefinitionLines(stream);
    ReadRespondentBlock(stream);
    ScanMarketCodes();
    BuildDefinitions(lines);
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

void CSurvey::ReadRespondentBlock(CGzFileStream &stream)
{
    const int size = ReadNumber(stream);
    constexpr int maxBlock = 1 << 30;
    if (size < 0)
        Fail(QStringLiteral("a block length of %1 is negative").arg(size));
    if (size > maxBlock)
        Fail(QStringLiteral("a block length of %1 is outside 0 to %2").arg(size).arg(maxBlock));
    // Pages are only touched as data arrives, so a length larger than the file costs nothing
    // before the short read is found. The buffer comes zero-filled: the terminator is there.
    m_blockSize = static_cast<size_t>(size) + 1;
    if (auto *inflated = dynamic_cast<CInflatedFile *>(&stream)) {
        m_records = inflated->TakeBlock(static_cast<size_t>(size), m_block);
    } else {
        m_block = CBigBuffer(m_blockSize);
        stream.ReadBlock(m_block.data(), size);
        m_records = m_block.data();
    }
    m_recordCount = static_cast<int>(m_blockSize / kRecordLength);
}

void CSurvey::ScanMarketCodes()
{
    // Columns 8 to 10 of each record, upper-cased, against the first record's: a second code
    // makes the survey multi-market. Only records that begin within the block's text (before
    // its first zero byte) take part, so the text is measured only when a second code is found.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const auto same = [&upper](const char *a, const char *b) {
        return std::memcmp(a, b, 3) == 0
            || (upper(a[0]) == upper(b[0]) && upper(a[1]) == upper(b[1]) && upper(a[2]) == upper(b[2]));
    };
    const char *first = m_records + 7;
    // Records whose code lies within the block, in ranges side by side; the first other code of
    // all counts.
    const size_t records = m_blockSize >= 10 ? (m_blockSize - 10) / kRecordLength + 1 : 0;
    const size_t threads = ThreadsFor(records / 64);
    std::vector<size_t> other(threads, records);
    RunShared(threads, [&](size_t t) {
        const size_t to = records * (t + 1) / threads;
        for (size_t i = records * t / threads; i < to; ++i) {
            if (!same(m_records + i * kRecordLength + 7, first)) {
                other[t] = i;
                return;
            }
        }
    });
    const size_t found = *std::min_element(other.begin(), other.end());
    m_multiMarket = found < records && std::memchr(m_records, 0, found * kRecordLength + 1) == nullptr;
}

void CSurvey::BuildDefinitions(QStringList &lines)
{
    if (lines.isEmpty() || lines.first() != kAdultsCard12Line)
        lines.prepend(kAdultsLine);
    if (m_recordCount == 0)
        Fail(QStringLiteral("it holds no respondent records"));
    m_firstCard = CardNumber(Record(0));
    MediaBlocks(lines);
    const int zipLine = ParseDefinitions(lines);
    ReadMediaFields(lines);
    FindRespondents();
    DecodeColumns();
    BuildZipList(zipLine);
    ReadWeights();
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

int CSurvey::ParseDefinitions(const QStringList &lines)
{
    m_fields.assign(static_cast<size_t>(lines.size()), CardField());
    m_items.clear();
    Item zipItem;
    int zipLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        CTokenArray tokens;
        tokens.Split(lines[i], QStringLiteral(" :"), true);
        if (tokens.size() < 4)
            Fail(QStringLiteral("the definition line \"%1\" has fewer than four fields").arg(lines[i]));
        CardField &field = m_fields[static_cast<size_t>(i)];
        field.card = KNum::Atoi(tokens[1]);
        field.column = KNum::Atoi(tokens[2]);
        field.width = KNum::Atoi(tokens[3]);
        if (field.column < 1 || field.width < 0 || field.column + field.width - 1 > kCardColumns)
            Fail(QStringLiteral("the definition line \"%1\" reads outside the card").arg(lines[i]));
        Item item;
        item.name = tokens.mid(4).join(QLatin1Char(' '));
        while (item.name.endsWith(QLatin1Char(' ')))
            item.name.chop(1);
        item.kind = static_cast<uint>(KNum::Atoi(tokens[0]));
        item.width = static_cast<uint>(field.width);
        item.code = static_cast<uint>(i);
        if (item.kind == 8) {
            if (zipLine >= 0)
                Fail(QStringLiteral("the definition line \"%1\" is a second zip-code line").arg(lines[i]));
            zipLine = i;
            zipItem = item;
        } else {
            m_items.push_back(item);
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
        CTokenArray pieces;
        pieces.Split(line, QStringLiteral("|"), true);
        CTokenArray numbers;
        if (pieces.size() > 1)
            numbers.Split(pieces[1], QStringLiteral(" "), false);
        bool ok = numbers.size() >= 5;
        for (int j = 0; ok && j < 5; ++j) {
            const QString &t = numbers[j];
            const int digit = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
            ok = t.size() > digit && t.at(digit).isDigit();
        }
        if (!ok)
            Fail(QStringLiteral("the media line \"%1\" has fewer than five numbers").arg(line));
        m_comboPart1[i] = KNum::Atoi(numbers[0]);
        m_comboPart2[i] = KNum::Atoi(numbers[1]);
        m_pdMark[i] = KNum::Atoi(numbers[2]);
        m_pdClass[i] = KNum::Atoi(numbers[3]);
        m_mediaType[i] = KNum::Atoi(numbers[4]);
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

void CSurvey::FindRespondents()
{
    int r = 1;
    while (r < m_recordCount && CardNumber(Record(r)) != m_firstCard)
        ++r;
    m_recordsPerRespondent = r;
    m_respondentCount = m_recordCount / r;
    const int lastCard = m_firstCard + r - 1;
    if (kWeightCard < m_firstCard || kWeightCard > lastCard)
        Fail(QStringLiteral("respondent 1 has no card 11"));
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].card < m_firstCard || m_fields[i].card > lastCard)
            Fail(QStringLiteral("item %1 reads card %2, but respondents have cards %3 to %4")
                     .arg(i).arg(m_fields[i].card).arg(m_firstCard).arg(lastCard));
    }
    // Every respondent must carry the same run of cards: values are found by position. Ranges
    // of respondents are checked side by side; the first wrong record of all is reported.
    const size_t respondents = static_cast<size_t>(m_respondentCount);
    const size_t threads = ThreadsFor((respondents + 63) / 64);
    std::vector<int> wrong(threads, -1);
    RunShared(threads, [&](size_t t) {
        const int from = static_cast<int>(respondents * t / threads);
        const int to = static_cast<int>(respondents * (t + 1) / threads);
        for (int i = from * r; i < to * r; ++i) {
            const char *record = Record(i);
            const int expected = m_firstCard + i % r;
            // A card from 10 to 99 is read at a glance where it stands as usual: a blank in
            // column 78 and its two digits in columns 79 and 80.
            if (expected >= 10 && expected <= 99 && record[77] == ' ' && record[78] == '0' + expected / 10
                && record[79] == '0' + expected % 10)
                continue;
            if (CardNumber(record) != expected) {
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

void CSurvey::DecodeColumns()
{
    const size_t items = m_fields.size();
    const size_t n = static_cast<size_t>(m_respondentCount);
    size_t values = 0;
    if (__builtin_mul_overflow(items, n, &values) || values > kMaxValues)
        Fail(QStringLiteral("%1 items for %2 respondents make more than %3 values").arg(items).arg(n).arg(kMaxValues));
    const size_t words = (n + 63) / 64;
    m_columns.assign(items, Column());
    std::vector<uint> counts(items, 0);
    m_bitWords = CBigBuffer(std::max<size_t>(1, items * words * sizeof(uint64_t)));
    for (size_t k = 0; k < items; ++k) {
        Column &col = m_columns[k];
        col.offset = (m_fields[k].card - m_firstCard) * kRecordLength + m_fields[k].column - 1;
        col.width = m_fields[k].width;
        col.bits = reinterpret_cast<uint64_t *>(m_bitWords.data()) + k * words;
    }
    // Item by item over runs of 64 respondents: the records of a run stay in the cache while
    // every item is read from them, and each item's match bits are written in order.
    const size_t stride = static_cast<size_t>(m_recordsPerRespondent) * kRecordLength;
    // The match bits of item k for the run of respondents of one bitmap word; returns how many
    // values are above 0, or -1 at the first value that is not a whole number from -128 to 127
    // (the item is then decoded whole by DecodeWideColumn).
    const auto decodeRun = [&](size_t k, size_t word) -> long long {
        const size_t first = word * 64;
        const size_t last = std::min(n, first + 64);
        Column &col = m_columns[k];
        const int width = col.width;
        const char *p = m_records + first * stride + static_cast<size_t>(col.offset);
        uint64_t matchBits = 0;
        uint count = 0;
        size_t r = first;
        if (width == 1) {
            for (; r < last; ++r, p += stride) {
                const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
                if (digit <= 9u) {
                    count += digit > 0;
                    matchBits |= uint64_t(digit != 0) << (r - first);
                } else if (*p != ' ') {
                    break;
                }
            }
        }
        for (; r < last; ++r, p += stride) {
            int32_t whole = 0;
            double real = 0;
            if (!ParseField(p, width, whole, real) || whole < -128 || whole > 127)
                return -1;
            count += whole > 0;
            matchBits |= uint64_t(whole != 0) << (r - first);
        }
        col.bits[word] = matchBits;
        return count;
    };

    // Runs of respondents are independent, so they are shared out among threads, each with
    // its own counts. An item with a wider value is marked and decoded whole afterwards.
    const size_t threads = ThreadsFor(words);
    std::vector<std::vector<uint>> threadCounts(threads, std::vector<uint>(items, 0));
    std::vector<std::vector<uint8_t>> threadWide(threads, std::vector<uint8_t>(items, 0));
    // One-column items of a whole word of respondents are read respondent by respondent, each
    // card image once from start to end, into one word of match bits per item; a run with a
    // character other than a digit or a blank goes down decodeRun's road.
    std::vector<size_t> oneColumn, wider;
    std::vector<int> oneOffsets;
    for (size_t k = 0; k < items; ++k) {
        if (m_columns[k].width == 1) {
            oneColumn.push_back(k);
            oneOffsets.push_back(m_columns[k].offset);
        } else {
            wider.push_back(k);
        }
    }
    const size_t ones = oneColumn.size();
    const auto firstPass = [&](size_t t) {
        const size_t from = words * t / threads, to = words * (t + 1) / threads;
        std::vector<uint> &count = threadCounts[t];
        std::vector<uint8_t> &wide = threadWide[t];
        std::vector<uint64_t> nonZero(ones);
        std::vector<uint8_t> other(ones);
        const auto decode = [&](size_t k, size_t word) {
            const long long c = decodeRun(k, word);
            if (c < 0)
                wide[k] = 1;
            else
                count[k] += static_cast<uint>(c);
        };
        for (size_t word = from; word < to; ++word) {
            const size_t first = word * 64;
            if (n - first >= 64) {
                std::fill(nonZero.begin(), nonZero.end(), 0);
                std::fill(other.begin(), other.end(), 0);
                for (size_t i = 0; i < 64; ++i) {
                    const char *cards = m_records + (first + i) * stride;
                    for (size_t j = 0; j < ones; ++j) {
                        const unsigned char c = static_cast<unsigned char>(cards[oneOffsets[j]]);
                        const unsigned digit = c - unsigned('0');
                        other[j] |= static_cast<uint8_t>((digit > 9u) & (c != ' '));
                        nonZero[j] |= uint64_t(digit - 1u < 9u) << i;
                    }
                }
                for (size_t j = 0; j < ones; ++j) {
                    if (other[j]) {
                        decode(oneColumn[j], word);
                    } else {
                        m_columns[oneColumn[j]].bits[word] = nonZero[j];
                        count[oneColumn[j]] += static_cast<uint>(__builtin_popcountll(nonZero[j]));
                    }
                }
            } else {
                for (size_t k : oneColumn)
                    decode(k, word);
            }
            for (size_t k : wider) {
                if (!wide[k])
                    decode(k, word);
            }
        }
    };
    RunShared(threads, firstPass);
    std::vector<size_t> wideItems;
    for (size_t k = 0; k < items; ++k) {
        bool wide = false;
        for (size_t t = 0; t < threads; ++t) {
            wide = wide || threadWide[t][k];
            counts[k] += threadCounts[t][k];
        }
        if (wide)
            wideItems.push_back(k);
    }
    // The items with wider values, as whole numbers, over the same runs of respondents. An
    // item with a value that is not a whole number is marked and decoded whole afterwards.
    const size_t wides = wideItems.size();
    for (size_t k : wideItems) {
        m_columns[k].type = Column::Type::Int32;
        m_columns[k].whole.resize(n);
    }
    std::vector<std::vector<uint>> wideCounts(threads, std::vector<uint>(wides, 0));
    std::vector<std::vector<uint8_t>> fractions(threads, std::vector<uint8_t>(wides, 0));
    RunShared(wides ? threads : 0, [&](size_t t) {
        const size_t from = words * t / threads, to = words * (t + 1) / threads;
        for (size_t word = from; word < to; ++word) {
            const size_t first = word * 64, last = std::min(n, first + 64);
            for (size_t i = 0; i < wides; ++i) {
                if (fractions[t][i])
                    continue;
                Column &col = m_columns[wideItems[i]];
                const char *p = m_records + first * stride + static_cast<size_t>(col.offset);
                uint64_t matchBits = 0;
                uint count = 0;
                for (size_t r = first; r < last; ++r, p += stride) {
                    int32_t &whole = col.whole[r];
                    double real = 0;
                    if (!ParseField(p, col.width, whole, real)) {
                        fractions[t][i] = 1;
                        break;
                    }
                    count += whole > 0;
                    matchBits |= uint64_t(whole != 0) << (r - first);
                }
                col.bits[word] = matchBits;
                wideCounts[t][i] += count;
            }
        }
    });
    for (size_t i = 0; i < wides; ++i) {
        const size_t k = wideItems[i];
        bool fraction = false;
        counts[k] = 0;
        for (size_t t = 0; t < threads; ++t) {
            fraction = fraction || fractions[t][i];
            counts[k] += wideCounts[t][i];
        }
        if (fraction)
            counts[k] = DecodeWideColumn(m_columns[k]);
    }
    for (Item &item : m_items)
        item.count = counts[item.code];
}

uint CSurvey::DecodeWideColumn(Column &col)
{
    // Whole numbers go into an Int32 column; one value that is not makes it a Double column.
    // The item is read in respondent order, one card image after the other: kept for the few
    // items with such values, as it is slower than reading runs of respondents.
    const size_t n = static_cast<size_t>(m_respondentCount);
    const size_t stride = static_cast<size_t>(m_recordsPerRespondent) * kRecordLength;
    std::vector<int32_t> whole(n);
    std::vector<double> real(n);
    bool allWhole = true;
    uint count = 0;
    std::fill(col.bits, col.bits + (n + 63) / 64, 0);
    const char *p = m_records + static_cast<size_t>(col.offset);
    for (size_t r = 0; r < n; ++r, p += stride) {
        double value = 0;
        if (ParseField(p, col.width, whole[r], value)) {
            value = whole[r];
        } else {
            allWhole = false;
        }
        real[r] = value;
        count += value > 0;
        col.bits[r >> 6] |= uint64_t(value != 0) << (r & 63);
    }
    if (allWhole) {
        col.type = Column::Type::Int32;
        col.whole = std::move(whole);
    } else {
        col.type = Column::Type::Double;
        col.real = std::move(real);
        col.whole = std::vector<int32_t>();
    }
    return count;
}

// The value of an item of type Int8, as DecodeColumns reads it.
int CSurvey::SmallValue(const char *field, int width)
{
    if (width == 1) {
        const unsigned digit = static_cast<unsigned char>(*field) - unsigned('0');
        if (digit <= 9u)
            return static_cast<int>(digit);
        if (*field == ' ')
            return 0;
    }
    int32_t whole = 0;
    double real = 0;
    ParseField(field, width, whole, real);
    return whole;
}

void CSurvey::BuildZipList(int zipLine)
{
    m_zips.clear();
    m_zipNumbers.clear();
    m_hasZipLine = zipLine >= 0;
    if (!m_hasZipLine)
        return;
    const CardField &field = m_fields[static_cast<size_t>(zipLine)];
    m_zipCard = field.card;
    m_zipColumn = field.column - 1;
    m_zipWidth = field.width;
    m_zipNumbers.resize(static_cast<size_t>(m_respondentCount));
    // Each distinct zip gets the next code in order of first appearance; the list is then
    // sorted once by number, zips of equal number keeping that order.
    QHash<QString, size_t> seen;
    std::vector<int> values;
    const uint definitions = static_cast<uint>(m_items.size());
    for (int r = 0; r < m_respondentCount; ++r) {
        const char *record = Record(r * m_recordsPerRespondent + m_zipCard - m_firstCard);
        const QString text = FieldText(record, m_zipColumn, m_zipWidth);
        const int value = KNum::Atoi(text);
        m_zipNumbers[static_cast<size_t>(r)] = value;
        if (text.size() != 5)
            continue;
        const auto it = seen.constFind(text);
        if (it != seen.cend()) {
            ++m_zips[*it].count;
            continue;
        }
        seen.insert(text, m_zips.size());
        Item zip;
        zip.name = text;
        zip.code = definitions + static_cast<uint>(m_zips.size());
        zip.count = 1;
        zip.width = 5;
        zip.kind = 8;
        m_zips.push_back(zip);
        values.push_back(value);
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

void CSurvey::ReadWeights()
{
    m_weights.clear();
    m_weights.reserve(static_cast<size_t>(m_respondentCount));
    // Every respondent's cards were checked to run C0 to C0 + R - 1, so each holds its one card
    // 11 at the same place; only the records after the last whole respondent are read for theirs.
    const int weightCard = kWeightCard - m_firstCard;
    for (int r = 0; r < m_respondentCount; ++r)
        m_weights.push_back(ParseWeight100(Record(r * m_recordsPerRespondent + weightCard) + 11, 8));
    for (int i = m_respondentCount * m_recordsPerRespondent; i < m_recordCount; ++i) {
        const char *record = Record(i);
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
    case Column::Type::Int8:
        return col->Matches(r) ? SmallValue(Record(respondent * m_recordsPerRespondent) + col->offset, col->width) : 0;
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
