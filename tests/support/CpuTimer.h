#pragma once

#include <ctime>

namespace KTest {

// Processor time spent by the calling thread, in milliseconds since the last start or restart.
// Unlike a wall clock it does not grow while the machine runs other work, so a time limit in a
// test holds on a busy build machine.
class CCpuTimer
{
public:
    CCpuTimer() { m_start = Now(); }

    double Restart()
    {
        const double now = Now();
        const double elapsed = now - m_start;
        m_start = now;
        return elapsed;
    }

private:
    static double Now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
    }

    double m_start = 0;
};

} // namespace KTest
