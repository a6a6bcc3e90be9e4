// The forest hills' trees in a race of the shipped track, the game running in this
// process: every tree the placement put down is drawn from a few batches (squares of
// the ground, one draw per material), and seen from above each stands where its trunk
// collides; the batches come back when the renderer reloads their meshes; in a strong
// wind their crowns move, in calm air they stand still. Look at trees_shown_*.png,
// trees_reloaded_0.png and trees_hidden_*.png in the build's tests folder.
#include "GameRun.h"
#include "TopView.h"
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "scene/TreeBatch.h"
#include "scene/TreeBatchReload.h"
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

namespace
{
Ogre::MeshPtr Shipped(const std::string& name)
{
    return Ogre::MeshManager::getSingleton().getByName(name, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

size_t SubMeshes(const std::string& name)
{
    const Ogre::MeshPtr m = Shipped(name);
    return m ? m->getNumSubMeshes() : 0;
}

size_t MeshVertices(const std::string& name)
{
    const Ogre::MeshPtr m = Shipped(name);
    if (!m) return 0;
    size_t n = m->sharedVertexData ? m->sharedVertexData->vertexCount : 0;
    for (const Ogre::SubMesh* sm : m->getSubMeshes())
        if (!sm->useSharedVertices && sm->vertexData) n += sm->vertexData->vertexCount;
    return n;
}

// A camera looking straight down, drawing into a small texture of its own.
struct TopView : raceframe::TopView
{
    static constexpr int Size = 160;
    explicit TopView(Ogre::SceneManager* s) : raceframe::TopView(s, "treeTopView", Size, 30.f)
    {
        vp->setBackgroundColour(Ogre::ColourValue(1.f, 0.f, 1.f));
    }
};

// Trees by their trunks' capsules taller than `minHalfHeight`, nearest the start first
// (simulation axes, z up).
std::vector<btVector3> Trunks(App& app, float minHalfHeight)
{
    std::vector<btVector3> trunks;
    std::lock_guard<std::mutex> lock(app.physicsMutex);
    for (const btCollisionObject* co : app.sc->vegetBodies)
        if (co->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
            static_cast<const btCapsuleShape*>(co->getCollisionShape())->getHalfHeight() > minHalfHeight)
            trunks.push_back(co->getWorldTransform().getOrigin());
    const Ogre::Vector3 s = app.scene->startPos[0];
    const btVector3 start(s.x, s.y, s.z);
    std::sort(trunks.begin(), trunks.end(),
              [&](const btVector3& a, const btVector3& b) { return a.distance2(start) < b.distance2(start); });
    return trunks;
}

// 45 m over the ground at a trunk, in render axes.
Ogre::Vector3 Above(SceneContainer& sc, const btVector3& t)
{
    return Ogre::Vector3(t.x(), sc.TerrainHeight(t.x(), -t.y()) + 45.f, -t.y());
}

void ShowTrees(SceneContainer& sc, bool on)
{
    for (Ogre::Entity* e : sc.vegetItems) e->setVisible(on);
}

// Pixels near the middle (clear of the HUD's parts, drawn into this view too) that differ
// by more than a little between a and b, where `mask` differs from b.
int ChangedWithin(const Ogre::Image& a, const Ogre::Image& b, const Ogre::Image& mask)
{
    const int c = TopView::Size / 2, r = TopView::Size / 3;
    auto differ = [](const Ogre::ColourValue& p, const Ogre::ColourValue& q)
    { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f; };
    int n = 0;
    for (int y = c - r; y < c + r; ++y)
        for (int x = c - r; x < c + r; ++x)
            n += differ(mask.getColourAt(x, y, 0), b.getColourAt(x, y, 0)) &&
                 differ(a.getColourAt(x, y, 0), b.getColourAt(x, y, 0));
    return n;
}

// Share of the pixels within `radius` of the middle whose colour differs by more than a little.
float ChangedNearMiddle(const Ogre::Image& a, const Ogre::Image& b, float radius)
{
    int changed = 0, all = 0;
    const int c = TopView::Size / 2;
    for (int y = 0; y < TopView::Size; ++y)
        for (int x = 0; x < TopView::Size; ++x)
        {
            if (float((x - c) * (x - c) + (y - c) * (y - c)) > radius * radius) continue;
            const Ogre::ColourValue p = a.getColourAt(x, y, 0), q = b.getColourAt(x, y, 0);
            ++all;
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f; // a shaded crown on dark ground
        }
    return all ? float(changed) / float(all) : 0.f;
}
// Triangles of a mesh at detail level `lod`.
size_t Triangles(const Ogre::Mesh& mesh, unsigned short lod)
{
    size_t n = 0;
    for (const Ogre::SubMesh* sm : mesh.getSubMeshes())
    {
        const Ogre::IndexData* id = lod == 0 ? sm->indexData : sm->mLodFaceList[lod - 1];
        n += id->indexCount / 3;
    }
    return n;
}

// What a picture shows of the trees that `without` lacks: how many pixels, their middle,
// their mean colour.
struct Covered
{
    int pixels = 0;
    Ogre::Vector2 middle = Ogre::Vector2::ZERO;
    Ogre::ColourValue mean = Ogre::ColourValue::ZERO;
};
Covered CoveredOf(const Ogre::Image& img, const Ogre::Image& without)
{
    Covered c;
    for (int y = 0; y < TopView::Size; ++y)
        for (int x = 0; x < TopView::Size; ++x)
        {
            const Ogre::ColourValue p = img.getColourAt(x, y, 0), q = without.getColourAt(x, y, 0);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 0.05f) continue;
            ++c.pixels;
            c.middle += Ogre::Vector2(float(x), float(y));
            c.mean += p;
        }
    if (c.pixels) c.middle /= float(c.pixels), c.mean /= float(c.pixels);
    return c;
}
} // namespace

TEST_F(InProcessRace, ForestTreesDrawFromFewBatchesAndStandWhereTheyCollide)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_trees.cfg"));
    SceneContainer& sc = *app().sc;
    ASSERT_GT(sc.vegetCount, 1000) << "the forest hills are wooded";

