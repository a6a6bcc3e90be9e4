/*
 * Builds the HUD's surface text, one entry per wheel, from a ground tag and, on request, a block
 * of values read from the wheel's TrackSurface.
 */
#include "game/car/CarDebugText.h"
#include "common/gui/TextFormat.h"
#include "vehicle/CarTire.h"
#include "vehicle/CarView.h"
#include "vehicle/TrackSurface.h"
#include <algorithm>

namespace
{
const char* TypeName(int type)
{
    static const char* names[] = {"[none]", "Asphalt", "Grass", "Gravel", "Concrete", "Sand", "Cobbles", "[all]"};
    return type >= 0 && type < 8 ? names[type] : "[none]";
}

std::string Tag(const CarView& v, size_t w)
{
    // Kind 0 is terrain and shows its layer; kind 2 is marked P and other kinds R, both with the
    // surface code.
    if (v.roadKind[w] == 0) return "T" + std::to_string(v.terrainLayer[w]);
    return (v.roadKind[w] == 2 ? "P" : "R") + std::to_string(v.surfaceCode[w]);
}

std::string Details(const CarView& v, size_t w)
{
    using vl::FloatToStr;
    const TrackSurface* s = v.surface[w];
    if (!s) return "  --";
    // Stands in for a missing radius, so the depth below is not divided by zero. Depth is shown as
    // a share of the wheel's diameter: 0.3 at radius 0.3 reads 0.5.
    const float r = v.wheelRadius[w] > 0.f ? v.wheelRadius[w] : 1.f;
    const float b0 = s->tire && !s->tire->b.empty() ? float(s->tire->b[0]) : 0.f;
    return "  " + s->name + " " + TypeName(s->type) + "\n      " + s->tireName + "\n     " + " d= " +
           FloatToStr(v.contactDepth[w] * 0.5f / r, 2, 5) + "  dr " + FloatToStr(s->rollingDrag, 0, 3) + " rr " +
           FloatToStr(s->rollResistance, 1, 3) + "  fr " + FloatToStr(s->frictionTread, 2, 4) + "  ba " +
           FloatToStr(s->bumpAmplitude, 2, 4) + " bw " + FloatToStr(s->bumpWaveLength, 2, 4) + "  b0 " +
           FloatToStr(b0, 3, 5);
}
} // namespace

std::string WheelSurfaceText(const CarView& v, int wheels, bool details)
{
    std::string t;
    const int n = std::min({wheels, v.wheelCount, CarView::kMaxWheels});
    for (int w = 0; w < n; ++w)
    {
        t += Tag(v, size_t(w));
        if (details) t += Details(v, size_t(w));
        t += "\n";
    }
    return t;
}
