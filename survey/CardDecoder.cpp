#include "survey/CardDecoder.h"

#include "common/Numbers.h"
#include "survey/ReaderMemory.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

using namespace KSurveyFile;

// Reads a field of width bytes with atof rules. Returns true with the value in whole when it
// is an integer that an int32 holds exactly (and not -0); otherwise false with the value in real.
bool KSurveyFile::ParseField(const char *p, int width, int32_t &whole, double &real)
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
double KSurveyFile::ParseWeight100(const char *p, int width)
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
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc::result_out_of_range) {
        // Past the range of a double: an infinity on overflow (which the loader refuses), 0 on
        // underflow. The text has no decimal point, so strtod reads it alike in any locale.
        value = std::strtod(digits.c_str(), nullptr);
    }
    return value;
}

// Market codes (columns 8 to 10) compared as the records show them or upper-cased.
bool KSurveyFile::SameMarket(const char *a, const char *b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return std::memcmp(a, b, 3) == 0
        || (upper(a[0]) == upper(b[0]) && upper(a[1]) == upper(b[1]) && upper(a[2]) == upper(b[2]));
}


QString KSurveyFile::ValuesOverBudget(size_t items, size_t respondents)
{
    return QStringLiteral("%1 items for %2 respondents need more than %3 MB of memory")
        .arg(items)
        .arg(respondents)
        .arg(CReaderMemory::ValueBudget() >> 20);
}

