// What an option does to the running game beyond storing its setting.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/car/CarModel.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/hud/Hud.h"
#include "game/hud/HudArrowMath.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/DataSets.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/road/SplineRoad.h"
#include "common/scene/SceneContainer.h"
#include "render/Wireframe.h"
#include "vehicle/CarPreview.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
// The slider keeps its own int; the car models, the camera and the simulation thread
// read the one program-wide value.
void HandCarPreview(SliderValue* s)
{
    // The value is held to 0..3, so a slider at 5 would store 3. The store is atomic because
    // another thread reads the value. A slider not yet bound to an int is ignored.
    if (s && s->pInt) carPreviewMode.store(std::clamp(*s->pInt, 0, 3));
}
} // namespace

void CGui::BindOptionHandlers()
{
    // The binders outlive the widgets: a rebuild finds their handlers in place.
    using CheckHandler = void (CGui::*)(Check*);
    // Pairs a widget's name with the method that acts on its change. Several names may share one
    // handler, as the handlers read the settings and not the widget that called them.
    const std::pair<const char*, CheckHandler> checks[] = {
        {"Digits", &CGui::OnHudRedisplay},     {"Gauges", &CGui::OnHudRedisplay},
        {"CamInfo", &CGui::OnHudRedisplay},    {"Times", &CGui::OnHudRedisplay},
        {"ProfilerTxt", &CGui::OnHudRedisplay}, {"CarDbgTxt", &CGui::OnHudRedisplay},
        {"CarDbgSurf", &CGui::OnHudRedisplay}, {"Minimap", &CGui::OnHudRedisplay},
        {"CarTireVis", &CGui::OnHudRebuild},   {"Arrow", &CGui::OnChkArrow},
        {"ChkBeam", &CGui::OnChkBeam},         {"ChkTrail", &CGui::OnChkTrail},
        {"ParticlesOn", &CGui::OnParticlesTrails}, {"TrailsOn", &CGui::OnParticlesTrails},
        {"ReverseOn", &CGui::OnReverse},       {"Wireframe", &CGui::OnWireframe},
        {"Graphs", &CGui::OnGraphs},           {"CarGear", &CGui::OnCarAutos},
        {"CarRear", &CGui::OnCarAutos},        {"CarRearThrInv", &CGui::OnCarAutos},
        {"ChampRev", &CGui::OnCareerFilter},   {"Ch_All", &CGui::OnCareerFilter},
    };
    // A handler is added only to an empty event, since adding it twice would run it twice for each
    // change. A binder that got another handler earlier is therefore passed over here.
    for (auto [w, h] : checks)
        if (Check& c = Ck(w); c.eventChanged.empty()) c.eventChanged += MyGUI::newDelegate(this, h);

    using SliderHandler = void (CGui::*)(SliderValue*);
    const std::pair<const char*, SliderHandler> sliders[] = {
        {"VolMaster", &CGui::OnVolMaster},   {"VolHud", &CGui::OnVolHud},
        {"TypeGaug", &CGui::OnSliderRebuild}, {"SizeGaug", &CGui::OnSliderHud},
        {"SizeMinimap", &CGui::OnSliderHud}, {"ZoomMinimap", &CGui::OnSliderHud},
        {"SizeArrow", &CGui::OnSizeArrow},   {"SimQuality", &CGui::OnSimQuality},
    };
    for (auto [w, h] : sliders)
        if (SliderValue& s = Sv(w); s.eventChanged.empty()) s.eventChanged += MyGUI::newDelegate(this, h);
    // Stands apart from the table because its handler is a free function, which does not fit the
    // member pointer type.
    if (SliderValue& s = Sv("CarPrv"); s.eventChanged.empty()) s.eventChanged += MyGUI::newDelegate(&HandCarPreview);

    using ComboHandler = void (CGui::*)(ComboBinder*);
    const std::pair<const char*, ComboHandler> combos[] = {
        {"CmbBoost", &CGui::OnBoostType},
        {"CmbGraphsType", &CGui::OnGraphsType},
    };
    for (auto [w, h] : combos)
        if (ComboBinder& c = Cb(w); c.eventChanged.empty()) c.eventChanged += MyGUI::newDelegate(this, h);
}

