// The noise a shipped track gives its base terrain layer reaches the blend map the
// game builds while a race loads: the same track with that noise taken out blends
// otherwise along the base layer's border.
#include "WindowlessApp.h"
#include "vehicle/TrackSurfaceMap.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class TerrainBlendNoiseTest : public WindowlessApp
{
protected:
    TerrainBlendNoiseTest() : WindowlessApp("blend_noise") {}

    // The per-cell ruling layers the physics gets, as the race loads.
    std::vector<int8_t> RaceBlend(const std::string& track, bool userTrack)
    {
        app.pSet->gui.pre_time = 0.f;
        app.pSet->gui.track_user = userTrack;
        app.pSet->gui.track = track;
        EXPECT_TRUE(app.NewGame(true, false)) << track;
        LoadToRace();
        return app.surfaceMap ? app.surfaceMap->blend : std::vector<int8_t>{};
    }

    // A user track that is `track` with the base layer's texture attribute `key` set to
    // `value`; every other file is the shipped one.
    std::string UserCopy(const std::string& track, const char* key, const char* value)
    {
        const fs::path from = fs::path(PathManager::DataDir) / "tracks" / track;
        const std::string name = track + "-Calm";
        const fs::path to = user / "tracks" / name;
        fs::create_directories(to);
        for (const fs::directory_entry& e : fs::directory_iterator(from))
            if (e.path().filename() != "scene.xml") fs::create_symlink(e.path(), to / e.path().filename());
        tinyxml2::XMLDocument doc;
        EXPECT_EQ(doc.LoadFile((from / "scene.xml").c_str()), tinyxml2::XML_SUCCESS);
        tinyxml2::XMLElement* ter = doc.RootElement()->FirstChildElement("terrains")->FirstChildElement("terrain");
        tinyxml2::XMLElement* base = ter->FirstChildElement("texture");
        base->SetAttribute(key, value);
        EXPECT_EQ(doc.SaveFile((to / "scene.xml").c_str()), tinyxml2::XML_SUCCESS);
        return name;
    }
};
}  // namespace

// The scenic tracks keep the base layer's "noise" at its default; the copy sets it to 0.
struct NoiseCase
{
    const char* track;
    bool bothWays;  // false: the layer above is noise only, full wherever noise leaves it
};
class TerrainBlendNoiseTrack : public TerrainBlendNoiseTest, public ::testing::WithParamInterface<NoiseCase>
{
};

TEST_P(TerrainBlendNoiseTrack, BaseLayerNoiseMovesItsBorder)
{
    const NoiseCase c = GetParam();
    const std::vector<int8_t> shipped = RaceBlend(c.track, false);
    ASSERT_FALSE(shipped.empty()) << "the physics got no terrain blend map";
    const std::vector<int8_t> calm = RaceBlend(UserCopy(c.track, "noise", "0"), true);
    ASSERT_EQ(calm.size(), shipped.size());

    // With the base layer's noise, the base (0) reaches into the layer above it (1) in
    // some cells, and where that layer has a border of its own, it reaches into the base.
    size_t toBase = 0, toNext = 0;
    for (size_t i = 0; i < shipped.size(); ++i)
    {
        toBase += calm[i] == 1 && shipped[i] == 0;
        toNext += calm[i] == 0 && shipped[i] == 1;
    }
    EXPECT_GT(toBase, 0u) << "the base layer never reaches into the next";
    if (c.bothWays) EXPECT_GT(toNext, 0u) << "the next layer never reaches into the base";
}

INSTANTIATE_TEST_SUITE_P(Tracks, TerrainBlendNoiseTrack, ::testing::Values(NoiseCase{"Isl6-Flooded", true}, NoiseCase{"For2-Hills", true},
                                           NoiseCase{"Des4-Canyon", false}),
                         [](const ::testing::TestParamInfo<NoiseCase>& i)
                         {
                             std::string n = i.param.track;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });
