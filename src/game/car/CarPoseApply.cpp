/*
 * Passes requests and a text between threads under a mutex, and applies each car's newest pose to
 * its model. UpdatePoses first carries out the collected beam and trail requests, then goes
 * through the cars in order, settling a ghost's visibility before its pose is applied.
 */
#include "game/car/CarPoseApply.h"
#include "game/car/CarModel.h"
#include "common/replay/PoseRing.h"
#include <OgreSceneNode.h>
#include <algorithm>
#include <cassert>

// Bits are merged, so repeated requests before the next Take count once. car must be 0 to 15.
void CarSceneWork::Add(int car, uint8_t bits)
{
    assert(car >= 0 && car < 16);
    std::lock_guard<std::mutex> lock(mutex);
    bits_[car] |= bits;
}

// Copying and clearing under one lock means a bit added meanwhile waits for the next Take instead
// of being lost.
void CarSceneWork::Take(uint8_t out[16])
{
    std::lock_guard<std::mutex> lock(mutex);
    std::copy(std::begin(bits_), std::end(bits_), out);
    std::fill(std::begin(bits_), std::end(bits_), uint8_t(0));
}

void CarSceneWork::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::fill(std::begin(bits_), std::end(bits_), uint8_t(0));
}

// A text not yet taken is replaced. The separate flag lets an empty text be handed over too.
void HandOverText::Set(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex);
    text_ = text;
    set_ = true;
}

// Hands each text out once; with none waiting, out is left as it was.
bool HandOverText::Take(std::string& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!set_) return false;
    out = text_;
    set_ = false;
    return true;
}

void HandOverText::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    text_.clear();
    set_ = false;
}

namespace
{
// Without both nodes the answer is false, so a missing model hides nothing.
bool Near(const CarModel* a, const CarModel* b, float dist)
{
    if (!a || !b || !a->ndMain || !b->ndMain) return false;
    return a->ndMain->getPosition().squaredDistance(b->ndMain->getPosition()) < dist * dist;
}

bool WantShown(const std::vector<CarModel*>& cars, size_t a, const GhostWish& g)
{
    const CarModel* m = cars[a];
    const CarModelType shown = g.ghostOtherCar ? CMT_GhostOther : CMT_Ghost;
    bool want = (g.ghostOn && g.ghostHasFrames && m->type == shown && g.lapClock <= g.ghostLength) ||
                (m->type == CMT_TrackGhostCar && g.trackGhostLength > 0.f && g.trackGhostOn);
    if (Near(m, cars[0], g.hideDist)) want = false;
    // A track ghost also gives way to the lap ghost: the search runs from a down to 0 and tests
    // only the first match.
    if (m->type == CMT_TrackGhostCar)
        for (size_t b = a + 1; b-- > 0;)
            if (cars[b]->type == shown)
            {
                if (Near(m, cars[b], g.hideDistTrk)) want = false;
                break;
            }
    return want;
}
} // namespace

void UpdatePoses(vl::PoseRing& ring, const std::vector<CarModel*>& cars, CarSceneWork& work, const GhostWish& g,
                 float dt)
{
    if (cars.empty()) return;
    uint8_t bits[16];
    work.Take(bits);
    for (size_t a = 0; a < cars.size() && a < 16; ++a)
    {
        if (bits[a] & CarSceneWork::PlaceBeam) cars[a]->PlaceBeam();
        if (bits[a] & CarSceneWork::ClearTrails) cars[a]->ClearTrails();
    }
    for (size_t a = 0; a < cars.size() && a < size_t(vl::PoseRing::MaxCars); ++a)
    {
        CarModel* m = cars[a];
        if (!m) break;
        if (m->type >= CMT_Ghost)
        {
            const bool want = WantShown(cars, a, g);
            // The wish must differ from the present state for over 0.2 seconds: at a dt of 0.06
            // the switch comes on the fourth frame (0.24). One agreeing frame restarts the count,
            // so a ghost at the edge of the distance does not flicker.
            if (want == m->visible)
                m->hideTimer = 0.f;
            else if ((m->hideTimer += dt) > 0.2f)
                m->SetVisible(want);
        }
        vl::CarPose pose; // a copy: the slot stays the simulation's; nothing new leaves it not new
        ring.ReadNew(int(a), pose);
        m->Update(pose, pose, dt);
    }
}
