#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vl
{
// One pose of the track's reference lap; 36 bytes in memory and in the file.
struct TrackGhostFrame
{
    float time = 0.f;                    // seconds
    float pos[3] = {0.f, 0.f, 0.f};      // simulation axes, z up
    float rot[4] = {0.f, 0.f, 0.f, 1.f}; // x, y, z, w
    uint8_t flags = 0;                   // bit 0: braking
    int8_t steer = 0;                    // steering x127
    uint8_t reserved[2] = {0, 0};
};
static_assert(sizeof(TrackGhostFrame) == 36, "ghost frames are stored as they are");

// The track's reference lap with interpolated lookup, and its ".gho" file.
class TrackGhost
{
public:
    static const int HeaderSize = 32;
    static const int MinFrameSize = 32; // time, position and rotation at least

    bool LoadFile(const std::string& path, bool log = true);
    bool SaveFile(const std::string& path) const; // false when anything failed; the old file then stays

    void AddFrame(const TrackGhostFrame& frame);
    void Clear();
    bool GetFrame(float t, TrackGhostFrame& out);

    float GetTimeLength() const { return frames.empty() ? 0.f : frames.back().time; }
    int GetNumFrames() const { return static_cast<int>(frames.size()); }
    const TrackGhostFrame& GetFrameAt(int i) const { return frames[static_cast<size_t>(i)]; }

    int32_t header = 0; // 1 in every file the converter writes; nothing reads it
    int32_t frameSize = sizeof(TrackGhostFrame);

private:
    std::vector<TrackGhostFrame> frames; // strictly increasing times
    int cacheIndex = 0;                  // search start of GetFrame
};
} // namespace vl
