#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

// How a piece of work grows with its size, for tests that must tell a linear reader from a
// quadratic one on a machine that may be busy with other work. The work runs at n and at 8n in
// the same process, in turn, a few times; each size keeps its least processor time (a busy
// machine takes the processor away, it does not add to this), and the ratio of the two is the
// growth. Linear work gives about 8 (less where a fixed cost counts, more where the larger
// size no longer fits the processor's caches), quadratic work 64.
namespace KTest {

// Between the two: linear work stays three times below it, quadratic work passes it nearly
// three times over.
constexpr double kLinearGrowthBound = 24.0;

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

// The processor time of the work at 8n over that at n. prepare(size) makes the fixture of that
// size and returns the work on it, which runs rounds times.
inline double GrowthFromNTo8N(int n, const std::function<SizedWork(int size)> &prepare, int rounds = 5)
{
    const SizedWork small = prepare(n);
    const SizedWork large = prepare(8 * n);
    double atN = std::numeric_limits<double>::max();
    double at8N = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        CWorkClock first;
        small(first);
        atN = std::min(atN, first.Spent());
        CWorkClock second;
        large(second);
        at8N = std::min(at8N, second.Spent());
    }
    return at8N / std::max(atN, 1e-9);
}

} // namespace KTest
