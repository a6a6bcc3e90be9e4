// Graphics options page: every widget bound to its setting, with the handlers that
// apply a change at once where the renderer can.
#include "CGuiComFind.h"
#include "GraphicsPresets.h"
#include "GuiComHost.h"
#include "SimInfo.h"
#include "Slider.h"
#include "common/settings/Settings.h"
#include <MyGUI_Button.h>
#include <MyGUI_ComboBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_TextBox.h>
#include <functional>

namespace
{
// Replaces #{...} tags by the current language's texts, so strings built with it have to be made
// again after a language change.
std::string Tr(const std::string& tags)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(tags);
}
// Labels for size sliders, which store a step instead of the size itself: step 0 reads 256, step 3
// reads 2048 and step 5 reads 8192. Sliders with a shorter range leave the last entries unused.
std::map<int, std::string> SizeTexts()
{
    std::map<int, std::string> t;
    for (int i = 0; i <= 5; ++i) t[i] = std::to_string(256 << i);
    return t;
}
std::map<int, std::string> TriplanarTexts()
{
    return {{0, Tr("0 #{None}")}, {1, Tr("1 #{Diffuse}")}, {2, Tr("2 #{Specular}")}, {3, Tr("3 = #{Normal}")}};
}
// Takes ownership of the delegate: the button's event keeps it, or it is deleted when the button
// already has a handler. That way, binding the same widget again does not make one click act
// twice. The lookup throws on a missing name by default, so the result is used without a test.
void OnButton(MyGUI::Gui* gui, const std::string& name, MyGUI::delegates::DelegateFunction<MyGUI::Widget*>* d)
{
    MyGUI::Widget* b = gui->findWidgetT(name);
    if (b->eventMouseButtonClick.empty())
        b->eventMouseButtonClick += d;
    else
        delete d;
}
} // namespace

