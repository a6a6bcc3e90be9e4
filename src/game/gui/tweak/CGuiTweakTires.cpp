// The tweak window's tire and surface pages: the running simulation's tires and
// surfaces, a tire saved as a user file, and the reload that follows.
#include "game/app/App.h"
#include "game/car/CarModel.h"
#include "game/gui/CGui.h"
#include "game/gui/help/DocText.h"
#include "game/gui/tweak/TireFile.h"
#include "common/PathManager.h"
#include "common/SafeSave.h"
#include "common/data/PlainName.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <cstdio>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
// A '#' and six hex digits, as in "#C0F0F0". A row colour of another length in FillTweakLists
// would make RowName cut names wrongly.
constexpr size_t ColourCode = 7; // a list row begins with its colour

// One slider of the surface page. The value is a pointer to member, so the same row serves
// whichever surface is selected; the numbers are handed to the slider's set-up and reset is its
// default.
struct SurfaceSlider
{
    const char* name;
    float TrackSurface::*value;
    float lo, hi, power;
    int digits, width;
    float reset;
};
// Besides building the sliders, this table decides in OnSurfacePickWheel which values must agree
// for two surfaces to count as equal, so a new row changes that comparison too.
const SurfaceSlider SurfaceSliders[] = {
    {"SuFrict", &TrackSurface::frictionTread, 0.f, 1.5f, 1.f, 2, 4, 0.65f},
    {"SuFrictX", &TrackSurface::frictionX, 0.f, 1.5f, 1.f, 2, 4, 1.f},
    {"SuFrictY", &TrackSurface::frictionY, 0.f, 1.5f, 1.f, 2, 4, 1.f},
    {"SuBumpWave", &TrackSurface::bumpWaveLength, 0.f, 50.f, 1.2f, 1, 4, 20.f},
    {"SuBumpAmp", &TrackSurface::bumpAmplitude, 0.f, 0.4f, 1.f, 2, 4, 0.15f},
    {"SuBumpWave2", &TrackSurface::bumpWaveLength2, 0.f, 50.f, 1.2f, 1, 4, 20.f},
    {"SuBumpAmp2", &TrackSurface::bumpAmplitude2, 0.f, 0.4f, 1.f, 2, 4, 0.15f},
    {"SuRollDrag", &TrackSurface::rollingDrag, 0.f, 200.f, 2.f, 0, 3, 60.f},
    {"SuRollRes", &TrackSurface::rollResistance, 0.f, 200.f, 2.f, 0, 3, 1.f}};

// The position in this list is stored as the surface's type, Gravel as 3 for example, so the order
// must not change.
const char* const SurfaceTypes[] = {"[none]", "Asphalt", "Grass", "Gravel", "Concrete", "Sand", "Cobbles"};

// Turns a list row back into the tire's name: "#A0D0F0A##B" loses its colour to give "A##B" and
// then "A#B". Stepping on after each erase keeps the remaining '#' from pairing with the next one,
// so "####" becomes "##" and not "#".
std::string RowName(MyGUI::ListBox* l, size_t i)
{
    const std::string s = l->getItemNameAt(i).asUTF8();
    // the name was shown with its '#' doubled
    std::string name = s.size() > ColourCode ? s.substr(ColourCode) : "";
    for (size_t at = 0; (at = name.find("##", at)) != std::string::npos; ++at) name.erase(at, 1);
    return name;
}
// Empty for no list, an empty list or no selection: ITEM_NONE is the largest size_t and so fails
// the test against the count.
std::string Selected(MyGUI::ListBox* l)
{
    if (!l || l->getItemCount() == 0) return "";
    const size_t i = l->getIndexSelected();
    return i < l->getItemCount() ? RowName(l, i) : "";
}
} // namespace

// Ends with a slash; callers append the file name directly.
std::string CGui::UserTireFolder() const
{
    return PathManager::UserDataDir + "/data/carsim/" + pSet->game.sim_mode + "/tires/";
}

