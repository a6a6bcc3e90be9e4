#pragma once
#include <array>

// The input vector of one car per tick.
namespace CarInput
{
enum Index
{
    Throttle = 0,
    Brake,
    Boost,
    Flip,
    HandBrake,
    Clutch,
    SteerLeft,
    SteerRight,
    ShiftUp,
    ShiftDown,
    PrevCamera,
    NextCamera,
    LastChk,
    Rewind,
    Lights,
    Count
};
} // namespace CarInput

using CarInputs = std::array<float, CarInput::Count>;

// Player channel order of the 13 actions.
namespace PlayerChannel
{
enum Index
{
    Throttle = 0,
    Brake,
    Steering,
    HandBrake,
    Boost,
    Flip,
    ShiftUp,
    ShiftDown,
    PrevCamera,
    NextCamera,
    LastChk,
    Rewind,
    Lights,
    Count
};
} // namespace PlayerChannel

using PlayerChannels = std::array<float, PlayerChannel::Count>;

// A player who touches nothing: the two-way axes, steering and flip, rest at their
// middle, 0.5; every other channel at 0. Zero on an axis is full left.
inline PlayerChannels RestingPlayerChannels()
{
    PlayerChannels c{};
    c[PlayerChannel::Steering] = c[PlayerChannel::Flip] = 0.5f;
    return c;
}