    // Every placed instance is in the batches, once: their vertices are those of the
    // placed instances' models.
    size_t placed = 0, expected = 0, alone = 0, batched = 0, draws = 0;
    for (int l : sc.scn->vegUsed)
    {
        const vl::VegetLayer& V = sc.scn->vegLayers[l];
        placed += size_t(V.count);
        expected += size_t(V.count) * MeshVertices(V.name);
        alone += size_t(V.count) * SubMeshes(V.name);
    }
    EXPECT_EQ(placed, size_t(sc.vegetCount));
    for (const Ogre::Entity* e : sc.vegetItems)
    {
        batched += treebatch::Vertices(*e);
        draws += e->getNumSubEntities();
    }
    EXPECT_EQ(batched, expected);

    // The shipped plants carry their own coarser levels, and the batches draw those: each
    // level's indices are those of every placed instance's mesh at that level.
    size_t levelIndices[treebatch::kLods] = {}, ownIndices[treebatch::kLods] = {};
    for (const Ogre::Entity* e : sc.vegetItems)
    {
        const Ogre::Mesh& m = *e->getMesh();
        ASSERT_EQ(m.getNumLodLevels(), treebatch::kLods);
        for (const Ogre::SubMesh* sm : m.getSubMeshes())
            for (unsigned short l = 0; l < treebatch::kLods; ++l)
                levelIndices[l] += (l ? sm->mLodFaceList[l - 1] : sm->indexData)->indexCount;
    }
    for (int l : sc.scn->vegUsed)
    {
        const vl::VegetLayer& V = sc.scn->vegLayers[l];
        const Ogre::MeshPtr m = Shipped(V.name);
        ASSERT_TRUE(m) << V.name;
        ASSERT_EQ(m->getNumLodLevels(), treebatch::kLods) << V.name << " has its own levels";
        for (const Ogre::SubMesh* sm : m->getSubMeshes())
            for (unsigned short lv = 0; lv < treebatch::kLods; ++lv)
                ownIndices[lv] += size_t(V.count) * (lv ? sm->mLodFaceList[lv - 1] : sm->indexData)->indexCount;
    }
    for (int l = 0; l < treebatch::kLods; ++l) EXPECT_EQ(levelIndices[l], ownIndices[l]) << "level " << l;

