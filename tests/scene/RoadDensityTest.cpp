// The road density image of a track, as the vegetation reads it.
#include "FakeHost.h"
#include "common/scene/SceneContainer.h"
#include <OgreImage.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>

namespace
{
struct TrackHost : FakeHost
{
    std::string TrackDir() const override { return dir; }
    std::string dir;
};
} // namespace

TEST(RoadDensity, ReadFromTheObjectsFolderWhereTheEditorSavesIt)
{
    Ogre::Root root("", "", "");
    root.loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    TrackHost host;
    SceneContainer sc(&host, {});

    host.dir = std::string(VL_SOURCE_DIR) + "/data/tracks/For2-Hills/"; // generated "objects/roadDensity.png"
    sc.LoadRoadDens();
    EXPECT_EQ(sc.imgRoadSize, 1024);
    ASSERT_TRUE(sc.imgRoad);

    host.dir = std::string(VL_SOURCE_DIR) + "/data/tracks/no-such-track/"; // nothing anywhere: no trees' road test
    sc.LoadRoadDens();
    EXPECT_EQ(sc.imgRoadSize, 0);
    EXPECT_FALSE(sc.imgRoad);
}
