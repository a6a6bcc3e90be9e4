#pragma once
#include "TrackColumns.h"

namespace vl
{
// A widget designed at (x, y, w, h) for 800 x 600, placed for a reference of W x H pixels.
PixelRect ScaledRect(int x, int y, int w, int h, int W, int H);
} // namespace vl
