#pragma once

// What the survey reader asks of memory, seen from outside, so that tests and benchmarks can
// check how much a load takes and how it ends when memory runs out: the bytes its large buffers
// hold (now, and the most at once since the peak was last reset), the bytes the last load's
// value columns charged to their budget, value columns that fail to get memory on purpose, and
// a smaller budget, so that a test reaches it with a small file.

#include "survey/SurveyRecords.h"

#include <atomic>
#include <cstddef>

namespace KSurveyFile {

class CReaderMemory
{
public:
    // Bytes held by the reader's large buffers (the survey's as well as those of a load).
    static size_t Held() { return s_held.load(std::memory_order_relaxed); }
    // The most they held at once since the last ResetPeak.
    static size_t Peak() { return s_peak.load(std::memory_order_relaxed); }
    static void ResetPeak() { s_peak.store(Held(), std::memory_order_relaxed); }
    // The value columns' bytes charged to their budget by the last load's decoding.
    static size_t Charged() { return s_charged.load(std::memory_order_relaxed); }
    // While set, every value column fails to get its memory, as though the system had none.
    static void FailValueColumns(bool fail) { s_failValues.store(fail, std::memory_order_relaxed); }
    // What the items' names and values of a survey may take together: kMaxValueBytes, or less
    // while a test sets less (0 sets kMaxValueBytes again).
    static size_t ValueBudget()
    {
        const size_t budget = s_budget.load(std::memory_order_relaxed);
        return budget ? budget : kMaxValueBytes;
    }
    static void SetValueBudget(size_t bytes) { s_budget.store(bytes, std::memory_order_relaxed); }

    // --- For the reader ---
    static void Took(size_t bytes)
    {
        const size_t held = s_held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        size_t peak = s_peak.load(std::memory_order_relaxed);
        while (held > peak && !s_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
        }
    }
    static void Gave(size_t bytes) { s_held.fetch_sub(bytes, std::memory_order_relaxed); }
    static void SetCharged(size_t bytes) { s_charged.store(bytes, std::memory_order_relaxed); }
    static bool ValueColumnsFail() { return s_failValues.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<size_t> s_held{0}, s_peak{0}, s_charged{0}, s_budget{0};
    static inline std::atomic<bool> s_failValues{false};
};

} // namespace KSurveyFile
