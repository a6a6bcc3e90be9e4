// The grass and vegetation pages: the current grass layer, grass channel and vegetation
// layer, chosen by their tabs; the values take effect when that vegetation is built again.
#include "app/App.h"
#include "common/log/Log.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/SliderRow.h"
#include <MyGUI.h>
#include <algorithm>
#include <cassert>
#include <iterator>

namespace
{
// The colour of a "used" count: blue for few, through green and yellow, to red for many.
const MyGUI::Colour UsedCountColours[8] = {{0.2f, 0.6f, 1.f}, {0.f, 1.f, 0.6f},  {0.f, 1.f, 0.f},
                                           {0.5f, 1.f, 0.f},  {1.f, 1.f, 0.f},   {1.f, 0.5f, 0.f},
                                           {1.f, 0.f, 0.f},   {0.9f, 0.2f, 0.2f}};
// A language tag rather than finished text, so both captions that use it pass it through Tags
// first.
const char* const NoneCaption = "#{None}";

// Replaces #{...} tags with the current language's text and returns UTF-8, so callers can join it
// with plain strings such as a count.
std::string Tags(const std::string& text)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(text).asUTF8();
}
} // namespace

// Ties the widgets of both pages to the scene's data and to their handlers. It can run again on
// the same widgets: a handler is added only where the event is still empty, otherwise one change
// would call it twice.
void CGui::BindVegetPages()
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    // The three indexes pick array elements just below, and UpdateVegetPages later uses them
    // without a check, so they are brought into range here.
    grassLayer = std::clamp(grassLayer, 0, vl::Scene::kGrass - 1);
    grassChannel = std::clamp(grassChannel, 0, vl::Scene::kGrChan - 1);
    vegetLayer = std::clamp(vegetLayer, 0, vl::Scene::kVeget - 1);
    vl::GrassLayer& g = s->grLayers[size_t(grassLayer)];
    vl::GrassChannel& c = s->grChan[size_t(grassChannel)];
    vl::VegetLayer& v = s->vegLayers[size_t(vegetLayer)];
    // Bound at once to the current layers; the tabs point them at others.
    const SliderRow rows[] = {
        {"GrassDens", &s->densGrass, nullptr, 0.f, 1.f, 2.f, 3, 5, 0.2f},
        {"LGrDens", &g.dens, nullptr, 0.001f, 1.f, 2.f, 3, 5, 0.22f},
        {"LGrChan", nullptr, &g.iChan, 0.f, 3.f, 1.f, 0, 0, 0.f},
        {"GrMinX", &g.minSx, nullptr, 0.5f, 4.f, 1.5f, 2, 4, 1.2f},
        {"GrMaxX", &g.maxSx, nullptr, 0.5f, 4.1f, 1.5f, 2, 4, 1.6f},
        {"GrMinY", &g.minSy, nullptr, 0.5f, 4.f, 1.5f, 2, 4, 1.2f},
        {"GrMaxY", &g.maxSy, nullptr, 0.5f, 4.f, 1.5f, 2, 4, 1.6f},
        {"GrChMinA", &c.angMin, nullptr, 0.f, 90.f, 1.f, 1, 4, 30.f},
        {"GrChMaxA", &c.angMax, nullptr, 0.f, 90.f, 1.f, 1, 4, 30.f},
        {"GrChSmA", &c.angSm, nullptr, 0.f, 50.f, 2.f, 1, 4, 20.f},
        {"GrChMinH", &c.hMin, nullptr, -60.f, 60.f, 1.f, 1, 4, -200.f},
        {"GrChMaxH", &c.hMax, nullptr, 0.f, 120.f, 1.f, 1, 4, 200.f},
        {"GrChSmH", &c.hSm, nullptr, 0.f, 60.f, 2.f, 1, 4, 20.f},
        {"GrChRdPow", &c.rdPow, nullptr, -8.f, 8.f, 1.f, 1, 4, 0.f},
        {"GrChNoise", &c.noise, nullptr, 0.f, 2.f, 1.f, 1, 4, 0.f},
        {"GrChNFreq", &c.nFreq, nullptr, 1.f, 300.f, 2.f, 1, 3, 30.f},
        {"GrChNOct", nullptr, &c.nOct, 1.f, 5.f, 1.f, 0, 0, 3.f},
        {"GrChNPers", &c.nPers, nullptr, 0.1f, 0.7f, 1.f, 3, 5, 0.3f},
        {"GrChNPow", &c.nPow, nullptr, 0.2f, 8.f, 2.f, 2, 4, 1.f},
        {"LTrDens", &v.dens, nullptr, 0.f, 1.f, 2.f, 3, 5, 0.15f},
        {"LTrRdDist", nullptr, &v.addRdist, 0.f, 20.f, 1.f, 0, 0, 0.f},
        {"LTrRdDistMax", nullptr, &v.maxRdist, 0.f, 20.f, 1.f, 0, 0, 20.f},
        {"LTrMinSc", &v.minScale, nullptr, 0.f, 4.f, 3.f, 3, 5, 0.7f},
        {"LTrMaxSc", &v.maxScale, nullptr, 0.f, 4.f, 3.f, 3, 5, 1.2f},
        {"LTrMaxTerAng", &v.maxTerAng, nullptr, 0.f, 90.f, 2.f, 1, 4, 30.f},
        {"LTrMinTerH", &v.minTerH, nullptr, -60.f, 60.f, 1.f, 1, 4, -100.f},
        {"LTrMaxTerH", &v.maxTerH, nullptr, 0.f, 120.f, 1.f, 1, 4, 100.f},
        {"LTrFlDepth", &v.maxDepth, nullptr, 0.f, 5.f, 2.f, 1, 4, 0.f},
    };
    // A slider is known by its row number alone, and UpdateVegetPages lists its pointers in the
    // same order. A new row needs its place in vegetSliders, in floats and, for a whole number, in
    // ints. This check catches a wrong count but not a wrong order.
    static_assert(std::size(rows) == std::tuple_size<decltype(vegetSliders)>::value);
    for (size_t k = 0; k < vegetSliders.size(); ++k) InitSlider(vegetSliders[k], rows[k]);
    // The scale handler is attached by index, so a row inserted above these two without moving
    // VegetMinScale would hook it to the wrong sliders. Debug builds stop here in that case.
    assert(std::string(rows[VegetMinScale].name) == "LTrMinSc" && std::string(rows[VegetMinScale + 1].name) == "LTrMaxSc");
    for (size_t k : {VegetMinScale, VegetMinScale + 1})
        if (vegetSliders[k].eventChanged.empty())
            vegetSliders[k].eventChanged += MyGUI::newDelegate(this, &CGui::OnLTrScale);

    grassOn.Init("LGrEnabled", &g.on);
    vegetOn.Init("LTrEnabled", &v.on);
    if (grassOn.eventChanged.empty()) grassOn.eventChanged += MyGUI::newDelegate(this, &CGui::OnLGrEnabled);
    if (vegetOn.eventChanged.empty()) vegetOn.eventChanged += MyGUI::newDelegate(this, &CGui::OnLTrEnabled);
    const std::pair<const char*, void (CGui::*)(MyGUI::TabControl*, size_t)> tabRows[] = {
        {"LGrLayTab", &CGui::OnLGrLayTab},
        {"GrChanTab", &CGui::OnGrChanTab},
        {"LTrNumTab", &CGui::OnLTrNumTab}};
    // A tab control absent from the layout is skipped; the null test has to come before its event
    // is looked at.
    for (const auto& [name, handler] : tabRows)
        if (auto* t = Find<MyGUI::TabControl>(name); t && t->eventTabChangeSelect.empty())
            t->eventTabChangeSelect += MyGUI::newDelegate(this, handler);
    BindClick("UpdateGrass", &CGui::OnUpdateGrass);
    BindClick("UpdateVeget", &CGui::OnUpdateVeget);
    // These may be null when the layout lacks them; SetUsedText and UpdateVegetPage test for that.
    grassAll = Find<MyGUI::TextBox>("LGrAll");
    vegetAll = Find<MyGUI::TextBox>("LTrAll");
    vegetCount = Find<MyGUI::TextBox>("LTrInfCnt");
}

