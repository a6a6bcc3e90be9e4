// The options page: view settings, the camera and the GUI fonts, bound to the editor's settings.
#include "app/App.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include <MyGUI.h>
#include <iterator>
#include <OgreCamera.h>

namespace
{
// The value texts of the minimap slider: what the minimap shows.
const char* const MiniViews[] = {"Road Density", "Road Preview", "Terrain Preview", "Track View", "Object View"};
} // namespace

void CGui::BindOptions()
{
    // Check binders: name, value.
    struct CheckRow
    {
        const char* name;
        bool* value;
    };
    const CheckRow rows[] = {{"Minimap", &pSet->trackmap}, {"CamPos", &pSet->camPos},   {"InputBar", &pSet->inputBar},
                             {"HudOn", &hudOn},            {"AllowSave", &pSet->allowSave}, {"Wireframe", &wireframe}};
    static_assert(std::size(rows) == std::tuple_size<decltype(checks)>::value);
    for (size_t i = 0; i < checks.size(); ++i)
    {
        checks[i].Init(rows[i].name, rows[i].value);
        if (checks[i].eventChanged.empty()) checks[i].eventChanged += MyGUI::newDelegate(this, &CGui::OnInfoChanged);
    }

    // Slider binders: name, value, range, curve, default.
    struct SliderRow
    {
        const char* name;
        float* f;
        int* i;
        float min, max, power, def;
    };
    const SliderRow srows[] = {
        {"SizeMinimap", &pSet->sizeMinimap, nullptr, 0.15f, 2.f, 1.f, 0.55f},
        {"MiniNum", nullptr, &pSet->miniNum, 0, 4, 1.f, 1},
        {"RoadUpd", nullptr, &pSet->roadSkip, 0, 30, 1.f, 8},
        {"SizeRoadP", &pSet->roadSphr, nullptr, 0.1f, 12.f, 1.f, 2.f},
        {"PrvRotSpd", &pSet->prvRotSpeed, nullptr, -4.f, 4.f, 1.f, 0.f},
        {"MoveSpd", &pSet->moveSpeed, nullptr, 0.1f, 8.f, 3.f, 1.f},
        {"CamSpeed", &pSet->camSpeed, nullptr, 0.1f, 4.f, 1.f, 0.9f},
        {"CamInert", &pSet->camInert, nullptr, 0.f, 1.f, 1.f, 0.4f},
        {"FntWnd", &fontWnd, nullptr, -0.1f, 0.2f, 1.f, 0.f},
        {"FntGui", &fontGui, nullptr, 0.8f, 1.2f, 1.f, 1.f},
        {"ScaleAllMul", &scaleAllMul, nullptr, 0.5f, 2.f, 1.f, 1.f},
    };
    static_assert(std::size(srows) == std::tuple_size<decltype(sliders)>::value);
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const SliderRow& r = srows[i];
        SliderValue& s = sliders[i];
        if (r.f)
        {
            s.InitF(r.name, r.f, r.min, r.max, r.power);
            s.SetDefaultF(r.def);
        }
        else
        {
            if (std::string(r.name) == "MiniNum")
                for (int v = 0; v < 5; ++v) s.valueTexts[v] = MiniViews[v];
            s.Init(r.name, r.i, int(r.min), int(r.max), r.power);
            s.SetDefaultI(int(r.def));
        }
    }
}

void CGui::OnInfoChanged(Check*)
{
    if (!app) return;
    app->info.ShowCamBox(pSet->camPos);
    app->info.ShowInputBar(pSet->inputBar);
    if (app->mCamera) app->mCamera->setPolygonMode(wireframe ? Ogre::PM_WIREFRAME : Ogre::PM_SOLID);
    UpdateModeWindows();
}
