#include "GrassTufts.h"
#include "VegetPlacement.h"
#include <gtest/gtest.h>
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

// A level's share covers every tuft the thinning leaves from its distance on, and
// the levels start further away as their shares fall.
TEST(GrassTufts, DetailLevelsHoldWhatTheThinningLeaves)
{
    EXPECT_EQ(GrassLodFrom(0), 0.f);
    EXPECT_EQ(GrassLodShare[0], 1.f);
    for (int l = 1; l < GrassLodLevels; ++l)
    {
        EXPECT_GT(GrassLodFrom(l), GrassLodFrom(l - 1));
        EXPECT_LT(GrassLodShare[l], GrassLodShare[l - 1]);
        // tufts of rank r end at 1 - GrassThinning * r: those still standing at the
        // level's start have ranks below its share
        const float rankStanding = (1.f - GrassLodFrom(l)) / GrassThinning;
        EXPECT_GE(GrassLodShare[l] + 1e-6f, rankStanding) << l;
        EXPECT_LT(GrassLodFrom(l), 1.f);
    }
}
