// Every material a shipped road names is made by the shipped material files: a
// missing one draws the road in plain white (it happened to two tracks' roads).
#include "common/gui/MaterialNames.h"
#include "common/road/SplineRoad.h"
#include "render/MaterialJson.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Gathers the names from both material formats: JSON files go through ParseMaterialJson and
// scripts through ReadScriptMaterialNames. A set fits because the test only asks whether a name is
// present, so a name made twice counts once.
std::set<std::string> ShippedMaterials()
{
    std::set<std::string> names;
    for (const auto& f : fs::recursive_directory_iterator(fs::path(VL_SOURCE_DIR) / "data" / "materials"))
    {
        const std::string path = f.path().string();
        // path::extension() would give only ".json" here, so the 14 characters of ".material.json"
        // are compared at the end of the path. The length test comes first, since size() - 14
        // would wrap round on a shorter path.
        if (path.size() > 14 && path.compare(path.size() - 14, 14, ".material.json") == 0)
        {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& m : vl::render::ParseMaterialJson(text.str()).materials) names.insert(m.name);
        }
        else if (f.path().extension() == ".material")
        {
            std::vector<std::string> script;
            vl::ReadScriptMaterialNames(path, "material", script);
            names.insert(script.begin(), script.end());
        }
    }
    return names;
}
} // namespace

TEST(ShippedRoads, EveryMaterialTheyNameExists)
{
    const std::set<std::string> made = ShippedMaterials();
    // Stops with one clear message when the set lacks a known name, instead of one failure per
    // road material.
    ASSERT_TRUE(made.count("road_asphalt")) << "the material files were read";
    int roads = 0;
    for (const auto& trk : fs::directory_iterator(fs::path(VL_SOURCE_DIR) / "data" / "tracks"))
    {
        if (!trk.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(trk.path()))
        {
            const std::string name = f.path().filename().string();
            // rfind from position 0 can match only at the start, so this is a prefix test.
            if (name.rfind("road", 0) != 0 || f.path().extension() != ".xml") continue;
            SCOPED_TRACE(trk.path().filename().string() + "/" + name);
            SplineRoad r;
            ASSERT_TRUE(r.LoadFile(f.path().string(), false));
            std::vector<std::string> named(r.sMtrRoad.begin(), r.sMtrRoad.end());
            named.insert(named.end(), r.sMtrPipe.begin(), r.sMtrPipe.end());
            named.insert(named.end(), {r.sMtrWall, r.sMtrWallPipe, r.sMtrCol});
            for (const std::string& m : named)
                if (!m.empty()) EXPECT_TRUE(made.count(m)) << "no material \"" << m << "\"";
            ++roads;
        }
    }
    // Without a lower bound the test would pass when the loops found no road file at all.
    EXPECT_GE(roads, 3);
}
