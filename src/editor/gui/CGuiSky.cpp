// The edit window's sky page and the global vegetation values: sliders bound to the scene,
// the rain combos and the fog, weather and emitter switches.
#include "app/App.h"
#include "common/data/DataSets.h"
#include "common/data/ReverbsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include "gui/ParticleScripts.h"
#include "gui/SliderRow.h"
#include <MyGUI.h>
#include <OgreSceneNode.h>
#include <iterator>

// Connects the sky page's sliders, switches and combos to the current scene and the settings, and
// applies the changes that need more than a stored number. BindScenePages sets the widgets up from
// tables and fills the combos; UpdateScenePages goes the other way and shows the scene's values in
// them. The handlers pass a change on to the scene container for the sun, fog, sky rotation and
// emitters, while a new weather choice rebuilds the sky. The sliders are given addresses inside
// the scene, so nothing is bound while there is none.
void CGui::BindScenePages()
{
    vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    struct Row
    {
        SliderRow slider;
        // Null where storing the number is enough; the loop below then attaches no handler.
        void (CGui::*changed)(SliderValue*);
    };
    // Ranges and defaults of the scene description's values; the vegetation ones take
    // effect when the vegetation is built again, the wind and rain ones each frame.
    const Row rows[] = {
        {{"SkyYaw", &s->skyYaw, nullptr, -180.f, 180.f, 1.f, 1, 4, 0.f}, &CGui::OnSkyYaw},
        {{"SunPitch", &s->ldPitch, nullptr, 0.f, 90.f, 1.f, 1, 4, 54.f}, &CGui::OnSun},
        {{"SunYaw", &s->ldYaw, nullptr, -180.f, 180.f, 1.f, 1, 4, -123.f}, &CGui::OnSun},
        {{"FogStart", &s->fogStart, nullptr, 0.f, 4000.f, 2.f, 0, 3, 100.f}, &CGui::OnFogChange},
        {{"FogEnd", &s->fogEnd, nullptr, 0.f, 9000.f, 2.f, 0, 3, 600.f}, &CGui::OnFogChange},
        {{"FogHStart", &s->fogHStart, nullptr, 0.f, 2000.f, 2.f, 0, 3, 0.f}, &CGui::OnFogChange},
        {{"FogHEnd", &s->fogHEnd, nullptr, 0.f, 2000.f, 2.f, 0, 3, 60.f}, &CGui::OnFogChange},
        {{"FogHeight", &s->fogHeight, nullptr, -200.f, 200.f, 1.f, 1, 4, -300.f}, &CGui::OnFogChange},
        {{"FogHDensity", &s->fogHDensity, nullptr, 0.f, 200.f, 2.f, 1, 4, 60.f}, &CGui::OnFogChange},
        {{"FogHDmg", &s->fogHDmg, nullptr, 0.f, 30.f, 1.5f, 1, 3, 0.f}, nullptr},
        {{"WindForce", &s->windAmt, nullptr, 0.f, 6.f, 1.f, 2, 5, 0.f}, nullptr},
        {{"WindOfs", &s->windOfs, nullptr, 0.f, 3.f, 2.f, 2, 5, 0.f}, nullptr},
        {{"WindAmpl", &s->windAmp, nullptr, 0.f, 4.f, 2.f, 2, 5, 0.3f}, nullptr},
        {{"WindFreq", &s->windFreq, nullptr, 0.01f, 4.f, 2.f, 2, 5, 0.4f}, nullptr},
        {{"WindYaw", &s->windYaw, nullptr, -180.f, 180.f, 1.f, 1, 4, 0.f}, nullptr},
        {{"RainRate0", nullptr, &s->rainEmit[0], 0.f, 90000.f, 2.5f, 0, 0, 1000.f}, nullptr},
        {{"RainRate1", nullptr, &s->rainEmit[1], 0.f, 90000.f, 2.5f, 0, 0, 1000.f}, nullptr},
        {{"TrGlobDens", &s->densTrees, nullptr, 0.f, 3.f, 2.f, 2, 4, 0.3f}, nullptr},
        {{"TrRdDist", nullptr, &s->trRdDist, 0.f, 6.f, 1.f, 0, 0, 1.f}, nullptr},
        {{"GrDensSmooth", nullptr, &s->grDensSmooth, 0.f, 10.f, 1.f, 0, 0, 3.f}, nullptr},
    };
    // Slider k takes row k, so both arrays must have the same length.
    static_assert(std::size(rows) == std::tuple_size<decltype(sceneSliders)>::value);
    for (size_t k = 0; k < sceneSliders.size(); ++k)
    {
        const Row& r = rows[k];
        SliderValue& v = sceneSliders[k];
        InitSlider(v, r.slider);
        // InitSlider runs on every call, so the slider gets the address in the present scene, but
        // the handler is added only once. Otherwise each further binding would add another call
        // per change.
        if (r.changed && v.eventChanged.empty()) v.eventChanged += MyGUI::newDelegate(this, r.changed);
    }

    struct CheckRow
    {
        const char* name;
        bool* value;
        void (CGui::*changed)(Check*);
    };
    // These switches point into the settings, not into the scene like the sliders above.
    const CheckRow checkRows[] = {{"FogEnable", &pSet->fog, &CGui::OnFogCheck},
                                  {"WeatherEnable", &pSet->weather, nullptr},
                                  {"EmittersEnable", &pSet->emitters, &CGui::OnEmittersEnable}};
    static_assert(std::size(checkRows) == std::tuple_size<decltype(skyChecks)>::value);
    for (size_t k = 0; k < skyChecks.size(); ++k)
    {
        skyChecks[k].Init(checkRows[k].name, checkRows[k].value);
        if (checkRows[k].changed && skyChecks[k].eventChanged.empty())
            skyChecks[k].eventChanged += MyGUI::newDelegate(this, checkRows[k].changed);
    }
    InitRainCombos();
    InitReverbs();
}