    // A mesh without levels of its own, or with one past its vertices, gets the grid's:
    // fewer triangles at each level, over its own vertices.
    {
        const Ogre::MeshPtr shipped = Shipped(sc.scn->vegLayers[size_t(*sc.scn->vegUsed.begin())].name);
        const treebatch::Model own = treebatch::ReadModel(*shipped, "");
        const Ogre::MeshPtr bare = shipped->clone("treeTestBare"), broken = shipped->clone("treeTestBroken");
        bare->removeLodLevels();
        const Ogre::IndexData* lod = broken->getSubMesh(0)->mLodFaceList.at(0);
        ASSERT_NE(lod->indexBuffer, shipped->getSubMesh(0)->mLodFaceList.at(0)->indexBuffer) << "a copy of its own";
        const Ogre::VertexData* vd = broken->getSubMesh(0)->useSharedVertices ? broken->sharedVertexData
                                                                               : broken->getSubMesh(0)->vertexData;
        const uint32_t past = uint32_t(vd->vertexCount);
        const uint16_t past16 = uint16_t(past);
        const size_t width = lod->indexBuffer->getIndexSize();
        lod->indexBuffer->writeData(lod->indexStart * width, width, width == 4 ? static_cast<const void*>(&past) : &past16);
        for (const Ogre::MeshPtr& m : {bare, broken})
        {
            SCOPED_TRACE(m->getName());
            const treebatch::Model grid = treebatch::ReadModel(*m, "");
            ASSERT_EQ(grid.parts.size(), own.parts.size());
            size_t all[treebatch::kLods] = {};
            for (size_t i = 0; i < grid.parts.size(); ++i)
            {
                const treebatch::Part& part = grid.parts[i];
                EXPECT_EQ(part.idx, own.parts[i].idx);
                all[0] += part.idx.size();
                for (int l = 1; l < treebatch::kLods; ++l)
                {
                    const std::vector<uint32_t>& idx = part.lod[l - 1];
                    EXPECT_GT(idx.size(), 0u) << "part " << i << " level " << l;
                    EXPECT_NE(idx, own.parts[i].lod[l - 1]) << "part " << i << " level " << l << " is the grid's";
                    for (uint32_t k : idx) ASSERT_LT(k, part.verts.size() / 8);
                    all[l] += idx.size();
                }
            }
            for (int l = 1; l < treebatch::kLods; ++l) EXPECT_LT(all[l], all[l - 1]) << "level " << l;
        }
        EXPECT_NE(gamerun::ReadText(home.folder / "vellora3" / "Ogre.log")
                      .find("treeTestBroken has a level past its vertices, its grid levels are drawn"),
                  std::string::npos);
        Ogre::MeshManager::getSingleton().remove(bare);
        Ogre::MeshManager::getSingleton().remove(broken);
    }
    // An entity per instance drew each of its materials; a batch draws them once for many:
    // at most a third of those draws are left.
    EXPECT_LT(draws * 3, alone) << draws << " draws for " << sc.vegetCount << " instances";

    // Each batch mesh has a loader: the load logs none as lost to a reload.
    const std::string log = gamerun::ReadText(home.folder / "vellora3" / "Ogre.log");
    ASSERT_NE(log.find("Vegetation batches"), std::string::npos) << gamerun::Tail(log);
    std::istringstream lines(log);
    int lost = 0;
    for (std::string line; std::getline(lines, line);)
        lost += line.find("'vegM") != std::string::npos && line.find("no manual loader") != std::string::npos;
    EXPECT_EQ(lost, 0) << "batch meshes without a loader";