// The binders from the current layers, which a tab or a track load changed.
void CGui::UpdateVegetPages()
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    // The indexes are used as they stand, in the range that BindVegetPages and the tab handlers
    // clamp them to.
    vl::GrassLayer& g = s->grLayers[size_t(grassLayer)];
    vl::GrassChannel& c = s->grChan[size_t(grassChannel)];
    vl::VegetLayer& v = s->vegLayers[size_t(vegetLayer)];
    // One entry for each slider, in the order of the rows in BindVegetPages. A null marks a
    // whole-number slider, whose pointer stands at the same position in ints: entry 2 is LGrChan,
    // so floats[2] is null and ints[2] points to iChan.
    float* floats[] = {&s->densGrass, &g.dens,    nullptr,    &g.minSx,   &g.maxSx,    &g.minSy,
                       &g.maxSy,      &c.angMin,  &c.angMax,  &c.angSm,   &c.hMin,     &c.hMax,
                       &c.hSm,        &c.rdPow,   &c.noise,   &c.nFreq,   nullptr,     &c.nPers,
                       &c.nPow,       &v.dens,    nullptr,    nullptr,    &v.minScale, &v.maxScale,
                       &v.maxTerAng,  &v.minTerH, &v.maxTerH, &v.maxDepth};
    int* ints[std::size(floats)] = {};
    // These four positions must match the nulls in floats, or a slider would be given a null
    // pointer.
    ints[2] = &g.iChan, ints[16] = &c.nOct, ints[20] = &v.addRdist, ints[21] = &v.maxRdist;
    static_assert(std::size(floats) == std::tuple_size<decltype(vegetSliders)>::value);
    for (size_t k = 0; k < vegetSliders.size(); ++k)
    {
        if (floats[k])
            vegetSliders[k].SetPtrF(floats[k]);
        else
            vegetSliders[k].SetPtrI(ints[k]);
        // The pointer is changed first, so that the slider is refreshed from the newly chosen
        // layer.
        vegetSliders[k].Update();
    }
    grassOn.SetPtr(&g.on);
    vegetOn.SetPtr(&v.on);
    UpdateGrassPage();
    UpdateVegetPage();
}

