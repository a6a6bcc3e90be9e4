// One simulation tick of car sounds: gain, pitch and position of every instance,
// with more sounds than hardware sources so the audibility ranking has work.
#include "sound/SoundBaseMgr.h"
#include "sound/SoundInst.h"
#include "sound/SoundScriptManager.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
void carTick(benchmark::State& state)
{
    vl::SoundScriptManager mgr;
    // After SkipWithError the function must return without entering the timing loop.
    if (!mgr.initLoopback(true, 44100))
    {
        state.SkipWithError("no loopback device");
        return;
    }
    mgr.setDataDir(VL_SOURCE_DIR "/data");
    std::ifstream cfg(VL_SOURCE_DIR "/data/sounds/sounds.cfg");
    mgr.parseScript(cfg);
    std::vector<std::unique_ptr<vl::SoundInst>> sounds;
    // Sixteen entries per car; a repeated name asks for a further instance of the same sound, so
    // 16 cars ask for 256.
    const char* perCar[] = {"engine", "turbo",  "asphalt", "asphalt", "asphalt", "asphalt", "grass", "grass",
                            "gravel", "gravel", "bump0",   "bump1",   "bump2",   "bump3",   "wind",  "boost"};
    const int cars = int(state.range(0));
    for (int c = 0; c < cars; ++c)
        for (const char* name : perCar)
            if (auto* s = mgr.createInstance(name)) sounds.emplace_back(s);
    mgr.getBaseMgr()->createHwSources();

    float t = 0;
    for (auto _ : state)
    {
        t += 0.01f;
        for (size_t i = 0; i < sounds.size(); ++i)
        {
            // With 6 cars, sound 7 sits at x = 20 + t. The camera moves by the same t, so
            // positions change every tick while distances stay the same, apart from rounding.
            const float x = float(i % cars) * 20.f + t;
            sounds[i]->setPosition({x, 0, 0}, {0, 0, 0});
            sounds[i]->setPitch(1000.f + 50.f * float(i % 97));
            sounds[i]->setGain(0.2f + 0.001f * float(i % 500));
        }
        mgr.setCamera({t, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0});
    }
    state.counters["sounds"] = double(sounds.size());
}
} // namespace

BENCHMARK(carTick)->Arg(1)->Arg(6)->Arg(16);
