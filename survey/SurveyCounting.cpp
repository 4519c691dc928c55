/*
 * Selects respondents by the match bits of item columns and computes weighted counts, means, item
 * statistics and indexes. A set at or above kBitmapThreshold whose list strictly ascends gets a
 * bitmap, which BitsOf caches on the set. Such sets are filtered word by word against column
 * bitmaps. Smaller or unsorted sets walk their respondent list instead. Weighted counts over
 * bitmaps use the widest available SIMD path over 16- or 32-bit integer weights, or else a scalar
 * loop over double weights. Means, statistics and medians read Value and Weight respondent by
 * respondent.
 */
#include "survey/Survey.h"

#include "common/ItemList.h"
#include "common/NumericHelpers.h"
#include "survey/SurveyRecords.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>

using namespace KSurveyFile;

// Respondent selection over the items' match bits, and the weighted counts, means and indexes.

template <class Test>
void CSurvey::SelectWith(const CRespondentSet &in, CRespondentSet &out, Test test) const
{
    // The results go into fresh lists and are assigned only at the end, so out may be the same
    // object as in.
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
    // kept is the write position. Every respondent is written at data[kept], and kept moves on
    // only when hit differs from flip, so survivors pack to the front in order with no branch. For
    // example, [3,7,9] where 3 and 9 match and notFlag is false: 3 goes to slot 0 and kept becomes
    // 1. Then 7 goes to slot 1 and kept stays 1. Then 9 overwrites slot 1 and kept becomes 2,
    // giving [3,9].
    qsizetype kept = 0;
    const uint total = static_cast<uint>(m_respondentCount);
    const uint flip = notFlag ? 1 : 0;
    if (col) {
        for (qsizetype i = 0; i < n; ++i) {
            const uint r = data[i];
            // A respondent number at or beyond the respondent count never matches, so notFlag
            // keeps it.
            const uint hit = r < total ? col->Matches(r) : 0;
            data[kept] = r;
            kept += hit ^ flip;
        }
    } else if (notFlag) {
        // With no column nothing matches. notFlag keeps every respondent; otherwise kept stays 0
        // and the set empties.
        kept = n;
    }
    respondents.resize(kept);
    // codes is refilled with kept copies of this code whatever it held before. SelectAll's
    // repeated passes therefore leave the last code.
    codes.fill(static_cast<uint>(code), kept);
}