// Binds the page by tables of rows, each tying a widget name to the address of a setting. It can
// run again after a rebuild, since map entries are reused, lists are emptied before filling and
// handlers are added only where none exist. gui must be set before the call.
void CGuiCom::InitGraphicsOptions()
{
    SettingsCom& s = *com;
    // The densities the vegetation sliders edit: the game's menu setup, the editor's own.
    float* trees = settings ? &settings->gui.trees : &com->trees;
    float* bushes = settings ? &settings->gui.bushes : &com->bushes;
    const std::string km = Tr(" #{UnitKm}");
    using Handler = void (CGuiCom::*)(SliderValue*);
    // Rows with this handler reach the renderer while the slider moves. Rows with a null handler
    // just store the value, which takes effect when something reads it later, such as an Apply
    // button.
    const Handler apply = &CGuiCom::OnGraphicsChange;
    // The editor has no cars: moving these only stores the value.
    const Handler lights = Editor() ? nullptr : apply;

    // Rows are filled by position, so swapping two neighbouring numbers still compiles. The order
    // is minimum, maximum, power, digits, width, multiplier, unit, and then the reset value.
    struct FloatRow
    {
        const char* name;
        float* value;
        float min, max, power;
        int digits, width;
        float multiplier;
        std::string unit;
        float reset;
        Handler handler;
    };
    // Unlike FloatRow, it can carry a text for each value; an empty map means plain numbers.
    struct IntRow
    {
        const char* name;
        int* value;
        int min, max;
        float power;
        int reset;
        Handler handler;
        std::map<int, std::string> texts;
    };
    auto bindF = [&](const FloatRow& r) {
        // Creates the entry on the first pass and finds the same one on later passes. Entries of a
        // std::map do not move, so a bound slider stays at its address while further rows are
        // added.
        SliderValue& sv = graphSliders[r.name];
        sv.InitFull(r.name, r.value, r.min, r.max, r.power, r.digits, r.width, r.multiplier, r.unit);
        sv.SetDefaultF(r.reset);
        // The entry outlives the widgets it was bound to, so its handler may still be there from
        // an earlier pass. A second one would run each change twice.
        if (r.handler && sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, r.handler);
    };
    auto bindI = [&](const IntRow& r) {
        SliderValue& sv = graphSliders[r.name];
        sv.valueTexts = r.texts;
        sv.Init(r.name, r.value, r.min, r.max, r.power);
        sv.SetDefaultI(r.reset);
        if (r.handler && sv.eventChanged.empty()) sv.eventChanged += MyGUI::newDelegate(this, r.handler);
    };
    auto bindCheck = [&](const char* name, bool* value) { graphChecks[name].Init(name, value); };

    // Required in the layout: the lookup throws by default when the name is missing.
    btnQuit = gui->findWidget<MyGUI::Button>("Quit");
    OnButton(gui, "Quit", MyGUI::newDelegate(this, &CGuiCom::OnQuit));
    OnButton(gui, "MatEditor", MyGUI::newDelegate(this, &CGuiCom::OnMatEditor));

    bindI({"Fps", &s.fps_bar, 0, 4, 1.f, 1, &CGuiCom::ApplyFpsMode, {}});
    bindF({"FpsMul", &s.fps_mul, 0.1f, 6.f, 1.5f, 2, 4, 1.f, "", 1.f, nullptr});
    // Optional in the layout, hence the lookup and the cast that do not throw.
    MyGUI::Widget* info = gui->findWidgetT("FpsInfo", false);
    txFpsInfo = info ? info->castType<MyGUI::TextBox>(false) : nullptr;
    // Has to follow the lookup above, because it writes the mode's description into that text.
    // Without this call the text would wait for the first move of the slider.
    ApplyFpsMode();

    bindF({"LodBias", &s.lod_bias, 0.01f, 4.f, 1.5f, 2, 4, 1.f, "", 1.f, apply});
    bindF({"RoadDist", &s.road_dist, 0.f, 5.f, 2.f, 2, 5, 1.f, "", 1.6f, nullptr});
    // The setting stays in metres, and the multiplier converts it for the kilometre unit: 60000
    // reads as 60 km.
    bindF({"ViewDist", &s.view_distance, 50.f, 60000.f, 2.f, 1, 4, 0.001f, km, 60000.f, apply});

    cmbTexFilter = gui->findWidget<MyGUI::ComboBox>("TexFiltering");
    if (cmbTexFilter->eventComboChangePosition.empty())
        cmbTexFilter->eventComboChangePosition += MyGUI::newDelegate(this, &CGuiCom::OnTexFilter);
    // Emptied first, or a second pass would append the same choices again.
    cmbTexFilter->removeAllItems();
    for (const char* t : {"#{Bilinear}", "#{Trilinear}", "#{Anisotropic}", "#{Anisotropic} #{RplAll}"})
        cmbTexFilter->addItem(Tr(t));
    // The cast turns a negative setting into a huge number, so this one test covers both ends:
    // with four items, both -1 and 4 select nothing.
    cmbTexFilter->setIndexSelected(size_t(s.tex_filter) < cmbTexFilter->getItemCount() ? s.tex_filter
                                                                                       : MyGUI::ITEM_NONE);

    bindI({"Anisotropy", &s.anisotropy, 1, 16, 1.f, 4, nullptr, {}});
    bindI({"TerTripl", &s.ter_tripl, 0, 2, 1.f, 1, nullptr, TriplanarTexts()});
    bindI({"TriplHoriz", &s.tripl_horiz, 0, 2, 1.f, 0, nullptr, TriplanarTexts()});
    bindI({"TerLod", &s.ter_lod, 0, 5, 1.f, 2, apply, {}});
    bindI({"HorizLod", &s.horiz_lod, 0, 5, 1.f, 2, apply, {}});
    bindI({"Horizons", &s.horizons, 0, 3, 1.f, 2, nullptr, {}});

    // In the game this edits the menu's setup, and the density takes effect once ApplyVegetation
    // copies it.
    bindF({"Trees", trees, 0.f, 9.f, 2.f, 2, 4, 1.f, "", 1.5f, nullptr});
    bindF({"TreesDist", &s.trees_dist, 0.1f, 9.f, 2.f, 2, 4, 1.f, "", 1.f, nullptr});
    bindF({"Bush", bushes, 0.f, 9.f, 2.f, 2, 4, 1.f, "", 1.f, nullptr});
    bindF({"BushDist", &s.bushes_dist, 0.1f, 9.f, 2.f, 2, 4, 1.f, "", 1.f, nullptr});
    bindF({"Grass", &s.grass, 0.f, 9.f, 2.f, 2, 4, 1.f, "", 1.f, nullptr});
    bindF({"GrassDist", &s.grass_dist, 0.1f, 9.f, 2.f, 2, 4, 1.f, "", 2.f, nullptr});
    bindF({"HorTrees", &s.hor_trees, 0.f, 1.f, 1.f, 2, 4, 1.f, "", 0.5f, nullptr});
    bindF({"HorTreesDist", &s.hor_trees_dist, 0.f, 1.f, 1.f, 2, 4, 1.f, "", 0.5f, nullptr});
    bindF({"HorBush", &s.hor_bushes, 0.f, 1.f, 1.f, 2, 4, 1.f, "", 0.f, nullptr});
    bindF({"HorBushDist", &s.hor_bushes_dist, 0.f, 1.f, 1.f, 2, 4, 1.f, "", 0.f, nullptr});
    bindI({"VegetLimit", &s.veg_limit, 0, 100000, 1.f, 20000, nullptr, {}});
    OnButton(gui, "ApplyVeget", MyGUI::newDelegate(this, &CGuiCom::ApplyVegetation));
    OnButton(gui, "VegetReset", MyGUI::newDelegate(this, &CGuiCom::ResetVegetation));
    // A second button for the same action, as one rebuild covers both groups of sliders.
    OnButton(gui, "HorApplyVeget", MyGUI::newDelegate(this, &CGuiCom::ApplyVegetation));

    bindI({"ShadowType", &s.shadow_type, 0, 2, 1.f, 1, nullptr, {{0, Tr("#{None}")}, {1, Tr("#{FogNormal}")}, {2, "= Soft"}}});
    bindI({"ShadowCount", &s.shadow_count, 1, 5, 1.f, 3, nullptr, {}});
    bindI({"ShadowSize", &s.shadow_size, 0, 5, 1.f, 3, nullptr, SizeTexts()});
    bindF({"ShadowDist", &s.shadow_dist, 20.f, 5000.f, 3.f, 0, 3, 1.f, " m", 600.f, nullptr});
    bindI({"ShadowFilter", &s.shadow_filter, 0, 4, 1.f, 2, nullptr, {}});
    OnButton(gui, "ApplyShadows", MyGUI::newDelegate(this, &CGuiCom::OnApplyShadows));

    // In the editor these names get no entry in the maps, so RefreshGraphicsControls passes them
    // by.
    if (!Editor()) // the cars' lights: the editor has no cars
    {
        bindCheck("LightsFront", &s.li_car);
        bindCheck("LightsFrontShadows", &s.li_car_shadows);
        bindF({"CarLightBright", &s.li_bright, 0.1f, 3.f, 1.f, 2, 4, 1.f, "", 1.f, apply});
        bindI({"LightsGrid", &s.li_grid_quality, 0, 3, 1.f, 0, nullptr, {}});
        bindCheck("LightsBrake", &s.li_brake);
        bindCheck("LightsRevese", &s.li_reverse);
        bindCheck("LightsUnder", &s.li_underglow);
        bindCheck("LightsBoost", &s.li_boost);
        bindCheck("LightsThrust", &s.li_thrust);
    }
    bindCheck("CollectLights", &s.li_collection);
    bindCheck("CollectLiRandom", &s.li_collect_random);
    bindCheck("TrackLights", &s.li_track);

    bindI({"ReflSkip", &s.refl_skip, 0, 1000, 2.f, 0, nullptr, {}});
    bindI({"ReflFaces", &s.refl_faces, 1, 6, 1.f, 1, nullptr, {}});
    // The range ends at 4, so the largest size offered here is 4096, although the texts go on to
    // 8192.
    bindI({"ReflSize", &s.refl_size, 0, 4, 2.f, 0, nullptr, SizeTexts()});
    bindF({"ReflDist", &s.refl_dist, 20.f, 60000.f, 2.f, 1, 4, 0.001f, km, 1000.f, apply});
    bindI({"ReflIbl", &s.refl_ibl, 0, 8, 2.f, 5, nullptr, {}});
    bindF({"ReflLod", &s.refl_lod, 0.01f, 4.f, 1.5f, 2, 4, 1.f, "", 0.4f, apply});
    OnButton(gui, "ApplyRefl", MyGUI::newDelegate(this, &CGuiCom::OnApplyRefl));

    bindCheck("WaterReflection", &s.water_reflect);
    bindCheck("WaterRefraction", &s.water_refract);
    bindI({"WaterSize", &s.water_size, 0, 5, 1.f, 0, nullptr, SizeTexts()});
    bindF({"WaterDist", &s.water_dist, 20.f, 60000.f, 4.f, 1, 4, 0.001f, km, 1000.f, apply});
    bindF({"WaterLod", &s.water_lod, 0.01f, 2.f, 2.f, 2, 4, 1.f, "", 0.4f, nullptr});

    cmbPreset = gui->findWidget<MyGUI::ComboBox>("CmbGraphicsPreset");
    if (cmbPreset->eventComboChangePosition.empty())
        cmbPreset->eventComboChangePosition += MyGUI::newDelegate(this, &CGuiCom::ApplyGraphicsPreset);
    cmbPreset->removeAllItems();
    for (const char* t : vl::GraphicsPresetTags) cmbPreset->addItem(Tr(t));
    // Tested at both ends, so a stored number outside the table leaves the box without a
    // selection.
    cmbPreset->setIndexSelected(s.preset >= 0 && s.preset < vl::GraphicsPresetCount ? size_t(s.preset)
                                                                                    : MyGUI::ITEM_NONE);

    bindF({"Bright", &s.bright, 0.2f, 3.f, 1.f, 2, 4, 1.f, "", 1.f, lights});
    bindF({"Contrast", &s.contrast, 0.2f, 3.f, 1.f, 2, 4, 1.f, "", 1.f, lights});

    bindCheck("StartInMain", &s.start_in_main);
    bindCheck("AutoStart", &s.autostart);
    bindCheck("EscQuits", &s.escquit);
    bindCheck("OgreDialog", &s.ogre_dialog);
    bindCheck("MouseCapture", &s.mouse_capture);
    bindCheck("CacheHlms", &s.cache_hlms);
    bindCheck("CacheShaders", &s.cache_shaders);
    bindCheck("DebugShaders", &s.debug_shaders);
    bindCheck("DebugProperties", &s.debug_properties);
}

