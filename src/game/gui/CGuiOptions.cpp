/*
 * Connects the widgets of the options pages with the settings they show and change. Most sliders,
 * check boxes and lists are bound in loops over tables; the countdown, speed units, development
 * tracks, player buttons and start order are wired one by one. Handlers write straight into pSet
 * and then bring the labels or buttons that depend on the value up to date. Some are also called
 * by hand during the setup to fill their labels, and bGuiReady tells them whether that phase is
 * over.
 */
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include "game/gui/GuiOptionCombo.h"
#include "game/gui/GuiOptionTable.h"
#include "game/hud/Hud.h"
#include "common/NameTables.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/Slider.h"
#include "common/gui/TextFormat.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <cmath>

namespace
{
// Each character completes one widget name, "DevTrk0" to "DevTrkZ", and is also the key of its
// track in dev_tracks.
const char* const DevTrackKeys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// An index of 7 in a list of 4 becomes 3, and a negative one 0. The empty list is handled apart
// because std::clamp must not get an upper bound of -1 below its lower bound 0.
int ClampComboIndex(int value, size_t count)
{
    return count == 0 ? 0 : std::clamp(value, 0, int(count) - 1);
}

void CGui::InitOptionBindings()
{
    const OptionTables t = OptionBindings(*pSet, wireframe, carPreviewMode);
    auto& lang = MyGUI::LanguageManager::getInstance();
    // The four names are set before the loop below binds this slider, so it can show words for the
    // values 0 to 3.
    Sv("SimQuality").valueTexts = {{0, lang.replaceTags("#{GraphicsAll_Low}")},
                                   {1, lang.replaceTags("#{GraphicsAll_Medium}")},
                                   {2, lang.replaceTags("#{GraphicsAll_High}")},
                                   {3, lang.replaceTags("#{GraphicsAll_Ultra}")}};
    for (const OptionSlider& o : t.sliders) BindOptionSlider(Sv(o.widget), o);
    for (const OptionCheck& o : t.checks) Ck(o.widget).Init(o.widget, o.pB);
    // the game-rule and graph-type lists, their settings limited to the items
    for (const OptionCombo& o : OptionCombos(*pSet)) Cb(o.widget).Init(pMyGui, o);

    //  countdown: a plain slider, 0..1 for 0..5 s
    if (auto* s = Find<MyGUI::Slider>("CountdownTime"))
    {
        valCountdown = Find<MyGUI::TextBox>("CountdownTimeVal");
        // Five seconds fill the slider: 2 s gives 0.4, and anything above 5 s is shown at the
        // right end.
        s->setValue(std::clamp(pSet->gui.pre_time * 2.f / 10.f, 0.f, 1.f));
        s->defaultValue = 0.4f; // the right button's 2 s
        s->eventValueChanged += MyGUI::newDelegate(this, &CGui::OnCountdown);
        // The value was set before the handler was attached, so the handler is called once by hand
        // to write the label.
        OnCountdown(s, s->getValue());
    }
    btKmh = Find<MyGUI::Button>("kmh");
    btMph = Find<MyGUI::Button>("mph");
    // The comma makes one statement of both calls, so the test for a missing button covers the two
    // of them.
    if (btKmh)
        btKmh->setStateSelected(!pSet->show_mph),
            btKmh->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnKmh);
    if (btMph)
        btMph->setStateSelected(pSet->show_mph),
            btMph->eventMouseButtonClick += MyGUI::newDelegate(this, &CGui::OnMph);

    //  graphs
    valGraphsType = Find<MyGUI::TextBox>("GraphsTypeVal");
    cmbGraphsType = Cb("CmbGraphsType").combo;
    if (valGraphsType) valGraphsType->setCaption(std::to_string(pSet->graphs_type));
    for (const char* c = DevTrackKeys; *c; ++c)
        if (auto* cmb = Find<MyGUI::ComboBox>(std::string("DevTrk") + *c))
        {
            cmb->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnDevTrack);
            // find() is used because operator[] would add an empty entry for every key that has no
            // track.
            if (auto it = pSet->dev_tracks.find(*c); it != pSet->dev_tracks.end())
                cmb->setCaption(it->second);
        }

    //  simulation quality: bound with the table, names instead of numbers
    txSimDetail = Find<MyGUI::TextBox>("SimDetail");
    // Called by hand so that the detail text is there before the slider is first moved.
    OnSimQuality(&Sv("SimQuality"));

    //  game rules
    GameSetup& g = pSet->gui;
    cmbBoost = Cb("CmbBoost").combo;
    cmbFlip = Cb("CmbFlip").combo;
    cmbDamage = Cb("CmbDamage").combo;
    cmbRewind = Cb("CmbRewind").combo;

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

// Only the font table is used here, so two local variables stand in for the wireframe and preview
// references. They end with this function, so no other table from this call may be bound.
void CGui::InitFontSliders()
{
    bool unusedWire = false;
    int unusedPrv = 0;
    for (const OptionSlider& o : OptionBindings(*pSet, unusedWire, unusedPrv).fonts)
        BindOptionSlider(Sv(o.widget), o);
}

void CGui::OnCountdown(MyGUI::Slider*, float pos)
{
    const float t = CountdownSeconds(pos);
    // Before the GUI is ready only the label is written, so a stored countdown above 5 s isn't cut
    // just by opening the page.
    if (bGuiReady) pSet->gui.pre_time = t;
    if (valCountdown) valCountdown->setCaption(CountdownText(t));
}

// The two unit buttons are kept opposite by hand, here and in OnMph. The HUD isn't laid out in the
// handler; it is only asked to do so through its flag.
void CGui::OnKmh(MyGUI::Widget*)
{
    pSet->show_mph = false;
    if (btKmh) btKmh->setStateSelected(true);
    if (btMph) btMph->setStateSelected(false);
    if (pApp->hud) pApp->hud->layoutRequested = true;
}

void CGui::OnMph(MyGUI::Widget*)
{
    pSet->show_mph = true;
    if (btKmh) btKmh->setStateSelected(false);
    if (btMph) btMph->setStateSelected(true);
    if (pApp->hud) pApp->hud->layoutRequested = true;
}

void CGui::OnStartOrder(MyGUI::Widget*)
{
    int& o = pSet->gui.start_order;
    // Any value other than 0 turns into 0, so the setting is 0 or 1 after a click.
    o = o ? 0 : 1;
    if (btStartOrder) btStartOrder->setStateSelected(o != 0);
}

void CGui::OnDevTrack(MyGUI::ComboBox* cmb, size_t)
{
    if (!cmb) return;
    const std::string name = cmb->getName();
    // "DevTrk" has six characters, so the key is the seventh: "DevTrkA" stores its caption under
    // 'A'. A name of another length is ignored.
    if (name.size() == 7) pSet->dev_tracks[name[6]] = cmb->getCaption();
}

void CGui::OnSimQuality(SliderValue*)
{
    // Once the GUI is ready the common GUI writes the text. Before that, or without it, the text
    // comes from the table below, where a quality of 5 is read as 3.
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

void CGui::UpdateSteerRangeGraph(SliderValue*)
{
    if (!pApp->mWndOpts) return;
    // steerSet picks one of three sets of steering values, so it is limited to 0..2 before it is
    // used as an index.
    const int k = std::clamp(steerSet, 0, 2);
    DrawGraph(2, SteerGraphLines(pSet->steer_range[k], pSet->sss_velfactor[k], pSet->sss_effect[k],
                                 float(pApp->mWndOpts->getWidth()), float(pApp->mWndOpts->getHeight())));
}
