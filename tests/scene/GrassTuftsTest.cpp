#include "GrassTufts.h"
#include "VegetPlacement.h"
#include <OgreVector.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A plane sloping along x by `rise` per metre, 40 m above zero at the origin.
class SlopedTerrain : public VegetTerrain
{
public:
    explicit SlopedTerrain(float rise) : rise(rise) {}
    bool IsInside(float, float) const override { return true; }
    float Slope(float, float, float) const override { return std::atan(rise) * 180.f / float(M_PI); }
    bool SampleHeight(float x, float, float& y) const override
    {
        y = 40.f + rise * x;
        return true;
    }
    float rise;
};

GrassPageSpec Page(uint32_t seed)
{
    GrassPageSpec p;
    p.cx = 50.f, p.cz = -50.f, p.size = 100.f, p.half = 500.f, p.squares = 4, p.tries = 4000, p.seed = seed;
    return p;
}
}  // namespace

// Every tuft stands on the ground with its blade tops one blade height above it,
// inside the square it belongs to; the heights the wind and the fade read are the
// blades' own, not the terrain's rise across the square.
TEST(GrassTufts, BladesStandOnTheGroundOfTheirSquare)
{
    const SlopedTerrain ter(0.3f);
    GrassLayerRule rule;
    rule.minSy = 0.8f, rule.maxSy = 1.6f;
    const GrassPageTufts t = BuildGrassPage(Page(7), rule, ter, nullptr);
    EXPECT_EQ(t.tufts, 4000);
    EXPECT_FLOAT_EQ(t.groundY, 40.f + 0.3f * 50.f);
    size_t vertices = 0;
    for (int i = 0; i < 16; ++i)
    {
        float ox, oz;
        GrassSquareCentre(100.f, 4, i, ox, oz);
        for (const GrassVertex& v : t.squares[size_t(i)])
        {
            const float wx = 50.f + ox + v.x, ground = 40.f + 0.3f * wx - t.groundY;
            const float above = float(v.height) / 255.f * GrassHeightRange;
            EXPECT_NEAR(v.y - ground, v.v ? 0.f : above, 0.02f);
            if (!v.v)
            {
                EXPECT_TRUE(above > 0.78f && above < 1.62f) << above;
            }
            EXPECT_LE(std::abs(v.x), 12.5f + 1.f);
            EXPECT_LE(std::abs(v.z), 12.5f + 1.f);
        }
        vertices += t.squares[size_t(i)].size();
    }
    // each square draws half the tufts placed in it, its odd one rounded up
    EXPECT_GE(vertices, 2000u * 8u);
    EXPECT_LE(vertices, 2008u * 8u);
}

// Half of a square's placed tufts are drawn, each with both quads: as many quads as
// tufts placed, so the density settings keep their effect; an odd one is drawn.
TEST(GrassTufts, HalfThePlacedTuftsAreDrawn)
{
    const size_t cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {7, 4}, {4000, 2000}};
    for (const auto& c : cases) EXPECT_EQ(GrassTuftsDrawn(c[0]), c[1]) << c[0];
}

// Ranks rise through each square, the same for every corner of a tuft, so that a
// first share of a square's tufts is what the thinning leaves at a distance.
TEST(GrassTufts, RanksRiseThroughEverySquareAndTheSeedRepeatsThePage)
{
    const SlopedTerrain ter(0.f);
    const GrassPageTufts a = BuildGrassPage(Page(3), GrassLayerRule{}, ter, nullptr);
    for (const auto& v : a.squares)
    {
        ASSERT_FALSE(v.empty());
        for (size_t i = 0; i < v.size(); ++i)
        {
            EXPECT_EQ(v[i].rank, v[i / 8 * 8].rank);
            if (i >= 8)
            {
                EXPECT_GE(v[i].rank, v[i - 8].rank);
            }
        }
        EXPECT_LE(v.front().rank, 1);
        EXPECT_GE(v.back().rank, 250);
    }
    const GrassPageTufts b = BuildGrassPage(Page(3), GrassLayerRule{}, ter, nullptr);
    const GrassPageTufts c = BuildGrassPage(Page(4), GrassLayerRule{}, ter, nullptr);
    ASSERT_EQ(a.squares[5].size(), b.squares[5].size());
    EXPECT_EQ(std::memcmp(a.squares[5].data(), b.squares[5].data(), a.squares[5].size() * sizeof(GrassVertex)), 0);
    const bool same = a.squares[5].size() == c.squares[5].size() &&
                      std::memcmp(a.squares[5].data(), c.squares[5].data(), a.squares[5].size() * 16) == 0;
    EXPECT_FALSE(same) << "another seed, another page";
}

