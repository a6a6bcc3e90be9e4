// Car poses: made each simulation tick, shown each frame.
#include "App.h"
#include "CarModel.h"
#include "CarPoseOf.h"
#include "ChaseCamera.h"
#include "common/Settings.h"
#include "input/PlayerInputState.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <algorithm>

// The tick side of the pose exchange: it publishes one pose per car into the ring, and updatePoses
// reads them on the frame side. Cars beyond PoseRing::MaxCars get none.
void App::NewPoses(float tickLength)
{
    if (gameSim) gameSim->RunPerfTestTick(tickLength);
    const int n = std::min(int(cars.size()), vl::PoseRing::MaxCars);
    for (int i = 0; i < n; ++i)
    {
        CarModel& m = *cars[size_t(i)];
        if (!m.car) continue;
        vl::CarPose pose = CarPoseOf(m.car->dynamics.GetView(), m.numWheels);
        // Runs before Publish and is given the pose by pointer, so what the camera writes there
        // goes out with the same pose.
        if (m.camera)
            m.camera->Update(tickLength, pose, &pose, gameSim ? &gameSim->physics : nullptr, false,
                             m.vehType == VT_Sphere, false);
        poses.Publish(i, pose);
    }
    if (pSet && pSet->game.collect_num >= 0 && gameSim && gameSim->lapTimer.Count() > 0 &&
        gameSim->lapTimer.Entry(0).lapTime > 0.1)
        collectionCheckDue = true;
}

void App::updatePoses(float dt)
{
    // exchange reads and clears the flag in one step, so a request raised by a tick meanwhile is
    // not lost.
    if (collectionCheckDue.exchange(false)) CheckCollectionEnd();
    const int n = std::min(int(cars.size()), vl::PoseRing::MaxCars);
    for (int i = 0; i < n; ++i)
    {
        vl::CarPose pose;
        // A car with no new pose since the last frame is not updated.
        if (poses.ReadNew(i, pose)) cars[size_t(i)]->Update(pose, pose, dt);
    }
}

void App::ReadPlayerInputs(int player, PlayerChannels& out, bool& oneAxis)
{
    // Zeroed first, so channels that are not copied below, or all of them without playerInput,
    // read as no input.
    out.fill(0.f);
    oneAxis = false;
    if (!playerInput) return;
    const PlayerInputs in = playerInput->ReadInputs(player);
    std::copy_n(in.values.begin(), std::min(out.size(), in.values.size()), out.begin());
    oneAxis = in.oneAxisThrottleBrake;
}
