#pragma once
#include "common/replay/Replay2.h"
#include <atomic>
#include <cstdint>
#include <cstring>

// What the main thread knows of the lap ghost the cars race: whether it has frames, its
// length and whether it is another car's lap. Set where the ghost changes (its load, a
// lap saved on the simulation thread) and read by the frame's pose work, which never
// touches the ghost's frames themselves. One word, so a read is never half of one lap
// and half of the next.
class LapGhostView
{
public:
    struct Values
    {
        bool hasFrames = false;
        bool otherCar = false;
        float length = 0.f; // seconds
    };

    void Set(const vl::Replay2& ghost, bool otherCar)
    {
        Values v;
        v.hasFrames = ghost.GetNumFrames() > 0;
        v.otherCar = otherCar;
        v.length = ghost.GetTimeLength();
        word.store(Pack(v), std::memory_order_release);
    }
    Values Read() const { return Unpack(word.load(std::memory_order_acquire)); }

    static uint64_t Pack(const Values& v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v.length, sizeof bits);
        return uint64_t(bits) << 32 | (v.hasFrames ? 1u : 0u) | (v.otherCar ? 2u : 0u);
    }
    static Values Unpack(uint64_t w)
    {
        Values v;
        const uint32_t bits = uint32_t(w >> 32);
        std::memcpy(&v.length, &bits, sizeof bits);
        v.hasFrames = (w & 1u) != 0;
        v.otherCar = (w & 2u) != 0;
        return v;
    }

private:
    std::atomic<uint64_t> word{0};
};
