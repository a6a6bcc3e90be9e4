#include "GuiScale.h"

namespace vl
{
PixelRect ScaledRect(int x, int y, int w, int h, int W, int H)
{
    const float sx = float(W) / 800.f, sy = float(H) / 600.f;
    return {int(float(x) * sx), int(float(y) * sy), int(float(w) * sx), int(float(h) * sy)};
}
} // namespace vl
