// Under a display: the default car built with its parts, driven through a
// recorded circle of poses while its follow camera keeps it in view.
#include "render/Views.h"
#include "CarModel.h"
#include "CarWindow.h"
#include "ChaseCamera.h"
#include "common/AxisConvert.h"
#include "common/Settings.h"
#include "common/replay/CarPose.h"
#include "common/scene/Scene.h"
#include <OgreBillboardSet.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <OgreRenderTexture.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Poses come from the time alone, with no state between calls, so any t gives the same pose on
// every run.
struct Drive
{
    float radius = 30.f, speed = 14.f; // a left-hand circle round the origin

    // The pose the simulation would publish at time t, for the car model's wheels.
    vl::CarPose At(float t, const CarModel& m) const
    {
        // The heading is a quarter turn ahead of the position angle: at t = 0 the car stands at
        // (30, 0) and faces +y. At 14 / 30 = 0.47 rad/s a lap takes about 13.5 s.
        const float a = speed * t / radius, yaw = a + float(M_PI) / 2; // heading along the circle
        const float simPos[3] = {radius * std::cos(a), radius * std::sin(a), 0.f};
        // A turn about z, stored x, y, z, w; the Ogre constructor below takes w first, hence the
        // reordering there.
        const float q[4] = {0.f, 0.f, std::sin(yaw / 2), std::cos(yaw / 2)};
        vl::CarPose p;
        p.isNew = true;
        p.pos = axes::ToOgreVec(simPos);
        p.rot = axes::ToOgreQuat180(q);
        p.carY = p.rot * Ogre::Vector3::UNIT_Y;
        p.speed = speed;
        // Brakes for the first second of every two.
        p.braking = std::fmod(t, 2.f) < 1.f;
        const Ogre::Quaternion body(q[3], q[0], q[1], q[2]);
        for (int w = 0; w < m.numWheels; ++w)
        {
            // The wheel's offset is turned with the body before the car's position is added, all
            // still in simulation axes.
            const Ogre::Vector3 local = m.wheelPos[w], world = body * local;
            const float wp[3] = {simPos[0] + world.x, simPos[1] + world.y, simPos[2] + world.z};
            p.whPos[w] = axes::ToOgreVec(wp);
            // Rolling without slip: the angle is distance over tyre radius. Multiplied on the
            // right of the body's rotation, the spin acts first, about the wheel's own axle.
            const Ogre::Quaternion spin(Ogre::Radian(-speed * t / m.tireRadius[w]), Ogre::Vector3::UNIT_Y);
            const Ogre::Quaternion r = body * spin;
            const float wq[4] = {r.x, r.y, r.z, r.w};
            p.whRot[w] = axes::ToOgreQuat90(wq);
            p.whVel[w] = speed;
            p.whSqueal[w] = 0.6f;
            p.whSquealPitch[w] = 0.5f;
        }
        return p;
    }
};

// Pixels of the car's red paint in the shot.
int PaintPixels(const Ogre::Image& img)
{
    int n = 0;
    for (uint32_t y = 0; y < img.getHeight(); ++y)
        for (uint32_t x = 0; x < img.getWidth(); ++x)
        {
            const Ogre::ColourValue c = img.getColourAt(x, y, 0);
            // Red must lead both other channels by more than two to one: (0.8, 0.3, 0.2) counts,
            // while white or grey does not, however bright.
            if (c.r > 0.3f && c.r > 2.f * c.g && c.r > 2.f * c.b) ++n;
        }
    return n;
}
} // namespace

