#pragma once
#include "common/replay/CarPose.h"
#include <atomic>
#include <cstdint>
#include <functional>

namespace vl
{
// Hands poses from the simulation thread (one writer per car) to the main thread
// without a lock: 8 slots per car, the newest published with release ordering.
class PoseRing
{
public:
    static const int Slots = 8;
    static const int MaxCars = 16;

    PoseRing();

    // Race load, with the simulation held outside its step: every car back to slot 0.
    void Reset();

    // Simulation thread. The camera, when given, writes its placement into the slot before it is published.
    void Publish(int car, const CarPose& pose, const std::function<void(CarPose&)>& camera = nullptr);

    // Main thread: copies the newest slot; false when nothing new was published since the last
    // applied pose or the copy could not be taken whole (the writer lapped the ring meanwhile).
    bool ReadNew(int car, CarPose& out);
    // The newest published pose, whether applied before or not.
    bool ReadNewest(int car, CarPose& out);
    // Poses published for the car since the race load (main thread or tests).
    uint64_t Published(int car) const { return count_[car].load(std::memory_order_acquire); }
    int Newest(int car) const
    {
        return static_cast<int>(count_[car].load(std::memory_order_acquire) % Slots);
    }

private:
    bool CopyPublished(int car, CarPose& out, uint64_t& seq) const;

    CarPose poses_[Slots][MaxCars];        // slot-major: slot s, car c
    std::atomic<uint64_t> count_[MaxCars]; // poses published per car; newest slot = count % Slots
    uint64_t applied_[MaxCars];            // main thread only: count of the last applied pose
};
} // namespace vl