//  HUD
void CGui::HudRedisplay()
{
    // Before the HUD has been created there is nothing to show, and the settings are read when it
    // is.
    if (pApp->hud && pApp->hud->Created()) pApp->hud->Show(pApp->guiShown);
}
void CGui::OnHudRedisplay(Check*)
{
    HudRedisplay();
}
void CGui::OnHudRebuild(Check*)
{
    // Only raises a flag, so the HUD is not torn down and rebuilt inside the widget's own event.
    pApp->hudRebuild = true;
}
void CGui::OnSliderRebuild(SliderValue*)
{
    pApp->hudRebuild = true;
}
void CGui::OnSliderHud(SliderValue*)
{
    // A change of size or zoom needs only a new layout, which is requested here and not done at
    // once.
    if (pApp->hud) pApp->hud->layoutRequested = true;
}
void CGui::OnBoostType(ComboBinder*)
{
    HudRedisplay();
}

// While a replay plays, this option overrides the arrow and beam settings. They are not changed,
// so the aids can return afterwards.
bool CGui::HudAidsHidden() const
{
    return pApp->replayPlay && pSet->rpl_hideHudAids;
}

// Works out the visibility from the settings and the replay state, so it can be called whenever
// either of them changes.
void CGui::UpdateArrowsVisibility()
{
    if (!pApp->hud) return;
    const bool v = pSet->check_arrow && !HudAidsHidden();
    for (HudArrow& a : pApp->hud->chkArrows) a.SetVisible(v);
    for (HudArrow& a : pApp->hud->collectArrows) a.SetVisible(v);
}
void CGui::OnChkArrow(Check*)
{
    UpdateArrowsVisibility();
}

void CGui::OnSizeArrow(SliderValue*)
{
    // the arrows of a hidden HUD take the size when the next race makes them
    if (!pSet->hud_on || !pApp->hud) return;
    // the shape the race's arrows are made with, so the next race looks the same
    const Ogre::Vector3 scale = HudArrowMath::CheckArrowScale(pSet->size_arrow);
    for (HudArrow& a : pApp->hud->chkArrows) a.SetScale(scale);
}

void CGui::OnChkBeam(Check*)
{
    const bool show = pSet->check_beam && !HudAidsHidden();
    for (auto& m : pApp->cars)
        if (m) m->ShowCheckpointBeam(show);
}

void CGui::OnChkTrail(Check*)
{
    // switched on, the trail comes with the next race's roads
    if (pSet->trail_show || !pApp->sc) return;
    // Switching off takes effect at once on the trail roads that exist; empty entries are skipped.
    for (SplineRoad* r : pApp->sc->trail)
        if (r) r->SetVisible(false);
}

void CGui::OnParticlesTrails(Check*)
{
    for (auto& m : pApp->cars)
        if (m) m->ShowParticlesTrails(true);
}

void CGui::OnReverse(Check*)
{
    if (pGuiCom) pGuiCom->ReadTrackInfo();
}

void CGui::OnWireframe(Check*)
{
    vl::render::SetWireframe(pApp->mSceneMgr, wireframe);
}

void CGui::OnGraphs(Check*)
{
    pApp->graphs.SetVisible(pSet->graphs, pSet->te_reference, pSet->sounds_info);
}

void CGui::OnGraphsType(ComboBinder*)
{
    // The label is updated even while the GUI is still being built, but the graphs are rebuilt
    // only once it is ready. The old ones must be destroyed before new ones are created.
    if (valGraphsType) valGraphsType->setCaption(std::to_string(pSet->graphs_type));
    if (!bGuiReady) return;
    pApp->DestroyGraphs();
    pApp->CreateGraphs();
}

//  sound
void CGui::OnVolMaster(SliderValue*)
{
    if (pGameSim) pGameSim->ApplySettings();
}
void CGui::OnVolHud(SliderValue*)
{
    if (pGameSim) pGameSim->SetHudSoundsGain();
}

//  car: driving aids and steering
void CGui::OnCarAutos(Check*)
{
    if (pGameSim) pGameSim->ApplySettings();
}

// Returns null when no challenge is being played, the tables are not loaded or the number lies
// past the end of the list. The pointer leads into the list itself, so use it at once and do not
// keep it.
const vl::Challenge* CGui::ActiveChallenge() const
{
    const int i = pSet->game.chall_num;
    if (i < 0 || !pApp->sc || !pApp->sc->data || !pApp->sc->data->challs) return nullptr;
    const auto& all = pApp->sc->data->challs->all;
    return i < int(all.size()) ? &all[size_t(i)] : nullptr;
}

