#pragma once
#include <string>

// The materials that the HUD geometry, the debug graphs and the 3D markers
// draw with, made in code over the HUD's own GLSL. Needs a render system.
namespace HudMaterials
{
// Programs and every fixed material; again only when the group changed.
void Create(const std::string& dataDir, const std::string& group = "General");
// "hud/minimap" over the track's "terrain.jpg" and "road.png", or a blank map.
void UpdateMinimap(bool haveTrackPictures);
} // namespace HudMaterials
