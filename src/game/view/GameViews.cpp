/*
 * Connects the game's settings to the renderer: view options for the workspaces, the viewport the
 * GUI draws in, and the fluid test of the lit materials. The functions keep no state of their own.
 */
#include "game/view/GameViews.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/settings/Settings.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include "common/data/FluidsXml.h"
#include <MyGUI_OgrePlatform.h>

vl::render::ViewOptions ViewOptionsOf(const Settings& s, bool vrMode)
{
    vl::render::ViewOptions o;
    o.players = vrMode ? 1 : s.game.local_players;
    o.horizontal = !s.split_vertically;
    o.vr = vrMode;
    o.refract = s.water_refract;
    o.ssao = s.ssao;
    o.shadowType = s.shadow_type;
    o.viewDist = s.view_distance;
    o.lodBias = s.lod_bias;
    return o;
}

const vl::render::WorkspaceRec* CreateGameWorkspaces(vl::render::Views& views, const Settings& s, bool vrMode,
                                                     MyGUI::OgrePlatform* gui)
{
    const vl::render::WorkspaceRec* first = views.CreateWorkspaces(ViewOptionsOf(s, vrMode));
    // The index is asked for only after CreateWorkspaces, since it belongs to the views just made.
    if (gui) gui->getRenderManagerPtr()->setActiveViewport(views.GuiViewportIndex());
    return first;
}

vl::render::HlmsPbs* GamePbs(const GraphicsSystem* gs)
{
    vl::render::HlmsManager* m = gs ? gs->getHlmsManager() : nullptr;
    return m ? dynamic_cast<vl::render::HlmsPbs*>(m->GetHlms(vl::render::HLMS_PBS)) : nullptr;
}

void SetLitMaterialFluids(vl::render::HlmsPbs* pbs, const vl::FluidsXml* table, bool refract)
{
    if (!pbs) return;
    vl::render::FluidTest test;
    // The lambda holds the table by pointer, so the table must outlive every use of the test;
    // without a table the test stays default-constructed.
    if (table) test = [table](const std::string& name) { return table->HasMaterial(name); };
    pbs->SetFluids(test, refract);
}