// Connects the tire and surface widgets. As in InitTweakPages a handler is added only where there
// is none, since the same widgets may be set up again.
void CGui::InitTirePages()
{
    auto click = [&](const char* name, void (CGui::*handler)(MyGUI::Widget*))
    {
        if (auto* b = Find<MyGUI::Button>(name); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, handler);
    };
    click("TweakTireSave", &CGui::SaveTire);
    click("TweakTireLoad", &CGui::OnTireLoad);
    click("TweakTireDelete", &CGui::OnTireDelete);
    click("TweakTireReset", &CGui::OnTireReset);
    click("TweakSurfPickWh", &CGui::OnSurfacePickWheel);
    txTireSaved = Find<MyGUI::TextBox>("TweakTireTxtSaved");
    edTireSet = Find<MyGUI::EditBox>("TweakTireSet");
    if (edTireSet && edTireSet->eventEditTextChange.empty())
        edTireSet->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnTireNameChange);
    // One handler serves all three lists; OnTweakList tells them apart by the pointers stored
    // here.
    for (auto [name, list] : {std::pair{"TweakTiresUser", &liTiresUser}, std::pair{"TweakTiresOrig", &liTiresOrig},
                              std::pair{"TweakSurfaces", &liSurfaces}})
    {
        *list = Find<MyGUI::ListBox>(name);
        if (*list && (*list)->eventListChangePosition.empty())
            (*list)->eventListChangePosition += MyGUI::newDelegate(this, &CGui::OnTweakList);
    }
    for (const SurfaceSlider& s : SurfaceSliders)
    {
        // All sliders start on one scratch value, so that they have something to point at before a
        // surface is selected. SelectTweakSurface gives each its own value.
        Sv(s.name).InitFD(s.name, &surfaceScratch, s.lo, s.hi, s.power, s.digits, s.width);
        Sv(s.name).SetDefaultF(s.reset);
    }
    cmbSuTire = Find<MyGUI::ComboBox>("CmbSuTire");
    if (cmbSuTire && cmbSuTire->eventComboAccept.empty())
        cmbSuTire->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnSurfaceCombo);
    cmbSuType = Find<MyGUI::ComboBox>("CmbSuType");
    if (cmbSuType)
    {
        if (cmbSuType->eventComboAccept.empty())
            cmbSuType->eventComboAccept += MyGUI::newDelegate(this, &CGui::OnSurfaceCombo);
        // Emptied first, or a second set-up would list the types twice and the positions would no
        // longer match the type numbers.
        cmbSuType->removeAllItems();
        for (const char* t : SurfaceTypes) cmbSuType->addItem(t);
    }
}

// Rebuilds the lists from the simulation's data; without a simulation they stay empty. Called when
// the tweak window loads its pages and after a reload of the data.
void CGui::FillTweakLists()
{
    for (MyGUI::ListBox* l : {liTiresUser, liTiresOrig, liSurfaces})
        if (l) l->removeAllItems();
    if (cmbSuTire) cmbSuTire->removeAllItems();
    GameSim* sim = pApp->gameSim.get();
    if (!sim) return;
    for (const CarTire& t : sim->data.tires)
    {
        MyGUI::ListBox* l = t.fromUser ? liTiresUser : liTiresOrig;
        if (l)
        {
            l->addItem((t.fromUser ? "#C0F0F0" : "#A0D0F0") + doctext::Plain(t.name));
            // A tire just saved is selected in the new list, so that the OnTireLoad which follows
            // a reload finds it.
            if (!tireToReselect.empty() && t.name == tireToReselect) l->setIndexSelected(l->getItemCount() - 1);
        }
        if (cmbSuTire) cmbSuTire->addItem(t.name);
    }
    if (liSurfaces)
        for (const TrackSurface& s : sim->data.surfaces) liSurfaces->addItem("#C0C0F0" + doctext::Plain(s.name));
    // The sliders point into the surface list, and a reload may have replaced its entries, so the
    // selected index is bound anew.
    if (tweakSurface >= 0) SelectTweakSurface(tweakSurface);
}

// The surface under the first wheel of the first car, or null. The result points into the
// simulation's list and must not be kept across a reload.
TrackSurface* CGui::WheelSurface()
{
    GameSim* sim = pApp->gameSim.get();
    if (!sim || pApp->cars.empty() || !pApp->cars[0] || !pApp->cars[0]->car) return nullptr;
    const auto& contacts = pApp->cars[0]->car->dynamics.wheelContacts;
    if (contacts.empty()) return nullptr;
    // only a surface of the list: after a reload the contact may still name an old one
    for (TrackSurface& s : sim->data.surfaces)
        if (&s == contacts[0].surface) return &s;
    return nullptr;
}

