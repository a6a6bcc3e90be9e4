#pragma once
#include <array>
#include <cassert>
#include <cstdint>

namespace vl::render
{
constexpr uint8_t GuiQueue = 100;  // RENDER_QUEUE_OVERLAY, where MyGUI draws

namespace detail
{
struct QueueAnchor
{
    uint8_t game, ogre;
};
// Ids the game uses, each with its own OGRE queue. Ids between two anchors
// share the lower anchor's queue, so ranges ("5 to 209") still cover the same
// anchors. 50 stays 50: OGRE's default queue for objects given none.
constexpr std::array<QueueAnchor, 25> QueueAnchors{{
    {0, 0},     // background
    {5, 5},     // sky, early
    {50, 50},   // OGRE default
    {70, 60},   // static scene objects
    {71, 61},   // ground: after what stands on it, so the depth test rejects it unshaded
    {72, 62},   // horizon ground
    {73, 63},   // farther horizon ground
    {74, 64},   // road edges blended over the ground
    {75, 65},   // vegetation
    {76, 66},   // tire trails
    {83, 67},   // alpha objects
    {84, 68},   //
    {87, 70},   // beams, checkpoints
    {108, 75},  // car particles
    {110, 76},  // scene particles
    {200, 80},  //
    {209, 82},  // last shadow caster
    {210, 83},  // water
    {211, 84},  // water, high quality
    {220, 88},  // glass, late alpha
    {221, 90},  // HUD background
    {222, 92},  // HUD grid, markers
    {223, 94},  // HUD top
    {230, 96},  //
    {255, 99},  // last queue under the GUI
}};
}  // namespace detail

// The game's render-queue ids run from 0 to 255; OGRE 1.12 has 0 to 105 and
// MyGUI draws in 100. Every id goes through this one table, which keeps the
// order (a < b gives RenderQueue(a) <= RenderQueue(b)), gives each id the game
// uses its own queue and stays below the GUI's queue. Header only, so that
// code below the render layer (roads, grid) can use it too.
inline uint8_t RenderQueue(uint8_t gameId)
{
    uint8_t q = 0;
    for (const detail::QueueAnchor& a : detail::QueueAnchors)
        if (a.game <= gameId) q = a.ogre;
    assert(q < GuiQueue);
    return q;
}
}  // namespace vl::render
