/*
 * Converts the rectangle of a widget from its design size to the current size, each axis by its
 * own factor.
 */
#include "GuiScale.h"
#include "NumberParse.h"

namespace vl
{
DesignRef DesignSize(const std::string& width, const std::string& height)
{
    const int w = ParseIntOrZero(width), h = ParseIntOrZero(height);
    if (w <= 0 || h <= 0) return {};
    return {w, h};
}

PixelRect ScaledRect(int x, int y, int w, int h, int W, int H, DesignRef design)
{
    // 1600 x 900 over 800 x 600 gives 2 and 1.5, so (10, 10) moves to (20, 15).
    const float sx = float(W) / float(design.width), sy = float(H) / float(design.height);
    return {int(float(x) * sx), int(float(y) * sy), int(float(w) * sx), int(float(h) * sy)};
}
} // namespace vl
