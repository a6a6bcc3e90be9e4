#include "Grass.h"
#include "SkyMath.h"
#include "VegetPlacement.h"
#include "common/scene/Scene.h"
#include <OgreImage.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Flat ground at height 1 over a square of side 2 * half.
class FlatTerrain : public VegetTerrain
{
public:
    explicit FlatTerrain(float half) : half(half) {}
    bool IsInside(float x, float z) const override { return std::fabs(x) < half && std::fabs(z) < half; }
    float Slope(float, float, float) const override { return 0.f; }
    bool SampleHeight(float x, float z, float& y) const override
    {
        if (!IsInside(x, z)) return false;
        y = 1.f;
        return true;
    }
    float half;
};

// Road pixels on the rows 30..33 (x near -5 on a 100 m terrain), the rest open ground.
RoadDensityMap RoadMap()
{
    RoadDensityMap m;
    m.size = 64;
    m.red.assign(64 * 64, 1.f);
    for (int row = 30; row <= 33; ++row)
        for (int col = 0; col < 64; ++col) m.red[size_t(row) * 64 + col] = 0.1f;
    return m;
}

struct Placement : ::testing::Test
{
    vl::Scene scn;
    vl::VegetLayer V;
    FlatTerrain ter{50.f};
    RoadDensityMap road = RoadMap();
    VegetPass pass;
    void SetUp() override
    {
        scn.trRdDist = 2;
        V.minScale = 0.5f, V.maxScale = 1.f, V.maxTerAng = 30.f, V.minTerH = -10.f, V.maxTerH = 10.f;
        pass.L = 100.f, pass.ter = &ter, pass.road = &road;
    }
    std::vector<VegetPlace> Place(int n)
    {
        VegetRandom rnd(1213);
        int count = 0;
        std::vector<VegetPlace> out;
        PlaceLayer(scn, V, n, 0.f, 0.f, pass, rnd, count, out);
        return out;
    }
    int RoadDist(const VegetPlace& p) const
    {
        const int cx = int((p.pos.x + 50.f) / 100.f * 64), cz = int((p.pos.z + 50.f) / 100.f * 64);
        return RoadDistance(road, cx, cz, 40);
    }
};
} // namespace

TEST_F(Placement, SameInstancesOnEveryLoad)
{
    const auto a = Place(400), b = Place(400);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100u);
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].pos, b[i].pos);
        EXPECT_EQ(a[i].yaw, b[i].yaw);
        EXPECT_EQ(a[i].index, b[i].index);
    }
    EXPECT_FLOAT_EQ(a[0].pos.y, 1.f);
}

TEST_F(Placement, KeepsAwayFromTheRoad)
{
    for (const VegetPlace& p : Place(600)) EXPECT_GT(RoadDist(p), scn.trRdDist + V.addRdist) << p.pos;
}

TEST_F(Placement, UpperRoadDistanceKeepsInstancesNearTheRoad)
{
    V.maxRdist = 5;
    const auto out = Place(600);
    ASSERT_FALSE(out.empty());
    for (const VegetPlace& p : out)
    {
        const int d = RoadDist(p);
        EXPECT_GT(d, 2);
        EXPECT_LE(d, 2 + 5);
    }
}

TEST_F(Placement, LimitStopsPlacingAndMissingRoadImageSkipsTheTest)
{
    pass.limit = 10;
    EXPECT_EQ(Place(600).size(), 10u);
    pass.limit = 20000;
    pass.road = nullptr;
    EXPECT_GT(Place(600).size(), Place(0).size());
}

TEST(RoadDistance, SmallestManhattanDistanceOrNone)
{
    RoadDensityMap m;
    m.size = 9;
    m.red.assign(81, 1.f);
    EXPECT_EQ(RoadDistance(m, 4, 4, 3), 3000);
    m.red[size_t(6) * 9 + 3] = 0.5f; // row 6 (x), column 3 (z)
    EXPECT_EQ(RoadDistance(m, 4, 4, 3), 3);
    EXPECT_EQ(RoadDistance(m, 4, 4, 1), 3000); // out of reach
}

