// The tweak window's car file pages and collision table: shown, edited, saved as
// user copies, and the race restarted so that they take effect.
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/gui/help/DocText.h"
#include "game/gui/tweak/CarPages.h"
#include "common/PathManager.h"
#include "common/data/CollisionsXml.h"
#include "common/data/DataSets.h"
#include "common/data/PlainName.h"
#include "common/SafeSave.h"
#include "common/log/Log.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"
#include <MyGUI.h>
#include <fstream>

namespace
{
constexpr size_t MaxFileText = 1u << 20; // an edit box keeps 2048 characters unless told otherwise
// Replaces #{...} tags by their text in the current language. Callers append paths and file names
// after this call, so that a tag inside them is not replaced here.
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
std::string UserCollisions() { return PathManager::UserDataDir + "/data/models/collisions.xml"; }
} // namespace

// Gives true when path is the user copy. The out pointers may be null. userPath and userDir are
// filled even when no user copy exists yet, because SaveCar needs them to create the first one;
// forceData skips the user copy for path only.
bool CGui::GetCarPath(std::string* path, std::string* userPath, std::string* userDir, const std::string& car,
                      bool forceData) const
{
    const std::string& mode = pSet->game.sim_mode;
    const std::string folder = PathManager::UserDataDir + "/data/carsim/" + mode + "/cars/";
    const std::string user = folder + car + ".car";
    if (userPath) *userPath = user;
    if (userDir) *userDir = folder;
    // a name from a replay or a peer must not leave the cars folder
    const bool useUser = !forceData && vl::IsPlainName(car) && PathManager::FileExists(user);
    if (path) *path = useUser ? user : PathManager::DataDir + "/carsim/" + mode + "/cars/" + car + ".car";
    return useUser;
}

// Forgets all widget pointers of the tweak window; they stay null until InitTweakPages and
// InitTirePages look the widgets up again. The null checks throughout these pages rely on that.
void CGui::ResetTweakHandles()
{
    edCar.fill(nullptr);
    edPerfTest = edTweakCol = edTireSet = nullptr;
    txTweakPath = txTweakPathCol = txTireSaved = nullptr;
    tabEdCar = tabTweak = nullptr;
    liTiresUser = liTiresOrig = liSurfaces = nullptr;
    cmbSuTire = cmbSuType = nullptr;
    tweakCarPath.clear(); // the new pages are empty: the next show fills them
}

// Looks the widgets up by name, EdCar0 up to EdCar11 for the car pages, and keeps null for one
// that is not there. Handlers are added only to an event that has none, so a second call on the
// same widgets does not make a click run twice.
void CGui::InitTweakPages()
{
    for (int i = 0; i < carpages::Pages; ++i) edCar[size_t(i)] = Find<MyGUI::EditBox>("EdCar" + std::to_string(i));
    edPerfTest = Find<MyGUI::EditBox>("TweakPerfTest");
    edTweakCol = Find<MyGUI::EditBox>("TweakEditCol");
    // whole files: an edit box keeps 2048 characters unless told otherwise
    for (MyGUI::EditBox* e : edCar)
        if (e) e->setMaxTextLength(MaxFileText);
    for (MyGUI::EditBox* e : {edPerfTest, edTweakCol})
        if (e) e->setMaxTextLength(MaxFileText);
    // Restores the stored tab and keeps later changes. With 4 tabs a stored 9 selects index 3,
    // while the setting itself stays 9 until another tab is chosen; a control without tabs is left
    // alone, as clamp would get an upper bound of -1.
    auto tabs = [&](const char* name, int& stored, void (CGui::*handler)(MyGUI::TabControl*, size_t))
    {
        auto* t = Find<MyGUI::TabControl>(name);
        if (!t) return t;
        if (t->eventTabChangeSelect.empty()) t->eventTabChangeSelect += MyGUI::newDelegate(this, handler);
        // a stored index beyond the tabs (an edited settings file) must not stop the GUI
        if (t->getItemCount() > 0) t->setIndexSelected(size_t(std::clamp(stored, 0, int(t->getItemCount()) - 1)));
        return t;
    };
    tabEdCar = tabs("TabEdCar", pSet->car_ed_tab, &CGui::OnCarEditTab);
    tabTweak = tabs("TabTweak", pSet->tweak_tab, &CGui::OnTweakTab);
    txTweakPath = Find<MyGUI::TextBox>("TweakPath");
    txTweakPathCol = Find<MyGUI::TextBox>("TweakPathCol");
    auto click = [&](const char* name, void (CGui::*handler)(MyGUI::Widget*))
    {
        if (auto* b = Find<MyGUI::Button>(name); b && b->eventMouseButtonClick.empty())
            b->eventMouseButtonClick += MyGUI::newDelegate(this, handler);
    };
    click("TweakCarSave", &CGui::SaveCar);
    click("TweakColSave", &CGui::SaveTweakCollisions);
    InitTirePages();
}

