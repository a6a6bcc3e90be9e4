// Roads drawn through OGRE under Xvfb, with their Bullet collision.
#include "OgreWindow.h"
#include "common/grid/Grid.h"
#include "common/road/RoadCameraOgre.h"
#include "common/road/RoadOgre.h"
#include "common/road/RoadTerrain.h"
#include "common/road/SplineRoad.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreLogManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Level ground at height 0 with no edge: SampleHeight succeeds for any position.
class Flat : public RoadTerrain
{
public:
    float HeightAt(const Ogre::Vector3&) const override { return 0.f; }
    bool SampleHeight(float, float, float& h) const override
    {
        h = 0.f;
        return true;
    }
};

// A Bullet world for collision queries only, with no dynamics. Members are built top to bottom and
// destroyed in reverse, so the world, which points at the other three, must stay last.
struct Physics
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    // Surface code under renderer (x, z), or -1.
    int Down(float x, float z)
    {
        // The renderer has y up and Bullet has z up, so renderer (x, y, z) is Bullet (x, -z, y).
        // The ray falls from height 200 to -200, and the closest hit is the topmost surface on the
        // way.
        const btVector3 from(x, -z, 200.f), to(x, -z, -200.f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        return cb.hasHit() ? cb.m_collisionObject->getUserIndex() : -1;
    }
};

// The tests share one window, scene and camera, since OGRE is started once for the suite. Some
// tests count all entities in the scene, so each test must destroy what it creates or a later one
// fails.
class RoadView : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        win = new OgreWindow(800, 600);
        win->SolidMaterial("roadA", Ogre::ColourValue(0.3f, 0.3f, 0.33f));
        win->SolidMaterial("roadB", Ogre::ColourValue(0.75f, 0.45f, 0.2f));
        // Only roadB gets a "_ter" partner. roadA has none, and the first test reads that
        // difference from bMtrRoadTer.
        win->SolidMaterial("roadB_ter", Ogre::ColourValue(0.7f, 0.42f, 0.18f));
        win->SolidMaterial("pipeGlass", Ogre::ColourValue(0.3f, 0.6f, 1.f, 0.6f));
        win->SolidMaterial("road_wall", Ogre::ColourValue(0.95f, 0.95f, 0.9f));
        win->SolidMaterial("pipe_wall", Ogre::ColourValue(0.8f, 0.9f, 1.f));
        win->SolidMaterial("road_col", Ogre::ColourValue(0.45f, 0.45f, 0.5f));
        win->SolidMaterial("ground", Ogre::ColourValue(0.3f, 0.55f, 0.25f));
    }
    static void TearDownTestSuite()
    {
        delete win;
        win = nullptr;
    }

    // Points of a road: on the ground, up a bridge with walls, through a pipe, back down.
    static void Fill(SplineRoad& r)
    {
        struct P
        {
            float x, y, z;
            bool ter;
            int mtr;
            float pipe;
        };
        // Columns are x, y, z, onTer, idMtr and pipe. The material slot changes from 0 to 1 at the
        // third point, which calls for a blend strip. The two points with pipe 0.6 make the pipe,
        // and the raised points with onTer off make the bridge.
        const P pts[] = {{-70, 0, -45, true, 0, 0},    {-35, 0, -45, true, 0, 0}, {0, 0, -35, true, 1, 0},
                         {22, 6, -12, false, 1, 0},    {28, 8, 14, false, 1, 0},  {12, 8, 36, false, 1, 0.6f},
                         {-14, 8, 40, false, 1, 0.6f}, {-36, 5, 28, false, 1, 0}, {-50, 0, 5, true, 1, 0}};
        r.isLooped = false;
        r.sMtrRoad[0] = "roadA";
        r.sMtrRoad[1] = "roadB";
        r.SetMaterial(1, "pipeGlass");
        for (const P& p : pts)
        {
            // Insert takes the new point from templatePoint, so it is reset each round; otherwise
            // fields not set here would carry over from the point before.
            r.templatePoint = SplinePoint{};
            r.templatePoint.pos = {p.x, p.y, p.z};
            r.templatePoint.onTer = p.ter, r.templatePoint.idMtr = p.mtr, r.templatePoint.pipe = p.pipe, r.templatePoint.width = 9.f;
            r.Insert(3);
        }
        // This only asks for a rebuild; the caller must run RebuildRoad before it looks at the
        // segments.
        r.RequestRebuild(true);
    }

    static OgreWindow* win;
    // RoadCameraOgre is given the address of this pointer, not the camera itself, so a test sets
    // it before it builds one.
    Ogre::Camera* cam = nullptr;
};
OgreWindow* RoadView::win = nullptr;

