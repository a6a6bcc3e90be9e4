// A fixture track under a window: terrain, sky dome, rain, objects with a dynamic
// barrel, trees, grass, emitters, a field and gems, then its teardown twice.
#include "FakeHost.h"
#include "Grass.h"
#include "GrassMeshLogDetail.h"
#include "GrassTufts.h"
#include "LeakCensus.h"
#include "TempDir.h"
#include "Terra/Terra.h"
#include "common/AxisConvert.h"
#include "common/PathManager.h"
#include "common/data/CollisionsXml.h"
#include "common/data/DataSets.h"
#include "common/data/PresetsXml.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "render/Hlms.h"
#include "render/HlmsManager.h"
#include "render/HlmsPbs.h"
#include "render/HlmsUnlit.h"
#include "render/Rtss.h"
#include "vehicle/BodyTag.h"
#include "vehicle/TrackEnv.h"
#include <LinearMath/btAlignedAllocator.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreTechnique.h>
#include <OgrePass.h>
#include <OgreMeshManager.h>
#include <OgreMaterialManager.h>
#include <OgreSubMesh.h>
#include <OgreImage.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>
#include <btBulletDynamicsCommon.h>
#include <fstream>
#include <map>
#include <set>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
std::string Data(const std::string& sub)
{
    return std::string(VL_SOURCE_DIR) + "/data/" + sub;
}

float Height(float x, float z)
{
    return 6.f * std::sin(x * 0.02f) * std::cos(z * 0.025f) + 3.f * std::sin(x * 0.07f + z * 0.05f);
}

struct SceneWindow : ::testing::Test
{
    TempDir tmp{"scenewin"};
    std::unique_ptr<Ogre::LogManager> logs = std::make_unique<Ogre::LogManager>();
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<vl::render::HlmsManager> hlms;
    Ogre::RenderWindow* window = nullptr;
    Ogre::Camera* cam = nullptr;
    FakeHost host;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Ogre::Terra* terra = nullptr;
    Ogre::ManualObject* ground = nullptr;