void CGui::OnCarEditTab(MyGUI::TabControl*, size_t i) { pSet->car_ed_tab = int(i); }
void CGui::OnTweakTab(MyGUI::TabControl*, size_t i) { pSet->tweak_tab = int(i); }

// Shows or hides the window and fills its pages only when the car's file is another one than last
// time, so edits survive hiding and showing. The path also changes when a user copy appears or
// goes away. Ctrl forces a fresh read, which drops unsaved edits; shift while hiding saves.
void CGui::ToggleTweak()
{
    MyGUI::Widget* wnd = pApp->mWndTweak;
    if (!wnd) return;
    wnd->setVisible(!wnd->getVisible());
    pApp->UpdateMouseCapture();
    std::string path;
    GetCarPath(&path, nullptr, nullptr, pSet->game.car[0], false);
    // The reading stands before the saving below: SaveCar writes under the current car's name, so
    // after a change of car the pages must hold that car's text first.
    if (path != tweakCarPath || pApp->ctrlHeld)
    {
        tweakCarPath = path;
        LoadTweakCar();
        LoadTweakCollisions();
        FillTweakLists();
    }
    if (!wnd->getVisible() && pApp->shiftHeld)
    {
        // Tabs 0 and 1 save the car file; every other tab, or no tab control at all, saves the
        // collision table.
        if (tabTweak && tabTweak->getIndexSelected() < 2)
            SaveCar();
        else
            SaveTweakCollisions();
    }
}

// Empties the pages before opening the file. If it can't be read they stay empty, and SaveCar
// refuses an empty text, so a failed load is not written back as an empty car.
void CGui::LoadTweakCar()
{
    std::string path;
    const bool user = GetCarPath(&path, nullptr, nullptr, pSet->game.car[0], false);
    for (MyGUI::EditBox* e : edCar)
        if (e) e->setCaption("");
    std::ifstream f(path);
    if (!f)
    {
        if (txTweakPath)
        {
            txTweakPath->setCaption("Not Found ! " + doctext::Plain(path));
            txTweakPath->setTextColour(MyGUI::Colour(1, 0, 0));
        }
        return;
    }
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(carpages::ToEdit(l));
    const carpages::PageTexts pages = carpages::Split(lines);
    for (size_t i = 0; i < pages.size(); ++i)
        if (edCar[i]) edCar[i]->setCaption(pages[i]);
    if (txTweakPath)
    {
        // Shows the path from behind "carsim/", which is 7 characters long:
        // ".../carsim/mode/cars/name.car" becomes "mode/cars/name.car". A path without it is shown
        // whole.
        const size_t at = path.find("carsim");
        const std::string shown = at == std::string::npos ? path : path.substr(at + 7);
        txTweakPath->setCaption(Tr(user ? "#{TweakUser}: " : "#{TweakOriginal}: ") + doctext::Plain(shown));
        txTweakPath->setTextColour(user ? MyGUI::Colour(1, 1, 0.5f) : MyGUI::Colour(0.5f, 1, 1));
    }
}

