// Any bytes as a track ghost file, then a look-up at a few times.
#include "FuzzInput.h"
#include "common/ghost/TrackGhost.h"
#include <cstdlib>

// VL_FUZZ_WRITE_SEED=path: writes a small ghost there and ends (the kept seed).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* seed = std::getenv("VL_FUZZ_WRITE_SEED");
    if (!seed) return 0;
    vl::TrackGhost g;
    for (int j = 0; j < 6; ++j)
    {
        vl::TrackGhostFrame f;
        f.time = 0.25f * j;
        f.pos[0] = 3.f * j;
        g.AddFrame(f);
    }
    std::exit(g.SaveFile(seed) ? 0 : 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    vl::TrackGhost g;
    if (!g.LoadFile(vl::fuzz::WriteInput(data, size, "in.gho"), false)) return 0;
    vl::TrackGhostFrame f;
    for (float t : {0.f, 0.5f, g.GetTimeLength(), 1e9f}) g.GetFrame(t, f);
    return 0;
}
