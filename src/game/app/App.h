#pragma once
#include "game/app/BaseApp.h"
#include "game/hud/HudPlaces.h"
#include "game/car/CarCheckpoints.h"
#include "game/car/CarModelHost.h"
#include "game/car/CarPoseApply.h"
#include "game/hud/HudGraphSet.h"
#include "game/hud/HudSimValues.h"
#include "game/app/LoadingSchedule.h"
#include "game/app/CollectionTally.h"
#include "game/app/LapGhostView.h"
#include "game/view/RaceView.h"
#include "game/replay/ReplayLoad.h"
#include "OgreCommon/FrameTimeLog.h"
#include "OgreCommon/RunOptions.h"
#include "game/app/SimLoop.h"
#include "game/app/TestScene.h"
#include "common/ghost/TrackGhost.h"
#include "common/replay/PoseRing.h"
#include "common/replay/Replay2.h"
#include "common/replay/RewindBuffer.h"
#include "common/scene/SceneHost.h"
#include "input/InputOwner.h"
#include "render/PreviewTextures.h"
#include "scene/FluidBodies.h"
#include "vehicle/SimHost.h"
#include "vehicle/TireEditState.h"
#include "vehicle/CarSounds.h"
#include <SDL_scancode.h>
#include <array>
#include <chrono>
#include <mutex>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace MyGUI
{
class Widget;
class Window;
}
namespace vl
{
class Scene;
}
namespace vl::render
{
class Atmosphere;
}
namespace BtOgre
{
class DebugDrawer;
}
class CarModel;
class CGui;
class GuiPopup;
class CGuiCom;
class GameGuiComHost;
class RoadCameraOgre;
class PlayerInputState;
class GameSim;
class SceneContainer;
class CHud;
class ReplayPage;
class InputPage;
class KeysGui;
struct TrackSurfaceMap;

// The game's application object: what the graphics system drives, the owner of
// the simulation and of the loaded track.
// TireEditState: tireEditSet, tireEditIndex, tireGraphsDirty and tireGraphsAlt, read by the tire graphs.
class PreviewScissor;

class App : public BaseApp, public SimHost, public SceneHost, public InputOwner, public TireEditState
{
public:
    App();
    ~App() override;

    void createScene() override;
    void destroyScene() override;
    // Data tables, then the command line's data tools or the menu state; true when a tool
    // ran: the program then quits with `exitCode` and starts no race.
    bool LoadStartupData();
    void update(float timeSinceLast) override;
    void onKeyDown(const SDL_Event& evt) override;
    void onKeyUp(const SDL_Event& evt) override;

    // Long-lived objects, made by createScene; tests may call it without a window.
    void Load();
    void LoadDataSets(); // the shared data tables into the scene container

    // Race loading: one stage per frame while `loading` is set.
    bool NewGame(bool forceTrackReload, bool perfTest); // false: the track is missing, nothing changed
    void RunLoadingStage();
    void LoadCleanUp();
    void LoadGame();
    void LoadScene();
    void LoadCars();
    void LoadTerrain();
    void LoadRoad();
    void LoadObjects();
    void LoadTrees();
    void PreloadView(int view); // stages 8..16: the new scene drawn from fixed views
    void LoadMisc();
    void FinishLoading();
    void StepAfterLoad(); // the frames between the last stage and the race start
    void StartMenuBackdrop(); // the menu's track and first car loaded behind the menu at start
    void LoadRoads();     // reads the road files into the container's road list
    void CreateRoadsAtLoad();        // roads, grid, pace notes and ghost trails of the race
    void UpdateRoadsFrame(float dt); // road and trail LODs, pace notes near the cars
    void FillSurfaceMap();
    // Split views draw water without refraction (a full-window copy per view): the option
    // goes off for more than one local player and, when that turned it off, back on for one.
    void FitRefractionToViews();
    // The kept track's fluids and rivers drawn with the refraction the option now asks.
    void RebuildWaterRefraction();
    void DestroyCars();
    void DestroyTrack();
    void CheckCollectionEnd(); // simulation thread, after a tick: the taken gems counted and handed over
    void TakeCollectionResult(); // main thread, each frame: a restart's reset, then the gems taken
    void ApplyCollectionReset(); // main thread, after a restart cleared the taken gems
    void ApplyCollectionEnd(const CollectionTally::Result& r); // main thread: taken gems, the end, the prize
    int PlayedCollectionGroups() const; // gem group mask of the played collection, 0 none

    // Simulation thread.
    void StartSimThread();
    void StopSimThread();
    static void SimThread(App* app);
    void PostStep();
    void ExchangeNetCars(); // under physicsMutex: the first car's state out, the peers' in
    bool IsTweakWndOtherTab() const;