// Joins the pages in order. Each line kept its line break when it was put on a page, so nothing
// has to be added between pages to get the file back.
void CGui::SaveCar(MyGUI::Widget*)
{
    std::string text;
    for (MyGUI::EditBox* e : edCar)
        if (e) text += e->getOnlyText().asUTF8();
    if (text.empty()) return;
    const std::string& car = pSet->game.car[0];
    if (!vl::IsPlainName(car))
    {
        LogO("!Error: not a plain car name, not saved: " + car);
        return;
    }
    std::string path, user, folder;
    GetCarPath(&path, &user, &folder, car, false);
    // developers may write the shipped file; everyone else writes a user copy
    const std::string target = pSet->dev_keys ? path : user;
    if (!pSet->dev_keys) PathManager::CreateDir(folder);
    if (!vl::SaveReplacing(target, [&](std::ostream& o) { o << text; }))
        return ShowSaveFailed("#{Tweak} - #{Car}", target); // no restart: the race keeps the old car
    LogO("Car file saved: " + target);
    pApp->NewGame(false, false);
}

// Unlike the car file, the table goes into one box unsplit. Each line gets its break back, so a
// last line without one gains it; a file that can't be opened leaves the box empty, which
// SaveTweakCollisions then refuses to save.
void CGui::LoadTweakCollisions()
{
    const bool user = PathManager::FileExists(UserCollisions());
    std::ifstream f(user ? UserCollisions() : PathManager::DataDir + "/models/collisions.xml");
    std::string text;
    for (std::string l; std::getline(f, l);) text += l + "\n";
    if (edTweakCol)
    {
        edTweakCol->setCaption(doctext::Plain(text));
        MyGUI::InputManager::getInstance().setKeyFocusWidget(edTweakCol);
    }
    UpdateCollisionsLabel(user);
}

// Writes the user copy, has the loaded table read again and restarts the race, in this order, so
// that the restart comes after the new table is in memory. A failed write returns before the
// label, the table or the race is touched.
void CGui::SaveTweakCollisions(MyGUI::Widget*)
{
    if (!edTweakCol) return;
    const std::string text = edTweakCol->getOnlyText().asUTF8();
    if (text.empty()) return;
    PathManager::CreateDir(PathManager::UserDataDir + "/data/models");
    if (!vl::SaveReplacing(UserCollisions(), [&](std::ostream& o) { o << text; }))
        return ShowSaveFailed("#{Tweak} - #{Collisions}", UserCollisions());
    UpdateCollisionsLabel(true);
    // Without a loaded scene there is no table to refresh; the file is saved all the same.
    if (pApp->sc && pApp->sc->data && pApp->sc->data->collisions)
    {
        vl::CollisionsXml& c = *pApp->sc->data->collisions;
        c.LoadXml();
        LogO("L*** Loaded Vegetation collisions: " + std::to_string(c.objects.size()));
    }
    pApp->NewGame(false, false);
}

// Yellow marks a user copy and light blue the shipped file, the same colours LoadTweakCar gives
// the car path.
void CGui::UpdateCollisionsLabel(bool user)
{
    if (!txTweakPathCol) return;
    txTweakPathCol->setCaption(Tr(user ? "#{TweakUser}" : "#{TweakOriginal}"));
    txTweakPathCol->setTextColour(user ? MyGUI::Colour(1, 1, 0.5f) : MyGUI::Colour(0.5f, 1, 1));
}

// Ends before touching the window when TakeReport has nothing to give. Otherwise it fills the
// report box, brings the window up and turns to the report's tab.
void CGui::ShowPerfReport()
{
    std::string text;
    GameSim* sim = pApp->gameSim.get();
    if (!sim || !sim->perfTest.TakeReport(text)) return;
    if (edPerfTest) edPerfTest->setCaption(doctext::Plain(text));
    // the report's page of the tweak window, shown
    if (pApp->mWndTweak && !pApp->mWndTweak->getVisible()) ToggleTweak();
    // Counted from 0, so the tab control needs at least 4 tabs. The setting is written along with
    // the selection, as OnTweakTab does for a tab chosen by hand.
    constexpr size_t ReportTab = 3;
    if (tabTweak && tabTweak->getItemCount() > ReportTab)
    {
        tabTweak->setIndexSelected(ReportTab);
        pSet->tweak_tab = int(ReportTab);
    }
}