// The sliders whose change the renderer takes at once.
void CGuiCom::OnGraphicsChange(SliderValue* sv)
{
    // Values are read from the settings, not from the slider. The names compared below must match
    // those in the rows of InitGraphicsOptions; an unmatched name does nothing.
    const SettingsCom& s = *com;
    const std::string& n = sv->name;
    if (n == "LodBias")
        app->SetCameraLodBias(s.lod_bias);
    else if (n == "ViewDist")
    {
        // The sky's scale is refreshed for the view, reflection and water distances alike, so a
        // new distance slider may need the same call.
        app->UpdateSkyScale();
        app->SetCameraFarClip(s.view_distance);
    }
    else if (n == "TerLod" || n == "HorizLod")
        app->UpdateTerrainLod();
    else if (n == "ReflDist")
    {
        // The call takes distance and detail together, so either slider passes both current
        // values.
        app->SetReflectCamera(s.refl_dist, s.refl_lod);
        app->UpdateSkyScale();
    }
    else if (n == "ReflLod")
        app->SetReflectCamera(s.refl_dist, s.refl_lod);
    else if (n == "WaterDist")
        app->UpdateSkyScale();
    else if (n == "CarLightBright" || n == "Bright" || n == "Contrast")
        app->UpdateLightsBright();
}

