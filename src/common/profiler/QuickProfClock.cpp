/*
 * Supplies the profiler's system readings; the counter joins seconds and nanoseconds, so 2 s and 5
 * ns give 2000000005.
 */
#include "common/profiler/QuickProfClock.h"
#include "platform/Clock.h"
#include <time.h>

int64_t SystemProfClock::Counter()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

uint32_t SystemProfClock::TickCount()
{
    return vl::platform::TickMilliseconds();
}
