#pragma once

namespace vl::render
{
class Views;
}

// Whether player view `view` draws in the frame after load stage `stageRun`:
// the loading screen covers the window, so only the preload stages' frames
// draw, and only the first view (the others would make the same shaders again).
bool ViewDrawnWhileLoading(int view, int stageRun);

// Turns the player views' viewports on or off for this frame; all draw once
// the load is over (`loading` false).
void SetViewsDrawnWhileLoading(vl::render::Views& views, bool loading, int stageRun);
