#pragma once

namespace vl::render
{
class Views;
}

// Whether player view `view` draws in a frame of a race start behind the
// loading screen, which covers the window: during the load (`loading`) only the
// preload stages' frames draw, and only the first view (the others would make
// the same shaders again); after the load only the last frame before the race
// (`framesAfterLoad` as stepped this frame) draws, with every view.
bool ViewDrawnWhileLoading(int view, bool loading, int stageRun, int framesAfterLoad);

// Turns the player views' viewports on or off for this frame; without the
// loading screen (the menu's backdrop) every view draws.
void SetViewsDrawnWhileLoading(vl::render::Views& views, bool screenShown, bool loading, int stageRun,
                               int framesAfterLoad);
