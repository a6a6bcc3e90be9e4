#pragma once
#include <array>

// Where the editor's map views put the world and where their quads sit on the
// window. Pure functions, so the mapping the game reads back is testable.
namespace minimap
{
constexpr int Views = 5;   // road density, road preview, terrain preview, 3D view, mesh preview
constexpr int View3D = 3;  // follows the editor camera; fills the right side in the preview camera mode
constexpr int ImageSide = 1024;

// A point of an image: u from the left edge, v from the top edge, both 0..1.
struct ImagePos
{
    float u = 0.f, v = 0.f;
};
// A world point (render axes x, z) in the image of map view 0, 1 or 2 covering
// x, z in [-W/2, W/2]. Views 1 and 2 look down: top x = -W/2, left z = +W/2.
// View 0 looks up and is mirrored: its left edge is z = -W/2 (rows along x,
// columns along z, as the vegetation reads the road density).
ImagePos WorldToImage(int view, float x, float z, float worldSize);

// A view's screen quad in normalised device coordinates, right edge at 1 and
// bottom at -1, with the texture's u at the left and right edges.
struct Quad
{
    float left = 0.f, bottom = -1.f, top = 1.f;
    float uLeft = 0.f, uRight = 1.f;
};
// size: hud_size.minimap; aspect: window width / height.
Quad ViewQuad(int view, float size, float aspect);
// The minimap's size where a menu window covers the view up to x = coveredRight (pixels; 0 or
// less: none shown): no larger than the room right of it, so the window never hides it.
float ShownSize(float size, int viewW, int viewH, int coveredRight);

// The camera marker on the minimap: its node position and the quad's corners
// (before the node's scale), in the order the quad is written.
struct Marker
{
    float x = 0.f, y = 0.f;
    std::array<float, 4> cornerX{}, cornerY{};
};
Marker CameraMarker(float camX, float camZ, float yawDegrees, float worldSize, float size, float aspect);
constexpr float MarkerScale = 0.04f;
}  // namespace minimap
