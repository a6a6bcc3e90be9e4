#pragma once
#include "TrackColumns.h"

namespace vl
{
// The editor's menu windows for a render window of w x h: one 4:3 size for all, centred,
// smaller by the height's margin and the font.wnds setting; the mode icons and the status
// panel in the bottom left corner.
struct EditorMenuPlace
{
    PixelRect window;   // "TrackWnd", "EditorWnd", "HelpWnd", "OptionsWnd", "MaterialsWnd"
    PixelRect filter;   // "TrackFilterWnd": the window's, 50 lower
    PixelRect preview;  // the large track previews, a square of the height, centred
    PixelRect quit;     // "Quit", top right
    PixelRect modeIcon; // "modeCam", "modeEdit", "modeGui": one square, one shown at a time
    PixelRect status;   // "panStatus"
};
EditorMenuPlace PlaceEditorMenu(int w, int h, float fontWnds);
} // namespace vl