// Slopes past the channel's angle and the road's dark pixels keep the grass off.
TEST(GrassTufts, SteepGroundAndRoadStayBare)
{
    GrassLayerRule rule;
    rule.angMax = 20.f, rule.angSm = 4.f;
    EXPECT_EQ(BuildGrassPage(Page(1), rule, SlopedTerrain(0.6f), nullptr).tufts, 0);  // 31 degrees
    RoadDensityMap road;
    road.size = 4;
    road.red.assign(16, 0.1f);  // road everywhere
    EXPECT_EQ(BuildGrassPage(Page(1), rule, SlopedTerrain(0.f), &road).tufts, 0);
    road.red.assign(16, 1.f);
    EXPECT_EQ(BuildGrassPage(Page(1), rule, SlopedTerrain(0.f), &road).tufts, 4000);
}

// The direction from a camera to a square, to the nearest of the sides round.
TEST(GrassTufts, SideIsTheNearestDirection)
{
    const struct
    {
        float dx, dz;
        int side;
    } cases[] = {{1.f, 0.f, 0}, {1.f, 0.3f, 0}, {1.f, 1.f, 1}, {0.f, 1.f, 2}, {-1.f, 0.1f, 4},
                 {-1.f, -0.1f, 4}, {0.f, -1.f, 6}, {1.f, -0.3f, 0}, {0.3f, -1.f, 6}, {0.5f, -1.f, 7}, {0.f, 0.f, 0}};
    for (const auto& c : cases) EXPECT_EQ(GrassSideOf(c.dx, c.dz), c.side) << c.dx << " " << c.dz;
}

// From anywhere round a square, inside it and beyond the grass distance, the first
// tufts of any side's order hold every tuft of which a corner stands (is nearer than
// its end, as the vertex program reckons it); from the side nearest the camera's
// direction they are few more than those: the tufts sunk on the square's far part
// are left out.
TEST(GrassTufts, SideOrdersHoldEveryStandingTuftAndFewSunk)
{
    const SlopedTerrain ter(0.2f);
    GrassLayerRule rule;
    rule.minSx = 0.5f, rule.maxSx = 2.f, rule.minSy = 0.5f, rule.maxSy = 1.5f;
    GrassPageSpec page;
    page.size = 29.f, page.squares = 1, page.tries = 3000, page.seed = 11;
    const GrassPageTufts t = BuildGrassPage(page, rule, ter, nullptr);
    const std::vector<GrassVertex>& v = t.squares[0];
    const std::vector<GrassTuftSpan> spans = GrassTuftSpans(v);
    ASSERT_EQ(spans.size(), v.size() / 8);
    ASSERT_GT(spans.size(), 1000u);
    float low = INFINITY, high = -INFINITY;
    for (const GrassVertex& e : v) low = std::min(low, e.y), high = std::max(high, e.y);
    size_t standingAll = 0, drawnAll = 0;
    for (const float reach : {70.f, 35.f})
    {
        std::vector<GrassSideOrder> orders;
        for (int k = 0; k < GrassSides; ++k) orders.push_back(GrassOrderFor(spans, k, reach));
        // eyes from the square's centre (on the ground, sloping along x), the last one high above it
        const Ogre::Vector3 eyes[] = {{0.f, 2.f, 0.f},   {10.f, 2.f, -3.f},  {25.f, 3.f, 2.f},   {-40.f, 1.f, 5.f},
                                      {30.f, 2.f, 30.f}, {-20.f, 2.f, 45.f}, {3.f, 1.f, -60.f},  {90.f, 2.f, 0.f},
                                      {14.f, 2.f, 14.f}, {-50.f, 2.f, -50.f}, {5.f, 40.f, 5.f}};
        for (const Ogre::Vector3& eye : eyes)
        {
            std::vector<bool> stands(spans.size());
            size_t standing = 0;
            for (size_t i = 0; i < v.size(); ++i)
            {
                const float d = (Ogre::Vector3(v[i].x, v[i].y, v[i].z) - eye).length();
                if (d < reach * (1.f - GrassThinning * float(v[i].rank) / 255.f) && !stands[i / 8])
                    stands[i / 8] = true, ++standing;
            }
            const int best = GrassSideOf(-eye.x, -eye.z);
            const float dy = std::max({0.f, low - eye.y, eye.y - high});
            for (const GrassSideOrder& o : orders)
            {
                const size_t n = GrassTuftsFrom(o, eye.x, eye.z, dy);
                ASSERT_EQ(o.tufts.size(), spans.size());
                std::vector<bool> drawn(spans.size());
                for (size_t i = 0; i < n; ++i) drawn[o.tufts[i]] = true;
                size_t missing = 0;
                for (size_t i = 0; i < spans.size(); ++i) missing += stands[i] && !drawn[i];
                EXPECT_EQ(missing, 0u) << "reach " << reach << " eye " << eye << " side " << o.side;
                if (o.side != best || dy > 0.f) continue;  // high above, the bound is loose
                standingAll += standing, drawnAll += n;
                EXPECT_LE(n, standing + standing / 3 + 20) << "reach " << reach << " eye " << eye;
                if (eye.x == 90.f) EXPECT_EQ(n, 0u) << "beyond the grass distance";
            }
        }
    }
    EXPECT_LT(double(drawnAll), 1.15 * double(standingAll)) << drawnAll << " drawn, " << standingAll << " standing";
}
