#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

// How a piece of work grows with its size, for tests that must tell a linear reader from a
// quadratic one on a machine that may be busy with other work. The work runs at n and at 16n in
// the same process, in turn, a few times; each size keeps its least processor time (a busy
// machine takes the processor away, it does not add to this), and the ratio of the two is the
// growth. Linear work gives about 16 (less where a fixed cost counts, more where the larger
// size no longer fits the processor's caches), quadratic work up to 256 (a reader that looks
// each name up in a list, at the sizes of these tests, about 100).
//
// Other work can still slow one size more than the other: a neighbour that keeps the memory
// busy slows the larger size, which does not fit the caches, up to five times while the small
// one runs as fast as ever. So a growth past the bound is measured again before it counts: a
// quadratic reader is past it every time, a linear one only while the machine stays that busy
// through every measurement.
namespace KTest {

// The larger size over the smaller.
constexpr int kGrowthSpan = 16;

// Between the two (16 to the power 1.5): four times what linear work gives on a quiet machine,
// and below what a reader that looks each name up in a list gives on any.
constexpr double kLinearGrowthBound = 64.0;

// Measures the processor time of the calling thread between Start and Stop (work the code
// hands to threads of its own is not counted).
class CWorkClock
{
public:
    void Start() { m_start = Now(); }
    void Stop() { m_spent += Now() - m_start; }
    double Spent() const { return m_spent; }

private:
    static double Now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }

    double m_start = 0;
    double m_spent = 0;
};

// The work of one size: it brackets what is measured with the clock's Start and Stop.
using SizedWork = std::function<void(CWorkClock &clock)>;

// The processor time of the work at kGrowthSpan times n over that at n. prepare(size) makes the
// fixture of that size and returns the work on it, which runs rounds times a measurement. A
// growth past kLinearGrowthBound is measured again, up to attempts measurements in all; the
// least growth seen is returned.
inline double GrowthFromN(int n, const std::function<SizedWork(int size)> &prepare, int rounds = 5,
                          int attempts = 5)
{
    const SizedWork small = prepare(n);
    const SizedWork large = prepare(kGrowthSpan * n);
    double growth = std::numeric_limits<double>::max();
    for (int attempt = 0; attempt < attempts && growth >= kLinearGrowthBound; ++attempt) {
        double atN = std::numeric_limits<double>::max();
        double atSpanN = std::numeric_limits<double>::max();
        for (int round = 0; round < rounds; ++round) {
            CWorkClock first;
            small(first);
            atN = std::min(atN, first.Spent());
            CWorkClock second;
            large(second);
            atSpanN = std::min(atSpanN, second.Spent());
        }
        growth = std::min(growth, atSpanN / std::max(atN, 1e-9));
    }
    return growth;
}

} // namespace KTest
