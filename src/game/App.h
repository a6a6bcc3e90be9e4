#pragma once
#include "BaseApp.h"
#include "LoadingSchedule.h"
#include "RunOptions.h"
#include "SimLoop.h"
#include "TestScene.h"
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace MyGUI
{
class Widget;
class Window;
}

// The game's application object: what the graphics system drives.
class App : public BaseApp
{
public:
    App();
    ~App() override;

    void createScene() override;
    void destroyScene() override;
    void update(float timeSinceLast) override;
    void onKeyDown(const SDL_Event& evt) override;
    void onKeyUp(const SDL_Event& evt) override;

    // Race loading: one stage per frame while `loading` is set.
    bool NewGame(bool forceTrackReload, bool perfTest); // false: the track is missing, nothing changed
    void RunLoadingStage();
    void LoadCleanUp();
    void LoadGame();
    void StepAfterLoad(); // the frames between the last stage and the race start

    // Simulation thread.
    void StartSimThread();
    void StopSimThread();
    static void SimThread(App* app);
    void PostStep();
    bool IsTweakWndOtherTab() const;

    RunOptions runOptions;  // --frames, --screenshot
    float frameTime = 0.f;  // of the last update, seconds

    SimLoop simLoop;
    std::atomic<bool>& loading = simLoop.loading;
    std::atomic<bool>& inSimStep = simLoop.inSimStep;
    std::atomic<int> framesAfterLoad{FramesRaceRunning};
    int loadStage = 0;
    int loadingBar = 0;         // percent, for the loading screen
    std::string loadingCaption; // language tag, for the loading screen
    bool trackChanged = false, perfTest = false, keepGameSetup = false;
    bool loadingFinishedPending = false;
    std::string loadedTrack;
    bool loadedTrackUser = false;
    std::string loadingTrackDir; // folder of the track being loaded

    // Copies of GUI state the simulation thread reads; refreshed by the main thread each frame.
    std::atomic<bool> replayPlay{false}, replayPause{false}, guiShownNow{false}, tweakShown{false};
    std::atomic<int> tweakTab{0};
    std::atomic<bool> simPaused{false}; // written by PostStep

private:
    void CreateStartWindow();
    void OnQuitClicked(MyGUI::Widget*);
    void OnNewGameClicked(MyGUI::Widget*);
    void SaveScreenshot();

    std::thread simThread;
    TestScene scene;
    MyGUI::Window* startWnd = nullptr;
    int framesDone = 0;
};