size_t Visible(Ogre::SceneManager* sm)
{
    size_t n = 0;
    for (const auto& e : sm->getMovableObjects("Entity")) n += e.second->isVisible();
    return n;
}
} // namespace

TEST_F(RoadView, BridgePipeWallAndTwoMaterialsRenderAndCollide)
{
    Ogre::SceneManager* sm = win->scene;
    sm->setAmbientLight(Ogre::ColourValue(0.45f, 0.45f, 0.45f));
    Ogre::Light* sun = sm->createLight("sun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sm->getRootSceneNode()->createChildSceneNode()->attachObject(sun);
    sun->getParentSceneNode()->setDirection(Ogre::Vector3(-0.4f, -1.f, -0.3f).normalisedCopy(),
                                            Ogre::Node::TS_WORLD);
    // The plane lies at y = -0.05, just under road at height 0, so the two do not fight over the
    // same depth.
    Ogre::MeshManager::getSingleton().createPlane("groundPlane", "General",
                                                  Ogre::Plane(Ogre::Vector3::UNIT_Y, -0.05f), 400, 400, 1, 1,
                                                  true, 1, 1.f, 1.f, Ogre::Vector3::UNIT_Z);
    Ogre::Entity* ground = sm->createEntity("ground", "groundPlane");
    ground->setMaterialName("ground");
    ground->setRenderQueueGroup(RenderQueueFor(10)); // before the roads, like all scene content
    sm->getRootSceneNode()->createChildSceneNode()->attachObject(ground);

    cam = win->camera;
    cam->getParentSceneNode()->setPosition(10, 75, 110);
    cam->getParentSceneNode()->lookAt(Ogre::Vector3(-10, 0, 0), Ogre::Node::TS_WORLD);

    // Declared before the road and so destroyed after it, because the road is handed pointers to
    // them.
    Flat flat;
    Physics phy;
    Grid grid;
    grid.sceneMgr = sm;
    RoadCameraOgre camRef(&cam);
    SplineRoad road;
    road.Setup("", 0.7f, &flat, sm, &camRef, 0);
    // Physics and grid must be set before the rebuild, which makes the collision and gathers
    // geometry for the grid; grid.Create then turns what was gathered into meshes.
    road.SetPhysics(&phy.world);
    road.SetGrid(&grid);
    Fill(road);
    ASSERT_TRUE(road.RebuildRoad());
    grid.Create();
    road.UpdateLodVisibility(1.f, false);
    EXPECT_GT(road.st.iVis, 0);
    EXPECT_TRUE(road.bMtrRoadTer[1]); // "roadB_ter" exists
    EXPECT_FALSE(road.bMtrRoadTer[0]);

    win->Render(3);
    ASSERT_TRUE(win->SaveShot("roadview.png"));

    // pixels: the road's colours are on screen
    const size_t w = win->window->getWidth(), h = win->window->getHeight();
    std::vector<uint8_t> px(w * h * 4);
    // One box serves as both the region to read and the memory to fill. PF_BYTE_RGBA is a byte
    // order, so red is the first of each four bytes on any machine.
    Ogre::PixelBox box(w, h, 1, Ogre::PF_BYTE_RGBA, px.data());
    win->window->copyContentsToMemory(box, box);
    size_t brown = 0, grey = 0, white = 0;
    for (size_t i = 0; i < w * h; ++i)
    {
        const int r = px[4 * i], g = px[4 * i + 1], b = px[4 * i + 2];
        // Unlit roadB is about (191, 115, 51): 191 > 155 and 115 > 71, so it counts as brown.
        // roadA, about (77, 77, 84), is inside the grey limits, and road_wall, about (242, 242,
        // 230), is white. The sky (140, 179, 230) and the green ground (77, 140, 64) match none of
        // the three.
        brown += r > g + 40 && g > b + 20;
        grey += std::abs(r - g) < 12 && std::abs(g - b) < 20 && r > 40 && r < 140;
        white += r > 200 && g > 200 && b > 190;
    }
    EXPECT_GT(brown, w * h / 100) << "second material";
    EXPECT_GT(grey, w * h / 400) << "first material";
    EXPECT_GT(white, w * h / 1000) << "walls";

    // collision: ground road, bridge, pipe
    EXPECT_EQ(phy.Down(-52.f, -45.f), 0x100);
    // The low byte is the material slot, and the next one tells road (1) from pipe (2). This spot
    // is about midway between the bridge points at x, z (22, -12) and (28, 14), both with slot 1,
    // which gives 0x101.
    EXPECT_EQ(phy.Down(25.5f, 1.f), 0x101);
    EXPECT_EQ(phy.Down(0.f, 38.5f), 0x201);
    // The visible ground has no body in the Bullet world, so a ray beside the road hits nothing.
    EXPECT_EQ(phy.Down(150.f, 150.f), -1);

    road.Destroy();
    grid.Destroy();
    EXPECT_EQ(phy.world.getNumCollisionObjects(), 0);
    EXPECT_EQ(Visible(sm), 1u); // the ground only
    sm->destroyEntity(ground);
    sm->destroyLight(sun);
}

TEST_F(RoadView, MeshNamesItemsAndTeardown)
{
    Ogre::SceneManager* sm = win->scene;
    cam = win->camera;
    RoadCameraOgre camRef(&cam);
    auto& mm = Ogre::MeshManager::getSingleton();
    SplineRoad road;
    road.Setup("", 0.7f, nullptr, sm, &camRef, 0);
    Fill(road);
    road.RebuildRoad();

    const RoadSeg* first = nullptr;
    for (const auto& s : road.vSegs)
        if (!s.empty && !first) first = &s;
    ASSERT_TRUE(first);
    // "road." + mesh counter + "_" + the road's own id, never shared with another road
    const std::string mesh = first->road[0].mesh;
    // rfind from position 0 can match only at the start. "road.0_" has 7 characters, so the checks
    // below look from index 7 on, where only digits may follow.
    ASSERT_EQ(mesh.rfind("road.0_", 0), 0u) << mesh;
    EXPECT_NE(mesh.find_first_not_of("0123456789", 7), 7u) << mesh;
    EXPECT_EQ(mesh.find_first_not_of("0123456789", 7), std::string::npos) << mesh;
    EXPECT_EQ(first->road[0].meshV2, mesh + "v2");
    ASSERT_TRUE(first->road[0].it);
    EXPECT_EQ(first->road[0].it->getMesh()->getName(), mesh + "v2");
    EXPECT_TRUE(mm.resourceExists(mesh + "v2"));
    // the blend strip where the material changes, drawn with the next material
    bool blend = false;
    for (const auto& s : road.vSegs)
        if (s.blend[0].it)
        {
            blend = true;
            EXPECT_EQ(s.blend[0].mesh.back(), 'B');
            EXPECT_EQ(s.blend[0].it->getSubEntity(0)->getMaterialName(), "roadB");
        }
    // Without the flag a road with no strip at all would pass, since the loop would check nothing.
    // The pipe and wall loops below are guarded the same way.
    EXPECT_TRUE(blend);
    // glass pipes have a second item with the back-face material
    bool glass = false;
    for (const auto& s : road.vSegs)
        if (s.road[0].it2)
        {
            glass = true;
            // The fixture makes no "pipeGlass2". OGRE gives an entity its default material when
            // the named one does not exist, so finding this name shows that the material was made
            // before the item got it.
            EXPECT_EQ(s.road[0].it2->getSubEntity(0)->getMaterialName(), "pipeGlass2");
        }
    EXPECT_TRUE(glass);
    // walls carry the wall material
    bool wall = false;
    for (const auto& s : road.vSegs)
        if (s.wall[0].it)
        {
            wall = true;
            EXPECT_EQ(s.wall[0].it->getSubEntity(0)->getMaterialName(), s.sMtrWall);
        }
    EXPECT_TRUE(wall);

    // a second road of the same index: names exist already, the load goes on
    SplineRoad twin;
    twin.Setup("", 0.7f, nullptr, sm, &camRef, 0);
    Fill(twin);
    EXPECT_NO_THROW(twin.RebuildRoad());
    // Both roads come from the same points, so the pointer difference gives the matching segment
    // in the twin. The first road must not be rebuilt in between, as first points into its vSegs.
    EXPECT_NE(twin.vSegs[first - &road.vSegs[0]].road[0].meshV2, mesh + "v2");
    EXPECT_NE(twin.vSegs[first - &road.vSegs[0]].road[0].mesh, mesh) << "the twin names its meshes by its own id";
    twin.Destroy();

    const size_t entities = sm->getMovableObjects("Entity").size();
    EXPECT_GT(entities, 0u);
    road.Destroy();
    EXPECT_FALSE(mm.resourceExists(mesh + "v2"));
    // Zero for the whole scene, not just this road, so entities left by an earlier test would fail
    // here as well.
    EXPECT_EQ(sm->getMovableObjects("Entity").size(), 0u);
    EXPECT_EQ(road.MeshCounter(), 0);
}

TEST_F(RoadView, RiverMaterialsAndInvisibleSurfaces)
{
    Ogre::SceneManager* sm = win->scene;
    win->SolidMaterial("River_water", Ogre::ColourValue(0.1f, 0.3f, 0.6f));
    win->SolidMaterial("River_water_lq", Ogre::ColourValue(0.1f, 0.3f, 0.5f));
    win->SolidMaterial("roadInvisible", Ogre::ColourValue(1, 1, 1));
    struct Case
    {
        RoadType type;
        bool refract;
        const char* mtr;
        const char* shown;
    };
    // Only a river with refraction keeps the plain material. The others get "_lq" added, and a
    // name that already ends in it is left as it is.
    const Case cases[] = {{RoadType::Road, true, "River_water", "River_water_lq"},
                          {RoadType::River, true, "River_water", "River_water"},
                          {RoadType::River, false, "River_water", "River_water_lq"},
                          {RoadType::River, false, "River_water_lq", "River_water_lq"}};
    for (const auto& c : cases)
    {
        SplineRoad r;
        r.Setup("", 0.7f, nullptr, sm, nullptr, 3);
        r.type = c.type, r.refract = c.refract, r.isLooped = false;
        r.sMtrRoad[0] = c.mtr;
        for (int i = 0; i < 3; ++i)
        {
            r.templatePoint = SplinePoint{};
            r.templatePoint.pos = {0, 0, 20.f * i};
            r.Insert(3);
        }
        r.RequestRebuild(true);
        r.RebuildRoad();
        ASSERT_TRUE(r.vSegs[0].road[0].it);
        EXPECT_EQ(r.vSegs[0].road[0].it->getSubEntity(0)->getMaterialName(), c.shown) << c.mtr;
        if (c.type == RoadType::River) EXPECT_EQ(r.vSegs[0].road[0].it->getVisibilityFlags(), 2u);
        r.Destroy();
    }
    // an invisible surface draws nothing but still collides
    Physics phy;
    SplineRoad r;
    r.Setup("", 0.7f, nullptr, sm, nullptr, 4);
    r.SetPhysics(&phy.world);
    r.isLooped = false;
    r.sMtrRoad[0] = "roadInvisible";
    for (int i = 0; i < 3; ++i)
    {
        r.templatePoint = SplinePoint{};
        r.templatePoint.pos = {0, 0, 20.f * i};
        r.Insert(3);
    }
    r.RequestRebuild(true);
    r.RebuildRoad();
    EXPECT_FALSE(r.vSegs[0].road[0].it);
    // This is halfway along the first segment, which runs from z = 0 to 20. The code is that of
    // slot 0, the same as for a visible road.
    EXPECT_EQ(phy.Down(0.f, 10.f), 0x100);
    r.Destroy();
}

TEST_F(RoadView, LargeMeshesUseWideIndices)
{
    Ogre::SceneManager* sm = win->scene;
    SplineRoad r;
    r.Setup("", 0.7f, nullptr, sm, nullptr, 5);
    r.isLooped = false;
    r.widthSteps = 64; // a long, finely split segment: about 1060 rows of 65 vertices
    for (int i = 0; i < 2; ++i)
    {
        r.templatePoint = SplinePoint{};
        r.templatePoint.pos = {0, 0, 1000.f * i};
        r.templatePoint.onTer = false;
        r.Insert(3);
    }
    r.RequestRebuild(true);
    r.RebuildRoad();
    const RoadSegSlot& s = r.vSegs[0].road[0];
    ASSERT_TRUE(s.it);
    Ogre::SubMesh* sub = s.it->getMesh()->getSubMesh(0);
    // About 1060 * 65 = 68900 vertices, while a 16-bit index ends at 65535. It takes 1009 rows of
    // 65 to pass the limit, so a shorter segment or fewer width steps could void the test.
    EXPECT_GT(sub->vertexData->vertexCount, 65536u);
    EXPECT_EQ(sub->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    // small LODs stay at 16 bits
    const RoadSegSlot& s3 = r.vSegs[0].road[3];
    ASSERT_TRUE(s3.it);
    EXPECT_EQ(s3.it->getMesh()->getSubMesh(0)->indexData->indexBuffer->getType(),
              Ogre::HardwareIndexBuffer::IT_16BIT);
    r.Destroy();
}

TEST_F(RoadView, GridCellsBecomeOneItemEach)
{
    Ogre::SceneManager* sm = win->scene;
    Grid g;
    g.sceneMgr = sm;
    const std::vector<Ogre::Vector3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const std::vector<Ogre::Vector3> nrm(3, Ogre::Vector3::UNIT_Y);
    const std::vector<Ogre::Vector2> tc(3, Ogre::Vector2::ZERO);
    // The order 0, 2, 1 makes the triangle face up like its normals: (0, 0, 1) x (1, 0, 0) = (0,
    // 1, 0).
    const std::vector<uint32_t> idx = {0, 2, 1};
    g.Add(0, {30, 0, 0}, GridMtr{"road_col"}, pos, nrm, {}, tc, idx);
    // x = 30 and x = -30 fall into the same cell, so the two calls merge into one mesh of 3 + 3
    // indices.
    g.Add(0, {-30, 0, 0}, GridMtr{"road_col"}, pos, nrm, {}, tc, idx);
    g.Add(1, {350, 0, 0}, GridMtr{"road_col"}, pos, nrm, {}, tc, idx); // LOD 1 only: no mesh
    g.Create();
    // operator[] would add an empty entry for an unknown name, so this must match the material
    // passed to Add. The cells are ordered, so begin is the one at x 0 and rbegin the one that
    // holds x = 350.
    auto& cells = g.mtrs["road_col"].cells;
    GridCell& c0 = cells.begin()->second;
    GridCell& c3 = cells.rbegin()->second;
    ASSERT_TRUE(c0.item);
    EXPECT_EQ(c0.meshName, "Gx 0,y 0,z 0, 1,road_col");
    EXPECT_EQ(c0.item->getMesh()->getName(), "Gx 0,y 0,z 0, 1,road_colv2");
    EXPECT_EQ(c0.item->getMesh()->getSubMesh(0)->indexData->indexCount, 6u);
    const Ogre::AxisAlignedBox& bb = c0.item->getMesh()->getBounds();
    // The bounds are fixed at 1000 each way, not fitted to the small triangles; OGRE culls the
    // cell by this box.
    EXPECT_EQ(bb.getMinimum(), Ogre::Vector3(-1000.f));
    EXPECT_EQ(bb.getMaximum(), Ogre::Vector3(1000.f));
    EXPECT_FALSE(c3.item);
    EXPECT_TRUE(c0.lod[0].pos.empty()); // lists freed once the mesh exists
    g.Destroy();
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("Gx 0,y 0,z 0, 1,road_colv2"));
}

namespace
{
// The lines of the renderer's log while it lives.
struct LogLines : Ogre::LogListener
{
    // The listener registers its own address, so it must not be copied or moved while it lives;
    // the destructor takes it out before the log could call a dead object.
    LogLines() { Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this); }
    ~LogLines() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }
    void messageLogged(const Ogre::String& m, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        // The line break after each message lets a test match messages that follow each other
        // directly.
        text += m + "\n";
    }
    std::string text;
};
} // namespace

