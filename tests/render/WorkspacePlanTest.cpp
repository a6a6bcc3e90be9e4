/*
 * Checks how player count, VR, refraction, SSAO and shadow type turn into a list of views.
 * PlanViews returns one entry per view, with its definition name, camera, masks and node settings,
 * and fills the caller's array of split rectangles. The helpers for definition names and shadow
 * nodes are also called directly.
 */
#include "render/WorkspacePlan.h"
#include <gtest/gtest.h>

using namespace vl::render;

TEST(WorkspacePlan, NamesFollowRefractionAndSsao)
{
    // A name is "ZA3_", Workspace or Render, "Old" when there is no refraction, the view number,
    // then "_SSAO". Refraction drops that suffix: the second row asks for both and still gets
    // "ZA3_Workspace0".
    struct
    {
        bool ws;
        unsigned view;
        bool refract, ssao;
        const char* name;
    } cases[] = {
        {true, 0, true, false, "ZA3_Workspace0"},     {true, 0, true, true, "ZA3_Workspace0"},
        {false, 2, false, false, "ZA3_RenderOld2"},   {true, 1, false, true, "ZA3_WorkspaceOld1_SSAO"},
        {false, 5, false, true, "ZA3_RenderOld5_SSAO"}, {false, 3, true, false, "ZA3_Render3"},
    };
    for (auto& c : cases) EXPECT_EQ(GetWorkspaceName(c.ws, c.view, c.refract, c.ssao), c.name);
}

TEST(WorkspacePlan, OnePlayerIsOneFullWindowView)
{
    std::array<SplitViewRect, 6> rects;
    ViewOptions o;
    o.shadowType = 1;
    const auto v = PlanViews(o, false, rects);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].definition, "ZA3_WorkspaceOld0");
    EXPECT_EQ(v[0].camera, "Player");
    EXPECT_EQ(v[0].executionMask, 0xFF);
    EXPECT_EQ(v[0].vpModifierMask, 0x00);
    EXPECT_EQ(v[0].offsetScale[2], 0.f);
    EXPECT_TRUE(v[0].node.guiPass && v[0].node.guiFullWindow);
    EXPECT_EQ(v[0].node.shadowNode, "ShadowMapFromCodeShadowNode");
    EXPECT_EQ(v[0].logLine, "--++ WS add:  Main, all: ");
}

TEST(WorkspacePlan, FourPlayersGetFourCamerasAndTheLastDrawsTheGui)
{
    std::array<SplitViewRect, 6> rects;
    ViewOptions o;
    o.players = 4;
    o.shadowType = 2;
    const auto v = PlanViews(o, false, rects);
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].camera, "Player" + std::to_string(i));
        EXPECT_EQ(v[i].definition, "ZA3_WorkspaceOld" + std::to_string(i));
        // View 0 has mask 1 and the later views share mask 2, so a pass can be limited to the
        // first view or to the others.
        EXPECT_EQ(v[i].executionMask, i == 0 ? 1 : 2);
        EXPECT_EQ(v[i].vpModifierMask, i == 0 ? 1 : 2);
        EXPECT_EQ(v[i].node.guiPass, i == 3);
        EXPECT_EQ(v[i].node.shadowNode, "ShadowMapFromCodeEsmShadowNodePixelShader");
        EXPECT_EQ(v[i].offsetScale[0], rects[i].left);
        EXPECT_EQ(v[i].offsetScale[3], 0.5f);
    }
    EXPECT_EQ(rects[4].width, 1.f);  // unused views stay full window
}

TEST(WorkspacePlan, SsaoLeavesNodesAsTheScriptsDefineThem)
{
    std::array<SplitViewRect, 6> rects;
    ViewOptions o;
    o.players = 2;
    o.ssao = true;
    o.shadowType = 1;
    for (const auto& p : PlanViews(o, true, rects))
    {
        // With SSAO on, the shadow type 1 set above does not reach the plan, and neither does a
        // GUI pass.
        EXPECT_FALSE(p.node.modify);
        EXPECT_FALSE(p.node.guiPass);
        EXPECT_TRUE(p.node.shadowNode.empty());
        EXPECT_NE(p.definition.find("_SSAO"), std::string::npos);
    }
}

TEST(WorkspacePlan, VrHasTwoEyesOfViewZero)
{
    std::array<SplitViewRect, 6> rects;
    ViewOptions o;
    o.vr = true;
    o.refract = true;
    const auto v = PlanViews(o, true, rects);
    // The player count keeps its default here; vr alone gives the two views, both from the
    // definition of view 0.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].camera, "EyeL");
    EXPECT_EQ(v[1].camera, "EyeR");
    EXPECT_EQ(v[0].definition, "ZA3_Workspace0");
    EXPECT_EQ(v[1].definition, "ZA3_Workspace0");
    EXPECT_EQ(v[1].offsetScale[0], 0.5f);
    EXPECT_EQ(v[1].executionMask, 2);
    EXPECT_TRUE(v[0].node.guiPass);
    EXPECT_FALSE(v[0].node.guiFullWindow);  // the GUI pass keeps its default masks
    // Type 2 has two variants, and true picks the compute one. Type 0 has no shadow node, so its
    // name is empty.
    EXPECT_EQ(ShadowNodeName(2, true), "ShadowMapFromCodeEsmShadowNodeCompute");
    EXPECT_EQ(ShadowNodeName(0, true), "");
}