    void SetUp() override
    {
        census::TrackBullet();
        axes::InitFixedRotations();
        PathManager::DataDir = Data("");
        PathManager::DataDir.pop_back();
        logs->createLog(tmp.str("ogre.log"), true, false, true);
        root = std::make_unique<Ogre::Root>("", "", "");
        for (const char* p : {"RenderSystem_GL3Plus", "Codec_STBI", "Plugin_ParticleFX"})
            root->loadPlugin(std::string(VL_OGRE_PLUGIN_DIR) + "/" + p);
        root->setRenderSystem(root->getRenderSystemByName("OpenGL 3+ Rendering Subsystem"));
        root->initialise(false);
        window = root->createRenderWindow("scene", 960, 540, false);
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        for (const std::string& d :
             {Data("materials"), Data("materials/Pbs/GLSL"), Data("materials/Unlit/GLSL"),
              Data("materials/Common/GLSL"), Data("textures/scene"), Data("textures/terrain"),
              Data("models/misc"), Data("models/trees"), Data("models/objects"), Data("models/rocks"),
              std::string(VL_OGRE_MEDIA_DIR) + "/RTShaderLib/GLSL",
              std::string(VL_OGRE_MEDIA_DIR) + "/RTShaderLib/materials"})
            rgm.addResourceLocation(d, "FileSystem", "General");
        rgm.addResourceLocation(std::string(VL_OGRE_MEDIA_DIR) + "/ShadowVolume", "FileSystem",
                                "OgreInternal");
        hlms = std::make_unique<vl::render::HlmsManager>();
        vl::render::InitRtss();
        for (auto [h, main] :
             {std::pair<vl::render::Hlms*, const char*>{new vl::render::HlmsUnlit(), "Unlit"},
              {new vl::render::HlmsPbs(), "Pbs"}})
        {
            std::unique_ptr<vl::render::Hlms> u(h);
            u->SetShaderFolders(Data("materials/") + main + "/GLSL", {"materials/Common/GLSL"});
            u->CreatePrograms("General");
            hlms->RegisterHlms(std::move(u));
        }
        rgm.initialiseAllResourceGroups();
        hlms->LoadMaterialFiles("General");

        host.mgr = root->createSceneManager();
        cam = host.mgr->createCamera("cam");
        cam->setNearClipDistance(0.3f);
        cam->setFarClipDistance(60000.f);
        cam->setAutoAspectRatio(true);
        Ogre::SceneNode* cn = host.mgr->getRootSceneNode()->createChildSceneNode();
        cn->attachObject(cam);
        cn->setPosition(-60.f, 14.f, 70.f);
        cn->lookAt(Ogre::Vector3(10.f, 2.f, -10.f), Ogre::Node::TS_WORLD);
        Ogre::Viewport* vp = window->addViewport(cam);
        vp->setBackgroundColour(Ogre::ColourValue(0.6f, 0.7f, 0.85f));
        vp->setVisibilityMask(~(1024u | 512u)); // the main view: not the reflection and water domes
        vl::render::UseRtss(vp);

        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          config.get());
        world->setGravity(btVector3(0, 0, -9.81f)); // simulation axes, z up
        host.world = world.get();
    }

    void TearDown() override
    {
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
        delete terra;
        terra = nullptr;
        hlms.reset();
        vl::render::DestroyRtss();
        root.reset();
    }

    // A 400 m terrain with gentle hills and a road along x = 0 in the density image.
    void MakeTerrain(SceneContainer& sc)
    {
        const int n = 257;
        std::vector<float> h(size_t(n) * n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                h[size_t(r) * n + c] = Height(-200.f + c * 400.f / (n - 1), 200.f - r * 400.f / (n - 1));
        terra = new Ogre::Terra(0, nullptr, nullptr, 0, nullptr, false);
        terra->load(n, n, h, n, Ogre::Vector3(0, 10.f, 0), Ogre::Vector3(400.f, 20.f, 400.f), false, false);
        sc.terrains = {terra};
        sc.ter = terra;
        sc.grass->terrain = terra;
        vl::TerrainData td;
        td.fTerWorldSize = 400.f;
        td.fTriangleSize = 400.f / (n - 1);
        sc.scn->tds = {td};
        // road density: a dark band where the road runs (row follows x)
        const int S = 128;
        sc.imgRoad = std::make_unique<Ogre::Image>(Ogre::PF_BYTE_RGBA, S, S);
        for (int row = 0; row < S; ++row)
            for (int col = 0; col < S; ++col)
            {
                const bool road = std::abs(row - S / 2) <= 3;
                sc.imgRoad->setColourAt(
                    road ? Ogre::ColourValue(0.08f, 0.08f, 0.08f) : Ogre::ColourValue::White, col, row, 0);
            }
        sc.imgRoadSize = S;
        if (!ground) MakeGround();
    }

    // What the camera sees of the terrain: a lit mesh of the same heights.
    void MakeGround()
    {
        hlms->LoadMaterialJson(R"({"pbs": {"scene/TestGround": {"diffuse": {"value": [0.55, 0.75, 0.45],
            "texture": "grass_d.tga"}, "roughness": {"value": 0.95}}}})",
                               "ground", "General");
        ground = host.mgr->createManualObject();
        ground->begin("scene/TestGround", Ogre::RenderOperation::OT_TRIANGLE_LIST, "General");
        const int n = 101;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
            {
                const float x = -200.f + c * 4.f, z = -200.f + r * 4.f;
                Ogre::Vector3 nrm(Height(x - 1, z) - Height(x + 1, z), 2.f,
                                  Height(x, z - 1) - Height(x, z + 1));
                ground->position(x, Height(x, z), z);
                ground->normal(nrm.normalisedCopy());
                ground->textureCoord(x / 8.f, z / 8.f);
            }
        for (int r = 0; r + 1 < n; ++r)
            for (int c = 0; c + 1 < n; ++c)
            {
                const uint32_t a = uint32_t(r * n + c), b = a + 1, d = a + uint32_t(n), e = d + 1;
                ground->triangle(a, d, b);
                ground->triangle(b, d, e);
            }
        ground->end();
        host.mgr->getRootSceneNode()->createChildSceneNode()->attachObject(ground);
        // the road the density image keeps trees away from
        Ogre::ManualObject* road = host.mgr->createManualObject();
        road->begin("cone_base", Ogre::RenderOperation::OT_TRIANGLE_LIST, "General");
        for (int r = 0; r < n; ++r)
            for (int k = -1; k <= 1; k += 2)
            {
                const float z = -200.f + r * 4.f, x = k * 4.f;
                road->position(x, Height(x, z) + 0.15f, z);
                road->normal(0, 1, 0);
                road->textureCoord(0, 0);
            }
        for (uint32_t r = 0; r + 1 < uint32_t(n); ++r)
        {
            const uint32_t a = r * 2, b = a + 1, d = a + 2, e = a + 3;
            road->triangle(a, d, b);
            road->triangle(b, d, e);
        }
        road->end();
        host.mgr->getRootSceneNode()->createChildSceneNode()->attachObject(road);
    }

    void FillScene(SceneContainer& sc)
    {
        vl::Scene& s = *sc.scn;
        s.skyMtr = "sky/day_clouds_04_blue";
        s.rainName[0] = "rain";
        s.rainEmit[0] = 1500;
        s.fogStart = 200.f, s.fogEnd = 2500.f;
        s.densTrees = 1.2f, s.densGrass = 0.6f, s.trRdDist = 2;
        const char* trees[] = {"pine_tall.mesh", "fir_small.mesh", "bush_round.mesh", "rock_boulder.mesh"};
        const float dens[] = {0.25f, 0.25f, 0.3f, 0.06f};
        s.vegUsed.clear();
        for (int i = 0; i < 4; ++i)
        {
            vl::VegetLayer& v = s.vegLayers[i];
            v.on = true, v.name = trees[i], v.dens = dens[i], v.minScale = 0.7f, v.maxScale = 1.2f;
            v.maxTerAng = 40.f, v.minTerH = -50.f, v.maxTerH = 50.f, v.maxRdist = 20;
            s.vegUsed.push_back(i);
        }
        s.grLayers[0].on = true, s.grLayers[0].material = "grassForest", s.grLayers[0].dens = 0.25f;
        s.grChan[0].angMax = 40.f;
        auto obj = [&](const char* name, float x, float z, float yaw)
        {
            vl::SceneObject o;
            o.name = name;
            o.pos = {x, -z, Height(x, z)}; // simulation axes
            o.rot = {0.f, 0.f, std::sin(yaw / 2), std::cos(yaw / 2)};
            s.objects.push_back(o);
        };
        obj("crate", 6.f, 10.f, 0.3f), obj("crate", 7.5f, 11.f, 0.9f), obj("barrel", 4.f, 14.f, 0.f);
        obj("cone", 2.5f, 4.f, 0.f), obj("cone", 2.5f, -4.f, 0.f), obj("ramp_wood", -4.f, -20.f, 1.57f);
        obj("tire_stack", -6.f, 6.f, 0.f), obj("missing_thing", 0.f, 0.f, 0.f);
        s.objects[2].pos.z += 2.f; // the barrel drops onto the ground
        vl::SceneEmitter e;
        e.name = "Smoke", e.pos = {-20.f, Height(-20.f, -30.f), -30.f}, e.rate = 12.f, e.size = {2, 2, 2};
        e.pitch = 90.f;
        s.emitters.push_back(e);
        e.name = "Dust", e.pos = {30.f, Height(30.f, 20.f), 20.f}, e.rate = 6.f, e.size = {12, 1, 12};
        s.emitters.push_back(e);
        e.name = "NoSuchTemplate";
        s.emitters.push_back(e);
        vl::SceneField f;
        f.type = 1, f.pos = {0.f, Height(0.f, -45.f) + 2.f, -45.f}, f.size = {8.f, 4.f, 6.f}, f.pitch = 0.f;
        s.fields.push_back(f);
        vl::SceneCollectible g;
        for (int i = 0; i < 3; ++i)
        {
            g.pos = {-2.f + i * 2.f, Height(-2.f + i * 2.f, 20.f) + 1.2f, 20.f};
            g.group = i;
            g.name = i == 1 ? "gem1r" : "gem1b";
            s.collects.push_back(g);
        }
    }

    // Every collision object in the world is claimed by exactly one owner of
    // the scene, and every claim is in the world. Returns what is wrong.
    std::string OwnershipFaults(const SceneContainer& sc) const
    {
        std::map<const btCollisionObject*, int> claims;
        for (const vl::SceneObject& o : sc.scn->objects)
        {
            if (o.collisionObject) ++claims[o.collisionObject];
            if (o.rigidBody) ++claims[o.rigidBody];
        }
        for (const vl::SceneCollectible& c : sc.scn->collects)
            if (c.collisionObject) ++claims[c.collisionObject];
        for (const vl::SceneField& f : sc.scn->fields)
            if (f.collisionObject) ++claims[f.collisionObject];
        for (const btCollisionObject* v : sc.vegetBodies) ++claims[v];
        std::string faults;
        const btCollisionObjectArray& all = world->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
        {
            auto it = claims.find(all[i]);
            const int n = it == claims.end() ? 0 : it->second;
            if (n != 1) faults += "object " + std::to_string(i) + " has " + std::to_string(n) + " owners; ";
            if (it != claims.end()) claims.erase(it);
        }
        for (const auto& [co, n] : claims) faults += std::to_string(n) + " claims of an object not in the world; ";
        return faults;
    }

    void BuildAll(SceneContainer& sc)
    {
        sc.CreateSky();
        sc.CreateEmitters(false);
        sc.CreateObjects();
        sc.CreateCollectibles(0b101);
        sc.CreateFields();
        sc.CreateTrees();
        sc.grass->Create(&host);
    }

    void DestroyAll(SceneContainer& sc)
    {
        sc.DestroyRoadDens();
        sc.grass->Destroy();
        sc.DestroyTrees();
        sc.DestroyObjects(false);
        sc.DestroyCollectibles(false);
        sc.DestroyFields(false);
        sc.DestroyRoads();
        sc.DestroyEmitters(false);
        sc.DestroySky();
        sc.DestroyPace();
        sc.DestroyTrails();
    }
};
} // namespace

