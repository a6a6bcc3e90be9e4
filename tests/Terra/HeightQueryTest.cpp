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

    Ogre::Vector3 p(0.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p)) << "before any terrain";
    EXPECT_EQ(setup.TerrainHeight(0.f, 0.f), 0.f);

    setup.CreateTerrains(true);
    EXPECT_FLOAT_EQ(setup.TerrainHeight(0.f, 0.f), 5.f);    // both hold it: the main one
    EXPECT_FLOAT_EQ(setup.TerrainHeight(100.f, 0.f), 9.f);  // horizon only
    EXPECT_EQ(setup.TerrainHeight(1000.f, 0.f), 0.f);
    p = Ogre::Vector3(1000.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p));
    EXPECT_EQ(p.y, -7.f);
    EXPECT_FLOAT_EQ(setup.HeightAt(Ogre::Vector3(1000.f, -7.f, 0.f)), -7.f);
    float h = 0.f;
    EXPECT_FALSE(setup.SampleHeight(100.f, 0.f, h)) << "road samples the main terrain only";

    setup.DestroyTerrains();
    p = Ogre::Vector3(0.f, -7.f, 0.f);
    EXPECT_FALSE(setup.TerrainHeightAt(p));
}
