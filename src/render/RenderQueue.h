#pragma once
#include <cstdint>

namespace vl::render
{
// The game's render-queue ids run from 0 to 255; OGRE 1.12 has 0 to 105 and
// MyGUI draws in 100. Every id goes through this one table, which keeps the
// order (a < b gives RenderQueue(a) <= RenderQueue(b)), gives each id the game
// uses its own queue and stays below the GUI's queue.
uint8_t RenderQueue(uint8_t gameId);

constexpr uint8_t GuiQueue = 100;  // RENDER_QUEUE_OVERLAY, where MyGUI draws
}  // namespace vl::render