// The editor's densities are the ones it plants with, and its host plants only with set.trees on.
void CGuiCom::ApplyVegetation(MyGUI::Widget*)
{
    // Copies the densities from the menu's setup to the running game's before the rebuild. The
    // editor's sliders write straight to its own settings, so it has nothing to copy.
    if (settings)
    {
        settings->game.trees = settings->gui.trees;
        settings->game.bushes = settings->gui.bushes;
    }
    app->RebuildVegetation();
}

// Puts four sliders back to the same values as their defaults in InitGraphicsOptions; change both
// places together. These sliders have no handler, so nothing is replanted until ApplyVegetation
// runs.
void CGuiCom::ResetVegetation(MyGUI::Widget*)
{
    const std::pair<const char*, float> values[] = {{"Trees", 1.5f}, {"Grass", 1.f}, {"TreesDist", 1.f},
                                                    {"GrassDist", 2.f}};
    for (const auto& [name, v] : values)
    {
        auto it = graphSliders.find(name);
        // Passes over a slider that is not bound yet or is not bound to a float.
        if (it != graphSliders.end() && it->second.pFloat) it->second.SetValueF(v);
    }
}

void CGuiCom::ApplyGraphicsPreset(MyGUI::ComboBox*, size_t index)
{
    if (index == MyGUI::ITEM_NONE) return;
    // The game's version works on its whole settings, while the editor's gets the shared part and
    // its own densities. If either refuses the index, the method returns before any control or the
    // renderer is touched.
    if (settings)
    {
        if (!vl::ApplyGraphicsPreset(*settings, int(index))) return;
        UpdateSimInfo();
    }
    else if (!vl::ApplyGraphicsPresetCom(*com, int(index), com->trees, com->bushes))
        return;
    // The settings have changed behind the widgets, so the controls are brought up to date first.
    // ApplyVegetation then carries the preset's densities into the game's setup and replants.
    RefreshGraphicsControls();
    app->RefreshAfterPreset();
    ApplyVegetation();
}