TEST_F(SceneWindow, FixtureTrackRendersAndTearsDownCleanly)
{
    if (!std::filesystem::exists(Data("models/trees/pine_tall.mesh"))) GTEST_SKIP() << "assets not generated";
    SceneContainer sc(&host, {});
    sc.data->presets = std::make_unique<vl::PresetsXml>();
    ASSERT_TRUE(sc.data->presets->LoadXml(Data("config/presets.xml")));
    sc.data->collisions = std::make_unique<vl::CollisionsXml>();
    sc.data->collisions->LoadFile(Data("models/collisions.xml"));
    MakeTerrain(sc); // with the test's own ground and road
    const census::Renderer before = census::Take(host.mgr);
    FillScene(sc);
    BuildAll(sc);

    EXPECT_EQ(sc.CollectiblesTotal(), 2); // groups 0 and 2 of mask 0b101
    EXPECT_TRUE(sc.scn->collects[0].collisionObject && !sc.scn->collects[1].node);
    EXPECT_GT(sc.vegetCount, 50);
    EXPECT_FALSE(sc.grass->pages.empty());
    ASSERT_TRUE(sc.scn->objects[2].rigidBody) << "barrel from its physics file";
    EXPECT_NEAR(world->getGravity().distance(btVector3(0, 0, -9.81f)), 0.f, 1e-6f)
        << "the barrel's file changed the world's gravity";
    EXPECT_TRUE(sc.scn->objects[0].collisionObject);
    EXPECT_FALSE(sc.scn->objects[7].item); // missing mesh
    EXPECT_EQ(sc.scn->emitters[2].particleSystem, nullptr);
    // the acceleration field at pitch 0 pushes along render +x, simulation +x
    EXPECT_NEAR(sc.scn->fields[0].dir.x, 1.f, 1e-5f);

    // Drop the barrel, then restart: it is back where it started, at rest.
    btTransform start = *sc.scn->objects[2].startTransform;
    EXPECT_GT(sc.scn->objects[2].rigidBody->getInvMass(), 0.f);
    sc.scn->objects[2].rigidBody->activate(true);
    sc.scn->objects[2].rigidBody->setLinearVelocity(btVector3(4, 0, 0)); // knocked by a car
    for (int i = 0; i < 60; ++i) world->stepSimulation(1.f / 60.f);
    btTransform moved;
    sc.scn->objects[2].motionState->getWorldTransform(moved);
    EXPECT_GT(moved.getOrigin().distance(start.getOrigin()), 0.5f);
    sc.ResetObjects();
    btTransform back;
    sc.scn->objects[2].motionState->getWorldTransform(back);
    EXPECT_NEAR(back.getOrigin().distance(start.getOrigin()), 0.f, 1e-5f);
    EXPECT_NEAR(sc.scn->objects[2].rigidBody->getLinearVelocity().length(), 0.f, 1e-6f);

    for (int i = 0; i < 12; ++i)
    {
        sc.UpdateSun(1.f / 30.f);
        sc.UpdateWeather(cam, 30.f, 1.f);
        root->renderOneFrame(1.f / 30.f);
    }
    const std::string shot = std::string(VL_BIN_DIR) + "/../tests/scene_fixture.png";
    window->writeContentsToFile(shot);
    EXPECT_TRUE(std::filesystem::exists(shot));

    EXPECT_EQ(OwnershipFaults(sc), "");
    // Rebuilding the vegetation replaces its bodies instead of adding to them.
    const int objectsBuilt = world->getNumCollisionObjects();
    const size_t vegetBodies = sc.vegetBodies.size();
    ASSERT_GT(vegetBodies, 0u);
    sc.CreateTrees();
    EXPECT_EQ(sc.vegetBodies.size(), vegetBodies);
    EXPECT_EQ(world->getNumCollisionObjects(), objectsBuilt);
    EXPECT_EQ(OwnershipFaults(sc), "");

    // Teardown twice: nothing freed twice, nothing left in the world.
    DestroyAll(sc);
    DestroyAll(sc);
    EXPECT_EQ(world->getNumCollisionObjects(), 0);
    EXPECT_EQ(census::BadBulletFrees(), 0);
    EXPECT_TRUE(sc.vegetItems.empty() && sc.grass->pages.empty() && !sc.sun && !sc.skyItem[0]);
    const census::Renderer left = census::Take(host.mgr);
    EXPECT_EQ(left.movables, before.movables) << "renderer objects left over";
    EXPECT_EQ(left.nodes, before.nodes) << "scene nodes left over";
    // Meshes read from files stay cached and the world keeps the capacity of
    // its arrays: the next cycle must come back to exactly this.
    const long bulletAfterFirst = census::LiveBulletBlocks();
    const census::Renderer rendererAfterFirst = census::Take(host.mgr);

    delete terra;
    MakeTerrain(sc);
    BuildAll(sc);
    EXPECT_GT(sc.vegetCount, 50);
    EXPECT_EQ(OwnershipFaults(sc), "");
    DestroyAll(sc);
    DestroyAll(sc);
    EXPECT_EQ(world->getNumCollisionObjects(), 0);
    EXPECT_EQ(census::BadBulletFrees(), 0);
    EXPECT_EQ(census::LiveBulletBlocks(), bulletAfterFirst) << "Bullet blocks leaked by a build";
    EXPECT_EQ(census::Text(census::Take(host.mgr)), census::Text(rendererAfterFirst));
}

