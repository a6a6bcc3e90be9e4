#pragma once
// The hint window's and the input page's pictures: pictograms in the cells of the
// GUI icon atlas, the track list's small sign icons and a keyboard with its arrow keys.
#include "Canvas.h"
#include <string>

// Draws the pictograms into their 128 x 128 cells of the 1024 x 1024 icon atlas
// (the HUD's own icons at (512, 0), (512, 256) and (640, 384) are left to it).
void HintIcons(Canvas& atlas);
bool TrackIcons(const std::string& path); // 288 x 32: nine 32 x 32 signs
bool Keyboard(const std::string& path);   // 1024 x 391, arrow keys in (837, 204, 187, 187)
