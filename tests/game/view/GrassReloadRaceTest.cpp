// The island's grass in a race of the shipped track, the game running in this process:
// when the renderer reloads the grass meshes (as after a lost device), every square gets
// its tufts back, the same ones, and the race goes on drawing them.
#include "e2e/InProcessRace.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "scene/Grass.h"
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>
#include <map>

namespace
{
struct Shape
{
    size_t subMeshes = 0, vertices = 0, indices = 0;
    Ogre::Vector3 lo, hi;
};

Shape ShapeOf(const Ogre::MeshPtr& m)
{
    Shape s;
    s.subMeshes = m->getNumSubMeshes();
    if (s.subMeshes)
    {
        s.vertices = m->getSubMesh(0)->vertexData->vertexCount;
        s.indices = m->getSubMesh(0)->indexData->indexCount;
    }
    s.lo = m->getBounds().getMinimum(), s.hi = m->getBounds().getMaximum();
    return s;
}
} // namespace

TEST_F(InProcessRace, GrassComesBackWhenItsMeshesAreReloaded)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(Start("race_isl6_grass.cfg"));
    App& app = game.app();
    for (int f = 0; f < 3; ++f) game.Frame(dt);
    const Grass& grass = *app.sc->grass;
    ASSERT_FALSE(grass.pages.empty()) << "the island has grass round the start";

    auto& mm = Ogre::MeshManager::getSingleton();
    std::map<std::string, Shape> before;
    for (const GrassPage& p : grass.pages) before[p.meshName] = ShapeOf(mm.getByName(p.meshName, "General"));
    for (const auto& [name, shape] : before) mm.getByName(name, "General")->reload();
    game.Frame(dt); // the squares' items are drawn from the meshes made again

    EXPECT_EQ(grass.MeshesRemade(), int(before.size()));
    for (const GrassPage& p : grass.pages)
    {
        if (!before.count(p.meshName)) continue; // a square built since
        SCOPED_TRACE(p.meshName);
        const Shape was = before[p.meshName], now = ShapeOf(mm.getByName(p.meshName, "General"));
        ASSERT_EQ(now.subMeshes, 1u) << "the reload left it empty";
        EXPECT_GT(now.vertices, 0u);
        EXPECT_EQ(now.vertices, was.vertices) << "the same tufts";
        EXPECT_EQ(now.indices, was.indices);
        EXPECT_EQ(now.lo, was.lo);
        EXPECT_EQ(now.hi, was.hi);
        EXPECT_EQ(p.item->getNumSubEntities(), 1u) << "its item draws the new mesh";
    }
}
