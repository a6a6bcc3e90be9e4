// The options page's vegetation Apply and the graphics presets plant the loaded track's
// trees and grass again with the new densities, only while "set.trees" is on; a picked
// vegetation model whose preset names no material keeps the layer's.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class VegetationRefreshProgramTest : public EditorPressTest
{
protected:
    // A user copy of the forest track: trees, bushes and four grass layers.
    void OpenForest(const std::string& name, bool trees)
    {
        trk = User() / "tracks" / name;
        fs::create_directories(trk.parent_path());
        fs::copy(ShippedTrack("For2-Hills"), trk, fs::copy_options::recursive);
        SetWindow(SmallWindow); // the log's counts are checked, not the picture
        WriteEditorKeys({{"game.track", name}, {"game.track_user", "on"}, {"set.trees", trees ? "on" : "off"},
                         {"graph_veget.trees", "1.5"}, {"graph_veget.bushes", "1"}, {"graph_veget.grass", "1"}});
    }
    // For each time the log shows start, the sum of the first numbers after key until the next start.
    std::vector<int> Sums(const std::string& start, const std::string& key) const
    {
        std::vector<int> sums;
        for (size_t at = log.find(start); at != std::string::npos;)
        {
            const size_t next = log.find(start, at + 1);
            const std::string part = log.substr(at, next == std::string::npos ? std::string::npos : next - at);
            int sum = 0;
            for (size_t k = part.find(key); k != std::string::npos; k = part.find(key, k + 1))
                sum += std::atoi(part.c_str() + k + key.size());
            sums.push_back(sum);
            at = next;
        }
        return sums;
    }
};
} // namespace

TEST_F(VegetationRefreshProgramTest, ApplyAndPresetPlantAgainWithTheNewDensities)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenForest("EdVegetApply", true);
    Press("veget_apply.press", {"CI=1"}, false);

    // Loaded at 1.5 trees and 1 grass; applied at fewer trees and more grass; the medium
    // preset's 1 tree and 0.5 grass.
    const std::vector<int> trees = Sums("C--V Create Veget Trees", "Vegetation models count: ");
    const std::vector<int> grass = Sums("C--G Create Grass", "grass x ");
    ASSERT_EQ(trees.size(), 3u) << Tail();
    ASSERT_EQ(grass.size(), 3u) << Tail();
    EXPECT_GT(trees[0], trees[2]) << "the preset's density is below the loaded one";
    EXPECT_GT(trees[2], trees[1]) << "the applied density is the lowest";
    EXPECT_GT(trees[1], 0);
    EXPECT_GT(grass[1], grass[0]) << "more grass applied";
    EXPECT_GT(grass[0], grass[2]) << "the preset's grass is the sparsest";
    EXPECT_GT(grass[2], 0);
    EXPECT_NE(log.find("D--V destroy Veget Trees", log.find("GUI press: click ApplyVeget")), std::string::npos)
        << "the old trees are taken away first";
}

TEST_F(VegetationRefreshProgramTest, WithTreesOffApplyAndPresetPlantNothing)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenForest("EdVegetOff", false);
    Press("veget_apply.press", {"CI=1"}, false);
    ASSERT_NE(log.find("GUI press: click ApplyVeget"), std::string::npos) << Tail();
    ASSERT_NE(log.find("GUI press: select CmbGraphicsPreset"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("C--V Create Veget Trees"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("C--G Create Grass"), std::string::npos) << Tail();
}

TEST_F(VegetationRefreshProgramTest, PickWithoutPresetMaterialKeepsTheLayersMaterial)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdVegetPick", SmallWindow);
    Press("veget_pick_material.press");
    vl::Scene s;
    ASSERT_TRUE(s.LoadXml((trk / "scene.xml").string()));
    EXPECT_EQ(s.vegLayers[0].name, "cactus.mesh");
    EXPECT_EQ(s.vegLayers[0].material, "palm_leaves") << "the cactus preset names no material";
}