// Grass as the program builds it on the fixture terrain, drawn from the fixture's
// camera: compact pages that keep no copy of their vertices, each drawing from the
// camera the tufts that may stand there; near squares draw at least the tufts that
// stand all over them, those round the camera all their tufts, far ones a share, and
// none is drawn past the grass distance. Look at scene_grass.png: the grass thins out
// towards the hills.
TEST_F(SceneWindow, GrassPagesThinOutWithDistance)
{
    SceneContainer sc(&host, {});
    MakeTerrain(sc);
    FillScene(sc);
    host.com.grass = 1.f, host.com.grass_dist = 1.f;  // 100 m
    sc.grass->Create(&host);
    ASSERT_GT(sc.grass->pages.size(), 40u);
    for (int i = 0; i < 3; ++i) root->renderOneFrame(1.f / 30.f);
    window->writeContentsToFile(std::string(VL_BIN_DIR) + "/../tests/scene_grass.png");

    const Ogre::Vector3 eye = cam->getDerivedPosition();
    ASSERT_EQ(sc.grass->DrawnFrom(), eye) << "the camera chose what the squares draw";
    int nearFull = 0, farThin = 0;
    for (const GrassPage& p : sc.grass->pages)
    {
        const Ogre::MeshPtr& mesh = p.item->getMesh();
        EXPECT_TRUE(mesh->isManuallyLoaded() && mesh->isReloadable()) << p.meshName << ": made with its loader";
        const Ogre::SubMesh* sub = mesh->getSubMesh(0);
        EXPECT_EQ(sub->vertexData->vertexDeclaration->getVertexSize(0), sizeof(GrassVertex));
        EXPECT_FALSE(sub->vertexData->vertexBufferBinding->getBuffer(0)->hasShadowBuffer());
        const size_t tufts = sub->vertexData->vertexCount / 8, drawn = sub->indexData->indexCount / 12;

        // what the camera drew of a square, by its nearest and its furthest point
        const Ogre::AxisAlignedBox& box = p.item->getWorldBoundingBox(true);
        const float d = std::sqrt(box.squaredDistance(eye));
        Ogre::Vector3 most = eye;
        for (int a = 0; a < 3; ++a)
            most[a] = eye[a] - box.getMinimum()[a] > box.getMaximum()[a] - eye[a] ? box.getMinimum()[a] : box.getMaximum()[a];
        const float whole = eye.distance(most);
        if (d > 100.f)
        {
            EXPECT_FALSE(p.item->getVisible()) << p.meshName << " at " << d;
            continue;
        }
        if (d < 100.f * (1.f - GrassThinning) - 1.f)
        {
            // the tufts of the lowest ranks stand all over it: at least those ending past its furthest point
            const float ranks = std::min(1.f, (1.f - whole / 100.f) / GrassThinning);
            EXPECT_TRUE(p.item->getVisible()) << p.meshName;
            EXPECT_GE(drawn + 1, size_t(ranks * float(tufts))) << p.meshName << " within " << whole;
            nearFull += drawn == tufts;
        }
        if (d > 50.f && tufts >= 20 && p.item->getVisible())
        {
            EXPECT_LT(drawn, tufts) << p.meshName << " at " << d;
            farThin += 1;
        }
    }
    EXPECT_GT(nearFull, 0);
    EXPECT_GT(farThin, 0);
    sc.grass->Destroy();
    sc.DestroyRoadDens();
}

