/*
 * Stores a lap as timed poses, reads and writes them as raw records behind a 32-byte header, and
 * computes a pose for a requested time. Loading and adding both keep the frame times strictly
 * increasing, which the lookup relies on for its search and its division. The lookup remembers its
 * last position, so playback with slowly rising times takes few steps, and clearing the frames
 * resets that position too.
 */
#include "common/ghost/TrackGhost.h"
#include "common/BinaryIo.h"
#include "common/log/Log.h"
#include "common/SafeSave.h"
#include "common/replay/NumText.h"
#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

namespace vl
{
bool TrackGhost::LoadFile(const std::string& path, bool log)
{
    std::ifstream is(path, std::ios::binary);
    if (!is) return false;
    const auto t0 = std::chrono::steady_clock::now();

    char head[HeaderSize] = {};
    is.read(head, HeaderSize); // missing bytes stay zero
    int32_t word, size;
    std::memcpy(&word, head, 4);
    std::memcpy(&size, head + 4, 4);
    if (log) LogO(">--- Load trk ghost --  file: " + path);
    // Checked before the members change, so a rejected file leaves the previous ghost intact. A
    // header too short to hold the size reads as 0 and is rejected here as well.
    if (size < MinFrameSize || size > static_cast<int32_t>(sizeof(TrackGhostFrame)))
    {
        LogO("!Error: Load trk ghost: bad frame size " + std::to_string(size) + " in " + path);
        return false;
    }
    header = word;
    frameSize = size;
    Clear();
    frames.reserve(4096);

    char buf[sizeof(TrackGhostFrame)];
    // An incomplete record at the end makes the read fail and is dropped.
    while (is.read(buf, frameSize))
    {
        TrackGhostFrame f;
        std::memcpy(&f, buf, static_cast<size_t>(frameSize)); // shorter frames keep the new-frame values
        if (frames.empty() || f.time > frames.back().time) frames.push_back(f);
    }
    if (log)
    {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        LogO(":::* Time Load trk ghost: " + FloatToStr(static_cast<float>(ms), 0, 3) + " ms");
    }
    return true;
}

bool TrackGhost::SaveFile(const std::string& path) const
{
    return SaveReplacing(path,
                         [&](std::ostream& os)
                         {
                             char head[HeaderSize] = {};
                             // Saving uses the full frame size even if the ghost was loaded from
                             // shorter frames.
                             const int32_t size = sizeof(TrackGhostFrame);
                             std::memcpy(head, &header, 4);
                             std::memcpy(head + 4, &size, 4);
                             os.write(head, HeaderSize);
                             for (TrackGhostFrame f : frames)
                             {
                                 f.reserved[0] = f.reserved[1] = 0;
                                 PutRaw(os, f);
                             }
                         });
}

// Frames that don't advance the time are ignored; on an empty ghost the first one needs a time
// above 0.
void TrackGhost::AddFrame(const TrackGhostFrame& frame)
{
    const float last = frames.empty() ? 0.f : frames.back().time;
    if (frame.time > last) frames.push_back(frame);
}

void TrackGhost::Clear()
{
    frames.clear();
    cacheIndex = 0;
}

// Needs at least two frames, otherwise returns false. The search ends at the latest frame not
// after t, but before the last one, and the pose is carried on from that frame and the one before
// it. With frames at 0, 0.1, 0.2 and 0.3 s, t = 0.14 picks index 1 and f = 1.4, so the position
// moves 1.4 steps from frame 0.
bool TrackGhost::GetFrame(float t, TrackGhostFrame& outRef)
{
    TrackGhostFrame* out = &outRef;
    const int n = static_cast<int>(frames.size()), last = n - 1;
    if (cacheIndex > last) cacheIndex = last;
    if (n < 2) return false;
    if (cacheIndex < 0) cacheIndex = 0; // after a call on an empty ghost
    t = std::min(t, frames[last].time);

    int& i = cacheIndex;
    while (i + 1 < last && frames[i + 1].time <= t) ++i;
    while (i > 0 && frames[i].time > t) --i;

    // Index 0 has no earlier frame to carry on from, so its pose is copied.
    if (i == 0 || i == last)
    {
        const TrackGhostFrame& f = frames[i];
        out->time = f.time;
        std::copy(f.pos, f.pos + 3, out->pos);
        std::copy(f.rot, f.rot + 4, out->rot);
        out->flags = f.flags;
        out->steer = f.steer;
        return true;
    }
    const TrackGhostFrame& a = frames[i - 1];
    const TrackGhostFrame& b = frames[i];
    const float f = (t - a.time) / (b.time - a.time); // 1 or more: carried forward
    for (int k = 0; k < 3; ++k) out->pos[k] = a.pos[k] + (b.pos[k] - a.pos[k]) * f;

    float q[4] = {b.rot[0], b.rot[1], b.rot[2], b.rot[3]};
    float d = a.rot[0] * q[0] + a.rot[1] * q[1] + a.rot[2] * q[2] + a.rot[3] * q[3];
    // A quaternion and its negative are the same rotation; flipping one makes the turn take the
    // short way.
    if (d < 0.f)
    {
        d = -d;
        for (float& v : q) v = -v;
    }
    float wa = 1.f - f, wb = f;
    // For nearly equal rotations the sine gets close to 0, so the plain linear weights are kept
    // instead of dividing by it.
    if (1.f - d > 1e-5f)
    {
        const float ang = std::acos(std::min(d, 1.f)), s = std::sin(ang);
        wa = std::sin(ang * (1.f - f)) / s;
        wb = std::sin(ang * f) / s;
    }
    float len = 0.f;
    for (int k = 0; k < 4; ++k)
    {
        out->rot[k] = a.rot[k] * wa + q[k] * wb;
        len += out->rot[k] * out->rot[k];
    }
    len = std::sqrt(len);
    if (len > 0.f)
        for (float& v : out->rot) v /= len;
    // Flags and steering aren't blended but come from the later of the two frames.
    out->flags = b.flags;
    out->steer = b.steer;
    return true;
}
} // namespace vl
