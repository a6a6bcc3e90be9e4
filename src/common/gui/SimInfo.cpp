/*
 * Holds the fixed presets of the frame-rate box and of the simulation quality. UpdateSimInfo first
 * copies a quality level into the settings and then builds the text from the settings themselves,
 * so with a quality outside 0..3 the text shows the values already there.
 */
#include "SimInfo.h"
#include "TextFormat.h"
#include "common/settings/Settings.h"
#include <algorithm>

namespace vl
{
const FpsMode& FpsModeOf(int fps)
{
    static const FpsMode modes[5] = {
        {false, 16, 16, "#{None}"},
        {true, 76, 28, "#{FPS_Fps}"},
        {true, 234, 28, "#{FPS_Fps},  #{FPS_Triangles}, #{FPS_Draws}"},
        {true, 234, 28, "#{FPS_Fps},  #{FPS_Draws},  #{FPS_Memory} MB"},
        {true, 234, 78,
         "#{FPS_Fps},  #{FPS_Triangles},  #{FPS_Draws}\n   i #{FPS_Instances},  #{FPS_Vegetation}\n"
         "  G GUI,  w #{FPS_Workspaces},  #{FPS_Memory} MB"},
    };
    // The table is static, so the returned reference stays valid after the call.
    return modes[std::clamp(fps, 0, 4)];
}

int NextFpsMode(int fps)
{
    // 4 and anything above it go back to 0.
    return fps + 1 > 4 ? 0 : fps + 1;
}

std::string UpdateSimInfo(Settings& s)
{
    struct Quality
    {
        float game, bullet;
        int bulletIter, dynIter;
    };
    static const Quality q[4] = {
        {80, 80, 12, 30}, {120, 120, 18, 45}, {160, 160, 24, 60}, {320, 320, 24, 60}};
    if (s.sim_quality >= 0 && s.sim_quality <= 3)
    {
        const Quality& r = q[s.sim_quality];
        s.game_fq = r.game, s.blt_fq = r.bullet, s.blt_iter = r.bulletIter, s.dyn_iter = r.dynIter;
    }
    // Iterations in one Bullet step times steps per second: quality 0 gives 30 * 80 = 2400 Hz.
    const float carFreq = float(s.dyn_iter) * s.blt_fq;
    return "Game frequency:  " + FloatToStr(s.game_fq, 0, 4, ' ') + " Hz\n" +
           "Bullet frequency:  " + FloatToStr(s.blt_fq, 0, 4, ' ') + " Hz\n" +
           " Bullet iterations:  " + IntToStr(s.blt_iter, 0) + "\n" +
           " Car Dynamics iterations:  " + IntToStr(s.dyn_iter, 0) + "\n" +
           "Car Dynamics frequency:  " + FloatToStr(carFreq, 0, 4, ' ') + " Hz\n";
}
} // namespace vl
