/*
 * Decodes message box style bits into indices, names and language tags, and computes the size and
 * place of the window and its buttons. It works on plain numbers and touches no widgets. The index
 * functions return -1 when no bit fits, and the name functions answer that with an empty string,
 * so the two can be chained without a check.
 */
#include "MessageGeometry.h"
#include <algorithm>

namespace vl
{
namespace MessageStyle
{
// Yes | No is 6, whose lowest set bit is 1, so the result is 1. Icon bits are not masked out:
// IconInfo alone gives 13, for which ButtonName returns "".
int ButtonIndex(uint32_t style)
{
    for (int i = 0; i < 32; ++i)
        if (style & (1u << i)) return i;
    return -1;
}

// Stops before the icon bits: Yes | No | IconInfo gives {2, 4}. The ascending order becomes the
// order of the buttons in the row.
std::vector<uint32_t> ButtonList(uint32_t style)
{
    std::vector<uint32_t> bits;
    for (int i = 0; i < FirstIconBit; ++i)
        if (style & (1u << i)) bits.push_back(1u << i);
    return bits;
}

// IconError is bit 15, so the result is 2. With several icon bits the lowest wins.
int IconIndex(uint32_t style)
{
    for (int i = FirstIconBit; i < 32; ++i)
        if (style & (1u << i)) return i - FirstIconBit;
    return -1;
}

const char* ButtonName(int index)
{
    // The order must match bits 0 to 8 of the style, as must the tags below.
    static const char* names[] = {"Ok", "Yes", "No", "Abort", "Retry", "Ignore", "Cancel", "Try", "Continue"};
    return index >= 0 && index < 9 ? names[index] : "";
}

const char* ButtonTag(int index)
{
    static const char* tags[] = {"MessageBox_Ok",     "MessageBox_Yes",    "MessageBox_No",
                                 "MessageBox_Abort",  "MessageBox_Retry",  "MessageBox_Ignore",
                                 "MessageBox_Cancel", "MessageBox_Try",    "MessageBox_Continue"};
    return index >= 0 && index < 9 ? tags[index] : "";
}

const char* IconName(int index)
{
    static const char* names[] = {"Info", "Quest", "Error", "Warning"};
    return index >= 0 && index < 4 ? names[index] : "";
}
}  // namespace MessageStyle

MessageGeometry MessageGeometry::Make(const MessageMeasures& m)
{
    int contentW = m.textWidth, contentH = m.textHeight;
    if (m.iconShown)
    {
        contentW += m.iconWidth;
        contentH = std::max(contentH, m.iconHeight);
    }
    // A margin stands before, between and after the buttons: two buttons of 80 with a margin of 10
    // need 160 + 30 = 190.
    const int rowW = m.buttons * m.buttonWidth + (m.buttons + 1) * m.marginX;
    const int innerW = std::max(rowW, m.textMarginWidth + 3 + contentW);

    MessageGeometry g;
    const int w = innerW + m.frameWidth;
    const int h = contentH + m.textMarginHeight + m.frameHeight;
    // When the window is larger than the view, the left or top becomes negative and it overhangs
    // both sides equally.
    g.window = {(m.viewWidth - w) / 2, (m.viewHeight - h) / 2, w, h};

    const int clientH = h - m.frameHeight;
    // The spare width is split evenly. With innerW 300, rowW 190 and margin 10 the first button
    // starts at 10 + 55 = 65, the second at 155 and ends at 235, leaving 65 on the right too.
    int x = m.marginX + (innerW - rowW) / 2;
    for (int i = 0; i < m.buttons; ++i)
    {
        g.buttons.push_back({x, clientH - m.marginY, m.buttonWidth, m.buttonHeight});
        x += m.marginX + m.buttonWidth;
    }
    return g;
}
}  // namespace vl