namespace
{
Ogre::ColourValue Diffuse(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, "General")->getTechnique(0)->getPass(0)->getDiffuse();
}
} // namespace

// Grass squares are made with the renderer's log at normal detail at most, and it is at
// its own detail again after; a layer's tint goes on its material only when the layer
// makes grass: one growing only above the hills leaves its material as it was.
TEST_F(SceneWindow, GrassIsBuiltWithTheLogQuietAndTintsOnlyWhereItGrows)
{
    SceneContainer sc(&host, {});
    MakeTerrain(sc);
    FillScene(sc);
    vl::Scene& s = *sc.scn;
    s.grLayers[0].tcl = vl::HsvColour(0.3f, 0.5f, 0.8f, 1.f, 0.f);
    s.grLayers[1].on = true, s.grLayers[1].material = "grassDry", s.grLayers[1].dens = 0.25f;
    s.grLayers[1].iChan = 1, s.grLayers[1].tcl = vl::HsvColour(0.f, 1.f, 1.f, 1.f, 0.f);
    s.grChan[1].angMax = 40.f, s.grChan[1].hMin = 500.f, s.grChan[1].hMax = 600.f; // the hills are lower
    host.com.grass = 1.f, host.com.grass_dist = 1.f;
    const Ogre::ColourValue dryBefore = Diffuse("grassDry");
    Ogre::Log* log = Ogre::LogManager::getSingleton().getDefaultLog();
    const struct
    {
        Ogre::LoggingLevel at, building;
    } cases[] = {{Ogre::LL_BOREME, Ogre::LL_NORMAL}, {Ogre::LL_LOW, Ogre::LL_LOW}};
    for (const auto& c : cases)
    {
        log->setLogDetail(c.at);
        GrassMeshLogDetail made;
        sc.grass->Create(&host);
        ASSERT_FALSE(sc.grass->pages.empty());
        EXPECT_EQ(made.details, std::set<Ogre::LoggingLevel>{c.building});
        EXPECT_EQ(log->getLogDetail(), c.at) << "the log's own detail again";
        for (const GrassPage& p : sc.grass->pages) EXPECT_EQ(p.layer, 0) << p.meshName;
        const Ogre::Vector3 t = s.grLayers[0].tcl.ToVec3();
        EXPECT_EQ(Diffuse("grassForest"), Ogre::ColourValue(t.x, t.y, t.z, 1.f));
        EXPECT_EQ(Diffuse("grassDry"), dryBefore) << "no grass of it, no tint";
        sc.grass->Destroy();
    }
    log->setLogDetail(Ogre::LL_NORMAL);
    sc.DestroyRoadDens();
}