const CRespondentSet::Bits *CSurvey::BitsOf(const CRespondentSet &set) const
{
    const auto &cached = set.CachedBits();
    // The cache is rebuilt when it is missing or was built for a different respondent count.
    if (!cached || cached->size != m_respondentCount) {
        auto bits = std::make_shared<CRespondentSet::Bits>();
        bits->size = m_respondentCount;
        bits->ascending = true;
        bits->words.assign((static_cast<size_t>(m_respondentCount) + 63) / 64, 0);
        const uint total = static_cast<uint>(m_respondentCount);
        long long previous = -1;
        for (uint r : set.Respondents()) {
            // An out-of-range, duplicate or descending number marks the set as unusable for
            // bitmaps. The mark is still cached, so later calls do not rescan the list. For
            // example, [2,5,5] fails at the second 5.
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
    // Null sends the caller to the list path.
    return set.CachedBits()->ascending ? set.CachedBits().get() : nullptr;
}

void CSurvey::FromBits(std::vector<uint64_t> words, uint code, CRespondentSet &out) const
{
    // The member count comes from the popcount, so the set learns its size without building a
    // list.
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
    // Only large sets are worth a bitmap pass; smaller ones, and sets BitsOf refuses, take the
    // list path below.
    if (in.Count() >= kBitmapThreshold) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            const std::vector<uint64_t> &in = bits->words;
            std::vector<uint64_t> words(in.size(), 0);
            const Column *col = ColumnOf(code);
            if (col) {
                const uint64_t *match = col->bits;
                if (notFlag) {
                    // notFlag keeps the set's members whose column bit is clear. Bits past the
                    // last respondent are clear in the set's own bitmap, so they never enter.
                    for (size_t i = 0; i < words.size(); ++i)
                        words[i] = in[i] & ~match[i];
                } else {
                    for (size_t i = 0; i < words.size(); ++i)
                        words[i] = in[i] & match[i];
                }
            } else if (notFlag) {
                // A missing column matches no one, so notFlag keeps all of in. Without notFlag the
                // words stay zero and the result is empty.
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
    // A single code is the SelectOne result, with that code recorded for every respondent.
    if (codes.size() == 1) {
        SelectOne(static_cast<int>(codes.first()), notFlag, in, out);
        return;
    }
    if (in.Count() >= kBitmapThreshold) {
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            // Over bitmaps, code by code in the list's order: a respondent takes the first code
            // that qualifies, as the respondent-by-respondent rule records it.
            const size_t words = bits->words.size();
            // left holds the members not yet assigned a code. first maps a respondent number to
            // the first code that took it.
            std::vector<uint64_t> left = bits->words;
            std::vector<uint> first(words * 64, 0);
            qsizetype remaining = in.Count();
            // The loop stops early once every member has a code.
            for (qsizetype j = 0; j < codes.size() && remaining > 0; ++j) {
                const Column *col = ColumnOf(static_cast<int>(codes[j]));
                if (!col && !notFlag)
                    continue;
                for (size_t i = 0; i < words; ++i) {
                    // A missing column counts as all ones under notFlag. Bits past the respondent
                    // count are clear in left, so they are never taken.
                    const uint64_t hit = col ? (notFlag ? ~col->bits[i] : col->bits[i]) : ~uint64_t(0);
                    uint64_t taken = left[i] & hit;
                    if (!taken)
                        continue;
                    left[i] &= ~taken;
                    remaining -= PopCount(taken);
                    while (taken) {
                        // ctz finds the lowest set bit, whose respondent number is i*64 plus the
                        // bit's position. taken &= taken-1 then clears that bit. For example,
                        // taken = 0b1010 in word 1 sets first[65] and first[67].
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
                // The members that were assigned are in & ~left. Walking them by ascending bit
                // reproduces the order of the input list.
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
            // Caching the result's bitmap spares the next selection over out a BitsOf rebuild.
            out.SetCachedBits(std::move(chosen));
            return;
        }
    }
    // Each column is looked up once here, not once per respondent.
    std::vector<const Column *> matches;
    for (uint code : codes)
        matches.push_back(ColumnOf(static_cast<int>(code)));
    const uint total = static_cast<uint>(m_respondentCount);
    SelectWith(in, out, [&](uint r, uint &found) {
        for (size_t j = 0; j < matches.size(); ++j) {
            // A missing column or an out-of-range respondent does not match, and so it qualifies
            // under notFlag.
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
    // No codes give an empty set, not all of in.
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
                    // A missing column empties the result without notFlag. With notFlag it leaves
                    // the words unchanged.
                    std::fill(words.begin(), words.end(), 0);
                }
            }
            // Like the list path, the result records the last code.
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
    // Zip selection always walks the list. A nonzero ZipEquals result means the respondent's zip
    // field equals zip, and the first qualifying zip is recorded.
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
    // After the first zip, tmp serves as both input and output. SelectWith allows this because it
    // assigns only at the end.
    CRespondentSet tmp;
    SelectZipOne(static_cast<int>(zips.first()), notFlag, in, tmp);
    for (qsizetype i = 1; i < zips.size(); ++i)
        SelectZipOne(static_cast<int>(zips[i]), notFlag, tmp, tmp);
    // The last pass records zips.last() for every survivor.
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
    // The adults come straight from column 0's bitmap words, recorded with code 0. Without that
    // column the set is empty.
    FromBits(std::vector<uint64_t>(adults->bits, adults->bits + words), 0, out);
}

// ---------------------------------------------------------------------------------------------
// Measures

namespace {

#if defined(__x86_64__)
// The lanes of a vector sum added up (each lane's sum is exact, and so is theirs).
double SumOfLanes(const int32_t *parts, int count)
{
    // The lanes are added in 64 bits, so their total cannot overflow where a 32-bit sum might.
    int64_t total = 0;
    for (int i = 0; i < count; ++i)
        total += parts[i];
    return static_cast<double>(total);
}

// The sum of the weights of the respondents whose bits wordAt(i) sets, and their number, eight
// weights at a time: each byte of a word selects eight lanes, so no step waits on a branch.
// Whole weights whose total stays below 2^31 make every partial sum exact, and so the result is
// the ordered sum's.
template <class WordAt>
__attribute__((target("avx2"))) double SumWholeWeights(size_t count, WordAt wordAt, const int32_t *weights,
                                                        int64_t &members)
{
    // Lane k holds 2^k. When bit k of the broadcast byte is set, byte & lanes equals lanes in that
    // lane, and the compare turns it all ones. For example, byte 0b101 selects lanes 0 and 2,
    // adding w[8b] and w[8b+2].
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
            // All eight weights are loaded and unselected lanes are masked to zero. The weights
            // array must therefore reach the end of the last word that has any bit set.
            const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(w + 8 * b));
            sum = _mm256_add_epi32(sum, _mm256_and_si256(chosen, values));
        }
    }
    alignas(32) int32_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 8);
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
            // Each 16-bit slice of the word is the load mask, so unselected weights enter as zero.
            const __mmask16 mask = static_cast<__mmask16>(word >> (16 * k));
            sum = _mm512_add_epi32(sum, _mm512_maskz_loadu_epi32(mask, w + 16 * k));
        }
    }
    alignas(64) int32_t parts[16];
    _mm512_store_si512(reinterpret_cast<__m512i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 16);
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
    // After each run of words, the 16-bit accumulators are widened and restarted at zero, which
    // bounds what any 16-bit lane holds.
    for (size_t start = 0; start < count; start += run) {
        const size_t end = std::min(count, start + run);
        __m512i low = _mm512_setzero_si512(), high = _mm512_setzero_si512();
        // Two words at a time, added to each other first, so the sums wait on half the adds; an
        // odd run's last word goes with an empty one.
        for (size_t i = start; i < end; i += 2) {
            const bool pair = i + 1 < end;
            // For an odd last word, b is 0 and v points back at w.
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
        // madd against ones adds each pair of adjacent 16-bit lanes into one 32-bit lane.
        sum = _mm512_add_epi32(sum, _mm512_add_epi32(_mm512_madd_epi16(low, ones), _mm512_madd_epi16(high, ones)));
    }
    alignas(64) int32_t parts[16];
    _mm512_store_si512(reinterpret_cast<__m512i *>(parts), sum);
    members = bits;
    return SumOfLanes(parts, 16);
}
#else
template <class WordAt>
double SumShortWeights512(size_t, WordAt, const int16_t *, size_t, int64_t &members)
{
    // Without x86-64 intrinsics these versions report no members and a zero sum.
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
    // The order of preference is 16-bit weights under AVX-512BW, then 32-bit weights under
    // AVX-512F, then 32-bit weights under AVX2, then the scalar loop over double weights. An empty
    // integer table skips that path.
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
            // The scalar loop adds each set bit's weight in ascending respondent order.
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
        // This runs only for an ascending bitmap built for the current respondent count, and only
        // when the weight table covers every respondent. The word paths index weights without
        // range checks.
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
        // The conditions are SelectOne's bitmap conditions plus a weight table that covers every
        // respondent.
        if (const CRespondentSet::Bits *bits = BitsOf(in)) {
            const uint64_t *words = bits->words.data();
            const size_t count = bits->words.size();
            const Column *col = ColumnOf(code);
            // A missing column matches no one: the plain count is 0, and notFlag counts all of in.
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
    // Small or unsorted sets fall back to building the selection.
    return CSurveyBase::WeightedCountOne(code, notFlag, in, respondents);
}

double CSurvey::WeightedMean(const QList<uint> &codes, int index, const CRespondentSet &set) const
{
    // An index outside codes or an empty set gives 0.
    if (index < 0 || index >= codes.size() || set.IsEmpty())
        return 0;
    const int code = static_cast<int>(codes[index]);
    double weighted = 0, weights = 0;
    // Every member counts in the divisor, including those with value 0. For example, weights 100
    // and 300 with values 2 and 0 give 200/400 = 0.5.
    for (uint r : set.Respondents()) {
        const double w = Weight(static_cast<int>(r));
        weighted += w * Value(static_cast<int>(r), code);
        weights += w;
    }
    return weights == 0 ? 0 : weighted / weights;
}

void CSurvey::ItemStats(int code, const CRespondentSet &set, ItemStatsRecord &out) const
{
    // Resetting out first keeps index and the totals from carrying over.
    out = ItemStatsRecord();
    double usersWeight = 0, totalWeight = 0;
    int users = 0;
    for (uint r : set.Respondents()) {
        const double v = Value(static_cast<int>(r), code);
        const double w = Weight(static_cast<int>(r));
        // Only positive values count, so negative values, which do match in selections, are left
        // out. For example, weights 100, 100 and 200 with values 3, 0 and -1 give weightedTotal
        // 300, spenderMean 3, setMean 0.75, rawSpenderMean 3 and rawSetMean 1.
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
    // rawSetMean divides by the member count, while setMean divides by the weight sum.
    out.rawSetMean = set.Count() == 0 ? 0 : out.rawTotal / set.Count();
}

void CSurvey::Index(int code, const CRespondentSet &target, const CRespondentSet &base, ItemStatsRecord &out) const
{
    ItemStatsRecord baseStats;
    ItemStats(code, base, baseStats);
    ItemStats(code, target, out);
    // For example, a target spenderMean of 6 over a base of 4 gives 150.
    out.index = WholeIndex(out.spenderMean, baseStats.spenderMean);
}

void CSurvey::MeanAndMedian(const CRespondentSet &set, double &weightedSum, double &weightSum,
                            QList<double> &weights, double &mean, double &median) const
{
    // The figures are zeroed, but weights is only appended to, so the caller's list keeps what it
    // held.
    weightedSum = 0;
    weightSum = 0;
    mean = 0;
    median = 0;
    CItemList mediaDay;
    ItemsOfKind(13, mediaDay);
    if (mediaDay.GetCount() < 4)
        return; // no fourth media-day measure: nothing to average
    // The measure is the fourth entry of the media-day list.
    const int code = static_cast<int>(mediaDay.GetCode(3));
    QList<double> values, localWeights;
    for (uint r : set.Respondents()) {
        const double v = Value(static_cast<int>(r), code);
        if (v <= 0)
            continue;
        const double w = Weight(static_cast<int>(r));
        weights.append(w);
        values.append(v);
        // localWeights pairs each weight with its value for the median, apart from whatever the
        // caller's list already held.
        localWeights.append(w);
        weightedSum += w * v;
        weightSum += w;
    }
    mean = weightSum == 0 ? 0 : weightedSum / weightSum;
    // With no positive values both mean and median come from empty data; the mean is 0.
    median = WeightedMedian(values, localWeights);
}