// Goes through the entries that InitGraphicsOptions made, so a newly bound setting is covered
// without a change here. The texture filter box is not in the maps and needs its own step, with
// the same range test as at binding.
void CGuiCom::RefreshGraphicsControls()
{
    for (auto& [name, sv] : graphSliders) sv.Update();
    for (auto& [name, ck] : graphChecks) ck.Update();
    if (cmbTexFilter)
        cmbTexFilter->setIndexSelected(size_t(com->tex_filter) < cmbTexFilter->getItemCount()
                                           ? size_t(com->tex_filter)
                                           : MyGUI::ITEM_NONE);
}

// The slider argument is ignored, so this serves both as the slider's handler and as a plain call
// after the setting changed elsewhere.
void CGuiCom::ApplyFpsMode(SliderValue*)
{
    const vl::FpsMode& m = vl::FpsModeOf(com->fps_bar);
    app->SetFpsBox(m.shown, m.width, m.height);
    // Keyed by the mode's address, which relies on FpsModeOf returning a reference to an object
    // that stays in place.
    static std::map<const vl::FpsMode*, std::string> texts; // built once, on first use
    auto it = texts.find(&m);
    if (it == texts.end()) it = texts.emplace(&m, Tr(m.info)).first;
    if (txFpsInfo) txFpsInfo->setCaption(it->second);
}

// Updating the slider raises no change event, so the new mode has to be applied explicitly
// afterwards. The slider may not exist yet when this is called, hence the lookup.
void CGuiCom::NextFpsMode()
{
    com->fps_bar = vl::NextFpsMode(com->fps_bar);
    auto it = graphSliders.find("Fps");
    if (it != graphSliders.end()) it->second.Update();
    ApplyFpsMode();
}

void CGuiCom::UpdateSimInfo()
{
    if (!settings) return; // the editor simulates no cars
    const std::string text = vl::UpdateSimInfo(*settings);
    // The text is optional and gui may still be null. The first cast tests the type without
    // throwing, so the second one cannot fail.
    MyGUI::Widget* w = gui ? gui->findWidgetT("SimDetail", false) : nullptr;
    if (w && w->castType<MyGUI::TextBox>(false)) w->castType<MyGUI::TextBox>()->setCaption(text);
}

void CGuiCom::OnQuit(MyGUI::Widget*)
{
    app->Quit();
}
void CGuiCom::OnMatEditor(MyGUI::Widget*)
{
    app->OpenMaterialEditor();
}
void CGuiCom::OnApplyShadows(MyGUI::Widget*)
{
    app->ApplyShadowFilter();
}
// The sliders for reflection size and faces have no handler; this button makes the program build
// the reflection again.
void CGuiCom::OnApplyRefl(MyGUI::Widget*)
{
    app->CreateCubeReflect();
}
void CGuiCom::OnTexFilter(MyGUI::ComboBox*, size_t index)
{
    // ITEM_NONE is the largest size_t and would turn into a negative setting. The choice is just
    // stored here, with no call to the renderer.
    if (index != MyGUI::ITEM_NONE) com->tex_filter = int(index);
}
