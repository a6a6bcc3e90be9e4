// Under a display: the default car built with its parts, driven through a
// recorded circle of poses while its follow camera keeps it in view.
#include "render/Views.h"
#include "game/car/CarModel.h"
#include "game/car/TireMarks.h"
#include "CarWindow.h"
#include "game/camera/ChaseCamera.h"
#include "common/AxisConvert.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include "common/scene/Scene.h"
#include "render/CarPaintLook.h"
#include "render/TexFilter.h"
#include <OgreBillboardSet.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreParticleSystem.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>
#include <OgreRenderTexture.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Stands in for the simulation: a pose worked out from the time alone, so the run is the same each
// time. It must work in simulation axes, with z up, and convert at the end, as the model's wheel
// positions are in those axes too.
struct Drive
{
    float radius = 30.f, speed = 14.f; // a left-hand circle round the origin

    // The pose the simulation would publish at time t, for the car model's wheels.
    vl::CarPose At(float t, const CarModel& m) const
    {
        // Distance over radius gives the angle: 14 / 30 is about 0.47 rad a second, so the five
        // seconds driven below cover about 134 degrees. The heading is a quarter turn ahead of the
        // angle: at time 0 the car is at (30, 0) and faces along +y.
        const float a = speed * t / radius, yaw = a + float(M_PI) / 2; // heading along the circle
        const float simPos[3] = {radius * std::cos(a), radius * std::sin(a), 0.f};
        // A turn about z by yaw, in the order x, y, z, w, which takes half the angle.
        const float q[4] = {0.f, 0.f, std::sin(yaw / 2), std::cos(yaw / 2)};
        vl::CarPose p;
        p.isNew = true;
        p.pos = axes::ToOgreVec(simPos);
        p.rot = axes::ToOgreQuat180(q);
        p.carY = p.rot * Ogre::Vector3::UNIT_Y;
        p.speed = speed;
        // Brakes for the first second of every two, so the run covers both states and the change
        // between them.
        p.braking = std::fmod(t, 2.f) < 1.f;
        // Ogre's constructor takes w first, so the parts of q are given in another order than they
        // are stored.
        const Ogre::Quaternion body(q[3], q[0], q[1], q[2]);
        for (int w = 0; w < m.numWheels; ++w)
        {
            // The wheel's place on the car is turned with the body and added to the car's position
            // before the change of axes. Converting the parts separately would risk mixing the two
            // systems.
            const Ogre::Vector3 local = m.wheelPos[w], world = body * local;
            const float wp[3] = {simPos[0] + world.x, simPos[1] + world.y, simPos[2] + world.z};
            p.whPos[w] = axes::ToOgreVec(wp);
            // Rolling without slip: the distance driven over the tire radius is the angle. The
            // product below applies the spin first, about the wheel's own axle, and then turns the
            // wheel with the body. In the other order the axle would not follow the heading.
            const Ogre::Quaternion spin(Ogre::Radian(-speed * t / m.tireRadius[w]), Ogre::Vector3::UNIT_Y);
            const Ogre::Quaternion r = body * spin;
            const float wq[4] = {r.x, r.y, r.z, r.w};
            // Wheels take another conversion than the body, which goes through ToOgreQuat180
            // above; swapping the two would leave the wheels turned wrongly against the car.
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
            // Red has to stand out from both other channels, so grey road or white highlights do
            // not count at any brightness: (0.5, 0.2, 0.2) passes as 0.5 is over 0.4, (0.8, 0.8,
            // 0.8) fails.
            if (c.r > 0.3f && c.r > 2.f * c.g && c.r > 2.f * c.b) ++n;
        }
    return n;
}
} // namespace