// The editor's object edits on a built track: add, delete, copy and paste, and the
// simulation switch rebuilding them all. Each collision object has one owner all along,
// copies carry no handles, item names are never handed out twice, and after the cycles
// nothing is left or freed twice.
TEST_F(SceneWindow, ObjectEditCyclesKeepOneOwnerPerCollisionObject)
{
    SceneContainer sc(&host, {});
    sc.data->presets = std::make_unique<vl::PresetsXml>();
    ASSERT_TRUE(sc.data->presets->LoadXml(Data("config/presets.xml")));
    MakeTerrain(sc);
    FillScene(sc);
    std::vector<vl::SceneObject>& objs = sc.scn->objects;
    objs.resize(7); // without the missing mesh
    const int inWorld = world->getNumCollisionObjects();
    const census::Renderer before = census::Take(host.mgr);
    sc.CreateObjects();
    const int built = world->getNumCollisionObjects();
    EXPECT_EQ(built - inWorld, 7) << "six static meshes and the barrel's body";
    std::set<std::string> names;
    for (const vl::SceneObject& o : objs) names.insert(o.item->getName());

    long afterFirst = 0;
    for (int cycle = 0; cycle < 4; ++cycle)
    {
        // add: a crate and a barrel
        for (const char* name : {"crate", "barrel"})
        {
            vl::SceneObject o;
            o.name = name, o.pos = {-10.f, 30.f, Height(-10.f, -30.f) + 1.f};
            objs.push_back(o);
            ASSERT_TRUE(sc.CreateObject(objs.size() - 1));
            EXPECT_TRUE(names.insert(objs.back().item->getName()).second) << "a name given twice";
            EXPECT_EQ(sc.ObjectOfItem(objs.back().item), int(objs.size() - 1));
        }
        EXPECT_EQ(world->getNumCollisionObjects(), built + 2);
        EXPECT_EQ(OwnershipFaults(sc), "");
        // delete the first crate and the barrel of the track
        for (size_t i : {size_t(2), size_t(0)})
        {
            sc.DestroyObject(i);
            objs.erase(objs.begin() + long(i));
        }
        EXPECT_EQ(world->getNumCollisionObjects(), built);
        EXPECT_EQ(OwnershipFaults(sc), "");
        // copy the two added, paste them back: the copies hold nothing of the originals
        std::vector<vl::SceneObject> copies;
        for (size_t i = objs.size() - 2; i < objs.size(); ++i) copies.push_back(objs[i].Plain());
        for (const vl::SceneObject& c : copies)
        {
            EXPECT_FALSE(c.item || c.node || c.collisionObject || c.rigidBody || c.motionState || c.startTransform);
            objs.push_back(c);
            ASSERT_TRUE(sc.CreateObject(objs.size() - 1));
        }
        EXPECT_EQ(world->getNumCollisionObjects(), built + 2);
        EXPECT_EQ(OwnershipFaults(sc), "");
        // the simulation switch: everything rebuilt where it stands
        sc.DestroyObjects(false);
        EXPECT_EQ(world->getNumCollisionObjects(), inWorld);
        // Nothing of the objects is held now; the world keeps the capacity of its arrays,
        // so after the first cycle every one comes back to the same count.
        if (cycle == 1) afterFirst = census::LiveBulletBlocks();
        else if (cycle > 1) EXPECT_EQ(census::LiveBulletBlocks(), afterFirst) << "Bullet blocks leaked by cycle " << cycle;
        sc.CreateObjects();
        EXPECT_EQ(OwnershipFaults(sc), "");
        for (int i = 0; i < 20; ++i) world->stepSimulation(1.f / 60.f);
        // back to the track's seven
        while (objs.size() > 7)
        {
            sc.DestroyObject(objs.size() - 1);
            objs.pop_back();
        }
        EXPECT_EQ(OwnershipFaults(sc), "");
    }
    EXPECT_EQ(sc.ObjectOfItem(nullptr), -1);
    sc.DestroyObjects(true);
    sc.DestroyObjects(true);
    EXPECT_EQ(world->getNumCollisionObjects(), inWorld);
    EXPECT_EQ(census::BadBulletFrees(), 0);
    const census::Renderer left = census::Take(host.mgr);
    EXPECT_EQ(left.movables, before.movables) << "renderer objects left over";
    EXPECT_EQ(left.nodes, before.nodes) << "scene nodes left over";
}

