#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CarModel;
namespace vl
{
class PoseRing;
}

// Scene work the simulation thread leaves for the main thread, per car model.
class CarSceneWork
{
public:
    enum : uint8_t
    {
        PlaceBeam = 0x01,
        ClearTrails = 0x02
    };
    void Add(int car, uint8_t bits); // simulation thread
    void Take(uint8_t out[16]);      // main thread: copies and resets
    void Clear();                    // race load

private:
    std::mutex mutex;
    uint8_t bits_[16] = {};
};

// A text the simulation thread leaves for the main thread (a caption): the newest
// one waits under a lock and is taken once, never read while it is being written.
class HandOverText
{
public:
    void Set(const std::string& text); // simulation thread; replaces one not yet taken
    bool Take(std::string& out);       // main thread: false when nothing new waits
    void Clear();                      // race load

private:
    std::mutex mutex;
    std::string text_;
    bool set_ = false;
};

// What decides whether the ghosts are shown this frame.
struct GhostWish
{
    bool ghostOn = false, ghostOtherCar = false;
    bool ghostHasFrames = false;
    double lapClock = 0, ghostLength = 0; // car 0's lap clock, the shown ghost's length
    bool trackGhostOn = false;
    float trackGhostLength = 0;
    float hideDist = 5.f, hideDistTrk = 5.f;
};

// Main thread, once per frame: the handed-over scene work, ghost show and hide
// with its delay, and the newest pose of every car model applied once. The
// ring's slots are only copied, never written.
void UpdatePoses(vl::PoseRing& ring, const std::vector<CarModel*>& cars, CarSceneWork& work, const GhostWish& g,
                 float dt);
