// The follow camera leans with the ground across the car: a slope below ten
// degrees is no slope, a steeper one is followed in small steps.
#include "../../vehicle/TestTrack.h"
#include "game/camera/ChaseCamera.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
const std::string Fixtures = std::string(VL_TEST_DIR) + "/fixtures/";
float Rad(float deg) { return deg * float(M_PI) / 180.f; }
float Deg(float rad) { return rad * 180.f / float(M_PI); }

// The largest tilt the camera settles at, over headings round the compass.
float SettledTilt(const TestTrack& track, Settings& set, bool tiltOn, float* firstStep)
{
    set.cam_tilt = tiltOn;
    float most = 0.f;
    for (int k = 0; k < 8; ++k)
    {
        ChaseCamera c(nullptr, &set);
        EXPECT_TRUE(c.LoadCameras(Fixtures + "cameras.xml"));
        c.SetViewIndex(0); // "Near", a follow view
        vl::CarPose pose, out;
        pose.pos = Ogre::Vector3(0.f, 0.5f, 0.f);
        pose.carY = Ogre::Vector3::UNIT_Y;
        pose.rot = Ogre::Quaternion(Ogre::Radian(Rad(45.f * float(k))), Ogre::Vector3::UNIT_Y);
        for (int i = 0; i < 10; ++i) c.Update(0.02f, pose, &out, &track.world, false, false, false);
        if (firstStep) *firstStep = std::max(*firstStep, std::fabs(c.tilt)); // the start-up leaves one step
        for (int i = 0; i < 300; ++i) c.Update(0.02f, pose, &out, &track.world, false, false, false);
        most = std::max(most, std::fabs(c.tilt));
    }
    return most;
}
} // namespace

TEST(ChaseCameraTilt, DeadZoneAndSmallSteps)
{
    struct Case
    {
        float slopeDeg, settledDeg;
    };
    const Case cases[] = {{0.f, 0.f}, {6.f, 0.f}, {9.5f, 0.f}, {15.f, 15.f}, {25.f, 25.f}};
    for (const Case& c : cases)
    {
        const TestTrack track(std::tan(Rad(c.slopeDeg))); // rising along x
        Settings set;
        float step = 0.f;
        EXPECT_NEAR(Deg(SettledTilt(track, set, true, &step)), c.settledDeg, 0.6f) << c.slopeDeg << " degrees";
        // one update moves at most 1.4 degrees times dt times 14
        EXPECT_LE(Deg(step), 1.4f * 0.02f * 14.f + 1e-3f) << c.slopeDeg << " degrees";
        EXPECT_EQ(SettledTilt(track, set, false, nullptr), 0.f) << "tilt off, " << c.slopeDeg << " degrees";
    }
}
