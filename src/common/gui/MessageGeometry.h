#pragma once
#include "PopupGeometry.h"
#include <cstdint>
#include <vector>

namespace vl
{
// Bits of a message box style: 9 standard buttons, 4 extra buttons, 4 icons.
namespace MessageStyle
{
constexpr int FirstExtraBit = 9;
constexpr int FirstIconBit = 13;
constexpr int MaxButtons = 4;
int ButtonIndex(uint32_t style);                  // lowest set bit, -1 for none
std::vector<uint32_t> ButtonList(uint32_t style);  // single bits among bits 0..12, ascending
int IconIndex(uint32_t style);                     // lowest bit from 13 on, counted from 13; -1
const char* ButtonName(int index);                 // "Ok" .. "Continue", "" outside 0..8
const char* ButtonTag(int index);                  // "MessageBox_Ok" .. , "" outside 0..8
const char* IconName(int index);                   // "Info" .. "Warning", "" otherwise
}  // namespace MessageStyle

// What the message box measured of its layout and content.
struct MessageMeasures
{
    int textWidth = 0, textHeight = 0;          // extent of the message text
    bool iconShown = false;
    int iconWidth = 0, iconHeight = 0;
    int buttons = 0;
    int buttonWidth = 0, buttonHeight = 0;      // size of "ButtonTemplate"
    int marginX = 0, marginY = 0;               // "ButtonPlace": left, client height - top
    int textMarginWidth = 0, textMarginHeight = 0;  // client size minus text size at load
    int frameWidth = 0, frameHeight = 0;        // window size minus client size
    int viewWidth = 0, viewHeight = 0;
};

// Window centred in the view and the buttons in a row, in client coordinates.
struct MessageGeometry
{
    PopupRect window;
    std::vector<PopupRect> buttons;

    static MessageGeometry Make(const MessageMeasures& m);
};
}  // namespace vl