TEST(CarModelRender, DefaultCarFollowsPosesInView)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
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
    host.pbs = win.Pbs();
    // The car model and its chase camera share this record, so both work with the window's own
    // camera and node.
    vl::render::CameraRec rec{win.camNode, win.cam, "cam0"};

    CarModel model(0, 0, CMT_Local, "HI", &rec, &host);
    // The configuration has to be read before Create, and before the poses are made, which use the
    // wheel count, wheel positions and tire radii.
    model.LoadConfig(PathManager::DataDir + "/carsim/normal/cars/HI.car");
    ASSERT_EQ(model.numWheels, 4);
    EXPECT_EQ(model.numLights, 2);
    model.Create();

    // This window is not the game's: software GL must still sample with no
    // anisotropy here (its anisotropic filter stalled the closing renders for minutes).
    for (const Ogre::Entity* e : vl::render::SoftwareSampling() ? model.items : std::vector<Ogre::Entity*>{})
        for (const Ogre::SubEntity* se : e->getSubEntities())
            for (const Ogre::Technique* t : se->getMaterial()->getTechniques())
                for (const Ogre::Pass* p : t->getPasses())
                    for (const Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                        EXPECT_EQ(tu->getTextureAnisotropy(), 1u) << se->getMaterialName() << " " << tu->getTextureName();

    EXPECT_EQ(model.items.size(), 3u + 4u + 4u + 1u); // body, interior, glass, wheels, brakes, beam
    int front = 0, brake = 0;
    // Adds 1 to the front count for front lights and to the brake count for other kinds up to
    // LI_Brake. Kinds after LI_Brake add 0.
    for (const CarLight& l : model.lights) (l.kind == LI_Front ? front : brake) += l.kind <= LI_Brake;
    EXPECT_EQ(front, 2);
    EXPECT_EQ(brake, 0); // brake flares and their lights come with a simulated car
    EXPECT_NE(model.parSparks, nullptr);
    for (int k : {PAR_Smoke, PAR_Dust})
    {
        ASSERT_NE(model.parWheel[k], nullptr);
        EXPECT_EQ(model.parWheel[k]->getNumEmitters(), 4u) << "one system a kind, an emitter a wheel";
        for (int w = 0; w < 4; ++w) EXPECT_NE(model.WheelParticles(k, w), nullptr);
    }
    ASSERT_NE(model.marks, nullptr);
    EXPECT_EQ(model.marks->Wheels(), 4);
    ASSERT_NE(model.paintDb, nullptr);
    EXPECT_GT(model.colour.r, 0.7f);

    model.camera = std::make_unique<ChaseCamera>(&rec, &set);
    ASSERT_TRUE(model.camera->LoadCameras());
    EXPECT_EQ(model.camera->curView.name, "Follow near");

    const Drive drive;
    // Ticks and frames run at different rates, as in a game whose simulation has its own step. 160
    // / 60 is about 2.7, so a frame takes two or three ticks.
    const float tick = 1.f / 160.f, frame = 1.f / 60.f;
    float t = 0.f;
    int shot = 0;
    for (int f = 1; f <= 300; ++f)
    {
        vl::CarPose pose;
        // t is kept from frame to frame, so the overshoot of one frame is taken off the next and
        // no time is lost. A tick is shorter than a frame, so at least one runs and pose is filled
        // before the model uses it.
        for (float end = f * frame; t < end; t += tick)
        {
            pose = drive.At(t, model);
            // The same pose is both the input and the output: the camera adds its part to the
            // car's pose, and the model then gets the two in one object. The camera is stepped
            // with the tick, not the frame, so its smoothing sees even steps.
            model.camera->Update(tick, pose, &pose, nullptr, false, false, false);
        }
        model.Update(pose, pose, frame);
        win.Render();
        if (f == 60 || f == 180 || f == 300)
        {
            // Ogre divides by w when a 4x4 matrix is multiplied with a 3D vector, so the result
            // runs from -1 to 1 across the picture. Below 0.6 means the car is in the middle part
            // of the view. The inner brackets keep both steps on vectors.
            const Ogre::Vector3 ndc = win.cam->getProjectionMatrix() * (win.cam->getViewMatrix() * model.ndMain->getPosition());
            EXPECT_LT(std::fabs(ndc.x), 0.6f) << "frame " << f;
            EXPECT_LT(std::fabs(ndc.y), 0.6f) << "frame " << f;
            const std::string path = dir + "/car_" + std::to_string(++shot) + ".png";
            // The image is given the window's size, since the copy below fills the box it
            // describes.
            Ogre::Image img(Ogre::PF_BYTE_RGBA, win.window->getWidth(), win.window->getHeight());
            win.window->copyContentsToMemory(Ogre::Box(0, 0, img.getWidth(), img.getHeight()), img.getPixelBox());
            img.save(path);
            // The window has 640 x 400 = 256000 pixels, so this asks for about 0.6 percent of them
            // in the car's red. It tells a painted car from a missing or black one.
            EXPECT_GT(PaintPixels(img), 1500) << path;
            const float camDist = win.camNode->getPosition().distance(model.ndMain->getPosition());
            EXPECT_GT(camDist, 3.f);
            EXPECT_LT(camDist, 12.f);
        }
    }
    // Far away the body, wheels and brakes draw their coarser copies: the same materials, at
    // most their triangles each and under three fifths in all; near, their own.
    std::vector<Ogre::Entity*> lodded;
    for (Ogre::Entity* e : model.items)
    {
        const std::string& n = e->getMesh()->getName();
        if (n == "HI_body.mesh" || n == "HI_wheel.mesh" || n == "HI_brake.mesh") lodded.push_back(e);
    }
    // One body, four wheels and four brakes.
    ASSERT_EQ(lodded.size(), 9u);
    for (Ogre::Entity* e : lodded)
    {
        // Ogre counts the full mesh as level 0, so 2 means one coarser copy. That copy is the
        // single entry in each submesh's list of face data, while the full one stays in indexData.
        ASSERT_EQ(e->getMesh()->getNumLodLevels(), 2) << e->getMesh()->getName();
        size_t fine = 0, coarse = 0;
        for (const Ogre::SubMesh* sm : e->getMesh()->getSubMeshes())
        {
            ASSERT_EQ(sm->mLodFaceList.size(), 1u);
            EXPECT_GT(sm->mLodFaceList[0]->indexCount, 0u);
            // Equal is allowed, as a small submesh may have nothing to give up; the saving is
            // asked of the whole mesh below.
            EXPECT_LE(sm->mLodFaceList[0]->indexCount, sm->indexData->indexCount);
            fine += sm->indexData->indexCount, coarse += sm->mLodFaceList[0]->indexCount;
        }
        // Whole-number form of coarse / fine < 3 / 5. With 1000 indices, 590 passes (2950 < 3000)
        // and 600 does not (3000 < 3000 is false).
        EXPECT_LT(coarse * 5, fine * 3) << e->getMesh()->getName() << " " << coarse << " of " << fine;
    }
    const Ogre::Vector3 at = model.ndMain->getPosition();
    // One distance on either side of the switch. The 10 in the check merely tells these two apart
    // and is not where the switch happens.
    for (const float dist : {4.f, 25.f})
    {
        win.camNode->setPosition(at + Ogre::Vector3(0.f, 1.f, dist));
        win.camNode->lookAt(at, Ogre::Node::TS_WORLD);
        // The detail level is chosen while a frame is rendered, so the index read below would be
        // the one of the former distance without this.
        win.Render();
        for (Ogre::Entity* e : lodded) EXPECT_EQ(e->getCurrentLodIndex(), dist > 10.f ? 1 : 0) << dist << " m";
    }

    // The cabin and the brakes are drawn only while the body draws its fine copy: a far car,
    // or a car in a small view (a lower detail bias), draws their ten sub-entities fewer.
    std::vector<const Ogre::Entity*> nearOnly;
    size_t nearOnlySubs = 0;
    Ogre::Entity* body = nullptr;
    for (Ogre::Entity* e : model.items)
    {
        if (e->getMesh()->getName() == "HI_body.mesh") body = e;
        // NearOnlyBody gives null for a part that is drawn at any distance, and otherwise the body
        // entity whose detail level the part follows.
        if (!NearOnlyBody(e)) continue;
        nearOnly.push_back(e);
        nearOnlySubs += e->getNumSubEntities();
    }
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(nearOnly.size(), 5u); // the interior and four brakes
    EXPECT_EQ(nearOnlySubs, 10u);
    for (const Ogre::Entity* e : nearOnly) EXPECT_EQ(NearOnlyBody(e), body);
    // only the car's parts are counted: its particles and flares come and go by themselves
    for (Ogre::ParticleSystem* p : model.particles) p->setVisible(false);
    // A car without lights of some kind may have no billboard set for it, hence the null check.
    for (Ogre::BillboardSet* b : {model.bbsBrake, model.bbsFront, model.bbsReverse})
        if (b) b->setVisible(false);
    // A higher bias keeps the fine copy to a greater distance, a lower one gives it up sooner. So
    // 9 m turns coarse at 0.25, and 25 m turns fine at 4.
    struct Look
    {
        float dist, bias;
        bool fine;
    };
    // The order matters: the batch counts are overwritten on each pass, and the last two rows
    // share one distance, so the numbers compared after the loop differ in nothing but the detail
    // level.
    const Look looks[] = {{4.f, 1.f, true}, {9.f, 1.f, true}, {9.f, 0.25f, false}, {25.f, 1.f, false}, {25.f, 4.f, true}};
    size_t fineBatches = 0, coarseBatches = 0;
    for (const Look& l : looks)
    {
        SCOPED_TRACE(std::to_string(l.dist) + " m, bias " + std::to_string(l.bias));
        win.cam->setLodBias(l.bias);
        win.camNode->setPosition(at + Ogre::Vector3(0.f, 1.f, l.dist));
        win.camNode->lookAt(at, Ogre::Node::TS_WORLD);
        win.Render();
        ASSERT_EQ(body->getCurrentLodIndex(), l.fine ? 0 : 1);
        for (const Ogre::Entity* e : nearOnly) EXPECT_EQ(e->isVisible(), l.fine) << e->getMesh()->getName();
        (l.fine ? fineBatches : coarseBatches) = win.window->getStatistics().batchCount;
    }
    // A sub-entity costs one batch. Body and wheels have the same number of submeshes in both
    // copies, so the ten that are hidden must be the whole difference.
    EXPECT_EQ(fineBatches, coarseBatches + nearOnlySubs); // the last of each: 25 m either way
    win.cam->setLodBias(1.f);
    // The car is taken down while the window and its scene manager still exist. Its items and its
    // own resource group "Car0" have to be gone afterwards, or a later car with this index would
    // meet the old one's resources.
    model.Destroy();
    EXPECT_TRUE(model.items.empty());
    EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Car0"));
    // Setting VL_KEEP_SHOTS leaves the pictures and the log on disk to look at.
    if (!std::getenv("VL_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}

TEST(CarModelRender, GhostsAreSeenThroughAndTheBeamFadesUpwards)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string dir = std::string(VL_BIN_DIR) + "/carghost_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    CarWindow win(dir + "/ogre.log", 320, 400);
    axes::InitFixedRotations();
    Settings set;
    set.check_beam = true;
    vl::Scene scene;
    CarModelHost host;
    host.settings = &set;
    host.scene = &scene;
    host.sceneMgr = win.sm;
    host.pbs = win.Pbs();

    // A ghost: its own blended copies of the car's materials; no lights, trails or wheel dust.
    CarModel ghost(1, 6, CMT_Ghost, "HI", nullptr, &host);
    ghost.LoadConfig(PathManager::DataDir + "/carsim/normal/cars/HI.car");
    ghost.Create();
    EXPECT_TRUE(ghost.lights.empty());
    EXPECT_EQ(ghost.marks, nullptr);
    EXPECT_EQ(ghost.parWheel[PAR_Dust], nullptr);
    int blended = 0, parts = 0;
    // parts counts the sub-entities, and blended those whose first pass is transparent with an
    // alpha no higher than GhostAlpha. The two must match, so a single solid part left on the
    // ghost fails the test.
    for (Ogre::Entity* e : ghost.items)
        for (size_t i = 0; i < e->getNumSubEntities(); ++i, ++parts)
        {
            const Ogre::Pass* p = e->getSubEntity(i)->getMaterial()->getTechnique(0)->getPass(0);
            blended += p->getDiffuse().a <= CarModel::GhostAlpha + 1e-4f && p->isTransparent();
        }
    EXPECT_GT(parts, 8);
    EXPECT_EQ(blended, parts);

    // The player's car of the same model keeps its own solid materials.
    CarModel car(0, 0, CMT_Local, "HI", nullptr, &host);
    // The car is loaded after the ghost of the same model. Had the ghost changed shared materials
    // instead of its own copies, this paint would come out with the ghost's alpha and not 1.
    car.LoadConfig(PathManager::DataDir + "/carsim/normal/cars/HI.car");
    car.Create();
    ASSERT_NE(car.paintDb, nullptr);
    EXPECT_FLOAT_EQ(car.paintDb->getTechnique(0)->getPass(0)->getDiffuse().a, 1.f);
    // The ghost goes before the beam is shot, because the loop that hides the other parts covers
    // this car's nodes alone.
    ghost.Destroy();

    // The beam over a checkpoint, seen against the bright sky: coloured at its foot, gone at its top.
    ASSERT_NE(car.ndBeam, nullptr);
    car.ndBeam->setPosition(0, -10, -40);
    car.ndBeam->setScale(5, 44, 5);
    car.ndBeam->setVisible(true);
    for (Ogre::SceneNode* n : car.nodes)
        if (n != car.ndBeam) n->setVisible(false);
    win.vp->setBackgroundColour(Ogre::ColourValue(0.6f, 0.75f, 0.9f));
    win.camNode->setPosition(0, 2, 0);
    win.camNode->lookAt(Ogre::Vector3(0, 12, -40), Ogre::Node::TS_WORLD);
    // Both sample points have to be in the picture. The camera looks up by about 14 degrees; the
    // point at height 30 lies about 21 degrees above the middle and the one at height 1 about 15
    // below, within the 30 degrees either way.
    win.cam->setFOVy(Ogre::Degree(60));
    const auto shoot = [&](Ogre::ColourValue& top, Ogre::ColourValue& foot)
    {
        win.Render();
        Ogre::Image img(Ogre::PF_BYTE_RGBA, win.window->getWidth(), win.window->getHeight());
        win.window->copyContentsToMemory(Ogre::Box(0, 0, img.getWidth(), img.getHeight()), img.getPixelBox());
        const auto at = [&](Ogre::Vector3 p)
        {
            const Ogre::Vector3 ndc = win.cam->getProjectionMatrix() * (win.cam->getViewMatrix() * p);
            // From -1..1 to a pixel column: in a window 320 wide, 0 gives 0.5 x 319 = 159.5, cut
            // to 159. The row below is flipped, since rows count from the top while y points up.
            const uint32_t x = uint32_t((ndc.x * 0.5f + 0.5f) * (img.getWidth() - 1));
            const uint32_t y = uint32_t((0.5f - ndc.y * 0.5f) * (img.getHeight() - 1));
            return img.getColourAt(x, y, 0);
        };
        top = at({0, 30, -40});
        foot = at({0, 1, -40});
    };
    const auto diff = [](const Ogre::ColourValue& a, const Ogre::ColourValue& b)
    { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); };
    // The sky without the beam at the same two pixels. The beam is judged by its difference from
    // these, so the exact sky colour on the screen does not matter.
    Ogre::ColourValue skyTop, skyFoot;
    car.ndBeam->setVisible(false);
    shoot(skyTop, skyFoot);
    car.ndBeam->setVisible(true);
    for (const char* m : {"checkpoint_normal", "checkpoint_lap", "checkpoint_lastlap", "checkpoint_finish"})
    {
        car.beamMtr = m;
        // The name alone is not enough: the flag marks it as new, and the Update below is the step
        // that can put it on the beam before the shot.
        car.beamMtrSet = true;
        vl::CarPose none;
        car.Update(none, none, 0.f);
        Ogre::ColourValue top, foot;
        shoot(top, foot);
        // The sum of three channels: white would be 3, the sky set above is 0.6 + 0.75 + 0.9 =
        // 2.25.
        EXPECT_LT(top.r + top.g + top.b, 2.6f) << m << ": no white column over the sky";
        EXPECT_LT(diff(top, skyTop), 0.08f) << m << ": faded out at the top";
        EXPECT_GT(diff(foot, skyFoot), 0.06f) << m << ": seen at its foot";
    }
    car.Destroy();
    if (!std::getenv("VL_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}

namespace
{
// A fragment parameter of a material's pass, as the programs get it.
std::array<float, 4> FragmentParam(const Ogre::Material* m, const char* name)
{
    // Stays all zero if the program has no parameter of that name, so a case that expects another
    // value also proves that the parameter exists.
    std::array<float, 4> v{};
    auto fs = m->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    if (const Ogre::GpuConstantDefinition* def = fs->_findNamedConstantDefinition(name))
        std::copy_n(fs->getFloatPointer(def->physicalIndex), std::min<size_t>(4, def->elementSize), v.begin());
    return v;
}
} // namespace

// The body wears a lit material of the paint kind, fed by the car's paint: the
// material editor saves it with its kind, and a new paint reaches the programs.
TEST(CarModelRender, BodyIsAPaintMaterialThatTakesTheCarsPaint)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const std::string dir = std::string(VL_BIN_DIR) + "/carpaint_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    CarWindow win(dir + "/ogre.log", 320, 200);
    axes::InitFixedRotations();
    Settings set;
    vl::Scene scene;
    CarModelHost host;
    host.settings = &set;
    host.scene = &scene;
    host.sceneMgr = win.sm;
    host.pbs = win.Pbs();
    CarModel car(0, 0, CMT_Local, "HI", nullptr, &host);
    car.LoadConfig(PathManager::DataDir + "/carsim/normal/cars/HI.car");
    car.Create();
    ASSERT_NE(car.paintDb, nullptr);
    const std::string name = car.paintDb->getName();
    // The description is looked up by the name of the material the body wears, so this shows that
    // the car's own paint is known to the material system and not just the shared one.
    const vl::render::MaterialDesc* d = host.pbs->GetDesc(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->type, vl::render::MaterialDesc::PAINT);
    EXPECT_NE(host.pbs->DefinesOf(name).find("paint=1"), std::string::npos) << host.pbs->DefinesOf(name);
    const std::string json = host.pbs->SaveJson(name);
    EXPECT_NE(json.find("\"paint\" : true"), std::string::npos) << json;
    // The shared paint's kind comes from its file's "paint" key, read without a line:
    // "db2 .mat paint" is for paints made in code from creation parameters.
    std::ifstream logFile(dir + "/ogre.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    // The log names materials by their hash, so the search has to build the same text from the
    // base paint's name.
    EXPECT_EQ(log.find("db2 .mat paint " + vl::render::NameHashText(CarModel::PaintBase)), std::string::npos);

    // A row changes the paint, then names the shader parameter, the component of its four floats
    // and the value expected there. The lambdas capture nothing, which is what lets them be plain
    // function pointers.
    const struct
    {
        const char* what;
        void (*change)(CarPaint&);
        const char* param;
        int component;
        float want;
    } cases[] = {
        {"roughness", [](CarPaint& p) { p.rough = 0.6f; }, "matParams", 0, 0.6f},
        {"fresnel", [](CarPaint& p) { p.fresnel = 0.3f; }, "matParams", 2, 0.3f},
        {"clear coat", [](CarPaint& p) { p.clear_coat = 0.4f; }, "clearCoat", 0, 0.4f},
        {"clear coat roughness", [](CarPaint& p) { p.clear_rough = 0.2f; }, "clearCoat", 1, 0.2f},
        {"look mix", [](CarPaint& p) { p.type = 2, p.p1all = 0.15f; }, "paint0", 3, 0.15f},
        {"look power", [](CarPaint& p) { p.type = 2, p.p3pow = 5.f; }, "paint2", 3, 5.f},
        {"no look", [](CarPaint& p) { p.type = 1, p.p3pow = 5.f; }, "paint2", 3, 0.f},
    };
    for (const auto& c : cases)
    {
        CarPaint& p = set.game.paints[0];
        // Back to the defaults before each change, so a row's result depends on that row alone. p
        // refers to the settings the car reads through its host; SetPaint is what carries them to
        // the programs, and without it the old values would be read.
        p = CarPaint{};
        c.change(p);
        car.SetPaint();
        EXPECT_NEAR(FragmentParam(car.paintDb, c.param)[size_t(c.component)], c.want, 1e-6f) << c.what;
        EXPECT_EQ(host.pbs->GetDesc(name)->type, vl::render::MaterialDesc::PAINT) << c.what;
    }
    // The colours: one-colour paints split theirs by gloss.
    CarPaint& p = set.game.paints[0];
    p = CarPaint{};
    p.clr[0] = {0.f, 1.f, 1.f};
    // Gloss moves colour from the diffuse to the specular part: with full red, 1 - 0.25 = 0.75
    // stays diffuse and 0.25 becomes specular, so the sum is still 1.
    p.gloss = 0.25f;
    car.SetPaint();
    const Ogre::Pass* pass = car.paintDb->getTechnique(0)->getPass(0);
    EXPECT_NEAR(pass->getDiffuse().r, 0.75f, 1e-5f);
    EXPECT_NEAR(pass->getSpecular().r, 0.25f, 1e-5f);
    EXPECT_NEAR(pass->getDiffuse().g, 0.f, 1e-5f);
    // With type 2 the colours come from clr3. Its second entry reaches the shader as "paint1" and
    // is also the car's plain colour, so both are compared with the same PaintRgb result.
    p.type = 2;
    p.clr3[1] = {0.f, 1.f, 1.f};
    car.SetPaint();
    const vl::render::MaterialDesc::Colour look = vl::render::PaintRgb(p.clr3[1]);
    EXPECT_NEAR(FragmentParam(car.paintDb, "paint1")[0], look[0], 1e-6f);
    EXPECT_FLOAT_EQ(car.colour.r, look[0]);
    car.Destroy();
    if (!std::getenv("VL_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}
