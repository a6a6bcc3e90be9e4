// A race among dynamic objects: barrels from the shipped physics file stand on a user's
// copy of For2-Hills, one on the road ahead of the start and one 17 m beside it. The car
// drives into the first: it pushes the barrel away and drives on, upright and whole,
// and the track's gravity stays straight down.
#include "GameRun.h"
#include "LowGraphics.h"
#include "e2e/InProcessGame.h"
#include "RaceHome.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/scene/Scene.h"
#include "game/app/App.h"
#include "vehicle/Car.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/GameSim.h"
#include "vehicle/PhysicsWorld.h"
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The user track: For2-Hills with two barrels placed relative to its start (simulation axes).
bool MakeBarrelTrack(const fs::path& dir, btVector3& start, btVector3& forward)
{
    // The shipped track is copied whole and only the copy's scene is changed. A failed copy, also
    // one caused by a missing parent folder, is reported through `ec` and returns false.
    const fs::path from = fs::path(VL_SOURCE_DIR) / "data" / "tracks" / "For2-Hills";
    std::error_code ec;
    fs::create_directories(dir.parent_path(), ec);
    fs::copy(from, dir, fs::copy_options::recursive, ec);
    if (ec) return false;
    std::string scene = gamerun::ReadText(dir / "scene.xml");
    std::smatch m;
    // Seven groups: three for the position and four for the rotation. The matches point into
    // `scene`, so they are turned into numbers before the barrels are inserted and the text moves.
    if (!std::regex_search(scene, m, std::regex("<start pos=\"([^ ]+) ([^ ]+) ([^\"]+)\" rot=\"([^ ]+) ([^ ]+) ([^ ]+) ([^\"]+)\"")))
        return false;
    start = btVector3(std::stof(m[1]), std::stof(m[2]), std::stof(m[3]));
    // Bullet's constructor takes x, y, z, w, and the four numbers are passed in the order they
    // have in the file.
    const btQuaternion q(std::stof(m[4]), std::stof(m[5]), std::stof(m[6]), std::stof(m[7]));
    forward = quatRotate(q, btVector3(1, 0, 0));
    // Up crossed with forward points to the left: forward (1, 0, 0) gives (0, 1, 0). On a slope
    // the cross product is shorter than 1, so it is normalized to keep the 17 below in metres.
    const btVector3 side = btVector3(0, 0, 1).cross(forward).normalized();
    auto at = [](const btVector3& p)
    {
        // The height comes from the given point, which lies on the line of the start's direction
        // and not on the terrain, raised by 0.4.
        std::ostringstream s;
        s << "        <o name=\"barrel\" pos=\"" << p.x() << " " << p.y() << " " << p.z() + 0.4f << "\"/>\n";
        return s.str();
    };
    // The order matters: the test takes the barrel ahead as object 0 and the one beside as object
    // 1. The second stands 17 m to the side, outside the 12 m the car may stray, so a car that
    // passes has no reason to touch it.
    const std::string barrels = at(start + forward * 12.f) + at(start + forward * 4.f + side * 17.f);
    const size_t objects = scene.find("<objects>");
    if (objects == std::string::npos) return false;
    // Placed right after the line with the opening tag, ahead of the track's own objects, so the
    // two barrels get the first indices.
    scene.insert(scene.find('\n', objects) + 1, barrels);
    std::ofstream(dir / "scene.xml") << scene;
    return true;
}

void Key(SdlInputHandler& input, bool down) { e2e::InjectKey(input, SDLK_UP, SDL_SCANCODE_UP, down); }
} // namespace