// Every particle template a default scene and the fields name is in the data.
TEST_F(SceneWindow, SceneParticleTemplatesExist)
{
    vl::Scene s;
    auto& pm = Ogre::ParticleSystemManager::getSingleton();
    for (const std::string& n : {s.sParDust, s.sParMud, s.sParSmoke, s.sFluidWater, s.sFluidMud, s.sFluidMudSoft,
                                 std::string("rain"), std::string("snow"), std::string("FieldGravity"),
                                 std::string("FieldAccel"), std::string("FieldTeleport"), std::string("FieldDamp")})
    {
        Ogre::ParticleSystem* t = pm.getTemplate(n);
        ASSERT_TRUE(t) << n;
        EXPECT_GT(t->getNumEmitters(), 0u) << n;
    }
}

// The owner's emitter switch (the editor's set.emitters) keeps the track's emitters out
// of the scene unless they are asked for whatever it says (the editor's preview camera);
// a made emitter takes the scene's box with y and z swapped, its rate and its direction.
TEST_F(SceneWindow, EmittersFollowTheOwnersSwitchUnlessForced)
{
    SceneContainer sc(&host, {});
    vl::SceneEmitter e;
    e.name = "Smoke", e.size = {2.f, 3.f, 4.f}, e.rate = 0.f, e.yaw = 90.f, e.pitch = 0.f;
    sc.scn->emitters.push_back(e);
    const struct
    {
        bool shown, force, made;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases)
    {
        host.emitters = c.shown;
        sc.CreateEmitters(c.force);
        const vl::SceneEmitter& made = sc.scn->emitters[0];
        EXPECT_EQ(made.particleSystem != nullptr, c.made) << "shown " << c.shown << ", forced " << c.force;
        EXPECT_EQ(made.node != nullptr, c.made);
        if (made.particleSystem)
        {
            Ogre::ParticleEmitter* pe = made.particleSystem->getEmitter(0);
            EXPECT_EQ(pe->getParameter("width"), "2");
            EXPECT_EQ(pe->getParameter("height"), "4");
            EXPECT_EQ(pe->getParameter("depth"), "3");
            EXPECT_EQ(pe->getEmissionRate(), 0.f) << "the scene's rate, not the template's";
            EXPECT_LT(pe->getDirection().distance(Ogre::Vector3(0.f, 0.f, -1.f)), 1e-5f) << "yaw 90: render -z";
        }
        sc.DestroyEmitters(false);
        EXPECT_EQ(sc.scn->emitters.size(), 1u);
    }
}