    const std::vector<btVector3> trunks = Trunks(app(), 0.f);
    ASSERT_GE(trunks.size(), 3u);
    TopView view(app().SceneMgr());
    // Half a metre round the trunk, seen from 45 m over the ground: the smallest crown
    // covers it, and the wind moves it less.
    const float px = 0.5f / (45.f * std::tan(Ogre::Degree(15.f).valueRadians())) * TopView::Size * 0.5f;
    std::vector<Ogre::Image> hidden(3);
    for (int i = 0; i < 3; ++i)
    {
        const Ogre::Vector3 above = Above(sc, trunks[size_t(i)]);
        const Ogre::Image shown = view.Shot(above, "trees_shown_" + std::to_string(i) + ".png");
        ShowTrees(sc, false);
        hidden[size_t(i)] = view.Shot(above, "trees_hidden_" + std::to_string(i) + ".png");
        ShowTrees(sc, true);
        EXPECT_GT(ChangedNearMiddle(shown, hidden[size_t(i)], px), 0.8f) << "no tree drawn over the trunk " << i;
    }

    // The renderer reloads every batch mesh (as after a lost device): each is filled again
    // with the vertices, detail levels and bounds it had, and the trees draw over their trunks.
    struct Shape
    {
        size_t vertices, subMeshes;
        unsigned short lods;
        Ogre::AxisAlignedBox bounds;
    };
    auto shapeOf = [&](size_t i)
    {
        const Ogre::MeshPtr& m = sc.vegetItems[i]->getMesh();
        return Shape{treebatch::Vertices(*sc.vegetItems[i]), m->getNumSubMeshes(), m->getNumLodLevels(), m->getBounds()};
    };
    std::vector<Shape> before;
    for (size_t i = 0; i < sc.vegetItems.size(); ++i) before.push_back(shapeOf(i));
    for (const Ogre::Entity* e : sc.vegetItems) e->getMesh()->reload();
    EXPECT_EQ(sc.treeReloader->Remade(), int(sc.vegetItems.size()));
    for (size_t i = 0; i < sc.vegetItems.size(); ++i)
    {
        SCOPED_TRACE(sc.vegetMeshes[i]);
        const Shape now = shapeOf(i);
        ASSERT_GT(now.vertices, 0u) << "the reload left it empty";
        EXPECT_EQ(now.vertices, before[i].vertices);
        EXPECT_EQ(now.subMeshes, before[i].subMeshes);
        EXPECT_EQ(now.lods, before[i].lods);
        EXPECT_EQ(now.bounds, before[i].bounds);
    }
    const Ogre::Image reloaded = view.Shot(Above(sc, trunks[0]), "trees_reloaded_0.png");
    EXPECT_GT(ChangedNearMiddle(reloaded, hidden[0], px), 0.8f) << "no tree drawn over the trunk after the reload";

