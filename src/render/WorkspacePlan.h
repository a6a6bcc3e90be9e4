#pragma once
#include "SplitViewRect.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vl::render
{
// What the view rebuild reads of the settings and the played race.
struct ViewOptions
{
    int players = 1;          // game.local_players of the played setup
    bool horizontal = false;  // game.split_vertically off, in the menus' setup
    bool vr = false;          // two eye views side by side
    bool refract = false;     // graph_water.refract
    bool ssao = false;        // video_eff.ssao
    int shadowType = 0;       // graph_shadow.type: 0 none, 1 depth maps, 2 ESM
    float viewDist = 60000.f; // graph_detail.view_dist
    float lodBias = 1.f;      // graph_detail.lod_bias
};

// "ZA3_Workspace" or "ZA3_Render", "Old" without refraction, the view number,
// "_SSAO" for the old definitions with SSAO on.
std::string GetWorkspaceName(bool workspace, unsigned view, bool refract, bool ssao);

// How the node of one view is adjusted before its workspace is added.
struct NodeSetup
{
    bool modify = false;      // off with SSAO: the scripts are used as they stand
    bool guiPass = false;     // the last view's final target draws the GUI
    bool guiFullWindow = false;  // GUI pass masks 0x02 / 0x00, so it covers the whole window
    std::string shadowNode;   // empty: the scene pass keeps its script's shadow node
};
NodeSetup PlanNode(const ViewOptions& o, bool lastView, bool esmCompute);

// Name of the shadow node a scene pass uses for a shadow type.
std::string ShadowNodeName(int shadowType, bool esmCompute);

// One view workspace as the rebuild adds it.
struct ViewPlan
{
    std::string definition;            // workspace definition name
    std::string camera;                // camera name, reused across rebuilds
    std::array<float, 3> pos{}, lookAt{};  // where a new camera is put
    std::array<float, 4> offsetScale{0, 0, 0, 0};  // left, top, width, height; zero: whole window
    uint8_t vpModifierMask = 0, executionMask = 0xFF;
    NodeSetup node;
    std::string logLine;               // "--++ WS add:  ..." without the count
};
// The views of one rebuild, in the order their workspaces are added; also
// fills the six view rectangles.
std::vector<ViewPlan> PlanViews(const ViewOptions& o, bool esmCompute, std::array<SplitViewRect, 6>& rects);
}  // namespace vl::render