// A teleport field hands the car dynamics its target as the scene file keeps it: in
// simulation axes, as the editor places it; the other fields keep their own numbers.
TEST_F(SceneWindow, TeleportFieldTargetReachesTheDynamicsInSimulationAxes)
{
    SceneContainer sc(&host, {});
    vl::SceneField f;
    f.type = 2, f.pos = {10.f, 2.f, -30.f}, f.size = {6.f, 4.f, 6.f};
    f.pos2 = {-40.f, -70.f, 1.6f}; // x, y on the ground, z up
    sc.scn->fields.push_back(f);
    sc.CreateFields();
    const BodyTag* tag = TagOf(sc.scn->fields[0].collisionObject);
    ASSERT_TRUE(tag && tag->field);
    EXPECT_EQ(tag->field->type, 2);
    EXPECT_FLOAT_EQ(tag->field->target.x, -40.f);
    EXPECT_FLOAT_EQ(tag->field->target.y, -70.f);
    EXPECT_FLOAT_EQ(tag->field->target.z, 1.6f);
    sc.DestroyFields(true);
}

// The editor's scene: gems and fields are built and shown, but nothing drives into them,
// so they put no trigger into the world and deleting them frees none.
TEST_F(SceneWindow, GemsAndFieldsOfAHostWithoutTriggersLeaveTheWorldAlone)
{
    host.triggers = false;
    SceneContainer sc(&host, {});
    sc.data->presets = std::make_unique<vl::PresetsXml>();
    ASSERT_TRUE(sc.data->presets->LoadXml(Data("config/presets.xml")));
    vl::SceneCollectible g;
    g.pos = {1.f, 2.f, 3.f};
    sc.scn->collects.push_back(g);
    vl::SceneField f;
    f.type = 2, f.pos = {10.f, 2.f, -30.f}, f.size = {6.f, 4.f, 6.f};
    sc.scn->fields.push_back(f);
    const int inWorld = world->getNumCollisionObjects();
    sc.CreateCollectibles(~0);
    sc.CreateFields();
    ASSERT_TRUE(sc.scn->collects[0].node) << "the gem is built";
    EXPECT_EQ(sc.scn->collects[0].item->getName(), "cE0") << "a gem's item is named by its index";
    EXPECT_TRUE(sc.scn->fields[0].node) << "the field is built";
    EXPECT_EQ(sc.scn->collects[0].collisionObject, nullptr);
    EXPECT_EQ(sc.scn->fields[0].collisionObject, nullptr);
    EXPECT_EQ(world->getNumCollisionObjects(), inWorld);
    sc.DestroyCollectible(0);
    sc.DestroyField(0);
    EXPECT_EQ(world->getNumCollisionObjects(), inWorld);
    sc.DestroyCollectibles(true);
    sc.DestroyFields(true);
}

namespace
{
// The messages of the renderer's log while it lives.
struct LogLines : Ogre::LogListener
{
    std::string text;
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        text += m + "\n";
    }
};

// A physics file saved from a world without any body.
bool WriteEmptyObjectFile(const std::string& path)
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btDefaultSerializer serializer;
    world.serialize(&serializer);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(serializer.getBufferPointer()), serializer.getCurrentBufferSize());
    return bool(f);
}
} // namespace

// A movable object whose physics file holds no body stands where it is placed, without
// collision, and nothing is reported; a physics file that cannot be read is reported.
TEST_F(SceneWindow, AnObjectFileWithoutABodyIsNoLoadError)
{
    const std::filesystem::path objects = tmp.path() / "data" / "models" / "objects";
    std::filesystem::create_directories(objects);
    for (const char* m : {"crate.mesh", "cone.mesh"})
        std::filesystem::copy_file(Data("models/objects/") + m, objects / m);
    ASSERT_TRUE(WriteEmptyObjectFile((objects / "crate.bullet").string()));
    std::ofstream(objects / "cone.bullet") << "not a physics file";
    PathManager::DataDir = (tmp.path() / "data").string();
    LogLines lines;
    Ogre::LogManager::getSingleton().getDefaultLog()->addListener(&lines);

    SceneContainer sc(&host, {});
    for (const char* name : {"crate", "cone"})
    {
        vl::SceneObject o;
        o.name = name, o.pos = {5.f, 5.f, Height(5.f, -5.f) + 1.f};
        sc.scn->objects.push_back(o);
    }
    const int inWorld = world->getNumCollisionObjects();
    sc.CreateObjects();
    Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(&lines);
    for (const vl::SceneObject& o : sc.scn->objects)
    {
        EXPECT_TRUE(o.dynamic) << o.name;
        EXPECT_TRUE(o.item && o.node) << o.name << " is drawn";
        EXPECT_FALSE(o.rigidBody || o.motionState || o.startTransform || o.collisionObject) << o.name;
    }
    EXPECT_EQ(world->getNumCollisionObjects(), inWorld);
    EXPECT_EQ(lines.text.find(".bullet: Load Error: crate"), std::string::npos) << lines.text;
    EXPECT_NE(lines.text.find(".bullet: Load Error: cone"), std::string::npos) << lines.text;
    sc.ResetObjects(); // nothing to put back
    sc.DestroyObjects(true);
}
