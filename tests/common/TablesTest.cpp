/*
 * Pins constant tables to the indices, sizes and texts that readers use, so a moved or renamed
 * entry fails here. The tests share no state: they compare single entries by index, look for
 * duplicate names through a set, match colour tags against a pattern, and check one index function
 * and two derived constants.
 */
#include "common/ColourTables.h"
#include "common/LoadingStages.h"
#include "common/NameTables.h"
#include "common/SimplexConstants.h"
#include "common/TireCoeffTexts.h"
#include <gtest/gtest.h>
#include <regex>
#include <set>

TEST(NameTables, EntriesWhereReadersExpectThem)
{
    EXPECT_EQ(GraphTypeNames[7], "Tires slip| & slide-");
    EXPECT_EQ(GraphTypeNames[13], "Clutch, Rpm, Gear");
    EXPECT_EQ(GlobalActionNames[3], "RestartGame");
    EXPECT_EQ(PlayerActionNames[2], "Steering");
    EXPECT_EQ(PlayerActionNames[12], "Lights");
    EXPECT_EQ(RoadAngleTypeNames[2], "Both");
    EXPECT_EQ(CollisionShapeTypeNames[0], "");
    EXPECT_EQ(CollisionShapeTypeNames[2], "capsZ");
    // Every name is shown or bound by name: no two alike.
    EXPECT_EQ(std::set<std::string>(GraphTypeNames.begin(), GraphTypeNames.end()).size(),
              GraphTypeNames.size());
    EXPECT_EQ(std::set<std::string>(PlayerActionNames.begin(), PlayerActionNames.end()).size(),
              PlayerActionNames.size());
}

TEST(ColourTables, TagsAreSevenCharacterColourCodes)
{
    // regex_match needs the whole string to fit, so a longer tag or lower-case hex digits fail.
    const std::regex tag("#[0-9A-F]{6}");
    auto check = [&](const auto& table)
    {
        for (const std::string& t : table) EXPECT_TRUE(std::regex_match(t, tag)) << t;
    };
    check(FpsGradientColours);
    check(AspectRatioColours);
    check(DifficultyColours);
    check(RedScaleColours);
    check(GrayScaleColours);
    check(VioletScaleColours);
    check(SpectrumColours);
    // PrizeColours stays out of check(), as its empty first entry would not match the pattern.
    EXPECT_EQ(PrizeColours[0], "");
    EXPECT_EQ(PrizeNames[3], "#{Gold}");
    EXPECT_EQ(GraphTitleColours[3], MyGUI::Colour(1, 0.5f, 0));
}

TEST(ColourTables, FpsGradient)
{
    struct Case
    {
        float v;
        const char* tag;
    };
    // Values equal to the bounds 59 and 30 get the end colours; 200 and 10 lie outside and get
    // colours of their own.
    const Case cases[] = {{59, "#10FF10"}, {30, "#FF1010"}, {10, "#C00000"}, {200, "#A0C0FF"}};
    for (const auto& c : cases) EXPECT_EQ(FpsGradientColours[FpsGradientIndex(c.v, 59, 30)], c.tag) << c.v;
    EXPECT_EQ(FpsGradientIndex(5, 5, 5), 3); // an empty range must not divide by zero
}

TEST(ConstTables, LoadingStagesTireTextsAndNoise)
{
    EXPECT_EQ(LoadingStageNames[0], "#{LS_CLEANUP}");
    EXPECT_EQ(LoadingStageNames[18], "#{LS_MISC}");
    EXPECT_EQ(ShaderCacheFileName, "shaderCode.cache");
    EXPECT_EQ(TextureCacheFileName, "textureData.json");
    EXPECT_EQ(TireLateralCoeffTexts[22], "a111");
    EXPECT_EQ(TireAligningCoeffTexts[34], "c17");
    EXPECT_EQ(TireCoeffHeading.size(), 38u);
    // The step of 2 checks even entries only; odd ones may have another length.
    for (size_t i = 0; i < TireLongitCoeffTexts.size(); i += 2) EXPECT_EQ(TireLongitCoeffTexts[i].size(), 4u);
    // These are (sqrt(3) - 1) / 2 and (3 - sqrt(3)) / 6, the skew factors of 2D simplex noise.
    EXPECT_NEAR(SimplexF2, 0.3660254f, 1e-7f);
    EXPECT_NEAR(SimplexG2, 0.2113249f, 1e-7f);
}
