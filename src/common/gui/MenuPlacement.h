#pragma once
#include "TrackColumns.h"
#include <string>
#include <vector>

namespace vl
{
// Menu windows for a render window of Ww x Wh: a 4:3 window centred, smaller by a margin
// that depends on the height, and by the font.wnds setting.
float MenuMargin(int Wh);
struct MenuPlace
{
    PixelRect window;  // the menu windows; "TrackFilterWnd" 50 lower
    PixelRect preview; // the large track preview, a square centred
    PixelRect info;    // "GameInfoWnd"
    PixelRect quit;    // the "Quit" button, top right
};
MenuPlace PlaceMenuWindows(int Ww, int Wh, float fontWnds);
// A main menu window of w x h: centred, but below the info banner, and on the screen
// while it fits.
PixelRect PlaceMainWindow(int Ww, int Wh, int w, int h, const PixelRect& info);

// One screen resolution of the renderer's "Video Mode" option.
struct VideoModeEntry
{
    int width = 0, height = 0;
    std::string text; // colour code, "W x H" and the aspect suffix
};
int VideoModeAspect(int width, int height); // 1 16:10, 2 16:9, 3 4:3, 0 other
// Parses "W x H ..." (false for 16-bit modes, below 800 x 600 or unreadable texts).
bool ParseVideoMode(const std::string& option, VideoModeEntry& e);
// Largest first: by width, then height; a strict order, so any mode list sorts safely.
void SortVideoModes(std::vector<VideoModeEntry>& modes);
// Width and height of a list text (its colour code dropped); false when it has no two numbers.
bool VideoModeSize(const std::string& text, int& width, int& height);
} // namespace vl