// A cell past 65529 indices is told of though its vertices fit 16-bit indices; a mesh
// left over under the cell's name is told of and the cell still gets its own.
TEST_F(RoadView, GridCellsTellOfManyIndicesAndALeftOverMesh)
{
    Grid g;
    g.sceneMgr = win->scene;
    const size_t n = 30000;
    std::vector<Ogre::Vector3> pos(n), nrm(n, Ogre::Vector3::UNIT_Y);
    // A sheet of 100 columns and 300 rows, stored row by row.
    for (size_t i = 0; i < n; ++i) pos[i] = {float(i % 100), 0.f, float(i / 100)};
    const std::vector<Ogre::Vector2> tc(n, Ogre::Vector2::ZERO);
    std::vector<uint32_t> idx;
    // Each round adds one triangle, so the loop stops at 65532 indices after 21844 of them, the
    // first multiple of three past 65529. The highest index is 21843 + 100 = 21943, within the
    // 30000 vertices.
    for (uint32_t t = 0; idx.size() < 65532; ++t) idx.insert(idx.end(), {t, t + 1, t + 100});
    g.Add(0, {10, 0, 10}, GridMtr{"road_col"}, pos, nrm, {}, tc, idx);
    g.Add(0, {310, 0, 10}, GridMtr{"road_col"}, {pos.begin(), pos.begin() + 300}, {nrm.begin(), nrm.begin() + 300},
          {}, {tc.begin(), tc.begin() + 300}, {0, 1, 100});
    // Takes the name that the cell at x = 310 would give its mesh, so Create meets a name in use.
    Ogre::MeshManager::getSingleton().createManual("Gx 3,y 0,z 0, 1,road_colv2", "General");
    {
        LogLines log;
        g.Create();
        EXPECT_NE(log.text.find("Grid mesh: Gx 0,y 0,z 0, 1,road_col  pos 30000  idx 65532\nGrid!  Index out of 16bit!\n"),
                  std::string::npos)
            << log.text;
        EXPECT_EQ(log.text.find("32-bit"), std::string::npos) << "30000 vertices take 16-bit indices";
        EXPECT_NE(log.text.find("Mesh exists !!!Gx 3,y 0,z 0, 1,road_col\n"), std::string::npos) << log.text;
        EXPECT_EQ(log.text.find("Mesh exists !!!Gx 0"), std::string::npos) << log.text;
    }
    auto& cells = g.mtrs["road_col"].cells;
    ASSERT_EQ(cells.size(), 2u);
    const GridCell& big = cells.begin()->second;
    ASSERT_TRUE(big.item);
    EXPECT_EQ(big.item->getMesh()->getSubMesh(0)->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
    EXPECT_EQ(big.item->getMesh()->getSubMesh(0)->indexData->indexCount, 65532u);
    EXPECT_TRUE(cells.rbegin()->second.item) << "the cell with a left-over mesh is drawn too";
    {
        LogLines log;
        g.Create(); // the cells' lists went into their meshes
        // One line per cell: both are visited again, each with emptied lists.
        EXPECT_NE(log.text.find("Grid CreateMesh 0 verts\nGrid CreateMesh 0 verts\n"), std::string::npos) << log.text;
    }
    g.Destroy();
    // The test made this mesh itself, so it removes it by hand; otherwise the name would stay
    // taken in the manager that the suite shares.
    Ogre::MeshManager::getSingleton().remove("Gx 3,y 0,z 0, 1,road_colv2", "General");
}

TEST_F(RoadView, EditorMarkersFollowThePoints)
{
    Ogre::SceneManager* sm = win->scene;
    sm->destroyEntity(sm->createEntity(Ogre::SceneManager::PT_SPHERE)); // makes the prefab mesh
    const size_t before = sm->getMovableObjects("Entity").size();
    SplineRoad r;
    r.Setup("Prefab_Sphere", 0.5f, nullptr, sm, nullptr, 6);
    EXPECT_EQ(sm->getMovableObjects("Entity").size(), before + 5); // the five editor markers
    const std::string file = std::string(VL_SOURCE_DIR) + "/tests/common/road/data/chk_two.xml";
    ASSERT_TRUE(r.LoadFile(file));
    // MarkerCount leaves out the five editor markers: it is 3 while those five exist too.
    EXPECT_EQ(r.MarkerCount(), 3u);
    EXPECT_FALSE(r.LoadFile(file + ".missing"));
    EXPECT_EQ(r.MarkerCount(), 3u); // a failed load keeps them
    ASSERT_TRUE(r.LoadFile(file));
    EXPECT_EQ(r.MarkerCount(), 3u); // replaced, not added
    r.Destroy();
    EXPECT_EQ(r.MarkerCount(), 0u);
    EXPECT_EQ(sm->getMovableObjects("Entity").size(), before);
}

TEST_F(RoadView, SetVisibleHidesSurfacesUntilTheNextLodUpdate)
{
    Ogre::SceneManager* sm = win->scene;
    cam = win->camera;
    // The camera must stay here for the whole test. LODs depend on the distance to it, so a move
    // between the two counts could break the comparison.
    cam->getParentSceneNode()->setPosition(0, 20, 0);
    RoadCameraOgre camRef(&cam);
    SplineRoad r;
    r.Setup("", 0.7f, nullptr, sm, &camRef, 7);
    Fill(r);
    r.RebuildRoad();
    size_t shown = 0;
    for (const auto& s : r.vSegs) shown += s.road[0].it && s.road[0].it->isVisible();
    // If nothing was shown at first, 0 == 0 would pass at the end.
    ASSERT_GT(shown, 0u);
    // This hides the items of each LOD, but the road does not hold on to it: the next LOD update
    // decides anew what is shown.
    r.SetVisible(false);
    for (const auto& s : r.vSegs)
        for (const auto& slot : s.road)
            if (slot.it) ASSERT_FALSE(slot.it->isVisible());
    r.UpdateLodVisibility(1.f, false);
    size_t again = 0;
    for (const auto& s : r.vSegs) again += s.road[0].it && s.road[0].it->isVisible();
    EXPECT_EQ(again, shown);
    r.Destroy();
}

// The editor's density and preview views find level-0 surfaces by these two items; the game makes none.
TEST_F(RoadView, EditorPreviewItemsOnlyAtLevelZeroWhenAsked)
{
    Ogre::SceneManager* sm = win->scene;
    win->SolidMaterial("ed_RoadDens", Ogre::ColourValue(1, 1, 1));
    win->SolidMaterial("ed_RoadPreview", Ogre::ColourValue(0.5f, 0.5f, 0.5f));
    struct Case
    {
        RoadType type;
        bool preview;
        bool items;
        uint32_t previewFlags;
    };
    // Roads and rivers get the items when asked, walls do not. A river's preview item has
    // visibility flags 0, which match no mask, so it exists but is not drawn.
    const Case cases[] = {{RoadType::Road, false, false, 0},
                          {RoadType::Road, true, true, 0x8000},
                          {RoadType::River, true, true, 0},
                          {RoadType::Wall, true, false, 0}};
    for (const auto& c : cases)
    {
        SplineRoad r;
        r.Setup("", 0.7f, nullptr, sm, nullptr, 5);
        r.type = c.type, r.editorPreview = c.preview, r.isLooped = false;
        r.sMtrRoad[0] = "roadA";
        for (int i = 0; i < 3; ++i)
        {
            r.templatePoint = SplinePoint{};
            r.templatePoint.pos = {0, 0, 20.f * i};
            r.Insert(3);
        }
        r.RequestRebuild(true);
        r.RebuildRoad();
        const RoadSegSlot& p = r.vSegs[0].preview;
        ASSERT_EQ(p.it != nullptr, c.items) << int(c.type);
        if (c.items)
        {
            EXPECT_EQ(p.mesh, r.vSegs[0].road[0].mesh + "#");
            ASSERT_TRUE(p.it2);
            EXPECT_EQ(p.it->getSubEntity(0)->getMaterialName(), "ed_RoadDens");
            EXPECT_EQ(p.it2->getSubEntity(0)->getMaterialName(), "ed_RoadPreview");
            EXPECT_EQ(p.it->getVisibilityFlags(), 0x4000u);
            EXPECT_EQ(p.it2->getVisibilityFlags(), c.previewFlags);
            for (Ogre::Entity* e : {p.it, p.it2})
            {
                EXPECT_EQ(e->getRenderQueueGroup(), RenderQueueFor(70));
                EXPECT_FALSE(e->getCastShadows());
            }
        }
        r.Destroy();
        // Checked in each round: the preview items must go with the road, and the next case starts
        // from a scene with no entities.
        EXPECT_EQ(sm->getMovableObjects("Entity").size(), 0u) << int(c.type);
    }
}