TEST(CarModelRender, DefaultCarFollowsPosesInView)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // The process id keeps runs at the same time out of each other's folder.
    const std::string dir = std::string(VL_BIN_DIR) + "/carview_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    CarWindow win(dir + "/ogre.log", 640, 400);
    axes::InitFixedRotations();

    Settings set;
    set.li_car = set.li_brake = set.li_reverse = true;
    set.game.paints[0].type = 0;
    set.game.paints[0].clr[0] = {1.f, 0.9f, 0.85f}; // red: hue 1 - h
    vl::Scene scene;
    scene.needLights = true;
    scene.sParSmoke = "CarSmoke";
    scene.sParDust = "CarDust";
    scene.sParMud = scene.sFluidMud = scene.sFluidMudSoft = "CarMud";
    scene.sFluidWater = "CarWater";
    CarModelHost host;
    host.settings = &set;
    host.scene = &scene;
    host.sceneMgr = win.sm;
    vl::render::CameraRec rec{win.camNode, win.cam, "cam0"};

    // The settings, scene, host and camera record are declared before the model, so they outlive
    // it; it is handed pointers to them.
    CarModel model(0, 0, CMT_Local, "HI", &rec, &host);
    model.LoadConfig(PathManager::DataDir + "/carsim/normal/cars/HI.car");
    ASSERT_EQ(model.numWheels, 4);
    EXPECT_EQ(model.numLights, 2);
    model.Create();

    EXPECT_EQ(model.items.size(), 3u + 4u + 4u + 1u); // body, interior, glass, wheels, brakes, beam
    int front = 0, brake = 0;
    // Adds 1 to front for a front light and to brake for a brake light; kinds above LI_Brake pick
    // brake but add 0.
    for (const CarLight& l : model.lights) (l.kind == LI_Front ? front : brake) += l.kind <= LI_Brake;
    EXPECT_EQ(front, 2);
    EXPECT_EQ(brake, 0); // brake flares and their lights come with a simulated car
    EXPECT_NE(model.parSparks, nullptr);
    for (int w = 0; w < 4; ++w)
    {
        EXPECT_NE(model.parWheel[PAR_Smoke][w], nullptr);
        EXPECT_NE(model.parWheel[PAR_Dust][w], nullptr);
        EXPECT_NE(model.trails[w], nullptr);
    }
    ASSERT_NE(model.paintDb, nullptr);
    EXPECT_GT(model.colour.r, 0.7f);

    model.camera = std::make_unique<ChaseCamera>(&rec, &set);
    ASSERT_TRUE(model.camera->LoadCameras());
    EXPECT_EQ(model.camera->curView.name, "Follow near");

    const Drive drive;
    // Poses step at 160 Hz and pictures at 60 Hz, so a frame holds two or three ticks.
    const float tick = 1.f / 160.f, frame = 1.f / 60.f;
    float t = 0.f;
    int shot = 0;
    for (int f = 1; f <= 300; ++f)
    {
        vl::CarPose pose;
        // t carries over from frame to frame, so no tick is lost or repeated. As each frame has at
        // least two ticks, pose is always filled before the model uses it.
        for (float end = f * frame; t < end; t += tick)
        {
            pose = drive.At(t, model);
            model.camera->Update(tick, pose, &pose, nullptr, false, false, false);
        }
        // The camera has moved with every tick, but the model is placed once per frame, from the
        // last tick's pose.
        model.Update(pose, pose, frame);
        win.Render();
        // After 1, 3 and 5 seconds, when the car has gone about 27, 80 and 134 degrees round the
        // circle, so the camera is checked at different headings.
        if (f == 60 || f == 180 || f == 300)
        {
            // Ogre divides by w in this product, so x and y run from -1 to 1 across the window; a
            // limit of 0.6 keeps the car's origin well away from the edges.
            const Ogre::Vector3 ndc = win.cam->getProjectionMatrix() * (win.cam->getViewMatrix() * model.ndMain->getPosition());
            EXPECT_LT(std::fabs(ndc.x), 0.6f) << "frame " << f;
            EXPECT_LT(std::fabs(ndc.y), 0.6f) << "frame " << f;
            const std::string path = dir + "/car_" + std::to_string(++shot) + ".png";
            Ogre::Image img(Ogre::PF_BYTE_RGBA, win.window->getWidth(), win.window->getHeight());
            win.window->copyContentsToMemory(Ogre::Box(0, 0, img.getWidth(), img.getHeight()), img.getPixelBox());
            img.save(path);
            // In a 640 x 400 window 1500 pixels are about 0.6 % of the picture: enough to show
            // that the painted body is really drawn, not just placed in view.
            EXPECT_GT(PaintPixels(img), 1500) << path;
            const float camDist = win.camNode->getPosition().distance(model.ndMain->getPosition());
            EXPECT_GT(camDist, 3.f);
            EXPECT_LT(camDist, 12.f);
        }
    }
    // Called by hand, while the window and its scene manager still exist, so the checks below can
    // see that the items and the car's resource group are gone.
    model.Destroy();
    EXPECT_TRUE(model.items.empty());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Car0"));
    // Set VL_KEEP_SHOTS to look at the pictures afterwards; a failed ASSERT leaves the test
    // earlier and so keeps the folder too.
    if (!std::getenv("VL_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}
