#pragma once
// A test of the game's menus over the GUI tests' window, without a game window: the
// App of MenuApp.h (the game's data, default settings, a fresh user folder, the data
// tables) and its game GUI object, made but not built; each test builds it when its
// own set-up is done (InitGui, or BuildMenus for the menus as the game has them).
// For test programs that have the GUI window (GuiFixture.h).
#include "GuiFixture.h"
#include "MenuApp.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/replay/ReplayPage.h"
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

class MenuAppTest : public GuiTest
{
protected:
    // `name` makes the user folder's name, one per test program run.
    explicit MenuAppTest(const std::string& name)
        : user(std::filesystem::temp_directory_path() / ("vl_" + name + "_" + std::to_string(::getpid())))
    {
    }
    void SetUp() override
    {
        menuapp::UseGameData(user);
        std::filesystem::create_directories(user);
        app = menuapp::Make(win->gui);
        gui = std::make_unique<CGui>(app.get());
        app->gui = gui.get();
    }
    // The menus built as the game builds them (MakeGui), in place of the unbuilt GUI object.
    void BuildMenus()
    {
        app->gui = nullptr;
        gui.reset();
        gui = menuapp::MakeGui(*app);
    }
    void TearDown() override
    {
        // what the menus and their frames made goes before the App it points into
        menuapp::Destroy(win->gui, app, gui,
                         [&]
                         {
                             app->replayPage.reset();
                             app->guiCom.reset();
                             app->guiComHost.reset();
                         });
        std::filesystem::remove_all(user);
        GuiTest::TearDown();
    }

    std::filesystem::path user;
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
};