// Refreshes the shown values without moving any pointer, so it suits changes within the current
// layer; after a change of layer UpdateVegetPages has to run.
void CGui::UpdateGrassPage()
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    for (SliderValue& v : vegetSliders) v.Update();
    grassOn.Update();
    const vl::GrassLayer& g = s->grLayers[size_t(grassLayer)];
    if (pickGrass) pickGrass->setCaption(g.material.empty() ? Tags(NoneCaption) : g.material);
    int on = 0;
    // Counts the enabled layers of the whole scene, not just the one on the current tab.
    for (const vl::GrassLayer& l : s->grLayers) on += l.on ? 1 : 0;
    SetUsedText(grassAll, on, 4);
}

void CGui::UpdateVegetPage()
{
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    for (SliderValue& v : vegetSliders) v.Update();
    vegetOn.Update();
    const vl::VegetLayer& v = s->vegLayers[size_t(vegetLayer)];
    std::string mesh = v.name;
    // Drops the extension for display: "fern.mesh" has 9 characters and is cut to 4, "fern". A
    // name that is nothing but ".mesh" stays whole, since the length must exceed 5.
    if (mesh.size() > 5 && mesh.compare(mesh.size() - 5, 5, ".mesh") == 0) mesh.resize(mesh.size() - 5);
    if (pickVeget) pickVeget->setCaption(mesh.empty() ? Tags(NoneCaption) : mesh);
    SetUsedText(vegetAll, int(s->vegUsed.size()), 15);
    if (vegetCount) vegetCount->setCaption(Tags("#{Count}") + ": " + std::to_string(v.count));
}

