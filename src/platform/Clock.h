#pragma once
#include <cstdint>

namespace vl::platform
{
// Monotonic clock in microseconds since an arbitrary start; never goes back.
uint64_t MonotonicMicroseconds();
// Monotonic coarse tick count in milliseconds (wraps at 32 bits, like a tick counter).
uint32_t TickMilliseconds();
} // namespace vl::platform
