/*
 * Turns the view options into a list of view plans without touching the renderer. PlanViews picks
 * one of three layouts: two eyes for VR, which wins over the player count, one main view, or up to
 * six split views. It takes the definition names from GetWorkspaceName and the node changes from
 * PlanNode, which asks ShadowNodeName for the shadow node.
 */
#include "WorkspacePlan.h"

namespace vl::render
{
// Refraction wins over SSAO: view 1 with both on gives "ZA3_Workspace1", while SSAO alone gives
// "ZA3_WorkspaceOld1_SSAO".
std::string GetWorkspaceName(bool workspace, unsigned view, bool refract, bool ssao)
{
    std::string s = workspace ? "ZA3_Workspace" : "ZA3_Render";
    if (!refract) s += "Old";
    s += std::to_string(view);
    if (!refract && ssao) s += "_SSAO";
    return s;
}

std::string ShadowNodeName(int shadowType, bool esmCompute)
{
    if (shadowType == 1) return "ShadowMapFromCodeShadowNode";
    if (shadowType == 2)
        return esmCompute ? "ShadowMapFromCodeEsmShadowNodeCompute" : "ShadowMapFromCodeEsmShadowNodePixelShader";
    return "";
}

NodeSetup PlanNode(const ViewOptions& o, bool lastView, bool esmCompute)
{
    NodeSetup n;
    if (o.ssao) return n;
    n.modify = true;
    n.guiPass = lastView;
    // In VR the GUI pass stays, but it is not stretched over both eyes.
    n.guiFullWindow = lastView && !o.vr;
    n.shadowNode = ShadowNodeName(o.shadowType, esmCompute);
    return n;
}

std::vector<ViewPlan> PlanViews(const ViewOptions& o, bool esmCompute, std::array<SplitViewRect, 6>& rects)
{
    // Resets all six, so a rebuild with fewer views keeps no rectangle of an earlier one.
    for (SplitViewRect& r : rects) r.Reset();
    std::vector<ViewPlan> v;
    const std::string def0 = GetWorkspaceName(true, 0, o.refract, o.ssao);
    if (o.vr)
    {
        ViewPlan l;
        l.definition = def0;
        l.camera = "EyeL";
        l.pos = {-0.5f, 0, 0}, l.lookAt = {-0.225f, 0, -10};
        l.offsetScale = {0, 0, 0.5f, 1};
        l.vpModifierMask = 1, l.executionMask = 1;
        l.node = PlanNode(o, true, esmCompute);
        l.logLine = "--++ WS add:  VR Eye L, all: ";
        // A copy, so the right eye keeps the definition, and whatever is not overwritten below.
        ViewPlan r = l;
        r.camera = "EyeR";
        r.pos = {0.5f, 0, 0}, r.lookAt = {0.225f, 0, -10};
        r.offsetScale = {0.5f, 0, 0.5f, 1};
        r.vpModifierMask = 2, r.executionMask = 2;
        r.node.modify = false;  // both eyes share the node set up once
        r.logLine = "--++ WS add:  VR Eye R, all: ";
        v.push_back(l);
        v.push_back(r);
        return v;
    }
    if (o.players <= 1)
    {
        ViewPlan m;
        m.definition = def0;
        m.camera = "Player";
        m.pos = {0, 150, 0}, m.lookAt = {0, 0, 0};
        m.vpModifierMask = 0x00, m.executionMask = 0xFF;
        m.node = PlanNode(o, true, esmCompute);
        m.logLine = "--++ WS add:  Main, all: ";
        v.push_back(m);
        return v;
    }
    const int count = o.players > 6 ? 6 : o.players;
    for (int i = 0; i < count; ++i)
    {
        ViewPlan p;
        p.definition = GetWorkspaceName(true, unsigned(i), o.refract, o.ssao);
        p.camera = "Player" + std::to_string(i);
        p.pos = {0, 0, 0}, p.lookAt = {0, 0, -1};
        SplitViewRect& r = rects[size_t(i)];
        r.SetForView(count, o.horizontal, i);
        p.offsetScale = {r.left, r.top, r.width, r.height};
        // View 0 gets mask 1 and all later views share mask 2, so with three players the masks are
        // 1, 2, 2.
        p.vpModifierMask = p.executionMask = i == 0 ? 1 : 2;
        p.node = PlanNode(o, i == count - 1, esmCompute);
        p.logLine = "--++ WS add:  Split Screen " + std::to_string(i) + ", all: ";
        v.push_back(p);
    }
    return v;
}
}  // namespace vl::render
