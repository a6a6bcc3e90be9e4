#include "app/MinimapLayout.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace
{
constexpr float W = 800.f;

struct MapCase
{
    int view;
    float x, z, u, v;
};
} // namespace

TEST(MinimapLayout, WorldPointsLandWhereTheGameAndTheVegetationReadThem)
{
    const MapCase cases[] = {
        // seen from above: top x = -W/2, left z = +W/2
        {1, -W / 2, W / 2, 0, 0},   {1, W / 2, -W / 2, 1, 1}, {1, 0, 0, 0.5f, 0.5f},
        {2, -W / 2, -W / 2, 1, 0},  {2, 200, 100, 0.375f, 0.75f},
        // the density view looks up: mirrored, rows along x, columns along z
        {0, -W / 2, -W / 2, 0, 0},  {0, W / 2, W / 2, 1, 1},  {0, 200, 100, 0.625f, 0.75f},
    };
    for (const MapCase& c : cases)
    {
        const minimap::ImagePos p = minimap::WorldToImage(c.view, c.x, c.z, W);
        EXPECT_FLOAT_EQ(p.u, c.u) << "view " << c.view << " at " << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(p.v, c.v) << "view " << c.view << " at " << c.x << " " << c.z;
    }
}

TEST(MinimapLayout, QuadsSitInTheBottomRightCornerAndTheDensityViewIsMirroredBack)
{
    const float a = 16.f / 9.f;
    const minimap::Quad road = minimap::ViewQuad(1, 0.5f, a);
    EXPECT_FLOAT_EQ(road.left, 1.f - 0.5f * 9.f / 16.f);
    EXPECT_FLOAT_EQ(road.bottom, -1.f);
    EXPECT_FLOAT_EQ(road.top, -0.5f);
    EXPECT_FLOAT_EQ(road.uLeft, 0.f);
    EXPECT_FLOAT_EQ(road.uRight, 1.f);
    const minimap::Quad dens = minimap::ViewQuad(0, 0.5f, a);
    EXPECT_FLOAT_EQ(dens.uLeft, 1.f);
    EXPECT_FLOAT_EQ(dens.uRight, 0.f);
    // the 3D view: a full-height square at the right edge, whatever the minimap's size
    const minimap::Quad view = minimap::ViewQuad(minimap::View3D, 1.7f, a);
    EXPECT_FLOAT_EQ(view.left, 1.f - 2.f * 9.f / 16.f);
    EXPECT_FLOAT_EQ(view.top, 1.f);
}

// The marker stands on the minimap where the road preview shows the camera's ground.
TEST(MinimapLayout, CameraMarkerFollowsTheMapsPicture)
{
    const float s = 0.6f, a = 1.5f;
    const float points[][2] = {{-W / 2, W / 2}, {0, 0}, {W / 2, -W / 2}, {-150, 320}, {390, -10}};
    const minimap::Quad q = minimap::ViewQuad(1, s, a);
    for (const auto& p : points)
    {
        const minimap::Marker m = minimap::CameraMarker(p[0], p[1], 0.f, W, s, a);
        const minimap::ImagePos i = minimap::WorldToImage(1, p[0], p[1], W);
        EXPECT_NEAR(m.x, q.left + i.u * (1.f - q.left), 1e-5f) << p[0] << " " << p[1];
        EXPECT_NEAR(m.y, q.top - i.v * (q.top - q.bottom), 1e-5f) << p[0] << " " << p[1];
    }
    const minimap::Marker corner = minimap::CameraMarker(-W / 2, W / 2, 0.f, W, s, a);
    EXPECT_FLOAT_EQ(corner.x, 1.f - s / a); // top left of the minimap
    EXPECT_FLOAT_EQ(corner.y, s - 1.f);
}

TEST(MinimapLayout, CameraMarkerTurnsWithTheYawAndKeepsItsShapeOnAWideWindow)
{
    const float s = 0.5f, a = 2.f;
    for (float yaw : {0.f, 37.f, 90.f, -120.f})
    {
        const minimap::Marker m = minimap::CameraMarker(0, 0, yaw, W, s, a);
        for (int k = 0; k < 4; ++k)
        {
            // a square on screen: y stretched by the aspect, every corner as far out
            const float x = m.cornerX[size_t(k)], y = m.cornerY[size_t(k)] / a;
            EXPECT_NEAR(x * x + y * y, 0.81f * s * s, 1e-5f) << yaw << " corner " << k;
        }
        const minimap::Marker turned = minimap::CameraMarker(0, 0, yaw + 90.f, W, s, a);
        EXPECT_NEAR(turned.cornerX[0], m.cornerX[1], 1e-5f) << "a quarter turn moves each corner on by one";
        EXPECT_NEAR(turned.cornerY[0], m.cornerY[1], 1e-5f);
    }
}

// A menu window over the corner: the minimap takes the room right of it, no more; with none
// shown, or room enough, its own size.
TEST(MinimapLayout, ShownSizeKeepsClearOfTheMenuWindow)
{
    struct Case
    {
        float size;
        int w, h, right;
        float shown;
    };
    const Case cases[] = {
        {0.5f, 1024, 768, 0, 0.5f},            // no window
        {0.5f, 1024, 768, 972, 2.f * 52 / 768}, // 4:3: a narrow strip is left
        {0.5f, 1920, 1080, 1608, 0.5f},        // 16:9: room enough
        {0.8f, 1280, 720, 1096, 2.f * 184 / 720},
        {0.5f, 1024, 768, 1100, 0.f},          // a window past the edge leaves none
    };
    for (const Case& c : cases)
    {
        const float s = minimap::ShownSize(c.size, c.w, c.h, c.right);
        EXPECT_FLOAT_EQ(s, c.shown) << c.w << "x" << c.h << " right " << c.right;
        // its square's left edge, in pixels, stands right of the window
        if (c.right > 0) EXPECT_GE((1.f - s * c.h / c.w) * c.w / 2.f + c.w / 2.f + 0.01f, float(std::min(c.right, c.w)));
    }
}
