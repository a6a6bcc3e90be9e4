// Writes the game's sound files into <data>/sounds: engine layers, tires,
// impacts, fluids, wind, ambience and HUD signals, all synthesised.
#include "OggWriter.h"
#include "Recipes.h"
#include "WavWriter.h"
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace vlgen;

namespace
{
// A file and the recipe for its sound. Filling the list synthesises nothing; the work happens when
// main calls make, one entry at a time.
struct Output
{
    std::string file; // below <data>/sounds; the ending picks WAV or OGG
    std::function<Signal()> make;
};

std::vector<Output> outputs()
{
    std::vector<Output> o;
    // The speeds rise by a factor of about 1.4 to 1.5 per step, such as 1000, 1500, 2250. The
    // lambda copies rpm because it runs after this loop has ended, when a reference would dangle.
    for (int rpm : {700, 1000, 1500, 2250, 3375, 5000, 7500})
        o.push_back({"engine/" + std::to_string(rpm) + ".wav", [rpm] { return engineLayer(float(rpm)); }});
    o.push_back({"engine/start.ogg", engineStart});
    o.push_back({"turbo/030.wav", [] { return turboLayer(0.3f); }});
    o.push_back({"turbo/055.wav", [] { return turboLayer(0.55f); }});
    o.push_back({"turbo/100.wav", [] { return turboLayer(1.f); }});

    o.push_back({"tires/asphalt.wav", tireAsphalt});
    o.push_back({"tires/grass.wav", tireGrass});
    o.push_back({"tires/gravel.ogg", tireGravel});
    for (int i = 0; i < 4; ++i)
        o.push_back({"bump/bump" + std::to_string(i) + ".wav", [i] { return suspensionBump(i); }});

    for (int n = 1; n <= 12; ++n)
    {
        char name[32];
        // Numbers are padded to two digits and the ending changes after 6: n = 6 gives
        // crash/06.wav, n = 7 gives crash/07.ogg. The ending matters beyond the name, since main
        // picks the encoder by it.
        std::snprintf(name, sizeof name, "crash/%02d.%s", n, n <= 6 ? "wav" : "ogg");
        o.push_back({name, [n] { return crash(n); }});
    }
    o.push_back({"crash/scrap.wav", scrape});
    o.push_back({"crash/screech.wav", screech});

    o.push_back({"env/wind.ogg", wind});
    o.push_back({"env/boost.wav", boost});
    for (int s = 1; s <= 3; ++s)
        o.push_back(
            {"fluid/water" + std::to_string(s) + (s == 1 ? ".wav" : ".ogg"), [s] { return waterSplash(s); }});
    o.push_back({"fluid/mud1.wav", mudSplash});
    o.push_back({"fluid/mud_cont.wav", mudChurn});
    o.push_back({"fluid/water_cont.wav", waterSpray});

    o.push_back({"ambient/forest.ogg", ambientForest});
    o.push_back({"ambient/desert.ogg", ambientDesert});
    o.push_back({"ambient/sea.ogg", ambientSea});

    o.push_back({"hud/chk.wav", hudCheckpoint});
    o.push_back({"hud/chkwrong.wav", hudWrongCheckpoint});
    o.push_back({"hud/lap.wav", hudLap});
    o.push_back({"hud/lapbest.wav", hudBestLap});
    o.push_back({"hud/stage.wav", hudStage});
    o.push_back({"hud/fail.wav", hudFail});
    for (int p = 0; p < 3; ++p)
        o.push_back({"hud/win" + std::to_string(p) + ".wav", [p] { return hudWin(p); }});
    return o;
}

// The size test comes first: for a string shorter than the ending, the unsigned subtraction would
// wrap round to a huge offset.
bool endsWith(const std::string& s, const char* end)
{
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
} // namespace

// Returns 2 when the folder argument is missing, 1 when at least one file could not be written and
// 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: gen_sounds <data folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/sounds/";
    int failed = 0;
    for (const Output& out : outputs())
    {
        const std::vector<int16_t> pcm = toPcm(out.make());
        // Any ending other than .ogg is written as WAV, so a new format needs its own branch here.
        const bool ok = endsWith(out.file, ".ogg") ? writeFile(dir + out.file, encodeOgg(pcm, 1, RATE))
                                                   : writeWav(dir + out.file, pcm, 1, RATE);
        // A failed file is reported and counted, and the loop goes on with the rest. The comma
        // keeps the count under the same if.
        if (!ok) std::fprintf(stderr, "gen_sounds: cannot write %s\n", (dir + out.file).c_str()), ++failed;
    }
    return failed ? 1 : 0;
}
