#pragma once
#include "CarInput.h"

// Speed-sensitive steering factor; speed in m/s, used as given.
float SpeedSensitiveSteering(float speed, float value, float velFactor, float effect);

// Turns one player's channel values into a car's input vector, once per tick
// and car. Keeps the output between calls and the shift edges per player.
class CarInputMapper
{
public:
    static constexpr int MaxPlayers = 16; // player indexes at or above this share the last slot

    struct Args
    {
        int playerIndex = 0;
        float speed = 0; // signed forward speed, m/s
        float steerRange = 1, sssEffect = 0, sssVelFactor = 0;
        bool oneAxis = false; // one axis for throttle and brake
        bool blocked = false; // before the start or while held
        bool forced = false;  // performance test drives the pedals
        int forcedStage = 0;
    };

    const CarInputs& MapPlayerInputs(const PlayerChannels& ch, const Args& a);
    const CarInputs& Output() const { return out; }
    void Reset();

private:
    void Forced(const PlayerChannels& ch, int stage);

    CarInputs out{};
    bool shiftUpHeld[MaxPlayers] = {};
    bool shiftDownHeld[MaxPlayers] = {};
};