void CGui::OnDrivingAid(MyGUI::Widget* w)
{
    // A widget other than the ABS button, null included, is taken for TCS.
    const bool isAbs = w && w == btCarABS;
    if (const vl::Challenge* ch = ActiveChallenge())
        if (!(isAbs ? ch->abs : ch->tcs)) return; // the challenge's rules stand
    // A reference, so the flip below changes the setting itself. In a challenge that rules out
    // ABS, a click on that button has already returned above and leaves the setting alone.
    bool& on = isAbs ? pSet->abs : pSet->tcs;
    on = !on;
    if (MyGUI::Button* b = isAbs ? btCarABS : btCarTCS) b->setStateSelected(on);
    if (pGameSim) pGameSim->ApplySettings();
}

void CGui::InitSteerPage()
{
    if (auto* t = Find<MyGUI::TabControl>("tabCarTires"))
    {
        t->eventTabChangeSelect += MyGUI::newDelegate(this, &CGui::OnTabCarTires);
        // Returns to the set chosen before a rebuild. A negative steerSet becomes a huge size_t
        // and fails the test.
        if (size_t(steerSet) < t->getItemCount()) t->setIndexSelected(size_t(steerSet));
    }
    for (const char* n : {"SSSReset", "SteerReset"})
        if (auto* b = Find<MyGUI::Button>(n); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnSteerReset);
    // Called directly, so the sliders follow steerSet even when the tab control was not found.
    BindSteerSliders();
}

// Three sliders edit the chosen set, while SteerRangeSim goes by simulation mode and ignores the
// set. That is why this runs after a change of either. The clamp keeps the index within the three
// sets.
void CGui::BindSteerSliders()
{
    const size_t k = size_t(std::clamp(steerSet, 0, 2));
    Sv("SSSEffect").SetPtrF(&pSet->sss_effect[k]);
    Sv("SSSVelFactor").SetPtrF(&pSet->sss_velfactor[k]);
    Sv("SteerRangeSurf").SetPtrF(&pSet->steer_range[k]);
    Sv("SteerRangeSim").SetPtrF(pSet->gui.sim_mode == "easy" ? &pSet->steer_sim_easy : &pSet->steer_sim_normal);
}

void CGui::OnTabCarTires(MyGUI::TabControl*, size_t tab)
{
    // Has to be stored first, because BindSteerSliders reads it. comboSim calls this method with a
    // null tab control, so that argument must stay unused.
    steerSet = int(tab);
    BindSteerSliders();
    UpdateSteerRangeGraph(nullptr);
}

void CGui::OnSteerReset(MyGUI::Widget* w)
{
    // SSSReset restores only the two SSS arrays; the other button restores the steering ranges.
    // Either one resets all three sets, not just the one shown.
    if (w && w->getName() == "SSSReset")
    {
        pSet->sss_effect = {0.574f, 0.65f, 0.3f};
        pSet->sss_velfactor = {0.626f, 0.734f, 0.3f};
    }
    else
    {
        pSet->steer_range = {1.f, 0.76f, 0.9f};
        pSet->steer_sim_easy = 0.71f;
        pSet->steer_sim_normal = 1.f;
    }
    // The values were changed behind the sliders, so they are bound again before the graph is
    // redrawn.
    BindSteerSliders();
    UpdateSteerRangeGraph(nullptr);
}

//  player tabs of the car pages
void CGui::OnPlayerTab(MyGUI::TabControl*, size_t index)
{
    const int t = int(index);
    // Must be set before UpdateCarDetails runs, because that ends in SetCarSetting, which writes
    // to the slot of this tab. With the old value, the new player's car would overwrite the
    // previous player's choice.
    carPlayerTab = t;
    if (t < 6 && carList)
    {
        const std::string& car = pSet->gui.car[size_t(t)];
        for (size_t row = 0; row < carList->getItemCount(); ++row)
        {
            const std::string cell = carList->getItemNameAt(row);
            // The cell's colour code of 7 characters is cut off before the comparison, as in
            // UpdateCarDetails.
            if (cell.size() > 7 && cell.substr(7) == car)
            {
                carList->setIndexSelected(row);
                UpdateCarDetails(carList, row);
            }
        }
    }
    // Tabs from 6 up have no car to choose, so the list is hidden there.
    if (carList) carList->setVisible(t < 6);
    // Both tab controls show the same player, so a click on one moves the other too, if it has
    // that many tabs.
    for (MyGUI::TabControl* tab : {tabPlayer, tabPlayer2})
        if (tab && index < tab->getItemCount()) tab->setIndexSelected(index);
    UpdatePaint(false); // the paint page shows the player's paint, the cars keep theirs
}
