/*
 * Passes the newest pose of a car from its writer to the reader through a ring of slots, with a
 * per-car count that both picks the slot and signals new data. Publish fills the slot after the
 * published one and then raises the count. ReadNew and ReadNewest copy through CopyPublished,
 * which rereads the count to refuse a copy the writer may have overwritten.
 */
#include "common/replay/PoseRing.h"
#include <cassert>

namespace vl
{
PoseRing::PoseRing()
{
    for (int c = 0; c < MaxCars; ++c)
    {
        count_[c].store(0, std::memory_order_relaxed);
        applied_[c] = 0;
    }
}

void PoseRing::Reset()
{
    for (int c = 0; c < MaxCars; ++c)
    {
        count_[c].store(0, std::memory_order_release);
        applied_[c] = 0;
    }
}

void PoseRing::Publish(int car, const CarPose& pose, const std::function<void(CarPose&)>& camera)
{
    assert(car >= 0 && car < MaxCars);
    const uint64_t next = count_[car].load(std::memory_order_relaxed) + 1;
    CarPose& slot = poses_[next % Slots][car]; // never the published slot
    slot = pose;
    slot.isNew = true;
    if (camera) camera(slot);
    count_[car].store(next, std::memory_order_release);
}

bool PoseRing::CopyPublished(int car, CarPose& out, uint64_t& seq) const
{
    assert(car >= 0 && car < MaxCars);
    seq = count_[car].load(std::memory_order_acquire);
    out = poses_[seq % Slots][car];
    // Keeps the second count read from moving ahead of the copy it checks.
    std::atomic_thread_fence(std::memory_order_acquire);
    // The writer fills slot seq again only after publishing seq + Slots - 1.
    return count_[car].load(std::memory_order_relaxed) - seq < Slots - 1;
}

bool PoseRing::ReadNew(int car, CarPose& out)
{
    uint64_t seq;
    CarPose copy;
    // A refused copy leaves applied_ alone, so the next call can still deliver that pose.
    if (!CopyPublished(car, copy, seq) || seq == applied_[car]) return false;
    applied_[car] = seq;
    out = copy;
    return true;
}

bool PoseRing::ReadNewest(int car, CarPose& out)
{
    uint64_t seq;
    CarPose copy;
    if (!CopyPublished(car, copy, seq)) return false;
    out = copy;
    return true;
}
} // namespace vl
