#pragma once
#include "render/Views.h"

class Settings;
namespace MyGUI
{
class OgrePlatform;
}

// The view options of the played race and the graphics settings.
vl::render::ViewOptions ViewOptionsOf(const Settings& s, bool vrMode);

// Rebuilds the player views (AppGui::CreateWorkspaces) and points the GUI at
// the full-window viewport on top; `gui` may be null before MyGUI starts.
const vl::render::WorkspaceRec* CreateGameWorkspaces(vl::render::Views& views, const Settings& s, bool vrMode,
                                                     MyGUI::OgrePlatform* gui);
