/*
 * Binds the widgets of the export page to the editor settings and to the loaded scene's export
 * parameters. Init looks each widget up by name, hands its binder the address of the value it
 * edits, and collects the names it could not find. After that, Update carries values back to the
 * widgets, and Destroy drops the widget pointers before the GUI can be built again. The road layer
 * caption is derived from a slider value and the first terrain, so it is refreshed separately.
 */
#include "gui/ExportPage.h"
#include "gui/SliderRow.h"
#include "app/App.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/settings/EditorSettings.h"
#include <MyGUI.h>
#include <iterator>
#include <utility>

ExportPage::ExportPage(App* a) : app(a) {}

// Null without an app or a scene, so callers test it first. The result points into the scene
// itself, and Init gives the binders addresses inside it.
vl::RorExport* ExportPage::Par() const { return app && app->scene ? &app->scene->rorExport : nullptr; }

void ExportPage::Init(MyGUI::Gui* gui, std::vector<std::string>& missing)
{
    vl::RorExport* r = Par();
    EditorSettings* s = app ? app->pSet : nullptr;
    // Leaving here binds nothing and adds nothing to missing.
    if (!gui || !r || !s) return;
    MyGUI::Widget* w = gui->findWidgetT("RoR_RoadLayTxt", false);
    roadLayTxt = w ? w->castType<MyGUI::TextBox>(false) : nullptr;
    if (!roadLayTxt)
    {
        LogO("!Error: GUI widget missing or of another kind: RoR_RoadLayTxt");
        missing.push_back("RoR_RoadLayTxt");
    }
    const std::pair<const char*, bool*> checkRows[] = {
        {"ExportOnLoad", &s->rorExportOnLoad}, {"ExportCopyData", &s->rorExportCopyData}, {"RoR_RoadCols", &r->col}};
    static_assert(std::size(checkRows) == std::tuple_size<decltype(checks)>::value);
    for (size_t i = 0; i < checks.size(); ++i)
    {
        checks[i].Init(checkRows[i].first, checkRows[i].second);
        if (!checks[i].button) missing.push_back(checkRows[i].first);
    }

    // Slider binders: name, value, range, curve, decimals and width, default.
    const SliderRow rows[] = {
        {"RoR_Friction", &s->rorFriction, nullptr, -0.4f, 0.2f, 1.f, 2, 4, -0.1f},
        {"RoR_AmbAdd", &r->aA, nullptr, 0.f, 1.f, 1.f, 2, 4, 0.1f},
        {"RoR_Amb", &r->lA, nullptr, 0.2f, 2.5f, 1.f, 2, 4, 1.6f},
        {"RoR_Diff", &r->lD, nullptr, 0.2f, 2.5f, 1.f, 2, 4, 1.6f},
        {"RoR_Spec", &r->lS, nullptr, 0.f, 2.f, 1.f, 2, 4, 0.9f},
        {"RoR_FogMul", &r->fg, nullptr, 0.f, 3.f, 1.f, 2, 4, 1.f},
        {"RoR_Water", nullptr, &r->wtr, -2, 1, 1.f, 0, 0, 0},
        {"RoR_WaterOfs", &r->yW, nullptr, -40.f, 40.f, 1.f, 2, 4, -0.8f},
        {"RoR_Trees", &r->tr, nullptr, 0.f, 4.f, 2.f, 2, 4, 1.f},
        {"RoR_Grass", &r->gr, nullptr, 0.f, 8.f, 1.f, 2, 4, 4.f},
        {"RoR_TileMul", &r->sc, nullptr, 0.f, 10.f, 2.f, 2, 4, 0.9f},
        {"RoR_ObjOfsY", &r->oy, nullptr, -2.f, 2.f, 1.f, 2, 4, 0.f},
        {"RoR_RoadLayer", nullptr, &r->rtx, 0, 5, 1.f, 0, 0, 1},
        {"RoR_RoadStep", &r->d, nullptr, 0.f, 100.f, 2.f, 0, 2, 10.f},
        {"RoR_RoadAngle", &r->a, nullptr, 0.f, 100.f, 2.f, 0, 2, 12.f},
        {"RoR_RoadHadd", &r->h, nullptr, -2.f, 1.f, 1.f, 2, 4, -0.45f},
        {"RoR_WallX", &r->wx, nullptr, 0.f, 10.f, 2.f, 2, 4, 0.6f},
        {"RoR_WallY", &r->wy, nullptr, 0.f, 10.f, 2.f, 2, 4, 1.f},
        {"RoR_RoadVegetDist", nullptr, &r->v, 0, 16, 1.f, 0, 0, 8},
    };
    // Compares only the counts; row order matters too, since row i fills sliders[i]. A row sets
    // either its float or its int pointer and leaves the other null.
    static_assert(std::size(rows) == std::tuple_size<decltype(sliders)>::value);
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        if (std::string(rows[i].name) == "RoR_Water")
        {
            auto& lang = MyGUI::LanguageManager::getInstance(); // a value text is shown as it stands
            sliders[i].valueTexts = {{-1, lang.replaceTags("#{None}").asUTF8()}, {0, lang.replaceTags("#{auto}").asUTF8()},
                                     {1, lang.replaceTags("#{Road_AngleManual}").asUTF8()}};
        }
        InitSlider(sliders[i], rows[i]);
        if (!sliders[i].slider) missing.push_back(rows[i].name);
    }
    // Index 12 is the RoR_RoadLayer row above, counted from 0; moving rows means changing this
    // number.
    SliderValue& layer = sliders[12];
    // The binder keeps its handler through Destroy, so a later Init must not add it a second time.
    if (layer.eventChanged.empty()) layer.eventChanged += MyGUI::newDelegate(this, &ExportPage::OnRoadLayer);
    UpdateRoadLayerText();
}

void ExportPage::Destroy()
{
    roadLayTxt = nullptr;
    for (Check& c : checks) c.button = nullptr;
    for (SliderValue& s : sliders) s.slider = nullptr, s.text = nullptr, s.edit = nullptr;
}

void ExportPage::Update()
{
    for (Check& c : checks) c.Update();
    for (SliderValue& s : sliders) s.Update();
    UpdateRoadLayerText();
}

// The diffuse texture of the layer that textures the exported roads: an index below
// the used layers counts them, a larger one names a slot.
void ExportPage::UpdateRoadLayerText()
{
    const vl::RorExport* r = Par();
    if (!roadLayTxt || !r) return;
    const std::vector<vl::TerrainData>& tds = app->scene->tds;
    if (tds.empty())
    {
        roadLayTxt->setCaption("");
        return;
    }
    int i = r->rtx;
    // With layers {0, 2, 5}, rtx 1 gives slot 2, while rtx 4 is past the three used layers and
    // stays slot 4.
    if (i >= 0 && i < int(tds[0].layers.size())) i = tds[0].layers[size_t(i)];
    // The slot is checked after the mapping, so an index outside layersAll shows an empty caption.
    roadLayTxt->setCaption(i >= 0 && i < vl::TerrainData::kLayers ? tds[0].layersAll[i].texFile : "");
}