    // SimHost: called on the simulation thread.
    bool RaceStarted() const override { return framesAfterLoad == FramesRaceRunning; }
    void NewPoses(float tickLength) override;
    void ReadPlayerInputs(int player, PlayerChannels& out, bool& oneAxis) override;
    bool GuiShown() const override { return guiOrWindowShownNow; } // the menu, or a stage or tweak window
    void ResetObjects() override;
    void ResetCollectibles() override;
    void RewindPaceNotes(int carId) override; // the car's view rewinds on the main thread
    void SaveUserTracks() override;           // main thread, at the end
    void SimDataReloaded() override;          // the tweak window's reload, inside a pass
    std::array<std::atomic<bool>, 6> paceRewindDue{}; // per view, set by the simulation thread

    // SceneHost
    Ogre::SceneManager* SceneMgr() const override { return mSceneMgr; }
    const SettingsCom& Com() const override;
    const GameSetup& Played() const override;
    btDynamicsWorld* Physics() const override;
    std::string TrackDir() const override { return loadingTrackDir; }
    vl::render::HlmsPbs* LitMaterials() const override;
    vl::HlmsTerra* TerrainMaterials() const override;
    bool ItemTriggers() const override { return true; } // cars collect gems and cross fields
    void ApplyTexFilter(Ogre::MovableObject* item) const override; // graph_detail.tex_filter, anisotropy
    bool FogSwitch() const override { return true; } // the game has no run-time fog toggle
    bool FirstCar(CarInfo& out) const override;      // car model 0, main thread
    bool EmittersShown() const override { return true; } // no switch in the game

    // "PrvView", "PrvRoad", "PrvTer" and "PrvStCh", made by LoadStartupData.
    vl::render::PreviewTextures previewTextures;
    // The track list's previews: the files of one preview folder (ends with "/").
    void LoadTrackPreviews(const std::string& folder);

    // Main thread, each frame of a running race: car models from their newest poses.
    void updatePoses(float dt);

    // Replays, the lap ghost and rewind: the simulation thread records during a race,
    // the main thread touches them only while a race loads.
    void PrepareRecordings(); // race load: headers, empty lists, the lap hooks
    void SetupLapRace();
    void RecordTick(int i, CarModel& m, double raceClock, double lapClock);
    bool RewindCar(int i, CarModel& m, float dt); // true: the car drove back this tick
    void SaveLapGhost();
    void SaveRaceReplay();
    vl::Replay2 replay, ghost, ghostPlay; // the race, car 0's lap, the shown best lap
    LapGhostView ghostView; // ghostPlay as the main thread sees it
    vl::RewindBuffer rewind;
    vl::TrackGhost trackGhost;
    LapRace lapRace;           // what the checkpoint step calls back
    CarSceneWork carSceneWork; // scene work handed to the main thread
    int rplRecCounter = 0;     // every second tick records
    bool ghostOtherCar = false, replaySaved = false;
    std::string savedReplay;             // the race replay written last
    std::atomic<int> raceEndKind{0};     // 1 championship, 2 challenge: waiting for the main thread
    std::atomic<float> raceEndTime{0.f}; // the car's total time then

    // Career events (AppCareer.cpp), on the main thread.
    bool ApplyCareerEvent(GameSetup& played); // the event's stage into the setup; true: the start waits
    void SetCareerHold(bool pause, bool holdStart, bool holdStage); // the race waits, a stage is on show
    void UpdateCareer();                       // each frame: the stage window, the race end
    double FirstCarLastLap() const;            // 0 before the first car finished a lap
    std::atomic<bool> careerPause{false};      // read by the simulation's pause rule

    // Replay playback (AppReplayPlay.cpp): a loaded replay drives the cars instead of the simulation.
    enum class ReplayStart
    {
        Started,    // the race that plays it is loading
        Unreadable, // no replay file, or a bad one
        Missing,    // its track or a car is not installed
        NoRace      // the race could not start
    };
    // reversed: the track driven reversed whatever the file name says (the lessons)
    ReplayStart StartReplay(const std::string& path, std::vector<ReplayMissing>* missing = nullptr,
                            bool reversed = false);
    void UpdateReplayPlayback(float dt); // main thread, each frame: seeking, controls, captions
    void SeekReplay(double t);           // main thread: play on from t seconds
    void MoveReplay(double dt);          // main thread: play on dt seconds later (or earlier)
    bool PlayReplayFrame(int i, CarModel& m, vl::CarPose& pose, double raceClock); // simulation thread
    void ApplyReplaySeek();              // simulation thread, before a tick's poses
    const ReplaySoundFrame* ReplayFrameFor(int carId) const override;
    std::atomic<bool> replayPending{false}; // the race being loaded plays App::replay
    std::atomic<double> replaySeekTo{-1.0}, replaySeekBy{0.0};
    std::atomic<float> replayTime{0.f};     // the played replay's clock, for the controls
    std::mutex handOverMutex;                // guards replayFrames and objectPoses
    struct ObjectPose
    {
        Ogre::Vector3 pos;
        Ogre::Vector4 rot; // x, y, z, w; simulation axes
    };
    std::vector<ObjectPose> objectPoses; // per scene object, its body as of the last tick
    void CopyObjectPoses();              // simulation thread
    HandOverText rplRecCaption;          // "RplName2" while recording, language tags untranslated
    void ApplyObjectPoses();             // main thread
    vl::ReplayFrame replayFrames[16];        // per car model, the frame of the last tick played
    ReplaySoundFrame replaySound[16];        // simulation thread only: what the car sounds read
    std::unique_ptr<ReplayPage> replayPage;  // the replays page and the replay controls
    std::unique_ptr<InputPage> inputPage;    // the input bindings page; the input systems' detection listener

