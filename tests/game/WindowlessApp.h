#pragma once
// The game's App without a window, as a race loads it: the game's data folder, a fresh
// user folder, the simulation and the scene container with the data tables. A test sets
// the menu's choices on pSet->gui, then NewGame and LoadToRace.
#include "common/PathManager.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <unistd.h>

class WindowlessApp : public ::testing::Test
{
protected:
    explicit WindowlessApp(const std::string& name)
        : user(std::filesystem::temp_directory_path() / ("vl_" + name + "_" + std::to_string(getpid())))
    {
    }
    void SetUp() override
    {
        PathManager::DataDir = VL_SOURCE_DIR "/data";
        PathManager::GameConfigDir = PathManager::DataDir + "/config";
        PathManager::UserDataDir = user.string();
        std::filesystem::create_directories(user);
        app.pSet = new Settings;
        app.pSet->thread_sleep = 1;
        app.gameSim = std::make_unique<GameSim>(app.pSet);
        app.gameSim->app = &app;
        app.gameSim->ReloadSimData();
        app.sc = std::make_unique<SceneContainer>(&app, TerrainSwitches{});
        app.scene = app.sc->scn.get();
        app.LoadDataSets();
    }
    void TearDown() override
    {
        app.DestroyCars();
        app.DestroyTrack();
        app.gameSim.reset();
        PathManager::DataDir = oldData;
        PathManager::GameConfigDir = oldConfig;
        PathManager::UserDataDir = oldUser;
        std::filesystem::remove_all(user);
    }
    // The frame update's loading work, until the race runs.
    void LoadToRace()
    {
        for (int frame = 0; frame < 40 && app.framesAfterLoad != FramesRaceRunning; ++frame)
        {
            if (app.loading) app.RunLoadingStage();
            if (!app.loading) app.StepAfterLoad();
        }
        ASSERT_EQ(app.framesAfterLoad, FramesRaceRunning);
    }

    std::filesystem::path user;
    std::string oldData = PathManager::DataDir, oldConfig = PathManager::GameConfigDir, oldUser = PathManager::UserDataDir;
    App app;
};