TEST(DynamicObjectRace, CarPushesABarrelAsideAndDrivesOnUprightAndWhole)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_barrels_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "race_barrel.cfg"));
    ASSERT_TRUE(lowgfx::ApplyToFile(home / "vellora3" / "game.cfg")); // the checks are of the simulation
    // Declared before the game, so it is destroyed after it, when the game no longer uses the
    // folder.
    const e2e::RemovedAtEnd gone{home};
    btVector3 start, forward;
    // Written before the game starts, so the track is complete when the race loads it. The start
    // point and direction come back for the checks at the end.
    ASSERT_TRUE(MakeBarrelTrack(home / "vellora3" / "tracks" / "Barrels-For2", start, forward));

    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    App& app = game.app();
    SdlInputHandler& input = *game.gs->getInputHandler();
    const double dt = 1.0 / 30.0;
    int frame = 0, raceFrame = -1;
    // raceFrame stays -1 until the race has started and the simulation has a car, since cars[0] is
    // read without a further test below.
    for (; frame < 900 && raceFrame < 0; ++frame)
    {
        game.Frame(dt);
        if (app.RaceStarted() && app.gameSim && !app.gameSim->cars.empty()) raceFrame = frame;
    }
    ASSERT_GE(raceFrame, 0) << "the race did not start";
    // Also guards the two indices below: with another count, objects 0 and 1 might not be the
    // barrels.
    ASSERT_EQ(app.scene->objects.size(), 10u); // the shipped eight and the two barrels
    vl::SceneObject& ahead = app.scene->objects[0];
    vl::SceneObject& beside = app.scene->objects[1];
    ASSERT_TRUE(ahead.rigidBody && beside.rigidBody) << "barrels from their physics file";
    // Taken from the live bodies and not from the scene file, so movement before the throttle
    // doesn't count as a push.
    const btVector3 aheadFrom = ahead.rigidBody->getWorldTransform().getOrigin();
    const btVector3 besideFrom = beside.rigidBody->getWorldTransform().getOrigin();

    // Pressed once and held down through all the frames until the release below.
    Key(input, true);
    float maxSpeed = 0.f;
    for (int i = 0; i < 150; ++i) // five seconds of throttle
    {
        game.Frame(dt);
        // Locked only for the reading and released at the end of each pass, before the next frame
        // runs.
        std::lock_guard<std::mutex> lock(app.physicsMutex);
        maxSpeed = std::max(maxSpeed, float(app.gameSim->cars[0]->dynamics.GetForwardSpeed()));
    }
    Key(input, false);
    for (int i = 0; i < 15; ++i) game.Frame(dt);

    // Held to the end of the test, as no more frames follow and all values should be of one
    // moment. Being declared after the game, the lock is released before the game is destroyed.
    std::lock_guard<std::mutex> lock(app.physicsMutex);
    const CARDYNAMICS& car = app.gameSim->cars[0]->dynamics;
    const btVector3 g = app.gameSim->physics.GetWorld()->getGravity();
    EXPECT_NEAR(g.distance(btVector3(0, 0, -9.81f)), 0.f, 1e-4f) << "gravity " << g.x() << " " << g.y() << " " << g.z();
    // The car's own up axis turned into the world; its z is the cosine of the tilt. The limit of
    // 0.8 allows about 37 degrees, and a car on its side has about 0.
    const Vec3 p = car.GetPosition(), up = RotateVector(car.GetOrientation(), {0, 0, 1});
    const btVector3 moved = btVector3(float(p.x), float(p.y), float(p.z)) - start;
    EXPECT_GT(up.z, 0.8) << "the car lies on its side or roof";
    EXPECT_LT(car.damage, 30.f) << "a 25 kg barrel wrecked the car";
    EXPECT_GT(maxSpeed, 8.f);
    // The barrel stood 12 m ahead, so 25 m along the start direction means the car got well past
    // it.
    EXPECT_GT(moved.dot(forward), 25.f) << "the car did not drive on along the road";
    // The same sideways axis as the one used to place the barrels; the absolute value covers both
    // sides of the road.
    EXPECT_LT(std::abs(moved.dot(btVector3(0, 0, 1).cross(forward).normalized())), 12.f) << "thrown off the road";
    const btVector3 aheadTo = ahead.rigidBody->getWorldTransform().getOrigin();
    // More than a metre tells a push from a barrel that only settled; the one beside the road has
    // to stay under the same limit.
    EXPECT_GT(aheadTo.distance(aheadFrom), 1.f) << "the car went through the barrel on the road";
    EXPECT_LT(beside.rigidBody->getWorldTransform().getOrigin().distance(besideFrom), 1.f)
        << "the barrel beside the road moved by itself";
}