    // A far square at its coarsest level draws at most half the triangles of its finest
    // (every square), and looks as it does there: seen from the side where a whole window
    // takes that level, the trees of the square with the most cover about as much of the
    // picture, about as high, in about the same colours. Look at trees_level_*.png.
    Ogre::Entity* far = nullptr;
    for (Ogre::Entity* e : sc.vegetItems)
    {
        const Ogre::Mesh& m = *e->getMesh();
        ASSERT_GE(m.getNumLodLevels(), 2);
        EXPECT_LE(Triangles(m, m.getNumLodLevels() - 1) * 2, Triangles(m, 0)) << m.getSubMesh(0)->getMaterialName();
        if (!far || Triangles(m, 0) > Triangles(*far->getMesh(), 0)) far = e;
    }
    ASSERT_TRUE(far);
    const Ogre::Mesh& mesh = *far->getMesh();
    const unsigned short coarsest = mesh.getNumLodLevels() - 1;
    const Ogre::Real from = mesh.getLodLevel(coarsest).userValue + 20.f;
    const Ogre::AxisAlignedBox box = far->getWorldBoundingBox(true);
    view.cam->setFOVy(2.f * Ogre::Math::ATan(box.getHalfSize().length() / from));
    view.node->setOrientation(Ogre::Quaternion::IDENTITY); // looking along -z
    const Ogre::Vector3 at = box.getCenter() + Ogre::Vector3(0.f, 0.f, from + box.getHalfSize().z);
    ShowTrees(sc, false);
    const Ogre::Image ground = view.Shot(at, "trees_level_none.png");
    far->setVisible(true);
    const Ogre::Real reach = far->getRenderingDistance();
    Covered level[2];
    for (int i = 0; i < 2; ++i)
    {
        const unsigned short l = i ? coarsest : 0;
        far->setMeshLodBias(1.f, l, l);
        far->setRenderingDistance(0.f);
        level[i] = CoveredOf(view.Shot(at, "trees_level_" + std::to_string(l) + ".png"), ground);
    }
    far->setMeshLodBias(1.f, 0, 99);
    far->setRenderingDistance(reach);
    ShowTrees(sc, true);
    ASSERT_GT(level[0].pixels, 100) << "the square is in the picture";
    EXPECT_NEAR(level[1].pixels, level[0].pixels, level[0].pixels * 0.2f);
    EXPECT_LT(level[1].middle.distance(level[0].middle), TopView::Size * 0.03f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(level[1].mean[k], level[0].mean[k], 0.06f) << "channel " << k;
}

namespace
{
// A race on a copy of the forest hills without its rain, in a wind of this offset and
// amplitude. Pixels of the tallest trees near the start (seen from above) that change over
// 1.1 s of the race, among those the trees cover.
int CrownPixelsMovingIn(float windOfs, float windAmp, const std::string& name)
{
    e2e::RemovedAtEnd home{std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))};
    std::filesystem::remove_all(home.folder);
    EXPECT_TRUE(e2e::PrepareRaceHome(home.folder, "race_trees_wind.cfg"));
    raceframe::WindyForestCopy(home.folder, windOfs, windAmp);

    e2e::InProcessGame game;
    if (!game.Start(home.folder)) return -1;
    App& app = game.app();
    for (int f = 0; f < 900 && !(!app.loading && app.RaceStarted()); ++f) game.Frame(1.0 / 30.0);
    if (!app.RaceStarted()) return -1;
    SceneContainer& sc = *app.sc;
    const std::vector<btVector3> trunks = Trunks(app, 3.f); // the tall pines
    if (trunks.size() < 2) return -1;
    TopView view(app.SceneMgr());
    int moved = 0;
    for (int i = 0; i < 2; ++i)
    {
        const Ogre::Vector3 above = Above(sc, trunks[size_t(i)]);
        ShowTrees(sc, false);
        const Ogre::Image ground = view.Shot(above, name + "ground.png");
        ShowTrees(sc, true);
        const Ogre::Image a = view.Shot(above, name + std::to_string(i) + "a.png");
        for (int f = 0; f < 33; ++f) game.Frame(1.0 / 30.0);
        const Ogre::Image b = view.Shot(above, name + std::to_string(i) + "b.png");
        moved += ChangedWithin(a, b, ground) + ChangedWithin(b, a, ground);
    }
    return moved;
}
} // namespace

TEST(TreeBatchWindRace, CrownsOfBatchedTreesMoveInAStrongWindAndStandStillInCalmAir)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const int windy = CrownPixelsMovingIn(0.5f, 1.5f, "trees_wind_");
    ASSERT_GE(windy, 0) << "the windy race did not start";
    EXPECT_GT(windy, 40) << "the crowns move in the wind";
    const int calm = CrownPixelsMovingIn(0.f, 0.f, "trees_calm_");
    ASSERT_GE(calm, 0) << "the calm race did not start";
    EXPECT_LT(calm * 10, windy) << "calm air leaves them still: " << calm << " pixels moved, " << windy << " in the wind";
}