// The tire of the surface under the first wheel, and so the one that loading changes and saving
// writes. A surface also implies a simulation, which is why gameSim is used unchecked here.
CarTire* CGui::WheelTire()
{
    const TrackSurface* surface = WheelSurface();
    if (!surface) return nullptr;
    for (CarTire& own : pApp->gameSim->data.tires)
        if (&own == surface->tire) return &own;
    return nullptr; // the built-in tire is not edited
}

// Copies the tire selected in the lists into the one under the wheel, for the running simulation
// only; no file is written. A selected user tire goes before a shipped one. Also called by
// TweakReloadDone to bring a saved tire back into use.
void CGui::OnTireLoad(MyGUI::Widget*)
{
    CarTire* wheel = WheelTire();
    GameSim* sim = pApp->gameSim.get();
    if (!wheel || !sim) return;
    // Copied now, because the wheel's tire takes over the chosen name below and the message needs
    // the old one.
    const std::string old = wheel->name;
    std::string chosen = Selected(liTiresUser);
    if (chosen.empty()) chosen = Selected(liTiresOrig);
    if (chosen.empty()) return;
    auto it = sim->data.tireMap.find(chosen);
    if (it == sim->data.tireMap.end()) return;
    // The map counts from 1, so a stored 1 means tires[0].
    const CarTire& from = sim->data.tires[size_t(it->second - 1)];
    {
        // the simulation reads the tire every tick: no pass may run while it changes
        const bool wasLoading = pApp->simLoop.loading;
        if (!wasLoading) pApp->simLoop.BeginLoading(pSet->thread_sleep);
        // The wheel may already use the chosen tire. Then there is nothing to copy, but its slip
        // tables are still rebuilt.
        if (&from != wheel)
        {
            wheel->a = from.a, wheel->b = from.b, wheel->c = from.c;
            wheel->peakSlipRatio = from.peakSlipRatio, wheel->peakSlipAngle = from.peakSlipAngle;
            wheel->name = from.name, wheel->fromUser = from.fromUser;
        }
        wheel->BuildSlipTables(20);
        if (!wasLoading) pApp->simLoop.EndLoading();
    }
    // A name still waiting here means that this load follows SaveTire. It is used up, and the
    // "Saved" message stays in place of "Loaded".
    if (!tireToReselect.empty())
        tireToReselect.clear();
    else if (txTireSaved)
        txTireSaved->setCaption(Tr("#FFFF30#{Loaded}: ") + doctext::Plain(chosen) + " into " + doctext::Plain(old));
}

// Deletes the file of the tire selected in the user list; shipped tires can't be reached from
// here. The name becomes part of a path, so it must be a plain one. The lists change only once the
// requested reload is done.
void CGui::OnTireDelete(MyGUI::Widget*)
{
    const std::string name = Selected(liTiresUser);
    if (name.empty() || !vl::IsPlainName(name)) return;
    const std::string path = UserTireFolder() + name + ".tire";
    if (!PathManager::FileExists(path)) return;
    if (std::remove(path.c_str()) != 0)
    {
        LogO("!Error: can't delete " + path);
        if (txTireSaved) txTireSaved->setCaption(Tr("#FF3030#{Error}."));
        return;
    }
    if (txTireSaved) txTireSaved->setCaption(Tr("#FF8080#{Delete}: ") + doctext::Plain(name));
    if (GameSim* sim = pApp->gameSim.get()) sim->reloadRequested = true;
}

// Only asks for the reload; the lists follow in TweakReloadDone.
void CGui::OnTireReset(MyGUI::Widget*)
{
    if (GameSim* sim = pApp->gameSim.get()) sim->reloadRequested = true;
    if (txTireSaved) txTireSaved->setCaption(Tr("#FF9030#{Reset}."));
}

// Writes the tire under the wheel, not the one selected in a list, to a new user file named by the
// edit box. An existing file is not overwritten: that tire has to be deleted first or another name
// chosen.
void CGui::SaveTire(MyGUI::Widget*)
{
    if (txTireSaved) txTireSaved->setCaption("");
    const CarTire* wheel = WheelTire();
    if (!wheel) return;
    const std::string name = edTireSet ? edTireSet->getOnlyText().asUTF8() : "";
    auto status = [&](const std::string& s)
    {
        if (txTireSaved) txTireSaved->setCaption(Tr(s));
    };
    if (!vl::IsPlainName(name))
    {
        // the name becomes a file name: one plain component, nothing else
        LogO("!Error: not a plain tire name, not saved: " + name);
        return status("#FF3030#{Error}.");
    }
    const std::string folder = UserTireFolder(), path = folder + name + ".tire";
    PathManager::CreateDir(folder);
    if (PathManager::FileExists(path)) return status("#FF3030#{AlreadyExists}.");
    const std::string text = TireFileText(*wheel);
    if (!vl::SaveReplacing(path, [&](std::ostream& o) { o << text; }))
    {
        status("#FF3030#{Error}.");
        return ShowSaveFailed("#{Tweak} - #{Tire}", path);
    }
    LogO("Tire saved: " + path);
    status("#30FF30#{Saved}.");
    // Set before the reload is requested, so that the name is there when TweakReloadDone refills
    // the lists.
    tireToReselect = name;
    if (GameSim* sim = pApp->gameSim.get()) sim->reloadRequested = true;
}

