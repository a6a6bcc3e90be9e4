/*
 * Connects the options pages with the settings. InitOptionBindings finds the widgets, shows the
 * stored values and attaches the handlers; each handler then writes its setting and, where the HUD
 * depends on it, raises hudRebuild on the application. Widgets may be missing from a layout, so
 * pointers are checked before use. While the GUI is being built bGuiReady is false, and some
 * handlers then only show a value without storing it. Game rules go into pSet->gui, the setup that
 * the next race normally copies.
 */
#include "App.h"
#include "CGui.h"
#include "GuiModes.h"
#include "GuiOptionTable.h"
#include "common/NameTables.h"
#include "common/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/Slider.h"
#include "common/gui/TextFormat.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <cmath>

namespace
{
// Each character ends the name of one combo box, such as DevTrkA, and is also its key in
// dev_tracks.
const char* const DevTrackKeys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// Brings a stored index into the list: with 4 entries 7 becomes 3 and -1 becomes 0. The empty list
// is handled first because clamp needs an upper bound that is not below the lower one.
int ClampComboIndex(int value, size_t count)
{
    return count == 0 ? 0 : std::clamp(value, 0, int(count) - 1);
}

// A missing combo is skipped. Call it once per combo, since the handler is added on each call. The
// selection is made before the handler is attached, so filling cannot write to the settings.
void CGui::FillCombo(MyGUI::ComboBox* cmb, const std::vector<std::string>& tags, int selected)
{
    if (!cmb) return;
    cmb->removeAllItems();
    for (const auto& t : tags) cmb->addItem(MyGUI::LanguageManager::getInstance().replaceTags(t));
    cmb->setIndexSelected(ClampComboIndex(selected, cmb->getItemCount()));
    cmb->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::OnCombo);
}

