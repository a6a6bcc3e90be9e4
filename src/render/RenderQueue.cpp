#include "RenderQueue.h"
#include <array>
#include <cassert>

namespace vl::render
{
namespace
{
struct Anchor
{
    uint8_t game, ogre;
};
// Ids the game uses, each with its own OGRE queue. Ids between two anchors
// share the lower anchor's queue, so ranges ("5 to 209") still cover the same
// anchors. 50 stays 50: OGRE's default queue for objects given none.
constexpr std::array<Anchor, 21> Anchors{{
    {0, 0},     // background
    {5, 5},     // sky, early
    {50, 50},   // OGRE default
    {70, 60},   // static scene objects
    {75, 62},   // vegetation
    {76, 63},   // tire trails
    {83, 66},   // alpha objects
    {84, 67},   //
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
}  // namespace

uint8_t RenderQueue(uint8_t gameId)
{
    uint8_t q = 0;
    for (const Anchor& a : Anchors)
        if (a.game <= gameId) q = a.ogre;
    assert(q < GuiQueue);
    return q;
}
}  // namespace vl::render
