/*
 * Walks the editor's GUI through a fixed list of states and saves one window picture of each.
 * Start builds the list from the tabs the GUI has and puts the cursor at its first step. Update
 * then runs once per frame: one call shows the current step, the next saves it and moves the
 * cursor on. Steps with a kind of 0 or more open a window's tab, while negative kinds select
 * special views.
 */
#include "gui/GuiTour.h"
#include "OgreCommon/MainLoop.h"
#include "app/App.h"
#include "common/log/Log.h"
#include "common/settings/EditorSettings.h"
#include "gui/CGui.h"
#include <MyGUI.h>
#include <iterator>
#include <cstdio>
#include <filesystem>

namespace
{
const char* const KindNames[CGui::WndKinds] = {"track", "edit", "help", "options", "materials"};
const EditMode ModeSteps[] = {EditMode::Deform, EditMode::Road,    EditMode::Start,     EditMode::PreviewCam,
                              EditMode::Fluids, EditMode::Objects, EditMode::Particles, EditMode::Collects,
                              EditMode::Fields};
} // namespace

bool GuiTour::Start(const std::string& dir, App* a, CGui* g)
{
    if (dir.empty() || !a || !g || !g->Initialised()) return false;
    app = a, gui = g, folder = dir;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Dropping old steps lets a second Start begin a fresh tour.
    steps.clear();
    steps.push_back({-1, 0, "menu"});
    for (int k = 0; k < CGui::WndKinds; ++k)
        for (int t = 1; t < gui->TabCount(k); ++t)
        {
            // A plain tab is stored as its own number, a nested one as tab * 100 + sub tab, so tab
            // 3 with sub tab 2 becomes 302. This holds while both stay below 100.
            steps.push_back({k, t, std::string(KindNames[k]) + "_tab" + std::to_string(t)});
            // A tab with tabs of its own: each of those too.
            if (MyGUI::TabControl* sub = gui->SubTabs(k, t))
                for (size_t s = 1; s < sub->getItemCount(); ++s)
                    steps.push_back({k, t * 100 + int(s), std::string(KindNames[k]) + "_tab" + std::to_string(t) +
                                                              "_sub" + std::to_string(s)});
        }
    for (size_t m = 0; m < std::size(ModeSteps); ++m) steps.push_back({-2, int(m), "mode" + std::to_string(m)});
    steps.push_back({-3, 0, "pick"});
    steps.push_back({-4, 0, "colour"});
    at = 0, wait = -1;
    LogO("GUI tour: " + std::to_string(steps.size()) + " steps into " + folder);
    return true;
}

void GuiTour::Show(const Step& s)
{
    if (s.kind == -1)
    {
        app->guiShown = true;
        app->pSet->inMain = true;
        gui->UpdateVisible();
    }
    else if (s.kind >= 0)
    {
        // Undoes the packing made in Start: 302 gives tab 3 here and sub tab 2 from the remainder
        // below.
        const int tab = s.index >= 100 ? s.index / 100 : s.index;
        gui->OpenWindowTab(s.kind, tab);
        if (s.index >= 100)
            if (MyGUI::TabControl* sub = gui->SubTabs(s.kind, tab)) sub->setIndexSelected(size_t(s.index % 100));
    }
    else if (s.kind == -2)
    {
        app->guiShown = false;
        app->SetEditMode(ModeSteps[s.index]);
        gui->UpdateVisible();
    }
    else
    {
        // As the author opens them: the sky page's pick button and its ambient colour image.
        app->guiShown = true;
        gui->OpenWindowTab(1, 1);
        auto click = [](const char* name) {
            // Raising the event runs the button's own handlers, as a real click would; a name that
            // isn't found is skipped.
            if (MyGUI::Widget* w = MyGUI::Gui::getInstance().findWidgetT(name, false)) w->eventMouseButtonClick(w);
        };
        const MyGUI::Widget* pick = MyGUI::Gui::getInstance().findWidgetT("PickWnd", false);
        const bool pickShown = pick && pick->getVisible();
        // The button is used as a toggle: the pick step clicks only while the window is hidden,
        // the colour step only while it is shown, so that it is out of the way.
        if (s.kind == -3 ? !pickShown : pickShown) click("PickSky");
        if (s.kind == -4) click("ClrAmb");
    }
    LogO("GUI tour: " + s.name);
}

bool GuiTour::Update(Ogre::RenderWindow* window)
{
    if (!Active()) return false;
    if (wait < 0)
    {
        Show(steps[at]);
        wait = 1; // drawn with this frame, saved at the next
        return false;
    }
    if (--wait > 0) return false;
    char num[8];
    // Two digits with a leading zero keep the files sorted in tour order: step 7 is saved as "07_"
    // and its name.
    std::snprintf(num, sizeof num, "%02zu", at);
    SaveWindowScreenshot(window, folder + "/" + num + "_" + steps[at].name + ".png");
    ++at, wait = -1;
    return !Active();
}