// The road map holds the red channel the image's own pixel reader gives, whatever
// the image's format (the editor saves 8-bit RGB; other tools write grey or RGBA).
TEST(RoadDensity, MapReadsTheRedChannelOfEveryFormatAsTheImageDoes)
{
    const Ogre::PixelFormat formats[] = {Ogre::PF_L8,       Ogre::PF_L16,      Ogre::PF_R8G8B8,    Ogre::PF_B8G8R8,
                                         Ogre::PF_A8R8G8B8, Ogre::PF_A8B8G8R8, Ogre::PF_X8R8G8B8,  Ogre::PF_R5G6B5,
                                         Ogre::PF_FLOAT32_R, Ogre::PF_FLOAT32_RGB};
    for (const Ogre::PixelFormat f : formats)
    {
        SCOPED_TRACE(Ogre::PixelUtil::getFormatName(f));
        const int w = 37, h = 29, size = 29; // a map reads the image's square corner
        Ogre::Image img(f, w, h);
        auto* bytes = img.getData();
        uint32_t seed = 12345;
        for (size_t i = 0; i < img.getSize(); ++i) bytes[i] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
        if (Ogre::PixelUtil::isFloatingPoint(f))
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) img.setColourAt(Ogre::ColourValue(float(x) / w, 0.5f, float(y) / h), x, y, 0);
        const RoadDensityMap m = ReadRoadMap(&img, size);
        ASSERT_EQ(m.size, size);
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col)
                ASSERT_EQ(m.At(col, row), img.getColourAt(col, row, 0).r) << col << ", " << row;
    }
    EXPECT_EQ(ReadRoadMap(nullptr, 16).size, 0);
}

