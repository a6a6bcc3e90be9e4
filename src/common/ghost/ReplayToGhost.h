#pragma once
#include "common/ghost/TrackGhost.h"
#include "common/replay/ReplayFrame.h"
#include <vector>

namespace vl
{
// The pose a track ghost keeps of a replay frame: time, position, rotation,
// the braking bit alone and the steering as it is.
TrackGhostFrame GhostFrameOf(const ReplayFrame& f);
// A car's replay frames into a track ghost: every frame of odd index (half the
// frames are plenty for a ghost); the header word of a converted ghost is 1.
void ReplayToGhost(const std::vector<ReplayFrame>& frames, TrackGhost& out);
} // namespace vl
