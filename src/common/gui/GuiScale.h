#pragma once
#include "TrackColumns.h"
#include <string>

namespace vl
{
// What a widget's window was drawn for; 800 x 600 unless the window says otherwise.
struct DesignRef
{
    int width = 800, height = 600;
};
// From a window's remembered design size texts; an unreadable or empty size gives 800 x 600.
DesignRef DesignSize(const std::string& width, const std::string& height);

// A widget designed at (x, y, w, h) for a reference drawn at design, placed for a
// reference that is now W x H pixels; each product truncated toward zero.
PixelRect ScaledRect(int x, int y, int w, int h, int W, int H, DesignRef design = {});
} // namespace vl
