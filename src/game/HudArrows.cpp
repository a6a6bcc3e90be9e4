/*
 * Makes, updates and frees the HUD's checkpoint arrows and three cups. A checkpoint arrow's index
 * also picks its car and camera, while the cups are shared and follow camera 0.
 */
#include "Hud.h"
#include "HudMaterials.h"
#include "common/PathManager.h"
#include "common/Settings.h"

void CHud::CreateArrows()
{
    if (!mgr) return;
    HudMaterials::Create(PathManager::DataDir); // meshes and their materials
    // The player count is held to 1 to 6, then capped by the cars: 4 players with 2 cars give n =
    // 2.
    const int n = std::min(std::clamp(race.localPlayers, 1, 6), int(race.cars.size()));
    for (int i = 0; i < n; ++i)
        if (race.hasRoad && race.cars[size_t(i)].hasCar)
            chkArrows[size_t(i)].Create(mgr, pSet->size_arrow, pSet->check_arrow, i, 0.f);
    cups[0].Create(mgr, 0, false, 0, 0.9f, "cup_bronze.mesh", "cup_bronze");
    cups[1].Create(mgr, 0, false, 0, 1.0f, "cup_silver.mesh", "cup_silver");
    cups[2].Create(mgr, 0, false, 0, 1.0f, "cup_gold.mesh", "cup_gold");
}

void CHud::DestroyArrows()
{
    if (!mgr) return;
    for (HudArrow& a : chkArrows) a.Destroy(mgr);
    for (HudArrow& a : collectArrows) a.Destroy(mgr);
    for (HudArrow& a : cups) a.Destroy(mgr);
}

void CHud::UpdateArrows(float dt)
{
    const int n = std::min(int(race.cameras.size()), 6);
    for (int i = 0; i < n; ++i)
    {
        // With more cameras than cars, the extra ones pass false instead of reading past the end
        // of race.cars.
        const bool reset = i < int(race.cars.size()) && race.cars[size_t(i)].reset;
        if (pSet->check_arrow) chkArrows[size_t(i)].UpdateChkArrow(race.cameras[size_t(i)], reset, dt);
    }
    if (n > 0)
        for (HudArrow& c : cups) c.UpdateCup(race.cameras[0], dt);
}
