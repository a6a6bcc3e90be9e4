/*
 * Computes the rectangles of a popup from its present rows and buttons, without touching a widget.
 * Rows stack downward first, and the y they leave places the buttons.
 */
#include "PopupGeometry.h"

namespace vl
{
PopupGeometry PopupGeometry::Make(const std::array<bool, 4>& hasRow, const std::array<bool, 4>& hasButton,
                                  int viewWidth, int viewHeight)
{
    PopupGeometry g;
    int rows = 0, buttons = 0;
    for (bool b : hasRow) rows += b;
    for (bool b : hasButton) buttons += b;

    // Each row adds 80 pixels: two rows give h = 300, so top is 150 in a view 600 high.
    const int w = 392, h = 140 + 80 * rows;
    g.window = {(viewWidth - w) / 2, (viewHeight - h) / 2, w, h};

    int y = 24;
    for (int k = 0; k < 4; ++k)
        if (hasRow[k])
        {
            g.label[k] = {16, y, 352, 28};
            g.edit[k] = {16, y + 32, 352, 28};
            y += 80;
        }

    // The first given button is the rightmost one.
    const int slot = 352 / (buttons > 0 ? buttons : 1);
    // Two buttons give slot 176: the first sits at x 196, the next at 20, both 160 wide.
    int x = 372 - slot;
    for (int k = 0; k < 4; ++k)
        if (hasButton[k])
        {
            g.button[k] = {x, y + 12, slot - 16, 36};
            x -= slot;
        }
    return g;
}
}  // namespace vl
