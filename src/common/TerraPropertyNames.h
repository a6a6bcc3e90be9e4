#pragma once
#include <array>

// The terrain shader's property names, shared by the terrain material (which
// sets them), its JSON reader (the same words as material keys) and the lit
// materials' terrain-shadow listener. Plain texts: OGRE 1.12 keys its
// property maps by string.
namespace TerraProp
{
inline constexpr char DetailTriplanar[] = "detail_triplanar";  // any layer projected on three axes
inline constexpr char DetailTriplanarDiffuse[] = "detail_triplanar_diffuse";
inline constexpr char DetailTriplanarNormal[] = "detail_triplanar_normal";
inline constexpr char DetailTriplanarRoughness[] = "detail_triplanar_roughness";
inline constexpr char DetailTriplanarMetalness[] = "detail_triplanar_metalness";
inline constexpr char UseSkirts[] = "use_skirts";
inline constexpr char ZUp[] = "z_up";
inline constexpr char TerraEnabled[] = "terra_enabled";  // a terrain is attached to the lit materials

// The four per-map switches in the order of the material's triplanar flags.
inline constexpr std::array<const char*, 4> DetailTriplanarMaps = {
    DetailTriplanarDiffuse, DetailTriplanarNormal, DetailTriplanarRoughness, DetailTriplanarMetalness};
}  // namespace TerraProp
