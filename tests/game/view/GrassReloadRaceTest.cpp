// The island's grass in a race of the shipped track, the game running in this process:
// when the renderer reloads the grass meshes (as after a lost device), every square gets
// its tufts back, the same ones, and the race goes on drawing them.
#include "e2e/InProcessRace.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "render/Atmosphere.h"
#include "render/TexFilter.h"
#include "scene/Grass.h"
#include "scene/GrassTufts.h"
#include "Terra/Terra.h"
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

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

// The indices of one detail level, read back from the renderer's buffer.
std::vector<uint32_t> IndicesOf(const Ogre::IndexData& d)
{
    std::vector<uint32_t> out(d.indexCount);
    const Ogre::HardwareIndexBufferSharedPtr& ib = d.indexBuffer;
    if (ib->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
        ib->readData(d.indexStart * 4, d.indexCount * 4, out.data());
    else
    {
        std::vector<uint16_t> narrow(d.indexCount);
        ib->readData(d.indexStart * 2, d.indexCount * 2, narrow.data());
        std::copy(narrow.begin(), narrow.end(), out.begin());
    }
    return out;
}

// What is wrong with a built square as the renderer holds it, empty when nothing: its
// corners, read back from the vertex buffer, are finite, stand within `reach` of its
// centre `at` across, with their feet on the ground and their tops as high above them
// as their height says; every detail level draws whole triangles over its own vertices
// only. A corner at a huge or undefined place, or a triangle over another square's
// vertices, would have the software rasterizer fill the screen with blades.
std::string SquareFaults(const Ogre::Mesh& m, const Ogre::Vector3& at, float reach, const Ogre::Terra& ter)
{
    std::ostringstream err;
    const Ogre::SubMesh* sub = m.getSubMesh(0);
    std::vector<GrassVertex> v(sub->vertexData->vertexCount);
    sub->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, v.size() * sizeof(GrassVertex), v.data());
    if (v.empty() || v.size() % 8) err << v.size() << " corners, not 8 a tuft; ";
    for (size_t i = 0; i < v.size() && err.tellp() < 400; ++i)
    {
        const GrassVertex& e = v[i];
        const bool top = (i / 2) % 2 == 1;  // per tuft: quad, top, end
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z))
        {
            err << "corner " << i << " at " << e.x << " " << e.y << " " << e.z << "; ";
            continue;
        }
        if (std::abs(e.x) > reach || std::abs(e.z) > reach)
            err << "corner " << i << " " << e.x << " " << e.z << " off its square; ";
        if (!top)
        {
            Ogre::Vector3 p(at.x + e.x, 0.f, at.z + e.z);
            if (e.height != 0 || e.v != 255 || !ter.sampleHeight(p) || std::abs(at.y + e.y - p.y) > 0.01f)
                err << "foot " << i << " at " << at.y + e.y << " over ground " << p.y << "; ";
            continue;
        }
        const GrassVertex& foot = v[i - 2];
        const float tall = float(e.height) / 255.f * GrassHeightRange;
        if (e.v != 0 || e.x != foot.x || e.z != foot.z || std::abs(e.y - foot.y - tall) > GrassHeightRange / 510.f + 1e-3f)
            err << "top " << i << " " << e.y - foot.y << " m above its foot, its height " << tall << "; ";
    }
    std::vector<const Ogre::IndexData*> levels{sub->indexData};
    for (const Ogre::IndexData* d : sub->mLodFaceList) levels.push_back(d);
    for (size_t l = 0; l < levels.size(); ++l)
    {
        const Ogre::IndexData& d = *levels[l];
        if (!d.indexBuffer || d.indexCount == 0 || d.indexCount % 3 || d.indexStart + d.indexCount > d.indexBuffer->getNumIndexes())
        {
            err << "level " << l << " draws " << d.indexCount << " from " << d.indexStart << "; ";
            continue;
        }
        const std::vector<uint32_t> idx = IndicesOf(d);
        const uint32_t most = *std::max_element(idx.begin(), idx.end());
        if (most >= v.size()) err << "level " << l << " reaches corner " << most << " of " << v.size() << "; ";
    }
    return err.str();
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
    ASSERT_TRUE(app.sc->ter);
    auto& mm = Ogre::MeshManager::getSingleton();

    // Every square as the program built it from the track, and after the reload.
    const float T = app.scene->tds[0].fTerWorldSize, P = GrassPageSize(T);
    float widest = 0.f;
    for (const vl::GrassLayer& l : app.scene->grLayers)
        if (l.on) widest = std::max(widest, l.maxSx);
    const float reach = P / float(GrassChunkCount(P)) * 0.5f + widest * 0.5f + 1e-3f;
    auto checkSquares = [&](const char* when) {
        for (const GrassPage& p : grass.pages)
        {
            const std::string faults = SquareFaults(*mm.getByName(p.meshName, "General"), p.node->getPosition(), reach, *app.sc->ter);
            EXPECT_EQ(faults, "") << when << " " << p.meshName;
        }
    };

    checkSquares("built");

    // What the grass's vertex program reads besides its corners: the atmosphere block
    // (wind, fog, car sides) holds only set, finite values, and the grass distance is set
    // on every layer's material.
    Ogre::GpuSharedParametersPtr atmo = Ogre::GpuProgramManager::getSingleton().getSharedParameters(vl::render::AtmosphereParams);
    for (const auto& [name, def] : atmo->getConstantDefinitions().map)
        for (size_t i = 0; i < def.elementSize * def.arraySize; ++i)
            EXPECT_TRUE(std::isfinite(atmo->getFloatPointer(def.physicalIndex)[i])) << name << "[" << i << "]";
    EXPECT_EQ(atmo->getConstantDefinitions().map.size(), size_t(vl::render::AtmosphereFloats / 4));
    for (const vl::GrassLayer& l : app.scene->grLayers)
    {
        if (!l.on) continue;
        Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName(l.material, "General");
        ASSERT_TRUE(mtr) << l.material;
        const Ogre::GpuProgramParametersSharedPtr vp = mtr->getTechnique(0)->getPass(0)->getVertexProgramParameters();
        const Ogre::GpuConstantDefinition* fade = vp->_findNamedConstantDefinition("grassFade");
        ASSERT_TRUE(fade) << l.material;
        const float* f = vp->getFloatPointer(fade->physicalIndex);
        EXPECT_GT(f[0], 0.f) << l.material << ": the grass distance";
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(f[i])) << l.material;
        // the blades read the nearest mip level only, with the user's filter within it
        for (const Ogre::TextureUnitState* tu : mtr->getTechnique(0)->getPass(0)->getTextureUnitStates())
            if (vl::render::FilterableUnit(*tu))
            {
                EXPECT_EQ(tu->getTextureFiltering(Ogre::FT_MIP), Ogre::FO_POINT) << l.material;
                EXPECT_NE(tu->getTextureFiltering(Ogre::FT_MIN), Ogre::FO_POINT) << l.material;
            }
    }

    // What each square draws from a camera: every tuft of which a corner stands there
    // (nearer than the tuft's end, as the vertex program reckons it, a top corner
    // lowered to the blade texture's top), and few that have sunk: a square reaches
    // across a large part of the grass distance, and each tuft drawn where it has sunk
    // costs its corners all the same. First as the race's last camera drew them, then
    // from places round the start, the squares choosing as they do for a camera.
    auto checkDrawn = [&](const char* from) {
        const Ogre::Vector3 eye = grass.DrawnFrom();
        const float reach = grass.Reach();
        size_t drawnAll = 0, sunkDrawn = 0, sunkLeft = 0;
        for (const GrassPage& p : grass.pages)
        {
            const Ogre::SubMesh* sub = mm.getByName(p.meshName, "General")->getSubMesh(0);
            std::vector<GrassVertex> v(sub->vertexData->vertexCount);
            sub->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, v.size() * sizeof(GrassVertex), v.data());
            std::vector<bool> stands(v.size() / 8), drawn(v.size() / 8);
            const Ogre::Vector3 at = p.node->getPosition();
            for (size_t i = 0; i < v.size(); ++i)
            {
                const bool top = v[i].height > 0 && v[i].v < 128;
                const float cut = top ? float(v[i].height) / 255.f * GrassHeightRange * 28.f / 128.f : 0.f;
                const float d = eye.distance(at + Ogre::Vector3(v[i].x, v[i].y - cut, v[i].z));
                stands[i / 8] = stands[i / 8] || d < reach * (1.f - GrassThinning * float(v[i].rank) / 255.f);
            }
            if (p.item->getVisible())
                for (uint32_t i : IndicesOf(*sub->indexData)) drawn[i / 8] = true;
            size_t missing = 0;
            for (size_t t = 0; t < stands.size(); ++t)
            {
                missing += stands[t] && !drawn[t];
                drawnAll += drawn[t], sunkDrawn += drawn[t] && !stands[t], sunkLeft += !drawn[t] && !stands[t];
            }
            EXPECT_EQ(missing, 0u) << from << " " << eye << ": " << p.meshName << " leaves out standing tufts";
        }
        EXPECT_GT(drawnAll, 0u) << from << " " << eye;
        EXPECT_GT(sunkLeft, drawnAll) << from << " " << eye << ": the sunk tufts are left out";
        EXPECT_LT(double(sunkDrawn), 0.2 * double(drawnAll)) << from << " " << eye << ": " << sunkDrawn << " of " << drawnAll << " drawn have sunk";
    };
    const Ogre::Camera* player = app.sc->grass->sceneMgr->getCamera("Player");
    EXPECT_EQ(grass.DrawnFrom(), player->getDerivedPosition()) << "the view's camera drew last, not the GUI's";
    checkDrawn("the race's camera");
    const Ogre::Vector3 start = grass.DrawnFrom();
    for (const Ogre::Vector2 off : {Ogre::Vector2(0.f, 0.f), Ogre::Vector2(25.f, 10.f), Ogre::Vector2(-40.f, 20.f), Ogre::Vector2(15.f, -50.f)})
    {
        Ogre::Vector3 eye(start.x + off.x, 0.f, start.z + off.y);
        ASSERT_TRUE(app.sc->ter->sampleHeight(eye));
        eye.y += 2.f;
        app.sc->grass->DrawFrom(eye);
        checkDrawn("round the start");
    }
    game.Frame(dt);

    std::map<std::string, Shape> before;
    for (const GrassPage& p : grass.pages) before[p.meshName] = ShapeOf(mm.getByName(p.meshName, "General"));
    const Ogre::Vector3 eyeBefore = grass.DrawnFrom();
    for (const auto& [name, shape] : before) mm.getByName(name, "General")->reload();
    game.Frame(dt); // the squares' items are drawn from the meshes made again
    checkSquares("reloaded");
    checkDrawn("the race's camera, reloaded");

    EXPECT_EQ(grass.MeshesRemade(), int(before.size()));
    for (const GrassPage& p : grass.pages)
    {
        if (!before.count(p.meshName)) continue; // a square built since
        SCOPED_TRACE(p.meshName);
        const Shape was = before[p.meshName], now = ShapeOf(mm.getByName(p.meshName, "General"));
        ASSERT_EQ(now.subMeshes, 1u) << "the reload left it empty";
        EXPECT_GT(now.vertices, 0u);
        EXPECT_EQ(now.vertices, was.vertices) << "the same tufts";
        if (grass.DrawnFrom() == eyeBefore) EXPECT_EQ(now.indices, was.indices) << "the same share from the same place";
        EXPECT_EQ(now.lo, was.lo);
        EXPECT_EQ(now.hi, was.hi);
        EXPECT_EQ(p.item->getNumSubEntities(), 1u) << "its item draws the new mesh";
    }
}
