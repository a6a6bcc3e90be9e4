/*
 * Maps world positions to map images and to window coordinates running from -1 to 1. Widths are
 * divided by the aspect so that a view stays square in pixels.
 */
#include "app/MinimapLayout.h"
#include <algorithm>
#include <cassert>
#include <cmath>

namespace minimap
{
ImagePos WorldToImage(int view, float x, float z, float worldSize)
{
    assert(view >= 0 && view <= 2 && worldSize > 0.f);
    ImagePos p;
    p.v = x / worldSize + 0.5f;
    // With a world size of 1000, z = 250 gives u = 0.75 in view 0 and 0.25 in the others.
    p.u = view == 0 ? z / worldSize + 0.5f : 0.5f - z / worldSize;
    return p;
}

Quad ViewQuad(int view, float size, float aspect)
{
    assert(aspect > 0.f);
    Quad q;
    if (view == View3D)
        q.left = 1.f - 2.f / aspect, q.top = 1.f;  // a full-height square at the right edge
    else
        q.left = 1.f - size / aspect, q.top = size - 1.f;
    // the density view looks up: its texture is mirrored back
    if (view == 0) q.uLeft = 1.f, q.uRight = 0.f;
    return q;
}

float ShownSize(float size, int viewW, int viewH, int coveredRight)
{
    assert(viewW > 0 && viewH > 0);
    if (coveredRight <= 0) return size;
    // its square is size * viewH / 2 pixels wide
    const float room = 2.f * float(std::max(0, viewW - coveredRight)) / float(viewH);
    // With a height of 1000 and 400 pixels left free, room is 0.8, so a size of 1 shrinks to 0.8.
    return std::min(size, room);
}

Marker CameraMarker(float camX, float camZ, float yawDegrees, float worldSize, float size, float aspect)
{
    assert(worldSize > 0.f && aspect > 0.f);
    Marker m;
    // A camera at the world's origin lands in the middle of the minimap quad: x = 1 - size /
    // aspect / 2, y = size / 2 - 1.
    m.x = (1.f - size / aspect) + size / aspect * (0.5f - camZ / worldSize);
    m.y = (size - 1.f) - size * (camX / worldSize + 0.5f);
    constexpr float DegToRad = 3.14159265358979f / 180.f;
    for (int k = 0; k < 4; ++k)
    {
        const float a = -(float(k) * 90.f + 135.f + yawDegrees) * DegToRad;
        m.cornerX[size_t(k)] = std::cos(a) * 0.9f * size;
        m.cornerY[size_t(k)] = -std::sin(a) * 0.9f * size * aspect;
    }
    return m;
}
}  // namespace minimap