// The weather particle systems we ship, each a choice of both rain combos.
void CGui::InitRainCombos()
{
    const std::vector<std::string> names = vl::ReadParticleNames(*com, "weather.particle", true);
    for (size_t i = 0; i < rainCmb.size(); ++i)
    {
        // The last character of the widget's name is its slot, as in RainCmb0 and RainCmb1.
        // OnRainCmb reads the same character back, so the two must agree on the name.
        MyGUI::ComboBox* c = rainCmb[i] = Find<MyGUI::ComboBox>("RainCmb" + std::to_string(i));
        if (!c) continue;
        // Emptied first, so filling the combo again doesn't list the names twice.
        c->removeAllItems();
        c->addItem(""); // no weather in that slot
        for (const std::string& n : names) c->addItem(n);
        if (c->eventComboChangePosition.empty())
            c->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::OnRainCmb);
    }
}

// The reverb sets we ship, by name; the description may have no place in the layouts.
void CGui::InitReverbs()
{
    reverbDescr = Find<MyGUI::TextBox>("txtRevebDescr", false);
    reverbsCmb = Find<MyGUI::ComboBox>("CmbReverbs");
    if (!reverbsCmb) return;
    if (reverbsCmb->eventComboChangePosition.empty())
        reverbsCmb->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::OnCmbReverbs);
    // Emptied before the sets are looked up, so without them the combo holds no names from an
    // earlier fill.
    reverbsCmb->removeAllItems();
    const vl::ReverbsXml* r = app && app->sc && app->sc->data ? app->sc->data->reverbs.get() : nullptr;
    if (!r)
    {
        LogO("!Reverb sets not loaded, the reverbs combo stays empty");
        return;
    }
    for (const vl::ReverbSet& set : r->revs) reverbsCmb->addItem(set.name);
}

void CGui::OnCmbReverbs(MyGUI::ComboBox* c, size_t index)
{
    vl::Scene* s = app ? app->scene : nullptr;
    // The range test also turns away ITEM_NONE, which is the largest size_t and so above any item
    // count.
    if (!c || !s || index >= c->getItemCount()) return;
    s->sReverbs = c->getItemNameAt(index).asUTF8();
    // The description is taken from revSet, not from the name, so the set is updated between
    // storing the name and showing the text.
    s->UpdRevSet();
    UpdateReverbDescr();
    LogO("Reverbs: " + s->sReverbs);
}

