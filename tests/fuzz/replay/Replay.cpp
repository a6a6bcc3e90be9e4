// Any bytes as a replay file: the header, the frames, and a look-up at a few times.
#include "FuzzInput.h"
#include "common/replay/Replay2.h"
#include "common/replay/ReplayFrame.h"
#include <cstdlib>

// VL_FUZZ_WRITE_SEED=path: writes a small two-player replay there and ends (the kept seed).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* seed = std::getenv("VL_FUZZ_WRITE_SEED");
    if (!seed) return 0;
    vl::Replay2 r;
    r.InitHeader("Test1-Flat", false, false);
    r.numPlayers = 2;
    r.Clear(true);
    r.ResizePlayerLists();
    r.cars = {"ES", "HI"};
    r.numWheels = {4, 6};
    r.simMode = "normal";
    const uint8_t flags[] = {0, vl::RF_Braking | vl::RF_Scrape, vl::RF_Hit, vl::RF_Fluid, vl::RF_Angle};
    for (int j = 0; j < 5; ++j)
        for (int p = 0; p < 2; ++p)
        {
            vl::ReplayFrame f;
            f.time = 0.5f + 0.1f * j;
            f.pos[0] = float(j), f.pos[1] = float(p);
            f.flags = flags[j];
            f.wheels.resize(size_t(r.numWheels[p]));
            if (f.flags & vl::RF_Scrape) f.scrape.resize(1);
            if (f.flags & vl::RF_Hit) f.hits.resize(1);
            r.AddFrame(f, p);
        }
    r.time = 1.0f;
    std::exit(r.SaveFile(seed) ? 0 : 1);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vl::fuzz::QuietLog();
    vl::Replay2 r;
    if (!r.LoadFile(vl::fuzz::WriteInput(data, size, "in.rpl"))) return 0;
    vl::ReplayFrame f;
    for (int p = 0; p < r.numPlayers; ++p)
        for (float t : {0.f, 0.5f, r.GetTimeLength(), 1e9f}) r.GetFrame(t, f, p);
    return 0;
}
