/*
 * Writes the track surfaces as ground models into one config file. After a general header each
 * surface gets its own section, with friction taken from its tread value and name, and wheel
 * effects from the first table row that fits.
 */
#include "checks/WarnLevels.h"
#include "common/PathManager.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "export/ExportText.h"
#include "vehicle/TrackSurface.h"
#include <fstream>

using namespace exporttext;

namespace
{
struct Effect
{
    // kind is matched with letter case: "rass" is found in both "Grass" and "grass", but "Wet" not
    // in "wet".
    const char *kind, *particle, *colour;
    int amount, ttl;
};
// The first kind a surface name holds gives its wheel effects.
const Effect effects[] = {{"esert", "vl-Dust", "0.8, 0.8, 0.6", 20, 3},
                          {"Snow", "vl-DustW", "0.8, 0.8, 0.8", 10, 2},
                          {"rass", "vl-Mud", "0.7, 0.6, 0.4", 7, 2},
                          {"Wet", "vl-WetRoad", "0.7, 0.7, 0.7", 5, 3}};
} // namespace

void ExportRoR::ConvertSurfaces()
{
    Ogre::Timer timer;
    const std::string dir = Join(pSet->rorPathExport, "vl-checkpoint-v1");
    // When StartTool refuses, the old file is left untouched.
    if (!StartTool("Convert surfaces", 0.7f, "Convert surfaces to groudmodel ..", dir)) return;
    const std::string file = Join(dir, "vl-surfaces.cfg");
    Log(warn::Info, "Saving to: " + file);
    std::ofstream f(file, std::ios::binary);
    f << "[general]\nversion = 3\n";
    f << "description = Ground models for all Vellora tracks. Converted from vellora3 surfaces.cfg\n\n";
    int count = 0;
    // With no surfaces set the loop runs over an empty list and the file holds just its header.
    for (const TrackSurface& s : surfaces ? *surfaces : std::vector<TrackSurface>())
    {
        auto has = [&](const char* k) { return s.name.find(k) != std::string::npos; };
        const bool road = has("road");
        // A road surface with tread 0.8 and a rorFriction of 0.1 gets 1.0 static and 0.9 sliding.
        const float fr = (road ? 0.1f : 0.f) + s.frictionTread + pSet->rorFriction;
        // The first match wins, so a name with both "road" and "Wet" gets 0.001.
        const float hydro = road ? 0.001f : has("Snow") ? 0.002f : has("Wet") || has("rass") ? 0.01f : 0.006f;
        f << "[vl-" << s.name << "]\n";
        f << "adhesion velocity = 3\n";
        f << "static friction coefficient = " << Num(fr) << "\n";
        f << "sliding friction coefficient = " << Num(fr - 0.1f) << "\n";
        f << "hydrodynamic friction = " << Num(hydro) << "\n";
        f << "stribeck velocity = 4\n\n";
        for (const Effect& e : effects)
            if (has(e.kind))
            {
                f << "fx_particle_name = " << e.particle << "\nfx_type = DUSTY\nfx_colour = " << e.colour
                  << "\nfx_particle_amount = " << e.amount << "\nfx_particle_ttl = " << e.ttl << "\n\n";
                // Table order decides, not the order in the name: one holding "Wet" and "Snow"
                // gets the Snow effects.
                break;
            }
        f << "\n";
        Log(warn::Txt, s.name + "  frict: " + Fix(fr, 2, 4) + " ");
        ++count;
    }
    // Closing flushes the last data, so the test after it catches late write errors as well as a
    // failed open.
    f.close();
    if (!f) Log(warn::Err, "Can't write: " + file);
    Log(warn::Info, "\nCount: " + std::to_string(f ? count : 0));
    Log(warn::Info, "Ended Convert surfaces");
    Log(warn::Info, "Time: " + Secs(timer) + " s");
}