namespace {

// Thrown where a value column would take the values past their bound.
struct COverBudget
{
};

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

// 10 to the power of each width a field may have, in doubles.
constexpr std::array<double, kCardColumns + 1> kPowersOfTen = [] {
    std::array<double, kCardColumns + 1> powers{};
    double power = 1;
    for (double &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Whether a value read from a field of width columns is a finite number that the columns could
// hold written as digits: up to width nines, or a minus and width - 1 nines. Reports add and
// multiply the values, so one like "1e99" in a five-column field, which no survey means, would
// spoil every figure it enters.
inline bool FitsColumns(double value, int width)
{
    return value <= kPowersOfTen[static_cast<size_t>(width)] - 1
        && value >= 1 - kPowersOfTen[static_cast<size_t>(width - 1)];
}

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

CSurvey::CDecoder::CDecoder(CSurvey &survey, size_t threads)
    : m_survey(survey), m_n(static_cast<size_t>(survey.m_respondentCount)), m_words((m_n + 63) / 64),
      m_stride(static_cast<size_t>(survey.m_recordsPerRespondent) * kRecordLength),
      m_items(survey.m_columns.size()), m_slots(threads), m_intStore(std::make_unique<std::atomic<void *>[]>(m_items)),
      m_realStore(std::make_unique<std::atomic<double *>[]>(m_items)), m_realAt(m_items),
      m_weights(std::max<size_t>(1, m_n * sizeof(double)))
{
    CReaderMemory::SetCharged(0);
    // The items' names and match bits were allowed for before the decoder was made.
    const size_t budget = CReaderMemory::ValueBudget();
    m_budget = budget - std::min(budget, survey.m_textUsed + m_items * m_words * sizeof(uint64_t));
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
    m_cardEnds.resize(static_cast<size_t>(survey.m_recordsPerRespondent));
    for (size_t k = 0; k < m_cardEnds.size(); ++k) {
        const int card = survey.m_firstCard + static_cast<int>(k);
        if (card >= 10 && card <= 99)
            m_cardEnds[k] = {true, static_cast<char>('0' + card / 10), static_cast<char>('0' + card % 10)};
    }
}

void CSurvey::CDecoder::Decode(size_t s, const char *text, size_t first, size_t count, bool checks)
{
    Slot &slot = m_slots[s];
    // The checks come first, so that a fault stops the load before its chunk costs anything.
    if (checks) {
        Check(slot, text, first, count);
        if (slot.wrongCard != kNowhere) {
            m_wrongCard.store(true, std::memory_order_relaxed);
            m_stop.store(true, std::memory_order_relaxed);
        }
    }
    try {
        for (size_t done = 0; done < count; done += 64) {
            if (Stopped())
                return;
            const size_t run = std::min<size_t>(64, count - done);
            DecodeRun(slot, text + done * m_stride, first + done, run);
        }
    } catch (const std::bad_alloc &) {
        slot.outOfMemory = true;
        m_stop.store(true, std::memory_order_relaxed);
        return;
    } catch (const COverBudget &) {
        slot.overBudget = true;
        m_stop.store(true, std::memory_order_relaxed);
        return;
    }
    const char *p = text;
    for (size_t r = first; r < first + count; ++r, p += m_stride) {
        reinterpret_cast<double *>(m_weights.data())[r] = ParseWeight100(p + m_weightField, 8);
        if (m_zipWidth > 0)
            std::memcpy(m_zips.data() + r * m_zipWidth, p + m_zipField, m_zipWidth);
    }
}

void CSurvey::CDecoder::Finish()
{
    for (const Slot &slot : m_slots) {
        if (slot.overBudget)
            m_survey.Fail(ValuesOverBudget(m_items, m_n));
    }
    for (const Slot &slot : m_slots) {
        if (slot.outOfMemory)
            throw std::bad_alloc();
    }
    Slot first;
    for (const Slot &slot : m_slots)
        Unusable(first, slot.unusableRespondent, slot.unusableItem, slot.unusable);
    if (first.unusableRespondent != kNowhere) {
        const size_t k = first.unusableItem;
        const int width = m_survey.m_columns[k].width;
        QString name;
        for (const Item &item : m_survey.m_items) {
            if (item.code == k)
                name = m_survey.NameOf(item);
        }
        const QString value =
            QStringLiteral("respondent %1 has a value of item %2 (%3)").arg(first.unusableRespondent + 1).arg(k).arg(name);
        if (!std::isfinite(first.unusable))
            m_survey.Fail(value + QStringLiteral(" that is not a finite number"));
        if (first.unusable > 0)
            m_survey.Fail(value + QStringLiteral(" past %1, the most its %2 columns hold").arg(QString(width, u'9')).arg(width));
        m_survey.Fail(value + QStringLiteral(" past -%1, the least its %2 columns hold").arg(QString(width - 1, u'9')).arg(width));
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

void CSurvey::CDecoder::DecodeRun(Slot &slot, const char *text, size_t first, size_t run)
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

void CSurvey::CDecoder::DecodeItem(Slot &slot, size_t k, const char *text, size_t first, size_t run)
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
        if (width == 1 && digit <= 9u) {
            whole = static_cast<int32_t>(digit);
        } else if ((width != 1 || *p != ' ') && !PlainNumber(p, width, whole)) {
            isWhole = ParseField(p, width, whole, real);
            if (!FitsColumns(isWhole ? whole : real, width)) {
                Unusable(slot, first + i, k, isWhole ? whole : real);
                isWhole = true;
                whole = 0;
            }
        }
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

void CSurvey::CDecoder::Unusable(Slot &slot, size_t r, size_t k, double value)
{
    if (r < slot.unusableRespondent || (r == slot.unusableRespondent && k < slot.unusableItem)) {
        slot.unusableRespondent = r;
        slot.unusableItem = k;
        slot.unusable = value;
    }
}

template <class T, class Make>
T *CSurvey::CDecoder::MadeOnce(std::atomic<T *> *made, size_t k, Make make)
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

template <class Make>
void CSurvey::CDecoder::Charge(size_t bytes, Make make)
{
    if (bytes > m_budget - m_used)
        throw COverBudget();
    if (CReaderMemory::ValueColumnsFail())
        throw std::bad_alloc();
    make();
    m_used += bytes;
    CReaderMemory::SetCharged(m_used);
}

void *CSurvey::CDecoder::IntStore(size_t k)
{
    return MadeOnce(m_intStore.get(), k, [this](Column &col) -> void * {
        if (col.width <= 2) {
            Charge(m_n, [&] { col.small.assign(m_n, 0); });
            return col.small.data();
        }
        Charge(m_n * sizeof(int32_t), [&] { col.whole.assign(m_n, 0); });
        return col.whole.data();
    });
}

double *CSurvey::CDecoder::RealStore(size_t k)
{
    return MadeOnce(m_realStore.get(), k, [this, k](Column &col) {
        Charge(m_n * sizeof(double) + m_words * sizeof(uint64_t), [&] {
            col.real.assign(m_n, 0.0);
            m_realAt[k].assign(m_words, 0);
        });
        return col.real.data();
    });
}

void CSurvey::CDecoder::Check(Slot &slot, const char *text, size_t first, size_t count)
{
    const size_t perRespondent = m_cardEnds.size();
    const size_t firstRecord = first * perRespondent;
    const size_t records = count * perRespondent;
    // Each record is checked where it stands: at a glance where it is as usual (a blank in
    // column 78, the card's two digits and a separator after them), else as HasCard checks it.
    for (size_t i = 0, k = 0; i < records; ++i) {
        const char *p = text + i * kRecordLength;
        const CardEnd &end = m_cardEnds[k];
        if (!(end.usual && p[77] == ' ' && p[78] == end.tens && p[79] == end.ones && IsSeparator(p[kCardColumns]))
            && !HasCard(p, m_survey.m_firstCard + static_cast<int>(k))) {
            if (firstRecord + i < slot.wrongCard) {
                slot.wrongCard = firstRecord + i;
                slot.wrongCardNumber = CardInPlace(p);
            }
            break;
        }
        if (++k == perRespondent)
            k = 0;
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
