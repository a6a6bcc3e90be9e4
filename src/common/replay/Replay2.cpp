/*
 * Keeps a race as one frame list per player and rebuilds the state at a given time from it. Clear
 * sizes the lists by numPlayers, so that count must be set before Clear, and Clear must run before
 * frames are added. AddFrame extends the shared length time. GetFrame walks from cacheIndex, one
 * search position used for all players, and then carries positions and rotations on from the found
 * frame and the one before it.
 */
#include "common/replay/Replay2.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace vl
{
namespace
{
const size_t ReserveFrames = 8192;

void Lerp3(const float* a, const float* b, float f, float* out)
{
    for (int k = 0; k < 3; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

// Shorter-arc slerp, plain weights when nearly parallel, normalised.
void Slerp(const float* a, const float* bIn, float f, float* out)
{
    float b[4] = {bIn[0], bIn[1], bIn[2], bIn[3]};
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // A quaternion and its negative are the same rotation, so changing b's sign only picks the
    // shorter way round.
    if (d < 0.f)
    {
        d = -d;
        for (float& v : b) v = -v;
    }
    // f may exceed 1: 1.5 gives the weights -0.5 and 1.5, which turn on past b.
    float wa = 1.f - f, wb = f;
    if (1.f - d > 0.00001f)
    {
        const float ang = std::acos(std::min(d, 1.f)), s = std::sin(ang);
        wa = std::sin(ang * (1.f - f)) / s;
        wb = std::sin(ang * f) / s;
    }
    float len = 0.f;
    for (int k = 0; k < 4; ++k)
    {
        out[k] = a[k] * wa + b[k] * wb;
        len += out[k] * out[k];
    }
    len = std::sqrt(len);
    if (len > 0.f)
        for (int k = 0; k < 4; ++k) out[k] /= len;
}
} // namespace

Replay2::Replay2()
{
    InitHeader("", false, false);
    Clear(true);
}

void Replay2::InitHeader(const std::string& trk, bool user, bool clear)
{
    const char magic[5] = {'V', 'L', '/', '^', 0};
    std::copy(magic, magic + 5, head);
    ver = 30;
    // Below 0, so that AddFrame accepts a first frame at time 0.
    time = -0.01f;
    track = trk;
    trackUser = user ? 1 : 0;
    numPlayers = 0;
    cars.clear();
    numWheels.clear();
    nicks.clear();
    trees = 1.f;
    numLaps = 1;
    networked = 0;
    simMode.clear();
    if (clear) Clear(true);
}

void Replay2::Clear(bool resetTime)
{
    cacheIndex = 0;
    if (resetTime) time = -0.01f;
    frames.resize(static_cast<size_t>(std::max<int>(0, numPlayers)));
    for (auto& list : frames)
    {
        list.clear();
        list.reserve(ReserveFrames);
    }
}

void Replay2::ResizePlayerLists()
{
    const size_t n = static_cast<size_t>(std::max<int>(0, numPlayers));
    cars.assign(n, std::string());
    nicks.assign(n, std::string());
    numWheels.assign(n, 0);
}

void Replay2::AddFrame(const ReplayFrame& frame, int player)
{
    assert(player >= 0 && player < static_cast<int>(frames.size()));
    // Player 0 goes first at each moment: its frame moves time on, and the other players' frames
    // with that same time would fail this test.
    if (player == 0 && frame.time <= time) return;
    frames[player].push_back(frame);
    time = frame.time;
}

void Replay2::DeleteFrames(int player, float t)
{
    assert(player >= 0 && player < static_cast<int>(frames.size()));
    auto& list = frames[player];
    if (list.empty()) return;
    while (!list.empty() && list.back().time >= t) list.pop_back();
    time = t;
    cacheIndex = std::min<int>(cacheIndex, std::max<int>(0, static_cast<int>(list.size()) - 1));
}

void Replay2::CopyFrom(const Replay2& other)
{
    numPlayers = other.numPlayers;
    // Empties this replay's lists before the copy, so other must be a different object.
    Clear(true);
    time = other.time;
    if (!frames.empty() && !other.frames.empty())
        frames[0].insert(frames[0].end(), other.frames[0].begin(), other.frames[0].end());
}

int Replay2::GetNumFrames() const
{
    return frames.empty() ? 0 : static_cast<int>(frames[0].size());
}

Half Replay2::GetLastHitIntensity(int player) const
{
    if (player < 0 || player >= static_cast<int>(frames.size())) return Half(0.f);
    const auto& list = frames[player];
    return list.size() > 1 ? list.back().hitIntensity : Half(0.f);
}

bool Replay2::GetFrame(float t, ReplayFrame& out, int player)
{
    if (frames.empty()) return false;
    assert(player >= 0 && player < static_cast<int>(frames.size()));
    const auto& fr = frames[player];
    const int n = static_cast<int>(fr.size());
    // The index may come from another player's longer list; an empty list makes it -1.
    if (cacheIndex > n - 1) cacheIndex = n - 1;
    if (n < 2) return false;
    if (cacheIndex < 0) cacheIndex = 0; // after a call on an empty list

    const float tc = std::min(time, t);
    while (cacheIndex + 1 < n - 1 && fr[cacheIndex + 1].time <= tc) ++cacheIndex;
    while (cacheIndex > 0 && fr[cacheIndex].time > tc) --cacheIndex;
    const int i = cacheIndex;

    // What is not blended below, such as gear, flags and wheel rotations, keeps frame i's values.
    out = fr[i];
    if (i != 0 && i != n - 1)
    {
        // With frames at 1.0, 1.1, 1.2 and 1.3 and tc 1.15, i is 1 and f is 0.15 / 0.1 = 1.5, half
        // a step past b.
        const ReplayFrame& a = fr[i - 1];
        const ReplayFrame& b = fr[i];
        if (b.time - a.time > 0.0001f)
        {
            const float f = (tc - a.time) / (b.time - a.time); // 1 or more: carried forward
            Lerp3(a.pos, b.pos, f, out.pos);
            Slerp(a.rot, b.rot, f, out.rot);
            const size_t nw = std::min(a.wheels.size(), out.wheels.size());
            for (size_t w = 0; w < nw; ++w) Lerp3(a.wheels[w].pos, b.wheels[w].pos, f, out.wheels[w].pos);
        }
    }
    if (t >= time) // the recording has ended: no flames, squeal or wheel dust
    {
        out.boost = 0;
        for (auto& w : out.wheels) w.squeal = w.squealPitch = w.vel = Half(0.f);
    }
    return t <= time;
}
} // namespace vl