// A surface row moves the sliders to that surface; a tire row sets the reference tire.
void CGui::OnTweakList(MyGUI::ListBox* l, size_t i)
{
    if (!l || i == MyGUI::ITEM_NONE || i >= l->getItemCount()) return;
    GameSim* sim = pApp->gameSim.get();
    if (l == liSurfaces) return SelectTweakSurface(int(i));
    if (!sim) return;
    sim->data.SetRefTire(RowName(l, i));
    MyGUI::ListBox* other = l == liTiresUser ? liTiresOrig : liTiresUser;
    // Keeps the selection in one list at a time. OnTireLoad looks at the user list first, so a
    // selection left there would win over a shipped tire clicked later.
    if (other) other->clearIndexSelected();
}

void CGui::OnTireNameChange(MyGUI::EditBox*)
{
    if (txTireSaved) txTireSaved->setCaption("");
}

// Points each slider straight at the value inside the chosen surface. An index out of range, such
// as -1, changes nothing and keeps the former selection.
void CGui::SelectTweakSurface(int index)
{
    GameSim* sim = pApp->gameSim.get();
    if (!sim || index < 0 || index >= int(sim->data.surfaces.size())) return;
    tweakSurface = index;
    TrackSurface& s = sim->data.surfaces[size_t(index)];
    for (const SurfaceSlider& sl : SurfaceSliders) Sv(sl.name).SetPtrF(&(s.*sl.value));
}

// Selects the list entry that equals the surface under the wheel in type, tire and every slider
// value. If entries 2 and 5 are equal, 5 is selected even when the wheel stands on 2.
void CGui::OnSurfacePickWheel(MyGUI::Widget*)
{
    const TrackSurface* wheel = WheelSurface();
    if (!wheel) return;
    const TrackSurface w = *wheel;
    const auto& all = pApp->gameSim->data.surfaces;
    int found = -1;
    for (size_t i = 0; i < all.size(); ++i)
    {
        const TrackSurface& s = all[i];
        bool same = s.type == w.type && s.tire == w.tire;
        for (const SurfaceSlider& sl : SurfaceSliders) same = same && s.*sl.value == w.*sl.value;
        if (same) found = int(i); // the last one that matches
    }
    SelectTweakSurface(found);
}

// Changes the type or tire of the selected surface at once; with none selected it does nothing.
void CGui::OnSurfaceCombo(MyGUI::ComboBox* c, size_t i)
{
    GameSim* sim = pApp->gameSim.get();
    if (!sim || tweakSurface < 0 || tweakSurface >= int(sim->data.surfaces.size()) || i == MyGUI::ITEM_NONE) return;
    TrackSurface& s = sim->data.surfaces[size_t(tweakSurface)];
    if (c == cmbSuType)
        s.type = int(i);
    else if (c == cmbSuTire && i < c->getItemCount())
    {
        auto it = sim->data.tireMap.find(c->getItemNameAt(i).asUTF8());
        if (it == sim->data.tireMap.end()) return;
        // Must point into the simulation's own tire list, because WheelTire finds the tire by its
        // address. The name is kept in step with it.
        s.tire = &sim->data.tires[size_t(it->second - 1)];
        s.tireName = it->first;
    }
}

void CGui::TweakReloadDone()
{
    GameSim* sim = pApp->gameSim.get();
    // exchange clears the flag while reading it, so each finished reload is handled once.
    if (!sim || !sim->reloaded.exchange(false)) return;
    // The lists come first: filling them selects the tire just saved, and OnTireLoad then puts it
    // under the wheel. With nothing selected, OnTireLoad returns without a change.
    FillTweakLists();
    OnTireLoad(nullptr);
}
