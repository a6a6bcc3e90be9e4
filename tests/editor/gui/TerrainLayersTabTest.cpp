// What the layers tab's noise buttons do to a layer, and which noise sliders a slot shows.
#include "gui/TerrainLayersTab.h"
#include <gtest/gtest.h>

namespace
{
vl::TerrainData Used(std::initializer_list<int> slots)
{
    vl::TerrainData td;
    for (vl::TerrainLayer& l : td.layersAll) l.on = false;
    for (int s : slots) td.layersAll[s].on = true;
    td.UpdateLayers();
    return td;
}
} // namespace

TEST(TerrainLayersTab, NoiseSlidersFollowTheUsedSlots)
{
    struct Case
    {
        std::initializer_list<int> used;
        int slot;
        bool noise, prev, next2;
        int position;
    };
    const Case cases[] = {
        {{0, 2, 3}, 0, true, false, true, 1},   // first of three: towards the next and the one after
        {{0, 2, 3}, 2, true, true, false, 2},   // between
        {{0, 2, 3}, 3, false, true, false, 3},  // last: only the previous one
        {{0, 2, 3}, 5, false, false, false, 0}, // past the last used slot, not in use
        {{0, 2, 3}, 1, true, true, false, 0},   // an unused slot among used ones
        {{1}, 1, false, false, false, 1},       // a single layer blends with nothing
        {{1, 4}, 1, true, false, false, 1},     // two layers: no layer after next
        {{0, 1, 2, 3}, 1, true, true, true, 2}, // two used slots after it
    };
    for (const Case& c : cases)
    {
        const vl::TerrainData td = Used(c.used);
        const TerrainLayersTab::NoiseShown s = TerrainLayersTab::NoiseSlidersFor(td, c.slot);
        EXPECT_EQ(s.noise, c.noise) << "slot " << c.slot;
        EXPECT_EQ(s.prev, c.prev) << "slot " << c.slot;
        EXPECT_EQ(s.next2, c.next2) << "slot " << c.slot;
        EXPECT_EQ(s.position, c.position) << "slot " << c.slot;
    }
}

TEST(TerrainLayersTab, PresetGoesIntoOneNoiseSetAndSwapTradesThem)
{
    vl::TerrainLayer l;
    const vl::TerrainLayer was = l;
    ASSERT_TRUE(TerrainLayersTab::SetNoisePreset(l, 1, 6));
    EXPECT_FLOAT_EQ(l.nFreq[1], 31.3f);
    EXPECT_EQ(l.nOct[1], 5);
    EXPECT_FLOAT_EQ(l.nPers[1], 0.7f);
    EXPECT_FLOAT_EQ(l.nPow[1], 2.f);
    EXPECT_FLOAT_EQ(l.nFreq[0], was.nFreq[0]);
    EXPECT_EQ(l.nOct[0], was.nOct[0]);
    EXPECT_FALSE(TerrainLayersTab::SetNoisePreset(l, 0, 15)) << "no such preset";
    EXPECT_FALSE(TerrainLayersTab::SetNoisePreset(l, 2, 0)) << "no such set";
    EXPECT_FLOAT_EQ(l.nFreq[0], was.nFreq[0]);

    TerrainLayersTab::SwapNoise(l);
    EXPECT_FLOAT_EQ(l.nFreq[0], 31.3f);
    EXPECT_EQ(l.nOct[0], 5);
    EXPECT_FLOAT_EQ(l.nFreq[1], was.nFreq[0]);
    EXPECT_FLOAT_EQ(l.nPow[1], was.nPow[0]);
}

// The automatic normal map: a "_d" ending made "_n", any other name given "_n"; a "_d"
// inside the name stays.
TEST(TerrainLayersTab, AutomaticNormalMapFollowsTheDiffuseName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"grass_green.jpg", "grass_green_n"}, {"rock_d.tga", "rock_n"},     {"mud_dark.jpg", "mud_dark_n"},
        {"sand_d_d.png", "sand_d_n"},         {"noext", "noext_n"},         {"a.b_d.jpg", "a.b_n"},
    };
    for (const auto& [diffuse, normal] : cases)
        EXPECT_EQ(TerrainLayersTab::AutoNormalBase(diffuse), normal) << diffuse;
}
