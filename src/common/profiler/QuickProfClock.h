#pragma once
#include <cstdint>

// The two readings the profiler's clock is built on: a high-resolution counter and a
// coarse millisecond tick count. Tests inject their own.
class QuickProfClock
{
public:
    virtual ~QuickProfClock() = default;
    virtual int64_t Counter() = 0;    // counter ticks
    virtual int64_t Frequency() = 0;  // counter ticks per second
    virtual uint32_t TickCount() = 0; // milliseconds, wraps around
};

// The system's monotonic clock in nanoseconds and its coarse millisecond tick.
class SystemProfClock : public QuickProfClock
{
public:
    int64_t Counter() override;
    int64_t Frequency() override { return 1000000000; }
    uint32_t TickCount() override;
};
