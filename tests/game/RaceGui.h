#pragma once
// The game's App with its GUI over the real layouts and shipped data in the GUI tests'
// window, a simulation and the input systems, ready to load races; a throw-away user folder.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/AxisConvert.h"
#include "vehicle/GameSim.h"
#include <unistd.h>
#include <filesystem>

class RaceGuiTest : public GuiTest
{
protected:
    void SetUp() override
    {
        axes::InitFixedRotations();
        menuapp::UseGameData(user);
        std::filesystem::create_directories(user);
        app = menuapp::Make(win->gui);
        app->pSet->thread_sleep = 1;
        app->gameSim = std::make_unique<GameSim>(app->pSet);
        app->gameSim->app = app.get();
        app->gameSim->ReloadSimData();
        app->scene = app->sc->scn.get();
        gui = std::make_unique<CGui>(app.get());
        app->gui = gui.get();
        app->CreateInput();
        gui->InitGui();
    }
    void TearDown() override
    {
        app->DestroyCars();
        app->DestroyTrack();
        app->gameSim.reset();
        menuapp::Destroy(win->gui, app, gui);
        std::filesystem::remove_all(user);
        GuiTest::TearDown();
    }

    // Frames as the App runs them, without drawing: input, the simulation, the GUI.
    void Frame(double dt)
    {
        if (app->loading) app->RunLoadingStage();
        if (!app->loading && app->framesAfterLoad != FramesRaceRunning) app->StepAfterLoad();
        app->guiShownNow = bool(app->guiShown);
        app->PostStep();
        app->gameSim->oneLoop(dt);
        gui->GuiUpdate();
    }

    std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("vl_racegui_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
};