    // Ghost cars (AppGhosts.cpp): the best lap and the track's reference lap beside the player.
    void CreateGhostCars(); // race load, after the players' cars
    void PlaceListener(const vl::CarPose& slot, const CarModel& m); // simulation thread, car 0

    RunOptions runOptions;  // --frames, --screenshot
    int exitCode = 0;       // the program's, returned by AppMain: a data tool's result
    float frameTime = 0.f;  // of the last update, seconds

    std::unique_ptr<GameSim> gameSim;       // the running simulation
    std::unique_ptr<SceneContainer> sc;     // the loaded track's content
    vl::Scene* scene = nullptr;             // sc's scene description
    std::unique_ptr<TrackSurfaceMap> surfaceMap;    // how ray hits on the track pick surfaces
    FluidBodies fluidBodies;                        // the fluids' collision, with the terrain
    std::unique_ptr<vl::render::Atmosphere> atmosphere; // the sky's fog, fluid fog and wind, for every view
    void UpdateAtmosphere(float dt);                    // each frame: sun, fog and weather follow the scene
    std::unique_ptr<RoadCameraOgre> roadCamera;     // what the roads measure their detail from
    CarModelHost carHost;                   // what the car models read of the App
    std::vector<std::unique_ptr<CarModel>> cars; // players first, owned
    vl::PoseRing poses;                     // simulation to main thread, lock-free
    RaceView raceView;                      // the race's camera and viewport

    SimLoop simLoop;
    std::atomic<bool>& loading = simLoop.loading;
    std::atomic<bool>& inSimStep = simLoop.inSimStep;
    std::atomic<int> framesAfterLoad{FramesRaceRunning};
    int loadStage = 0;
    int loadingBar = 0;         // percent, for the loading screen
    std::string loadingCaption; // language tag, for the loading screen
    bool trackChanged = false, perfTest = false, keepGameSetup = false;
    bool waterRefractBuilt = false;  // the refraction the track's water and rivers were made with
    bool refractOffForSplit = false; // the option was turned off for split views, not by the player
    bool backdrop = false; // the race behind the menu at start: no loading screen, preload views or grass
    bool loadingFinishedPending = false;
    std::string loadedTrack;
    bool loadedTrackUser = false;
    std::string loadingTrackDir; // folder of the track being loaded
    bool reverseStart = false;   // the played road is no loop and the race runs reversed
    float roadLodTime = 0.f;     // since the last road LOD update, seconds

    // Collection: gems taken at the last check, the one before, the prize won (-1 none, -2 running).
    int collectCount = 0, collectCountPrev = 0, collectPrize = -2;
    CollectionTally collectTally; // the simulation thread's count, handed to the main thread

    // Copies of GUI state the simulation thread reads; refreshed by the main thread each frame.
    std::atomic<bool> replayPlay{false}, replayPause{false}, guiShownNow{false}, tweakShown{false};
    std::atomic<bool> guiOrWindowShownNow{false}; // IsGuiShown
    std::atomic<int> tweakTab{0};
    std::atomic<bool> simPaused{false}; // written by PostStep

    // Input: the action values the simulation reads, and the seven input control systems
    // (global, players 0 to 5) with the default controls.
    std::unique_ptr<PlayerInputState> playerInput;
    ICS::InputControlSystem* GlobalInput() override { return inputGlobal.get(); }
    ICS::InputControlSystem* PlayerInput(int player) override;
    void onChannelChanged(ICS::Channel* channel, float currentValue, float previousValue) override;
    void CreateInput();
    void WithInputLock(const std::function<void()>& work) override;
    void FollowCameraMouse(bool left, bool right, bool middle, bool shift, float dx, float dy,
                           float wheel) override;
    void CloseJoysticks();
    // Into carHost.rememberedView and, for the players, the settings: before the car models go.
    void RememberCameraViews();

