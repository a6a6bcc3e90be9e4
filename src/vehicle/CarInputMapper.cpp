/*
 * Turns one player's channels into a car's input vector, or in a forced run sets the pedals from
 * the stage alone. Pedals and steering are mapped first, then the shift edges, then the remaining
 * actions, all written in place into one vector that is returned by reference. The held flags
 * carry each player's shift keys from one call to the next, so the edges rely on one call per
 * tick.
 */
#include "CarInputMapper.h"
#include <algorithm>
#include <cmath>

namespace
{
float SteerFactor(float v, float velFactor, float effect)
{
    // Falls by 0.02 * velFactor per m/s down to a floor of 1 - effect: with velFactor 1 and effect
    // 0.7, 20 m/s gives 0.6 and 50 m/s gives 0.3.
    if (v * 2.2369363f > 1.f) // faster than 1 mph
        return std::max(1.f - v * velFactor * 0.02f, 1.f - effect);
    return 1.f;
}
} // namespace

float SpeedSensitiveSteering(float speed, float value, float velFactor, float effect)
{
    return value * SteerFactor(speed, velFactor, effect);
}

void CarInputMapper::Reset()
{
    out.fill(0.f);
    std::fill(std::begin(shiftUpHeld), std::end(shiftUpHeld), false);
    std::fill(std::begin(shiftDownHeld), std::end(shiftDownHeld), false);
}

void CarInputMapper::Forced(const PlayerChannels& ch, int stage)
{
    using namespace CarInput;
    out[Throttle] = stage == 1 ? 1.f : 0.f;
    out[Brake] = stage == 2 ? 1.f : 0.f;
    out[HandBrake] = stage == 0 ? 1.f : 0.f;
    out[Boost] = out[Flip] = out[SteerLeft] = out[SteerRight] = 0.f;
    out[ShiftUp] = out[ShiftDown] = out[LastChk] = out[Rewind] = 0.f;
    out[PrevCamera] = ch[PlayerChannel::PrevCamera];
    out[NextCamera] = ch[PlayerChannel::NextCamera];
}

const CarInputs& CarInputMapper::MapPlayerInputs(const PlayerChannels& ch, const Args& a)
{
    using namespace CarInput;
    namespace P = PlayerChannel;
    if (a.forced)
    {
        Forced(ch, a.forcedStage);
        return out;
    }

    float steer = 0.f;
    if (a.blocked)
        out[Throttle] = out[Brake] = 0.f;
    else
    {
        out[Throttle] = ch[P::Throttle];
        out[Brake] = ch[P::Brake];
        if (a.oneAxis)
        {
            // The axis rests at 0.5: 0.75 gives v = 1.5, so throttle 0.5 and no brake; 0.25 gives
            // v = 0.5, so brake 0.5 and no throttle.
            const float v = 2.f * ch[P::Throttle];
            out[Throttle] = v > 1.f ? v - 1.f : 0.f;
            out[Brake] = v < 1.f ? 1.f - v : 0.f;
        }
        if (out[Brake] < 0.0001f) out[Brake] = 0.f;
        steer = 2.f * ch[P::Steering] - 1.f;
    }

    // The absolute speed keeps the damping in reverse too, as SteerFactor returns 1 for a negative
    // speed.
    const float scaled = steer * SteerFactor(std::fabs(a.speed), a.sssVelFactor, a.sssEffect) * a.steerRange;
    out[SteerRight] = std::max(scaled, 0.f);
    out[SteerLeft] = scaled < 0.f ? -scaled : 0.f;

    // shift edges count while blocked too: a press in the countdown still shifts
    const int p = std::clamp(a.playerIndex, 0, MaxPlayers - 1);
    const bool up = ch[P::ShiftUp] != 0.f, down = ch[P::ShiftDown] != 0.f;
    // A held key gives 1 only on the tick it goes down, so one press shifts one gear.
    out[ShiftUp] = up && !shiftUpHeld[p] ? 1.f : 0.f;
    out[ShiftDown] = down && !shiftDownHeld[p] ? 1.f : 0.f;
    shiftUpHeld[p] = up;
    shiftDownHeld[p] = down;

    if (a.blocked)
        out[HandBrake] = out[Boost] = out[Flip] = out[LastChk] = out[Rewind] = 0.f;
    else
    {
        out[HandBrake] = ch[P::HandBrake];
        out[Boost] = ch[P::Boost];
        out[Flip] = 2.f * ch[P::Flip] - 1.f;
        out[LastChk] = ch[P::LastChk];
        out[Rewind] = ch[P::Rewind];
    }
    out[PrevCamera] = ch[P::PrevCamera];
    out[NextCamera] = ch[P::NextCamera];
    out[Lights] = ch[P::Lights];
    return out;
}
