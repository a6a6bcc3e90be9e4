#pragma once
#include <array>

namespace vl
{
struct PopupRect
{
    int left = 0, top = 0, width = 0, height = 0;
};

// Placement of the popup dialog: a window of up to four label-and-edit rows and
// four buttons, centred in the view. Absent rows and buttons have zero rects.
struct PopupGeometry
{
    PopupRect window;
    std::array<PopupRect, 4> label, edit, button;

    static PopupGeometry Make(const std::array<bool, 4>& hasRow, const std::array<bool, 4>& hasButton,
                              int viewWidth, int viewHeight);
};
}  // namespace vl