    // Keys (AppKeys.cpp) and global actions (AppKeysActions.cpp), on the main thread.
    KeysGui* Keys();                    // the menus as the keys see them; never null
    KeysGui* keysGuiOverride = nullptr; // not owned; tests put a fake here
    bool keyUp = false, keyDown = false, keyPageUp = false, keyPageDown = false; // held
    bool keyTireDec = false, keyTireInc = false; // keypad * and /, held
    bool replayWindow = true;                    // the replay controls may show while a replay plays
    int replayCarOffset = 0;                     // of the replay views
    void ResetGame(); // every car back to its start, clocks and recordings from empty
    bool UpdateTireEdit(); // each frame: the held keypad keys change the selected coefficient
    void UpdateListKeys(); // each frame: held Up, Down, Page Up, Page Down move the game window's list

    // HUD (AppHud.cpp): made at start, built at the end of each race load.
    std::unique_ptr<CHud> hud;
    HudSimValues hudSim;                  // race clocks handed over by the simulation thread
    void CreateHud();
    void LoadHud();           // checkpoint arrows, cups and the HUD of the loaded race
    void UpdateHud(float dt); // rebuild or layout when asked, then every car and the common parts
    void DestroyHud();        // with the race: HUD and arrows
    void DeleteHud();
    void PublishHudValues(); // simulation thread, after each pass
    // Debug graphs of the HUD: one type at a time, fed by both threads.
    GraphSet graphs;
    void CreateGraphs();
    void DestroyGraphs();
    void UpdateGraphs();
    void UpdateGraphValues(); // the main thread's types

    // Physics debug lines (AppBulletLines.cpp): made with the scene while "tweak.bulletLines" is on.
    std::unique_ptr<BtOgre::DebugDrawer> bulletLines;
    std::mutex physicsMutex; // held by each simulation pass: the main thread draws the world under it
    void CreateBulletLines();
    void DestroyBulletLines();
    void UpdateBulletLines(); // each frame: mode from "tweak.bulletDebug", then the lines

    // The game's menus (AppGameGui.cpp).
    CGui* gui = nullptr; // owned
    std::unique_ptr<GuiPopup> popup; // the GUI's small dialogs (direct connect, a locked game's password)
    std::unique_ptr<GameGuiComHost> guiComHost; // what the common GUI reads of the game
    std::unique_ptr<CGuiCom> guiCom;            // the GUI shared with the editor; made by Load
    void CreateGameGui();
    void LayOutGui(); // menu windows, scaling and the track list for the window's size
    std::array<int, 2> guiLaidOut{}; // window size the GUI was last laid out for
    void SyncGuiWindows();           // the menu windows follow guiShown, whoever changed it
    bool guiWindowsShown = true;
    void DestroyGameGui();

    // Network clients (AppNet.cpp): swapped under physicsMutex, the old one deleted after.
    void SetGameClient(P2PGameClient* client);
    void DeleteNetClients(); // before any GUI goes: their callbacks land in it
    // The HUD's places and chat lines in a network race (AppNetPlaces.cpp), every 0.2 s.
    void UpdateNetHud(float dt);
    std::vector<NetPlaceCar> netPlaceCars; // kept between updates: last places, message timers
    float netPlacesAcc = 0.f;

private:
    std::unique_ptr<KeysGui> keysGui;
    void SetHeldKey(SDL_Scancode sc, bool held);
    bool InputSystemsTakeKey(const SDL_Event& evt, bool pressed); // true: a binding being detected took it
    bool MenuNavigationKey(SDL_Scancode sc);
    bool GlobalKey(SDL_Scancode sc); // Escape, Ctrl+F1, the Alt shortcuts
    bool DeveloperKey(SDL_Scancode sc, bool tweakWnd);
    bool TireEditKey(SDL_Scancode sc, bool tweakWnd);
    bool GameKey(SDL_Scancode sc);
    bool ReturnKey();
    bool BackspaceKey();
    void SwitchTab(int action);

    void SaveScreenshot();
    void FillCarHost();

    std::thread simThread;
    TestScene menuScene;
    int framesDone = 0;
    FrameTimeLog frameTimes;                          // --frame_times
    std::chrono::steady_clock::time_point loadStart;  // of the last track load
    std::shared_ptr<PreviewScissor> previewScissor;   // while the load's previews draw
    void FillHudRace();
    void UpdateHudArrowDirs();
    void UpdateCamInfo(float dt);
    int hudWinW = 0, hudWinH = 0;
    bool hudShownGui = false; // the GUI state the HUD was last shown for
};
