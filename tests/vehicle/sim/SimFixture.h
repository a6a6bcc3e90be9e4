/*
 * Lets tests run a GameSim without the real application. SimFolders sets the paths first;
 * SimFixture then fills the settings, creates the simulation, connects the host, loads the data
 * and lays the ground, in that order because each step uses earlier ones. A test adds cars with
 * LoadCar, steers through the host's public fields, moves time on with Run and reads the host's
 * counters.
 */
#pragma once
// A game simulation on an endless flat asphalt plane, driven by a fake App.
#include "vehicle/BodyTag.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/SimHost.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "../../common/TempDir.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers the simulation from fields that a test sets, and counts or records the calls it gets.
// The two function hooks may stay empty; when set, they let a test act in the middle of a
// simulation call.
class FakeHost : public SimHost
{
public:
    bool started = true;
    bool gui = false;
    int poses = 0; // per-tick work calls
    PlayerChannels channels[6] = {};
    bool oneAxis = false;
    int resets = 0, gemResets = 0, saves = 0, dataReloads = 0;
    std::vector<int> rewoundPace; // car ids, in call order
    // Not owned, and handed out for any car id, so the frame has to live as long as the simulation
    // may ask for it.
    const ReplaySoundFrame* replay = nullptr;
    std::function<void(float)> onPoses;

    bool RaceStarted() const override { return started; }
    void NewPoses(float dt) override
    {
        ++poses;
        if (onPoses) onPoses(dt);
    }
    // The player number indexes channels directly, so it must be 0 to 5.
    void ReadPlayerInputs(int player, PlayerChannels& out, bool& axis) override
    {
        out = channels[player];
        axis = oneAxis;
    }
    bool GuiShown() const override { return gui; }
    void ResetObjects() override { ++resets; }
    void ResetCollectibles() override { ++gemResets; }
    void RewindPaceNotes(int carId) override { rewoundPace.push_back(carId); }
    void SaveUserTracks() override { ++saves; }
    std::function<void()> onDataReload;
    void SimDataReloaded() override
    {
        ++dataReloads;
        if (onDataReload) onDataReload();
    }
    const ReplaySoundFrame* ReplayFrameFor(int) const override { return replay; }
};

// Points the program folders at the source data and a fresh user folder.
struct SimFolders
{
    TempDir user{"sim"};
    SimFolders()
    {
        PathManager::DataDir = std::string(VL_SOURCE_DIR) + "/data";
        PathManager::GameConfigDir = PathManager::DataDir + "/config";
        PathManager::UserDataDir = PathManager::UserConfigDir = user.str();
        PathManager::CreateDir(user.str("records/normal"));
    }
};

// The simulation holds pointers to the settings and the host, so both are declared before it and
// outlive it.
struct SimFixture : SimFolders
{
    Settings set;
    FakeHost host;
    std::unique_ptr<GameSim> sim;
    TrackSurfaceMap surfMap;

    explicit SimFixture(int dynIter = 10)
    {
        set.dyn_iter = dynIter;
        set.game.track = "Test10-FlatPerf";
        sim = std::make_unique<GameSim>(&set);
        sim->app = &host;
        sim->ReloadSimData();
        AddGround();
    }
    // Clears the game while surfMap still exists: the physics points to it, and it is destroyed
    // before sim.
    ~SimFixture() { sim->ClearGame(true); }

    void AddGround()
    {
        auto* shape = new btStaticPlaneShape(btVector3(0, 0, 1), 0);
        shape->setUserPointer(reinterpret_cast<void*>(intptr_t(ShapeTag::Make(ShapeTag::Road, 0))));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto* body = new btRigidBody(info);
        body->setFriction(0.8f);
        sim->physics.GetWorld()->addRigidBody(body);
        sim->physics.AddShape(shape);
        // Numbers in surfaceMap start at 1 while the surfaces array starts at 0.
        const int asphalt = sim->data.surfaceMap["Asphalt"] - 1;
        surfMap.surfaces = &sim->data.surfaces;
        surfMap.roadLayerSurf = {asphalt};
        surfMap.terrainFirstSurf = asphalt;
        sim->physics.surfaceMap = &surfMap;
    }

    CAR* LoadCar(const std::string& name = "HI", float x = 0, float y = 0, int index = 0, bool remote = false)
    {
        // Starts half a unit above the plane with no rotation.
        const float pos[3] = {x, y, 0.5f}, rot[4] = {0, 0, 0, 1};
        return sim->LoadCar(PathManager::DataDir + "/carsim/normal/cars/" + name + ".car", name, pos, rot,
                            true, remote, index);
    }
    // whole passes of real time; each adds at most 0.1 s
    void Run(double seconds, double pass = 0.05)
    {
        // Rounds up to whole passes: 0.12 s with a pass of 0.05 runs three of them. A pass above
        // 0.1 would simulate less time than asked for.
        for (double t = 0; t < seconds; t += pass) sim->oneLoop(pass);
    }
};
