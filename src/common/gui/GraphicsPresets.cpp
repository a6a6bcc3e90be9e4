/*
 * Holds the graphics presets as one row per setting and one column per level, and copies a chosen
 * column into the settings. ApplyGraphicsPresetCom does the range check and the shared values;
 * ApplyGraphicsPreset calls it first and adds the switches only the game has. Both only assign
 * values, so putting them into effect is left to the caller.
 */
#include "GraphicsPresets.h"
#include "common/settings/Settings.h"

namespace vl
{
// The order is that of the columns in the rows below, so a caption's position is the index to
// apply. The header's extern declaration is what gives this const array external linkage.
const char* const GraphicsPresetTags[GraphicsPresetCount] = {
    "#{GraphicsAll_Lowest}", "#{GraphicsAll_Low}",      "#{GraphicsAll_Medium}",  "#{GraphicsAll_High}",
    "#{GraphicsAll_Higher}", "#{GraphicsAll_VeryHigh}", "#{GraphicsAll_Highest}", "#{GraphicsAll_Ultra}"};

namespace
{
// The fixed length makes a ninth value a compile error, but a row with too few values compiles and
// fills the rest with zeros. A new level therefore needs a value added to each row.
template <class T> using Row = T[GraphicsPresetCount];

// Detail, shadows, water and reflections.
const Row<int> simQuality = {0, 1, 1, 2, 2, 2, 2, 3};
const Row<int> anisotropy = {0, 2, 4, 4, 4, 8, 16, 16};
const Row<int> texFilter = {1, 2, 2, 2, 3, 3, 3, 3};
const Row<float> viewDist = {5000, 10000, 20000, 40000, 60000, 60000, 60000, 60000};
const Row<float> lodBias = {0.2f, 0.6f, 1.0f, 1.2f, 1.5f, 1.8f, 2.4f, 2.4f};
const Row<float> roadDist = {0.9f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.0f};
const Row<int> terTripl = {0, 0, 0, 1, 1, 2, 2, 2};
const Row<int> triplHoriz = {0, 0, 0, 0, 0, 1, 2, 2};
const Row<int> horizons = {0, 0, 1, 1, 2, 3, 3, 3};
const Row<int> terLod = {0, 1, 1, 2, 2, 3, 3, 4};
const Row<int> horizLod = {0, 0, 1, 2, 2, 3, 3, 4};
const Row<int> shadowSize = {0, 1, 2, 3, 3, 3, 4, 4};
const Row<int> shadowCount = {1, 3, 3, 3, 3, 3, 3, 3};
const Row<int> shadowType = {0, 1, 1, 1, 1, 1, 1, 1};
const Row<float> shadowDist = {100, 200, 300, 500, 700, 1000, 1300, 2000};
const Row<int> shadowFilter = {0, 1, 2, 2, 3, 3, 4, 4};
const Row<int> waterSize = {0, 0, 1, 1, 1, 2, 3, 4};
// Bool rows are written as 0 and 1; another number in the braces would not compile, as it would be
// a narrowing conversion.
const Row<bool> waterReflect = {0, 0, 1, 1, 1, 1, 1, 1};
// Starts one level after reflection: index 2 has reflection without refraction, index 3 has both.
const Row<bool> waterRefract = {0, 0, 0, 1, 1, 1, 1, 1};
const Row<float> waterDist = {100, 400, 700, 1000, 3000, 6000, 20000, 60000};
const Row<float> waterLod = {0.1f, 0.2f, 0.3f, 0.4f, 0.4f, 0.6f, 0.8f, 1.0f};
const Row<int> reflSize = {0, 0, 1, 1, 2, 2, 3, 3};
// Runs against the other rows: the number falls as the level rises, from 600 to 0.
const Row<int> reflSkip = {600, 60, 4, 2, 0, 0, 0, 0};
const Row<int> reflFaces = {0, 1, 1, 1, 1, 2, 3, 4};
const Row<float> reflDist = {100, 300, 500, 700, 1000, 2000, 20000, 60000};
const Row<float> reflLod = {0.1f, 0.2f, 0.3f, 0.4f, 0.4f, 0.6f, 0.8f, 1.0f};
const Row<int> reflIbl = {0, 0, 0, 0, 0, 2, 2, 4};
// Lights.
const Row<bool> liCar = {0, 0, 1, 1, 1, 1, 1, 1};
// Comes in one level after liCar, so index 2 has car lights without their shadows.
const Row<bool> liCarShadows = {0, 0, 0, 1, 1, 1, 1, 1};
const Row<bool> liBrake = {0, 0, 0, 0, 1, 1, 1, 1};
const Row<bool> liReverse = {0, 0, 0, 0, 0, 1, 1, 1};
const Row<bool> liUnderglow = {0, 0, 0, 0, 0, 1, 1, 1};
const Row<bool> liBoost = {0, 0, 0, 1, 1, 1, 1, 1};
const Row<bool> liThrust = {0, 0, 0, 0, 1, 1, 1, 1};
const Row<bool> liCollection = {0, 0, 0, 0, 0, 1, 1, 1};
const Row<bool> liTrack = {0, 0, 0, 1, 1, 1, 1, 1};
const Row<int> liGrid = {0, 0, 0, 0, 1, 2, 2, 3};
// Vegetation.
const Row<float> trees = {0, 0.5f, 1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.5f};
const Row<float> treesDist = {0.5f, 0.5f, 0.7f, 1.0f, 1.2f, 1.5f, 2.0f, 3.0f};
const Row<float> grass = {0, 0, 0.5f, 1.0f, 1.0f, 1.5f, 2.0f, 2.5f};
const Row<float> grassDist = {0.5f, 0.5f, 0.7f, 1.0f, 1.4f, 1.7f, 2.0f, 3.0f};
const Row<float> bushes = {0, 0, 0.5f, 1.0f, 1.0f, 1.5f, 2.0f, 2.5f};
const Row<float> bushesDist = {0.5f, 0.5f, 0.7f, 1.0f, 1.4f, 1.7f, 2.0f, 3.0f};
const Row<float> horTrees = {0, 0, 0, 0, 0.5f, 0.6f, 0.8f, 1.0f};
const Row<float> horTreesDist = {0, 0, 0, 0, 0, 0, 0.5f, 1.0f};
const Row<float> horBushes = {0, 0, 0, 0, 0, 0.5f, 0.5f, 1.0f};
const Row<float> horBushesDist = {0, 0, 0, 0, 0, 0.1f, 0.5f, 1.0f};
// The 0 at index 0 goes with the zero tree, grass and bush densities of that level.
const Row<int> vegLimit = {0, 1000, 5000, 10000, 20000, 25000, 30000, 40000};
} // namespace

bool ApplyGraphicsPreset(Settings& s, int i)
{
    // The shared part runs first because it validates the index: on false the switches below stay
    // untouched too. The game keeps its tree and bush densities in s.gui, so those members are
    // passed as the targets.
    if (!ApplyGraphicsPresetCom(s, i, s.gui.trees, s.gui.bushes)) return false;
    // Only index 0 turns these four off; each higher level turns them all on.
    const bool on = i != 0;
    s.particles = s.trails = s.rpl_rec = s.rpl_ghost = on;
    return true;
}

bool ApplyGraphicsPresetCom(SettingsCom& s, int i, float& treesOut, float& bushesOut)
{
    // Checked before the first write, so -1 or 8 leaves the settings and both output references as
    // they were.
    if (i < 0 || i >= GraphicsPresetCount) return false;
    s.preset = i;
    s.sim_quality = simQuality[i];
    s.anisotropy = anisotropy[i], s.tex_filter = texFilter[i];
    s.view_distance = viewDist[i], s.lod_bias = lodBias[i], s.road_dist = roadDist[i];
    s.ter_tripl = terTripl[i], s.tripl_horiz = triplHoriz[i], s.horizons = horizons[i];
    s.ter_lod = terLod[i], s.horiz_lod = horizLod[i];
    // Index 3, for example, gives size 3, count 3, type 1, distance 500 and filter 2.
    s.shadow_size = shadowSize[i], s.shadow_count = shadowCount[i], s.shadow_type = shadowType[i];
    s.shadow_dist = shadowDist[i], s.shadow_filter = shadowFilter[i];
    s.water_size = waterSize[i], s.water_reflect = waterReflect[i], s.water_refract = waterRefract[i];
    s.water_dist = waterDist[i], s.water_lod = waterLod[i];
    s.refl_size = reflSize[i], s.refl_skip = reflSkip[i], s.refl_faces = reflFaces[i];
    s.refl_dist = reflDist[i], s.refl_lod = reflLod[i], s.refl_ibl = reflIbl[i];

    s.li_car = liCar[i], s.li_car_shadows = liCarShadows[i], s.li_brake = liBrake[i];
    s.li_reverse = liReverse[i], s.li_underglow = liUnderglow[i], s.li_boost = liBoost[i];
    s.li_thrust = liThrust[i], s.li_collection = liCollection[i], s.li_track = liTrack[i];
    s.li_grid_quality = liGrid[i];

    // Tree and bush densities go through the references, not into s directly; their distances are
    // shared settings.
    treesOut = trees[i], s.trees_dist = treesDist[i], s.grass = grass[i], s.grass_dist = grassDist[i];
    bushesOut = bushes[i], s.bushes_dist = bushesDist[i];
    s.hor_trees = horTrees[i], s.hor_trees_dist = horTreesDist[i];
    s.hor_bushes = horBushes[i], s.hor_bushes_dist = horBushesDist[i];
    s.veg_limit = vegLimit[i];
    return true;
}
} // namespace vl