void CGui::SetUsedText(MyGUI::TextBox* t, int n, int max)
{
    if (!t) return;
    t->setCaption(Tags("#{Used}") + ": " + std::to_string(n));
    // Reaching max gives index 4, yellow; the reds lie beyond it. With max 15, a count of 8 gives
    // 32 / 15 = 2, green, and 27 gives 108 / 15 = 7, the last colour. The inner max prevents a
    // division by zero, and the clamp keeps larger counts inside the table.
    t->setTextColour(UsedCountColours[std::clamp(n * 4 / std::max(1, max), 0, 7)]);
}

void CGui::OnLGrLayTab(MyGUI::TabControl*, size_t t)
{
    grassLayer = std::clamp(int(t), 0, vl::Scene::kGrass - 1);
    UpdateVegetPages();
    UpdateColours();
}

// Chooses which channel the sliders edit. The channel a grass layer uses is its own iChan, set by
// the LGrChan slider, and stays as it was.
void CGui::OnGrChanTab(MyGUI::TabControl*, size_t t)
{
    grassChannel = std::clamp(int(t), 0, vl::Scene::kGrChan - 1);
    UpdateVegetPages();
}

void CGui::OnLTrNumTab(MyGUI::TabControl*, size_t t)
{
    vegetLayer = std::clamp(int(t), 0, vl::Scene::kVeget - 1);
    UpdateVegetPages();
    const vl::VegetLayer& v = app->scene->vegLayers[size_t(vegetLayer)];
    std::string mesh = v.name;
    if (mesh.size() > 5 && mesh.compare(mesh.size() - 5, 5, ".mesh") == 0) mesh.resize(mesh.size() - 5);
    // The pick list is searched by the name without its extension, while the preview below takes
    // the full mesh name. A layer with no mesh leaves the preview unchanged.
    SelectPickRow(PickVeget, mesh);
    if (!v.name.empty()) SetPreviewMesh(v.name, v.material);
}

void CGui::OnLTrScale(SliderValue*)
{
    UpdateObjInfo();
}

// Brings the count of enabled layers up to date; the grass itself is rebuilt only through
// OnUpdateGrass.
void CGui::OnLGrEnabled(Check*)
{
    UpdateGrassPage();
}

void CGui::OnLTrEnabled(Check*)
{
    // Comes before the page refresh, which reads the scene's list of used layers for its count.
    if (app && app->scene) app->scene->UpdateVegetLayers();
    UpdateVegetPage();
}

void CGui::OnUpdateGrass(MyGUI::Widget*)
{
    // The first flag of RebuildVegetation stands for the vegetation layers and the second for
    // grass, so this leaves the vegetation layers alone.
    if (app && VegetationShown("grass")) app->RebuildVegetation(false, true);
}

void CGui::OnUpdateVeget(MyGUI::Widget*)
{
    if (app && VegetationShown("vegetation")) app->RebuildVegetation(true, false);
    // Runs after the rebuild so that the layer's count is read again; it also runs when nothing
    // was rebuilt.
    UpdateVegetPage();
}

// More than a query: it also shows a status message and writes to the log, so call it once per
// request and only with app set. The message appears before the rebuild, which the caller starts
// on true.
bool CGui::VegetationShown(const char* what)
{
    // Hidden, nothing is built: the author is told how to show it instead.
    if (pSet->vegetOn)
    {
        app->ShowStatus("#{Updated}", 0.5f, 1.f, 0.7f);
        LogO(std::string("Rebuilding the ") + what);
        return true;
    }
    app->ShowStatus("#{VegetationHidden}", 1.f, 0.7f, 0.3f);
    LogO(std::string("Not rebuilt, the vegetation is hidden: the ") + what);
    return false;
}