void CGui::InitOptionBindings()
{
    const OptionTables t = OptionBindings(*pSet, wireframe, carPreviewMode);
    auto& lang = MyGUI::LanguageManager::getInstance();
    // Set before the slider is bound below, so the names are there when it first shows its value.
    Sv("SimQuality").valueTexts = {{0, lang.replaceTags("#{GraphicsAll_Low}")},
                                   {1, lang.replaceTags("#{GraphicsAll_Medium}")},
                                   {2, lang.replaceTags("#{GraphicsAll_High}")},
                                   {3, lang.replaceTags("#{GraphicsAll_Ultra}")}};
    for (const OptionSlider& o : t.sliders) BindOptionSlider(Sv(o.widget), o);
    // A second pass, so that no handler is attached while sliders are still being bound. Sliders
    // that already have a handler are skipped, which keeps a repeated call from adding it twice.
    for (const OptionSlider& o : t.sliders)
    {
        SliderValue& sv = Sv(o.widget);
        const std::string w = o.widget;
        if (!sv.eventChanged.empty()) continue;
        if (w == "VolMaster" || w == "VolHud")
            sv.eventChanged += MyGUI::newDelegate(this, &CGui::OnVolMaster);
        // rfind with position 0 is a prefix test: it matches names that begin with Size.
        if (w.rfind("Size", 0) == 0 || w == "TypeGaug" || w == "ZoomMinimap")
            sv.eventChanged += MyGUI::newDelegate(this, &CGui::OnSliderHud);
        if (w == "SimQuality") sv.eventChanged += MyGUI::newDelegate(this, &CGui::OnSimQuality);
    }
    for (const OptionCheck& o : t.checks)
    {
        Check& ck = Ck(o.widget);
        ck.Init(o.widget, o.pB);
        const std::string w = o.widget;
        if (ck.eventChanged.empty() &&
            (w == "Digits" || w == "Gauges" || w == "CamInfo" || w == "Times" || w == "ProfilerTxt" ||
             w == "CarDbgTxt" || w == "CarDbgSurf" || w == "Minimap" || w == "Graphs" || w == "CarTireVis"))
            ck.eventChanged += MyGUI::newDelegate(this, &CGui::OnHudRedisplay);
    }

    //  countdown: a plain slider, 0..1 for 0..5 s
    if (auto* s = Find<MyGUI::Slider>("CountdownTime"))
    {
        valCountdown = Find<MyGUI::TextBox>("CountdownTimeVal");
        // Inverse of the slider's scale: 2 s gives 0.4 and 5 s gives 1. Longer stored times stop
        // at the right end.
        s->setValue(std::clamp(pSet->gui.pre_time * 2.f / 10.f, 0.f, 1.f));
        s->eventValueChanged += MyGUI::newDelegate(this, &CGui::OnCountdown);
        // Called by hand to show the text at the start, as setting the value came before the
        // handler was attached.
        OnCountdown(s, s->getValue());
    }
    btKmh = Find<MyGUI::Button>("kmh");
    btMph = Find<MyGUI::Button>("mph");
    // The comma joins the two calls into one statement, so both depend on the if.
    if (btKmh)
        btKmh->setStateSelected(!pSet->show_mph),
            btKmh->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnKmh);
    if (btMph)
        btMph->setStateSelected(pSet->show_mph),
            btMph->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnMph);

    //  graphs
    valGraphsType = Find<MyGUI::TextBox>("GraphsTypeVal");
    cmbGraphsType = Find<MyGUI::ComboBox>("CmbGraphsType");
    if (cmbGraphsType)
    {
        cmbGraphsType->removeAllItems();
        for (const auto& n : GraphTypeNames) cmbGraphsType->addItem(n);
        // The corrected index is stored back, so the caption and other readers of graphs_type get
        // a valid one too.
        pSet->graphs_type = ClampComboIndex(pSet->graphs_type, cmbGraphsType->getItemCount());
        cmbGraphsType->setIndexSelected(pSet->graphs_type);
        cmbGraphsType->eventComboChangePosition += MyGUI::newDelegate(this, &CGui::OnCombo);
    }
    if (valGraphsType) valGraphsType->setCaption(std::to_string(pSet->graphs_type));
    for (const char* c = DevTrackKeys; *c; ++c)
        if (auto* cmb = Find<MyGUI::ComboBox>(std::string("DevTrk") + *c))
        {
            cmb->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnDevTrack);
            if (auto it = pSet->dev_tracks.find(*c); it != pSet->dev_tracks.end())
                cmb->setCaption(it->second);
        }

    //  simulation quality: bound with the table, names instead of numbers
    txSimDetail = Find<MyGUI::TextBox>("SimDetail");
    // Shows the detail text for the stored quality. It needs txSimDetail, found just above.
    OnSimQuality(&Sv("SimQuality"));

    //  game rules
    GameSetup& g = pSet->gui;
    cmbBoost = Find<MyGUI::ComboBox>("CmbBoost");
    cmbFlip = Find<MyGUI::ComboBox>("CmbFlip");
    cmbDamage = Find<MyGUI::ComboBox>("CmbDamage");
    cmbRewind = Find<MyGUI::ComboBox>("CmbRewind");
    // The limits must match the number of entries in the FillCombo calls below, and the order of
    // those entries is the meaning of the stored numbers. A damage_type of 5 becomes 2, #{Normal}.
    g.boost_type = ClampComboIndex(g.boost_type, 4);
    g.flip_type = ClampComboIndex(g.flip_type, 3);
    g.damage_type = ClampComboIndex(g.damage_type, 3);
    g.rewind_type = ClampComboIndex(g.rewind_type, 3);
    FillCombo(cmbBoost, {"#{Never}", "#{FuelLap}", "#{FuelTime}", "#{Always}"}, g.boost_type);
    FillCombo(cmbFlip, {"#{Never}", "#{FuelBoost}", "#{Always}"}, g.flip_type);
    FillCombo(cmbDamage, {"#{None}", "#{Reduced}", "#{Normal}"}, g.damage_type);
    FillCombo(cmbRewind, {"#{None}", "#{Always}", "#{GoBackTime}"}, g.rewind_type);

    //  local players and start order
    for (int i = 1; i <= 6; ++i)
        if (auto* b = Find<MyGUI::Button>("btnPlayers" + std::to_string(i)))
            b->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnLocalPlayersButton);
    tabPlayer = Find<MyGUI::TabControl>("SubTabPlayer");
    tabPlayer2 = Find<MyGUI::TabControl>("SubTabPlayer2");
    for (auto* tab : {tabPlayer, tabPlayer2})
        if (tab) tab->eventTabChangeSelect += MyGUI::newDelegate(this, &CGui::OnPlayerTab);
    valLocPlayers = Find<MyGUI::TextBox>("valLocPlayers");
    OnLocalPlayersButton(nullptr);
    btStartOrder = Find<MyGUI::Button>("chkStartOrderRev");
    if (btStartOrder)
    {
        btStartOrder->setStateSelected(g.start_order != 0);
        btStartOrder->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnStartOrder);
    }
}

// OptionBindings needs two variables to bind to, but only its font sliders are used here. The
// locals end with this function, so no slider bound here may point at them.
void CGui::InitFontSliders()
{
    bool unusedWire = false;
    int unusedPrv = 0;
    for (const OptionSlider& o : OptionBindings(*pSet, unusedWire, unusedPrv).fonts)
        BindOptionSlider(Sv(o.widget), o);
}

