/*
 * Creates, destroys and updates the 3D markers of up to six players. A car gets three collectible
 * arrows or one checkpoint arrow, not both, while the three cups are made once for the whole HUD.
 * Player i owns the collectible slots i * 3 to i * 3 + 2, and creation, update and targets all
 * rely on that layout.
 */
#include "game/hud/Hud.h"
#include "game/hud/HudMaterials.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"

void CHud::CreateArrows()
{
    if (!mgr) return;
    HudMaterials::Create(PathManager::DataDir); // meshes and their materials
    // The car count has the last word over the clamp, so an empty car list creates no arrows.
    const int n = std::min(std::clamp(race.localPlayers, 1, 6), int(race.cars.size()));
    for (int i = 0; i < n; ++i)
    {
        if (!race.cars[size_t(i)].hasCar) continue;
        if (race.collection && race.arrowsAllowed)
            for (int k = 0; k < 3; ++k)
                collectArrows[size_t(i * 3 + k)].Create(mgr, pSet->size_arrow, false, i, 0.f, "", "collect_arrow");
        else if (race.hasRoad && race.arrowsAllowed)
            chkArrows[size_t(i)].Create(mgr, pSet->size_arrow, pSet->check_arrow, i, 0.f);
    }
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
        // The loop runs over cameras, so the car list needs its own bound check; a camera without
        // a car counts as not reset.
        const bool reset = i < int(race.cars.size()) && race.cars[size_t(i)].reset;
        if (pSet->check_arrow) chkArrows[size_t(i)].UpdateChkArrow(race.cameras[size_t(i)], reset, dt);
    }
    if (n > 0)
        for (HudArrow& c : cups) c.UpdateCup(race.cameras[0], dt);
    if (race.collection)
        for (int i = 0; i < std::min(int(race.cars.size()), 6); ++i)
        {
            const HudCar& c = race.cars[size_t(i)];
            for (int k = 0; k < 3; ++k)
                collectArrows[size_t(i * 3 + k)].UpdateCollectArrow(Ogre::Vector3(c.x, c.y, c.z), c.rot, c.inCarView,
                                                                    collectTargets[size_t(i * 3 + k)],
                                                                    pSet->size_arrow * 0.5f);
        }
}
