/*
 * Thins a car's replay into a track ghost, passing frames through AddFrame, which drops those
 * whose time doesn't rise.
 */
#include "common/ghost/ReplayToGhost.h"

namespace vl
{
TrackGhostFrame GhostFrameOf(const ReplayFrame& f)
{
    TrackGhostFrame g;
    g.time = f.time;
    for (int i = 0; i < 3; ++i) g.pos[i] = f.pos[i];
    for (int i = 0; i < 4; ++i) g.rot[i] = f.rot[i];
    g.flags = f.flags & RF_Braking;
    g.steer = f.steer;
    return g;
}

void ReplayToGhost(const std::vector<ReplayFrame>& frames, TrackGhost& out)
{
    out.Clear();
    // Five frames give indices 1 and 3; a single frame gives none.
    for (size_t k = 1; k < frames.size(); k += 2) out.AddFrame(GhostFrameOf(frames[k]));
    out.header = 1;
}
} // namespace vl