// One handler for all these combos, told apart by pointer. Boost also rebuilds the HUD. The rules
// change only the menu's setup, so a running race keeps its own until NewGame copies them.
void CGui::OnCombo(MyGUI::ComboBox* cmb, size_t index)
{
    GameSetup& g = pSet->gui;
    const int i = int(index);
    if (cmb == cmbBoost)
        g.boost_type = i, pApp->hudRebuild = true;
    else if (cmb == cmbFlip)
        g.flip_type = i;
    else if (cmb == cmbDamage)
        g.damage_type = i;
    else if (cmb == cmbRewind)
        g.rewind_type = i;
    else if (cmb == cmbGraphsType)
    {
        pSet->graphs_type = i;
        if (valGraphsType) valGraphsType->setCaption(std::to_string(i));
    }
}

void CGui::OnCountdown(MyGUI::Slider*, float pos)
{
    const float t = CountdownSeconds(pos);
    // Not stored during setup: a pre_time above 5 s, which the slider cannot show, would otherwise
    // be cut just by opening the menu.
    if (bGuiReady) pSet->gui.pre_time = t;
    if (valCountdown) valCountdown->setCaption(CountdownText(t));
}

// The two unit buttons work as a pair: OnKmh and OnMph each set both, so exactly one is lit.
void CGui::OnKmh(MyGUI::Widget*)
{
    pSet->show_mph = false;
    if (btKmh) btKmh->setStateSelected(true);
    if (btMph) btMph->setStateSelected(false);
    pApp->hudRebuild = true;
}

void CGui::OnMph(MyGUI::Widget*)
{
    pSet->show_mph = true;
    if (btKmh) btKmh->setStateSelected(false);
    if (btMph) btMph->setStateSelected(true);
    pApp->hudRebuild = true;
}

// Switches between 0 and 1; another nonzero value counts as on and goes to 0.
void CGui::OnStartOrder(MyGUI::Widget*)
{
    int& o = pSet->gui.start_order;
    o = o ? 0 : 1;
    if (btStartOrder) btStartOrder->setStateSelected(o != 0);
}

void CGui::OnPlayerTab(MyGUI::TabControl* tab, size_t index)
{
    if (tab == tabPlayer)
    {
        carPlayerTab = int(index);
        if (carPlayerTab <= 5) pSet->gui.car[carPlayerTab] = pSet->gui.car[carPlayerTab]; // shown by the list
        UpdateCarList();
    }
}

void CGui::OnDevTrack(MyGUI::ComboBox* cmb, size_t)
{
    if (!cmb) return;
    const std::string name = cmb->getName();
    // The key is the seventh character, so only names of exactly that length are taken: DevTrkA
    // stores under 'A'.
    if (name.size() == 7) pSet->dev_tracks[name[6]] = cmb->getCaption();
}

// Only raises a flag, so several changes before the next rebuild cost one rebuild.
void CGui::OnHudRedisplay(Check*)
{
    pApp->hudRebuild = true;
}
void CGui::OnSliderHud(SliderValue*)
{
    pApp->hudRebuild = true;
}

// Without a simulation there is nothing to update yet; LoadGame applies the settings when a race
// is loaded.
void CGui::OnVolMaster(SliderValue*)
{
    if (!pGameSim) return;
    pGameSim->ApplySettings();
    pGameSim->SetHudSoundsGain();
}

void CGui::OnSimQuality(SliderValue*)
{
    // Once the GUI is ready UpdateSimInfo does the text as well. During setup only the detail name
    // is written here, with the quality clamped to the four entries of the table.
    if (pGuiCom && bGuiReady)
    {
        pGuiCom->UpdateSimInfo(); // a new quality: its frequencies and their text
        return;
    }
    static const char* const detail[] = {"#{SimLow}", "#{SimMedium}", "#{SimHigh}", "#{SimUltra}"};
    if (txSimDetail)
        txSimDetail->setCaption(
            MyGUI::LanguageManager::getInstance().replaceTags(detail[std::clamp(pSet->sim_quality, 0, 3)]));
}

// The curve is scaled to the options window, so nothing is drawn without it. steerSet is clamped
// to 0..2 to stay within the arrays for each set.
void CGui::UpdateSteerRangeGraph(SliderValue*)
{
    if (!pApp->mWndOpts) return;
    const int k = std::clamp(steerSet, 0, 2);
    DrawGraph(2, SteerGraphLines(pSet->steer_range[k], pSet->sss_velfactor[k], pSet->sss_effect[k],
                                 float(pApp->mWndOpts->getWidth()), float(pApp->mWndOpts->getHeight())));
}
