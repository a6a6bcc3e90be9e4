// Force fields on a user's track act on the car in the running game: a copy of Test1-Flat,
// written by the scene file's own writer, with a gravity field of force 2 over the start
// and a teleport beside it. In the gravity field the scene's gravity lifts the car at
// twice its weight, so it rises at one g instead of falling; the teleport puts it down at
// its target, given in simulation axes as the start places are.
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "vehicle/Car.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/GameSim.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace
{
const float kLift = 10.f;       // the fields' centres over the start, metres
const float kTeleportSide = 30.f; // the teleport box beside the start
const Ogre::Vector3 kTarget(-40.f, 12.f, 25.f); // from the start, simulation axes

// Simulation axes (x, y, z up) to the scene file's render axes (x, z up, -y).
Ogre::Vector3 Render(const Ogre::Vector3& p) { return {p.x, p.z, -p.y}; }

class ForceFieldRace : public InProcessRace
{
protected:
    // Start the race on the user's copy "Fields-Flat"; false when it could not be made.
    bool StartOnCopy(Ogre::Vector3& start)
    {
        fs::remove_all(home.folder);
        if (!e2e::PrepareRaceHome(home.folder, "race_fields.cfg")) return false;
        const fs::path from = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "Test1-Flat";
        const fs::path to = home.folder / "vellora3" / "tracks" / "Fields-Flat";
        fs::create_directories(to.parent_path());
        fs::copy(from, to, fs::copy_options::recursive);
        vl::Scene sc;
        if (!sc.LoadXml((from / "scene.xml").string())) return false;
        start = sc.startPos[0];
        vl::SceneField gravity, teleport;
        gravity.type = 0;
        gravity.force = 2.f;
        gravity.pos = Render(start + Ogre::Vector3(0, 0, kLift));
        gravity.size = Ogre::Vector3(8.f);
        teleport.type = 2;
        teleport.pos = Render(start + Ogre::Vector3(0, kTeleportSide, kLift));
        teleport.size = Ogre::Vector3(4.f);
        teleport.pos2 = start + kTarget;
        sc.fields = {gravity, teleport};
        if (!sc.SaveXml((to / "scene.xml").string())) return false;
        return game.Start(home.folder) && PlayUntilRaceRuns();
    }
    void Put(const Ogre::Vector3& at)
    {
        std::lock_guard<std::mutex> lock(app().physicsMutex);
        const float pos[3] = {at.x, at.y, at.z}, level[4] = {0, 0, 0, 1}, still[3] = {0, 0, 0};
        app().gameSim->cars[0]->SetPoseAndVelocity(pos, level, still, still);
    }
    Vec3 Position()
    {
        std::lock_guard<std::mutex> lock(app().physicsMutex);
        return app().gameSim->cars[0]->dynamics.GetPosition();
    }
    Vec3 Velocity()
    {
        std::lock_guard<std::mutex> lock(app().physicsMutex);
        return app().gameSim->cars[0]->dynamics.GetLinearVelocity();
    }
};
} // namespace

TEST_F(ForceFieldRace, AGravityFieldLiftsTheCarAndATeleportPutsItAtItsTarget)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    Ogre::Vector3 start;
    ASSERT_TRUE(StartOnCopy(start));
    ASSERT_EQ(app().scene->fields.size(), 2u);
    for (const vl::SceneField& f : app().scene->fields) ASSERT_TRUE(f.collisionObject) << "a field in physics";

    // From rest in the gravity field: z rises by a t² / 2 with speed a t, so a = v² / 2 Δz.
    const Ogre::Vector3 in = start + Ogre::Vector3(0, 0, kLift);
    Put(in);
    for (int f = 0; f < 12; ++f) game.Frame(dt);
    const double rose = Position().z - in.z, vz = Velocity().z;
    ASSERT_GT(rose, 0.2) << "the car fell in the field";
    ASSERT_LT(rose, 3.5) << "out of the field's box";
    EXPECT_GT(vz, 0.0);
    EXPECT_NEAR(vz * vz / (2 * rose), 9.81, 2.0) << "twice the weight up, once down";

    // Into the teleport: out at the target.
    Put(start + Ogre::Vector3(0, kTeleportSide, kLift));
    for (int f = 0; f < 4; ++f) game.Frame(dt);
    const Vec3 p = Position();
    const Ogre::Vector3 to = start + kTarget;
    EXPECT_LT(std::hypot(p.x - to.x, p.y - to.y), 1.0) << "at " << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(p.z, to.z, 2.0);
}
