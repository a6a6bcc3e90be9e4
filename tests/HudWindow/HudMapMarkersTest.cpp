// The car markers land on the track map where the map's picture shows the car, at
// any window shape: the terrain's edges are the map's edges in x and y alike.
#include "HudScene.h"
#include "common/settings/Settings.h"
#include "game/hud/Hud.h"
#include "game/hud/HudLayout.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// For each window shape a new HUD gets one car per known spot in the world, and the marker
// positions it works out are compared with the expected map coordinates.
TEST(HudMapMarkers, TheTerrainsEdgesAreTheMapsEdgesAtEveryWindowShape)
{
    const fs::path tmp = fs::temp_directory_path() / ("vl_hudmapmarkers_" + std::to_string(getpid()));
    fs::create_directories(tmp);
    {
        // Lives in an inner block so that it is gone, with its log files closed, before the folder
        // is removed.
        HudScene win(tmp.string(), 1280, 720);
        win.SetViews({HudViewRect{}});
        Settings set;
        set.trackmap = true, set.mini_zoomed = false;
        struct Window
        {
            int w, h;
        };
        struct Spot
        {
            const char* what;
            float x, z;   // world
            float mx, my; // on the map, -1..1
        };
        // With 800 units of terrain the edges lie at 400, and the axes swap: map x is -z / 400 and
        // map y is -x / 400. So x = 200, z = 0 gives 0 and -0.5.
        const Spot spots[] = {
            {"the terrain's middle", 0, 0, 0, 0},
            {"its far corner", 400, -400, 1, -1},
            {"its near corner", -400, 400, -1, 1},
            {"half way to an edge", 200, 0, 0, -0.5f},
        };
        for (const Window& w : {Window{1280, 720}, Window{2560, 720}, Window{1024, 1024}, Window{720, 1280}})
        {
            CHud hud(&set, win.scene, win.gui, std::make_unique<HudHostStandIn>());
            hud.SetWindowSize(w.w, w.h);
            hud.race.terrainSize = 800.f;
            hud.race.cars.resize(std::size(spots));
            for (size_t i = 0; i < std::size(spots); ++i)
            {
                HudCar& c = hud.race.cars[i];
                // The first entry is the car that owns the player HUD; the others serve as further
                // markers on its map, so huds[0] holds all four.
                c.hasCar = i == 0, c.type = i == 0 ? 0 : 1;
                c.x = spots[i].x, c.z = spots[i].z;
            }
            hud.race.cameras = {win.cams[0]};
            hud.Create();
            hud.UpdateLayout();
            hud.Update(-1, 0.016f);
            for (size_t i = 0; i < std::size(spots); ++i)
            {
                const PlayerHud::MiniCar& m = hud.huds[0].miniCars[i];
                EXPECT_NEAR(m.x, spots[i].mx, 1e-5f) << spots[i].what << " in " << w.w << " x " << w.h;
                EXPECT_NEAR(m.y, spots[i].my, 1e-5f) << spots[i].what << " in " << w.w << " x " << w.h;
            }
            // The scene is shared by all the shapes, so each HUD must remove its objects before
            // the next is built.
            hud.Destroy();
            hud.DestroyArrows();
        }
    }
    fs::remove_all(tmp);
}