TEST(GrassPage, SizeIsAFifthWithinLimits)
{
    const struct
    {
        float world, page;
    } cases[] = {{200.f, 100.f}, {1000.f, 200.f}, {4000.f, 500.f}, {600.f, 120.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GrassPageSize(c.world), c.page) << c.world;
}

// Pages are cut into squares no wider than 32 m, so that far grass is not drawn
// with the near; a tuft lands in the square under it, the edges in the last ones.
TEST(GrassPage, CutIntoSquaresThatHoldTheirTufts)
{
    EXPECT_EQ(GrassChunkCount(100.f), 4);
    EXPECT_EQ(GrassChunkCount(204.8f), 7);
    EXPECT_EQ(GrassChunkCount(500.f), 16);
    EXPECT_EQ(GrassChunkCount(20.f), 1);
    const struct
    {
        float dx, dz;
        int chunk;
    } cases[] = {{-50.f, -50.f, 0}, {49.9f, -50.f, 3}, {-50.f, 49.9f, 12}, {50.f, 50.f, 15},
                 {0.1f, -0.1f, 1 * 4 + 2}, {-26.f, 26.f, 3 * 4 + 0}};
    for (const auto& c : cases) EXPECT_EQ(GrassChunkOf(c.dx, c.dz, 100.f, 4), c.chunk) << c.dx << ", " << c.dz;
}

// Squares built one at a time plant the layer's density: their tries add up to the
// whole part of the squares' share, each square within one of its own share.
TEST(GrassPage, SquaresShareTheLayersTriesWithoutLosingFractions)
{
    for (double per : {0.f, 0.4f, 613.7f, 1000.f})
    {
        long sum = 0;
        for (int i = 0; i < 400; ++i)
        {
            const int t = GrassSquareTries(per, i);
            EXPECT_GE(t, int(std::floor(per))) << per;
            EXPECT_LE(t, int(std::ceil(per))) << per;
            sum += t;
        }
        EXPECT_EQ(sum, long(std::floor(per * 400.0))) << per;
    }
}

TEST(Sky, FogDisabledIsAlmostNoneAndEnabledFollowsTheScene)
{
    const sky::FogValues off = sky::FogFor(false, 1600.f, -300.f, 100.f, 400.f, 0.f);
    EXPECT_FLOAT_EQ(off.density, 0.000001f);
    EXPECT_FLOAT_EQ(off.heightParams.x, -10000.f);
    const sky::FogValues on = sky::FogFor(true, 2000.f, 10.f, 50.f, 400.f, 5.f);
    EXPECT_FLOAT_EQ(on.density, 4000.f / 2000.f * 0.0001f);
    EXPECT_FLOAT_EQ(on.heightParams.x, -40.f);
    EXPECT_FLOAT_EQ(on.heightParams.y, 1.f / 50.f);
    EXPECT_FLOAT_EQ(on.heightParams.w, 5.f);
}

TEST(Sky, StrongWindLaysTheWeatherFlat)
{
    const Ogre::Vector3 d = sky::WeatherFallDir(0.f, 3.f, 0.f, 0.4f, 0.f);
    EXPECT_NEAR(d.x, 1.f, 1e-6f);
    EXPECT_NEAR(d.y, 0.f, 1e-6f);
    const Ogre::Vector3 calm = sky::WeatherFallDir(0.f, 0.f, 0.f, 0.4f, 90.f);
    EXPECT_NEAR(calm.y, -1.f, 1e-6f);
}

// The emitter leads a moving camera, but a cut of kilometres in one frame (a car reset,
// another car's view) leaves it near the camera instead of kilometres past it.
TEST(Sky, WeatherEmitterLeadsTheCameraButNotPastACut)
{
    const Ogre::Vector3 dir(0.f, 0.f, -1.f), at(100.f, 5.f, 100.f);
    struct Case
    {
        const char* what;
        Ogre::Vector3 prevPos, prevDir;
        float expectAhead;  // along dir from the camera
    } cases[] = {
        {"still", at, dir, 12.f},
        {"driving 40 m/s", at - dir * (40.f / 60.f), dir, 12.f + 40.f * 0.2f},
        {"cut 5 km back", at - dir * 5000.f, dir, 12.f + 25.f},
    };
    for (const Case& c : cases)
    {
        const Ogre::Vector3 e = sky::WeatherEmitPos(at, dir, c.prevPos, c.prevDir, 60.f);
        EXPECT_NEAR((e - at).dotProduct(dir), c.expectAhead, 1e-3f) << c.what;
    }
    const Ogre::Vector3 turned = sky::WeatherEmitPos(at, dir, at, Ogre::Vector3(0.f, 0.f, 1.f), 60.f);
    EXPECT_LT((turned - at).length(), 12.f * 3.f + 1e-3f) << "a view turned round in one frame";
}

// The sky's texture is looked up where the triangles put it, between their corners: over the
// horizon that stays within half a texel of a 512 x 256 sky of where each direction maps it,
// and the dome closes the whole view, down past the bottom pole.
TEST(Sky, DomeTrianglesKeepTheSkyTextureWhereItsDirectionsMapIt)
{
    const sky::DomeMesh d = sky::BuildDome();
    ASSERT_EQ(d.pos.size(), d.uv.size());
    ASSERT_EQ(d.idx.size() % 3, 0u);
    EXPECT_NEAR(d.pos.front().y, 1.f, 1e-6f); // the top pole
    EXPECT_LT(d.pos.back().y, -0.99f);
    const float PI = Ogre::Math::PI;
    auto mapped = [&](const Ogre::Vector3& p, float nearU)
    {
        const Ogre::Vector3 n = p.normalisedCopy();
        float u = std::atan2(n.z, n.x) / (2.f * PI);
        u += std::round(nearU - u); // the seam: the turn nearest the corners'
        return Ogre::Vector2(u, std::acos(std::clamp(n.y, -1.f, 1.f)) / (PI / 2.f));
    };
    for (size_t i = 0; i < d.pos.size(); ++i)
    {
        const Ogre::Vector2 m = mapped(d.pos[i], d.uv[i].x);
        if (d.pos[i].y < -1e-6f)
        {
            EXPECT_GT(d.uv[i].y, 1.f) << "vertex " << i << " below the horizon: the texture's edge";
            continue;
        }
        if (d.pos[i].y < 0.9999f) EXPECT_NEAR(d.uv[i].x, m.x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(d.uv[i].y, m.y, 1e-4f) << "vertex " << i;
    }
    float worst = 0.f;
    int inside = 0;
    const float weights[][3] = {{1 / 3.f, 1 / 3.f, 1 / 3.f}, {0.5f, 0.5f, 0}, {0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}};
    for (size_t t = 0; t < d.idx.size(); t += 3)
        for (const auto& w : weights)
        {
            Ogre::Vector3 p = Ogre::Vector3::ZERO;
            Ogre::Vector2 uv = Ogre::Vector2::ZERO;
            for (int k = 0; k < 3; ++k) p += w[k] * d.pos[d.idx[t + k]], uv += w[k] * d.uv[d.idx[t + k]];
            if (p.normalisedCopy().y < 0.01f) continue; // the clamped edge's one colour
            const Ogre::Vector2 m = mapped(p, uv.x);
            const float across = std::sqrt(std::max(0.f, 1.f - p.normalisedCopy().y * p.normalisedCopy().y));
            worst = std::max({worst, std::fabs(m.x - uv.x) * 512.f * across, std::fabs(m.y - uv.y) * 256.f});
            ++inside;
        }
    EXPECT_GT(inside, 500);
    EXPECT_LT(worst, 0.6f) << "texels";
}

TEST(Sky, LightGridByQuality)
{
    sky::LightGrid g;
    ASSERT_TRUE(sky::LightGridFor(true, false, 1, g));
    EXPECT_EQ(g.width, 24);
    EXPECT_FLOAT_EQ(g.maxDist, 100.f);
    EXPECT_FALSE(sky::LightGridFor(true, false, 5, g));
    ASSERT_TRUE(sky::LightGridFor(false, false, 5, g));
    EXPECT_FALSE(g.enabled);
}
