#pragma once

// The layout of a survey file's respondent block, and the small helpers that the survey's
// reader and its counting share.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace KSurveyFile {

constexpr int kRecordLength = 81; // 80 card columns and a separator byte
constexpr int kCardColumns = 80;
constexpr int kWeightCard = 11;

// What the items' names and values of one survey may take in memory, their match bits included:
// far above any real survey (a large one needs some tens of MB), so that a small hostile file is
// refused before it makes the loader take more memory than the machine has, or long to fill it.
constexpr size_t kMaxValueBytes = size_t(256) << 20;

// The most that the weights of all respondents may add up to (weights as loaded, in persons):
// reports hold a count of persons in an int, so any sum of weights must stay within one.
constexpr double kMaxWeightTotal = std::numeric_limits<int32_t>::max();

// No record, respondent or byte: where a search found nothing.
constexpr size_t kNowhere = std::numeric_limits<size_t>::max();
// Bytes readable past the last card image of any run the decoder is given: it reads the
// columns of 64 respondents 64 columns at a time.
constexpr size_t kReadPast = 64;

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The byte after column 80 of a record standing in its place: a control byte (a line feed as
// written, or the block's terminator where the last record lacks its own), never a character of
// a card image, which a record one byte off its place puts there.
inline bool IsSeparator(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

inline int PopCount(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// What the processor offers beyond the build's baseline, asked once.
#if defined(__x86_64__)
inline bool HasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

inline bool HasAvx512()
{
    static const bool avx512 = __builtin_cpu_supports("avx512f");
    return avx512;
}

inline bool HasAvx512bw()
{
    static const bool avx512bw = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return avx512bw;
}
#else
inline bool HasAvx2() { return false; }
inline bool HasAvx512() { return false; }
inline bool HasAvx512bw() { return false; }
#endif

// How many threads share work over the respondents of this many bitmap words: up to one for
// each 16 words (1,024 respondents), and no more than the processors or 8.
inline size_t ThreadsFor(size_t words)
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

} // namespace KSurveyFile
