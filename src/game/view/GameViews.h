#pragma once
#include "render/Views.h"

class Settings;
class GraphicsSystem;
namespace MyGUI
{
class OgrePlatform;
}
namespace vl
{
class FluidsXml;
namespace render
{
class HlmsPbs;
}
}  // namespace vl

// The view options of the played race and the graphics settings.
vl::render::ViewOptions ViewOptionsOf(const Settings& s, bool vrMode);

// Rebuilds the player views (AppGui::CreateWorkspaces) and points the GUI at
// the full-window viewport on top; `gui` may be null before MyGUI starts.
const vl::render::WorkspaceRec* CreateGameWorkspaces(vl::render::Views& views, const Settings& s, bool vrMode,
                                                     MyGUI::OgrePlatform* gui);

// The lit material system of the graphics system; null when none is registered.
vl::render::HlmsPbs* GamePbs(const GraphicsSystem* gs);
// Hands the fluids table and "graph_water.refract" to the lit materials;
// those whose shader properties change are made again. `pbs` may be null.
void SetLitMaterialFluids(vl::render::HlmsPbs* pbs, const vl::FluidsXml* table, bool refract);
