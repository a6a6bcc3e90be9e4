// The copy tools on the shipped tracks' scene descriptions, read by the real loader.
#include "common/scene/Scene.h"
#include "gui/SceneCopy.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using scenecopy::Kind;

namespace
{
std::string Track(const std::string& name) { return std::string(VL_SOURCE_DIR) + "/data/tracks/" + name; }

// Each test builds its own pair: `to` is the scene the copy changes, in memory only, and `from`
// supplies the expected values. CopyFromTrack gets the source as a folder, so `from` is never
// handed to it. The loads use EXPECT because gtest's ASSERT macros return from the function, which
// a constructor can't do; a failed load is reported and the test runs on.
struct Loaded
{
    vl::Scene to, from;
    Loaded()
    {
        EXPECT_TRUE(to.LoadXml(Track("Test1-Flat") + "/scene.xml"));
        EXPECT_TRUE(from.LoadXml(Track("Des4-Canyon") + "/scene.xml"));
    }
};

// A track folder whose scene.xml is the shipped one cut off at a share of its length,
// as a save that did not finish leaves it.
std::string CutShortTrack(const std::string& name, double share)
{
    std::ifstream in(Track("Des4-Canyon") + "/scene.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::create_directories(dir);
    // The cut falls at a character count rounded down: a share of 0.3 on 1001 characters keeps
    // 300. The unnamed stream closes at the end of this statement, so the file is fully written
    // before the path is returned, and a second call with the same name overwrites it.
    std::ofstream(dir + "/scene.xml") << text.str().substr(0, size_t(double(text.str().size()) * share));
    return dir;
}
} // namespace

TEST(SceneCopy, SunTakesSkyFogAndLightButKeepsTheRest)
{
    Loaded s;
    // If both tracks had the same sky, the sky check after the copy would pass even when nothing
    // was copied.
    ASSERT_NE(s.to.skyMtr, s.from.skyMtr);
    // Taken before the copy, which overwrites the scene in place.
    const float damage = s.to.damageMul, wind = s.to.windAmt;
    const std::string tex = s.to.tds.at(0).layersAll[0].texFile;
    ASSERT_TRUE(scenecopy::CopyFromTrack(Kind::Sun, Track("Des4-Canyon"), s.to));
    EXPECT_EQ(s.to.skyMtr, "sky/desert_clear");
    EXPECT_EQ(s.to.fogStart, s.from.fogStart);
    EXPECT_EQ(s.to.fogEnd, s.from.fogEnd);
    EXPECT_EQ(s.to.ldPitch, s.from.ldPitch);
    EXPECT_EQ(s.to.ldYaw, s.from.ldYaw);
    EXPECT_EQ(s.to.damageMul, damage);
    EXPECT_EQ(s.to.windAmt, wind);
    EXPECT_EQ(s.to.tds.at(0).layersAll[0].texFile, tex) << "the layers are another tool's";
}

TEST(SceneCopy, LayersTakeTheTexturesButKeepTheTerrainsSize)
{
    Loaded s;
    const auto size = s.to.tds.at(0).iVertsX;
    const float tri = s.to.tds.at(0).fTriangleSize;
    ASSERT_TRUE(scenecopy::CopyFromTrack(Kind::TerLayers, Track("Des4-Canyon"), s.to));
    // Goes through all the slots, not just the used ones.
    for (int i = 0; i < vl::TerrainData::kLayers; ++i)
        EXPECT_EQ(s.to.tds[0].layersAll[i].texFile, s.from.tds.at(0).layersAll[i].texFile) << i;
    EXPECT_EQ(s.to.tds[0].iVertsX, size);
    EXPECT_EQ(s.to.tds[0].fTriangleSize, tri);
    // This one is a field of the scene, not of the terrain, yet it comes along with the layers.
    EXPECT_EQ(s.to.sParDust, s.from.sParDust);
}

TEST(SceneCopy, VegetationTakesTheLayers)
{
    Loaded s;
    ASSERT_TRUE(scenecopy::CopyFromTrack(Kind::Veget, Track("For2-Hills"), s.to));
    // Loaded's `from` is the canyon, so the expected values for this source need a load of their
    // own.
    vl::Scene hills;
    ASSERT_TRUE(hills.LoadXml(Track("For2-Hills") + "/scene.xml"));
    EXPECT_EQ(s.to.densTrees, hills.densTrees);
    for (int i = 0; i < vl::Scene::kVeget; ++i) EXPECT_EQ(s.to.vegLayers[i].name, hills.vegLayers[i].name) << i;
    EXPECT_EQ(s.to.vegUsed, hills.vegUsed);
}

TEST(SceneCopy, SourcesReadWholeNotAtAllOrCutShort)
{
    using scenecopy::Source;
    const std::string none = ::testing::TempDir() + "/vl_copy_not_xml";
    std::filesystem::create_directories(none);
    std::ofstream(none + "/scene.xml") << "not a scene";
    EXPECT_EQ(scenecopy::CheckSource(Track("Des4-Canyon")), Source::Good);
    EXPECT_EQ(scenecopy::CheckSource(Track("NoSuchTrack")), Source::Unreadable);
    EXPECT_EQ(scenecopy::CheckSource(none), Source::Unreadable);
    for (double share : {0.3, 0.6, 0.9})
    {
        SCOPED_TRACE(share);
        vl::Scene salvaged; // what the loader makes of it: it does read, so only the copy can refuse
        // Both calls write the same cut text to the same folder, so the loader and CheckSource
        // judge identical input.
        EXPECT_TRUE(salvaged.LoadXml(CutShortTrack("vl_copy_cut", share) + "/scene.xml"));
        EXPECT_EQ(scenecopy::CheckSource(CutShortTrack("vl_copy_cut", share)), Source::CutShort);
    }
}

// A source that can't be read, or reads only by salvage, changes nothing.
TEST(SceneCopy, AnUnreadableOrCutShortSourceChangesNothing)
{
    for (const std::string& source : {Track("NoSuchTrack"), CutShortTrack("vl_copy_cut_half", 0.5)})
        for (Kind k : {Kind::Sun, Kind::TerLayers, Kind::Veget})
        {
            SCOPED_TRACE(source + " " + std::to_string(int(k)));
            // Loaded anew for each of the six pairs of source and kind, so a change made by one
            // kind can't become the next one's starting values.
            Loaded s;
            const std::string sky = s.to.skyMtr, tex = s.to.tds.at(0).layersAll[0].texFile;
            // Together the four values touch what each kind copies: sky and fog for Sun, texture
            // for TerLayers, trees for Veget. All are checked for every kind.
            const float fog = s.to.fogStart, trees = s.to.densTrees;
            EXPECT_FALSE(scenecopy::CopyFromTrack(k, source, s.to));
            EXPECT_EQ(s.to.skyMtr, sky);
            EXPECT_EQ(s.to.fogStart, fog);
            EXPECT_EQ(s.to.densTrees, trees);
            EXPECT_EQ(s.to.tds.at(0).layersAll[0].texFile, tex);
        }
}
