/*
 * Reads Linux monotonic clocks and converts seconds plus nanoseconds to whole microseconds or
 * milliseconds, rounding down.
 */
#include "Clock.h"
#include <time.h>

namespace vl::platform
{
uint64_t MonotonicMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

uint32_t TickMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    // The cast keeps the low 32 bits, so the count restarts after about 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}
} // namespace vl::platform
