#pragma once
// The game's App as its menus see it, over the GUI tests' window: the game's data
// folder and default settings, `user` as the user folder, the data tables loaded,
// no scene or race. The game GUI object comes with it, not yet built.
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/app/GameGuiComHost.h"
#include "common/gui/CGuiCom.h"
#include "game/gui/CGui.h"
#include "game/gui/GuiModes.h"
#include <MyGUI_TabControl.h>
#include <gtest/gtest.h>
#include <MyGUI_Gui.h>
#include <filesystem>
#include <functional>
#include <memory>

namespace menuapp
{
inline void UseGameData(const std::filesystem::path& user)
{
    PathManager::DataDir = std::string(VL_SOURCE_DIR) + "/data";
    PathManager::GameConfigDir = PathManager::DataDir + "/config";
    PathManager::UserConfigDir = PathManager::UserDataDir = user.string();
}

inline std::unique_ptr<App> Make(MyGUI::Gui* gui)
{
    auto app = std::make_unique<App>();
    app->pSet = new Settings;
    app->pSet->Load(PathManager::GameConfigDir + "/game-default.cfg");
    app->mGui = gui;
    app->sc = std::make_unique<SceneContainer>(app.get(), TerrainSwitches{});
    app->sc->data = std::make_unique<vl::DataSets>();
    vl::DataSets& d = *app->sc->data;
    d.tracks->LoadIni(PathManager::GameConfigDir + "/tracks.ini", false);
    d.cars->LoadXml(PathManager::GameConfigDir + "/cars.xml");
    d.champs->LoadXml(PathManager::GameConfigDir + "/championships.xml", d.tracks.get(), false);
    d.challs->LoadXml(PathManager::GameConfigDir + "/challenges.xml", d.tracks.get(), false);
    d.colls->LoadXml(PathManager::GameConfigDir + "/collections.xml");
    app->guiShown = true; // as the App builds its menus
    return app;
}

// The common and the game GUI objects of `app`, and the menus built from the layouts,
// without the welcome window or track previews.
inline std::unique_ptr<CGui> MakeGui(App& app)
{
    app.pSet->show_welcome = false;
    app.pSet->dev_no_prvs = true;
    app.scene = app.sc->scn.get();
    app.guiComHost = std::make_unique<GameGuiComHost>(&app);
    app.guiCom = std::make_unique<CGuiCom>(app.guiComHost.get());
    auto gui = std::make_unique<CGui>(&app);
    gui->pGuiCom = app.guiCom.get();
    app.gui = gui.get();
    gui->InitGui();
    return gui;
}

// Every tab and options sub-tab of the tabbed menu pages (replays, help, options) in turn,
// opened by shortcut as a key would; `visit` gets each page's picture name.
inline void ForEachTabbedPage(App& app, CGui& gui, const std::function<void(const std::string&)>& visit)
{
    for (int m : {MenuReplays, MenuHelp, MenuOptions})
    {
        app.pSet->menu = m;
        MyGUI::TabControl* tabs = m == MenuReplays ? app.mWndTabsRpl : m == MenuHelp ? app.mWndTabsHelp : app.mWndTabsOpts;
        ASSERT_TRUE(tabs) << m;
        for (size_t t = 1; t < tabs->getItemCount(); ++t)
        {
            gui.GuiShortcut(m, int(t), -2, -1);
            const auto& subs = gui.vSubTabsOptions;
            MyGUI::TabControl* sub = m == MenuOptions && t < subs.size() ? subs[t] : nullptr;
            const size_t n = sub ? sub->getItemCount() : 1;
            for (size_t k = 0; k < n; ++k)
            {
                if (sub) gui.GuiShortcut(m, int(t), int(k), -1);
                visit("menu" + std::to_string(m) + "_tab" + std::to_string(t) + "_" + std::to_string(k));
            }
        }
    }
}

// The layouts go first, then the GUI object, then what the test made on the App
// (`beforeApp`), then the App; the window's GUI stays.
inline void Destroy(MyGUI::Gui* gui, std::unique_ptr<App>& app, std::unique_ptr<CGui>& cgui,
                    const std::function<void()>& beforeApp = {})
{
    if (gui) gui->destroyWidgets(app->layoutRoots);
    app->layoutRoots.clear();
    app->gui = nullptr;
    cgui.reset();
    if (beforeApp) beforeApp();
    app->mGui = nullptr;
    app.reset();
}
} // namespace menuapp
