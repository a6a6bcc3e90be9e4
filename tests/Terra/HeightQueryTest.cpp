/*
 * Checks which terrain answers a height query when several cover a point, what a query gives when
 * none does, and how terrains keep their numbers when horizons are left out. Each heightmap is
 * flat with its own height, so the value returned tells which terrain answered.
 */
#include "TempDir.h"
#include "Terra/Terra.h"
#include "Terra/TerrainSetup.h"
#include "common/scene/TerrainData.h"
#include <gtest/gtest.h>
#include <fstream>

using vl::TerrainData;

namespace
{
void WriteFlat(const std::string& path, int n, float h)
{
    std::vector<float> v(size_t(n) * n, h);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * 4));
}
}  // namespace

TEST(HeightQuery, FirstCreatedTerrainWinsAndMissesLeaveThePoint)
{
    TempDir dir("terra_query");
    WriteFlat(dir.str("heightmap.f32"), 64, 5.f);   // main: 64 m around 0
    WriteFlat(dir.str("heightmap2.f32"), 64, 9.f);  // horizon: 640 m around 0
    std::vector<TerrainData> tds(2);
    tds[1].fTriangleSize = 10.f;
    tds[1].iHorizon = 1;
    vl::TerrainSetup setup(tds, {}, nullptr, nullptr);
    setup.SetTrackDir(dir.str());

    // -7 is neither a terrain height nor the 0 given for a miss, so a query that wrongly writes
    // the point would show.
    Ogre::Vector3 p(0.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p)) << "before any terrain";
    EXPECT_EQ(setup.TerrainHeight(0.f, 0.f), 0.f);

    setup.CreateTerrains(true);
    EXPECT_FLOAT_EQ(setup.TerrainHeight(0.f, 0.f), 5.f);    // both hold it: the main one
    // The main terrain ends 32 m from the centre and the horizon 320 m, so 100 is on the horizon
    // alone and 1000 is on neither.
    EXPECT_FLOAT_EQ(setup.TerrainHeight(100.f, 0.f), 9.f);  // horizon only
    EXPECT_EQ(setup.TerrainHeight(1000.f, 0.f), 0.f);
    p = Ogre::Vector3(1000.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p));
    EXPECT_EQ(p.y, -7.f);
    // The three queries miss differently: TerrainHeight gives 0, TerrainHeightAt returns false and
    // leaves y, HeightAt gives back the y it was handed.
    EXPECT_FLOAT_EQ(setup.HeightAt(Ogre::Vector3(1000.f, -7.f, 0.f)), -7.f);
    float h = 0.f;
    EXPECT_FALSE(setup.SampleHeight(100.f, 0.f, h)) << "road samples the main terrain only";

    setup.DestroyTerrains();
    p = Ogre::Vector3(0.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p));
}

// Terrain k of the scene is Terrains()[k]: a horizon past graph_detail.horizons leaves
// a hole at its number (the game), or is built all the same (the editor).
TEST(HeightQuery, TerrainsKeepTheScenesNumbersWithHorizonsLeftOut)
{
    TempDir dir("terra_numbers");
    WriteFlat(dir.str("heightmap.f32"), 64, 5.f);
    WriteFlat(dir.str("heightmap2.f32"), 64, 9.f);
    WriteFlat(dir.str("heightmap3.f32"), 64, 7.f);
    // built is indexed by scene number. With horizons at 1, terrain 3 (iHorizon 1) is built and
    // terrain 2 (iHorizon 2) is not, which leaves the hole in the middle.
    struct Case
    {
        int horizons;
        bool all;
        bool built[3];
    };
    const Case cases[] = {
        {0, false, {true, false, false}},
        {1, false, {true, false, true}},
        {2, false, {true, true, true}},
        {0, true, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        std::vector<TerrainData> tds(3);
        tds[1].iHorizon = 2;  // the middle one goes first: a hole between two built ones
        // The terrains are 1000 m apart, far more than their width, so each probe below lies on
        // one terrain only.
        tds[1].posX = 1000.f;
        tds[2].iHorizon = 1;
        tds[2].posX = 2000.f;
        vl::TerrainOptions opt;
        opt.horizons = c.horizons, opt.allHorizons = c.all;
        vl::TerrainSetup setup(tds, opt, nullptr, nullptr);
        setup.SetTrackDir(dir.str());
        setup.CreateTerrains(true);
        const auto& ts = setup.Terrains();
        // The size stays 3 even when horizons are left out; a skipped one is a null entry, which
        // callers must check.
        ASSERT_EQ(ts.size(), 3u) << c.horizons;
        const float own[3] = {5.f, 9.f, 7.f};
        for (size_t k = 0; k < 3; ++k)
        {
            const bool built = ts[k] != nullptr;
            EXPECT_EQ(built, c.built[k]) << "horizons " << c.horizons << " terrain " << k + 1;
            if (!built) continue;
            // Asks terrain k directly at its own centre, so a terrain loaded with a neighbour's
            // file gives the wrong height.
            Ogre::Vector3 p(tds[k].posX, 0.f, 0.f);
            ASSERT_TRUE(ts[k]->sampleHeight(p)) << k;
            EXPECT_FLOAT_EQ(p.y, own[k]) << "terrain " << k + 1 << " holds its own heightmap";
        }
        EXPECT_EQ(setup.MainTerrain(), ts[0]);
    }
}