void CGui::UpdateReverbDescr()
{
    const vl::Scene* s = app ? app->scene : nullptr;
    // Without a scene the caption is emptied, so no earlier description stays on the page.
    if (reverbDescr) reverbDescr->setCaption(s ? s->revSet.descr : std::string());
}

void CGui::UpdateScenePages()
{
    for (SliderValue& v : sceneSliders) v.Update();
    for (Check& c : skyChecks) c.Update();
    const vl::Scene* s = app ? app->scene : nullptr;
    if (!s) return;
    if (pickSky) pickSky->setCaption(s->skyMtr.empty() ? std::string("#{Pick}") : s->skyMtr);
    for (size_t i = 0; i < rainCmb.size(); ++i)
        if (MyGUI::ComboBox* c = rainCmb[i])
        {
            // Cleared before the search, so a name the combo doesn't hold leaves no row chosen
            // instead of the previous one. An empty rainName matches the blank first item and
            // selects row 0.
            c->setIndexSelected(MyGUI::ITEM_NONE);
            for (size_t k = 0; k < c->getItemCount(); ++k)
                if (c->getItemNameAt(k).asUTF8() == s->rainName[i]) c->setIndexSelected(k);
        }
    if (reverbsCmb)
    {
        reverbsCmb->setIndexSelected(MyGUI::ITEM_NONE);
        for (size_t k = 0; k < reverbsCmb->getItemCount(); ++k)
            if (reverbsCmb->getItemNameAt(k).asUTF8() == s->sReverbs) reverbsCmb->setIndexSelected(k);
        // A reverb name that isn't among the items, for instance because the sets weren't loaded,
        // is still shown as plain text.
        if (reverbsCmb->getIndexSelected() == MyGUI::ITEM_NONE) reverbsCmb->setCaption(s->sReverbs);
    }
    UpdateReverbDescr();
    UpdateVegetPages();
    UpdateTrackStats();
    UpdateColours();
}

void CGui::OnRainCmb(MyGUI::ComboBox* c, size_t index)
{
    if (!c || !app || !app->scene || !app->sc) return;
    const std::string& n = c->getName();
    // "RainCmb" has seven characters, so n[7] is the slot digit: "RainCmb1" gives slot 1. Any
    // other name, one too short included, gives slot 0.
    const size_t slot = n.size() > 7 && n[7] == '1' ? 1 : 0;
    // An index past the items stores an empty name, the same as choosing the blank first item.
    app->scene->rainName[slot] = index < c->getItemCount() ? c->getItemNameAt(index).asUTF8() : std::string();
    LogO("Weather " + std::to_string(slot) + ": " + app->scene->rainName[slot]);
    app->RebuildSky(); // the weather is made with the sky
}

void CGui::OnSkyYaw(SliderValue*)
{
    if (!app || !app->sc) return;
    SceneContainer& sc = *app->sc;
    // The orientation is set from the value and not added to the old one, so repeated slider
    // events don't build up: a skyYaw of 30 gives -30 degrees about Y however often this runs.
    // Empty entries of skyNode are skipped.
    for (Ogre::SceneNode* n : sc.skyNode)
        if (n) n->setOrientation(Ogre::Quaternion(Ogre::Degree(-app->scene->skyYaw), Ogre::Vector3::UNIT_Y));
    sc.UpdateSun(0.f); // the sun turns with the sky
}

void CGui::OnSun(SliderValue*)
{
    if (app && app->sc) app->sc->UpdateSun(0.f);
}

void CGui::OnFogChange(SliderValue*)
{
    if (app && app->sc) app->sc->UpdateFog();
}

void CGui::OnFogCheck(Check*)
{
    // The slider argument is never read, so null will do; the switch and the fog sliders share one
    // update.
    OnFogChange(nullptr);
}

// The emitters follow the switch in the shown scene; the track keeps them either way.
void CGui::OnEmittersEnable(Check*)
{
    if (!app || !app->sc) return;
    // The old emitters go before new ones are made, so the second call starts from none. False
    // leaves the track's own list alone, where the particle delete tool passes true.
    app->sc->DestroyEmitters(false);
    app->sc->CreateEmitters(false);
}
