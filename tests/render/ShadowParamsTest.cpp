/*
 * Checks the shadow node descriptions built from a size index, a number of sun maps and a flag:
 * which maps there are, their sizes and their places in the atlas. The standard and ESM variants
 * have separate builders.
 */
#include "render/ShadowParams.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(ShadowParams, SunMapsByCount)
{
    struct
    {
        int count;
        bool pssm;
        int splits;
    } cases[] = {{1, false, 1}, {0, false, 1}, {2, true, 2}, {3, true, 3}, {7, true, 4}};
    // The count is held to 1 to 4: 0 gives a single plain map and 7 gives four splits.
    for (auto& c : cases)
    {
        const ShadowNodeDef n = StandardShadowNode(2, c.count, false);
        ASSERT_EQ(n.maps.size(), 1u);
        EXPECT_EQ(n.maps[0].pssm, c.pssm) << c.count;
        EXPECT_EQ(n.maps[0].splits, c.splits) << c.count;
        EXPECT_EQ(n.maps[0].res.size(), size_t(c.splits));
    }
    const ShadowNodeDef n = StandardShadowNode(2, 4, true);
    EXPECT_EQ(n.name, "ShadowMapFromCodeShadowNode");
    EXPECT_EQ(n.pointCubeSize, 512);
    // The sun's four splits share one entry; the flag adds two more for point and spot lights.
    ASSERT_EQ(n.maps.size(), 3u);
    const auto& r = n.maps[0].res;
    EXPECT_EQ(r[0].width, 1024);
    EXPECT_EQ(r[1].width, 512);
    EXPECT_EQ(r[1].atlasY, 1024);
    EXPECT_EQ(r[3].atlasX, 1024);
    EXPECT_FALSE(n.maps[1].directional);
    EXPECT_TRUE(n.maps[1].point && n.maps[1].spot);
    // 2560: two rows of 1024 and one of 512 lie above it.
    EXPECT_EQ(n.maps[2].res[0].atlasY, 2 * 1024 + 512);
    EXPECT_EQ(n.firstQueue, 5);
    // Water queues start at 210, so they stay out of the shadow pass.
    EXPECT_EQ(n.lastQueue, 209);
}

TEST(ShadowParams, EsmNodesAndFilter)
{
    const ShadowNodeDef c = EsmShadowNode(3, true), p = EsmShadowNode(3, false);
    EXPECT_EQ(c.name, "ShadowMapFromCodeEsmShadowNodeCompute");
    EXPECT_EQ(p.name, "ShadowMapFromCodeEsmShadowNodePixelShader");
    EXPECT_TRUE(c.esm);
    EXPECT_EQ(c.pointCubeSize, 1024);
    ASSERT_EQ(c.maps.size(), 3u);
    EXPECT_EQ(c.maps[0].splits, 3);
    EXPECT_EQ(c.maps[0].res[1].width, 2048);
    EXPECT_EQ(c.maps[0].res[2].atlasX, 1024);
    EXPECT_EQ(c.maps[2].res[0].atlasX, 1024);
    EXPECT_TRUE(c.maps[1].directional);
    EXPECT_EQ(ShadowFilter(2, 1), 5);
    EXPECT_EQ(ShadowFilter(1, 3), 3);
    EXPECT_EQ(ShadowMapSize(0), 256);
    EXPECT_EQ(ShadowMapSize(5), 8192);
}
