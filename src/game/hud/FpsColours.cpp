/*
 * Formats performance figures as coloured caption text. Each number is printed through a string
 * stream and prefixed with the gradient tag picked by FpsGradientIndex. FpsCaption joins these
 * pieces into the text for one display mode, and FpsTimer tells the caller when enough time has
 * passed to rebuild it.
 */
#include "game/hud/FpsColours.h"
#include "common/ColourTables.h"
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>

std::string FloatToColourStr(float value, float good, float bad, int precision, uint8_t width)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(precision);
    if (width) s << std::setw(width);
    s << value;
    return FpsGradientColours[FpsGradientIndex(value, good, bad)] + s.str();
}

std::string IntToColourStr(int value, int good, int bad, uint8_t width)
{
    std::ostringstream s;
    if (width) s << std::setw(width);
    s << value;
    return FpsGradientColours[FpsGradientIndex(float(value), float(good), float(bad))] + s.str();
}

std::string FpsCaption(int mode, const FpsStats& st, float k)
{
    // From 100 on the decimal is dropped: 144.2 prints as "144" in width 3, while 59.94 prints as
    // "59.9" in width 4.
    const int p = st.fps >= 100.f ? 0 : 1;
    const std::string fps = FloatToColourStr(st.fps, 59, 30, p, uint8_t(p + 3)) + "  ";
    const std::string tri = FloatToColourStr(st.trianglesM, 4 * k, 8 * k, 2, 4);
    const std::string draws = IntToColourStr(st.draws, int(150 * k), int(1200 * k), 3);
    const std::string mem = FloatToColourStr(st.memoryMB, 600 * k, 1700 * k, 0, 4);
    switch (mode)
    {
    case 1:
        return fps;
    case 2:
        return fps + tri + "  " + draws + "  ";
    case 3:
        return fps + draws + "  " + mem;
    default:
        return fps + tri + "  " + draws + "\n" + "#A0C0A0 i " +
               IntToColourStr(st.instances, int(2000 * k), int(16000 * k), 5) + " " +
               IntToColourStr(st.vegetation, int(3000 * k), int(20000 * k), 5) + "\n" + "#B0B0B0G " +
               IntToColourStr(st.guiBatches, int(8 * k), int(45 * k), 2) + "#9090F0 w " +
               IntToColourStr(st.workspaces, 8, 16, 2) + " " + mem;
    }
}

bool FpsTimer::Tick(int mode, float dt)
{
    if (mode == 0) return false;
    acc += dt;
    if (acc < 0.2f) return false;
    // The surplus over 0.2 s is dropped, so a long frame causes one refresh and not several in a
    // row.
    acc = 0;
    return true;
}
