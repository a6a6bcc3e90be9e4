#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The car state a peer sends every few ticks (64 bytes, little-endian).
struct CarUpdateMsg
{
    static constexpr uint8_t Type = 6;
    static constexpr size_t Size = 64;

    uint8_t type = Type;
    float pos[3] = {0, 0, 0};
    float rot[4] = {0, 0, 0, 1}; // x, y, z, w
    float linVel[3] = {0, 0, 0};
    float angVel[3] = {0, 0, 0};
    float steer = 0;
    uint8_t progress = 0; // 0..255 for 0..100 %
    uint8_t boost = 0;    // 0..255 for 0..1
    uint8_t brake = 0;    // brake lights: 0 or 255

    void Write(uint8_t* out) const;              // Size bytes
    bool Read(const uint8_t* in, size_t length); // false: too short, not this type or not Plausible (logged)
    // Every number finite and within what a car can do; why names the first field that is not.
    bool Plausible(std::string* why = nullptr) const;

    static constexpr float MaxPos = 50000.f;   // metres from the origin
    static constexpr float MaxSpeed = 2000.f;  // m/s
    static constexpr float MaxSpin = 1000.f;   // rad/s
    static constexpr float MaxRotPart = 1e3f;  // quaternion parts before normalising
};
