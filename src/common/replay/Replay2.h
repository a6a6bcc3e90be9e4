#pragma once
#include "common/replay/ReplayFrame.h"
#include <cstdint>
#include <string>
#include <vector>

namespace vl
{
// A recorded race (or lap): header and one frame list per player.
class Replay2
{
public:
    static constexpr int MaxPlayers = 16; // more cars than a race can have
    static constexpr int MaxWheels = 8;
    static constexpr float MaxTime = 360000.f; // longest replay read, seconds

    // header
    char head[5] = {'V', 'L', '/', '^', 0}; // magic
    uint16_t ver = 30;
    float time = -0.01f; // length in seconds, -0.01 when empty
    std::string track;
    uint8_t trackUser = 0; // 1 for a user track
    int8_t numPlayers = 0;
    std::vector<std::string> cars;  // car name per player
    std::vector<uint8_t> numWheels; // wheel count per player
    float trees = 1.f;              // vegetation multiplier of the setup
    uint8_t numLaps = 1;
    uint8_t networked = 0; // 1 for a network race
    std::string simMode;
    std::vector<std::string> nicks; // player names of a network race

    std::vector<std::vector<ReplayFrame>> frames; // per player, same moments by index
    int cacheIndex = 0;                           // search start of GetFrame, all players

    Replay2();

    void InitHeader(const std::string& trk, bool user, bool clear);
    void Clear(bool resetTime);
    void ResizePlayerLists();

    void AddFrame(const ReplayFrame& frame, int player);
    void DeleteFrames(int player, float t);
    void CopyFrom(const Replay2& other);

    int GetNumFrames() const;
    float GetTimeLength() const { return time; }
    Half GetLastHitIntensity(int player) const;
    bool GetFrame(float t, ReplayFrame& out, int player);

    bool LoadFile(const std::string& path, bool headerOnly = false);
    bool SaveFile(const std::string& path); // false when anything failed; the old file then stays
};
} // namespace vl
