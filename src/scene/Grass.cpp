#include "Grass.h"
#include "GrassTufts.h"
#include "TerraVeget.h"
#include "VegetPlacement.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/ManResLd.h"
#include "common/settings/SettingsCom.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "Terra/Terra.h"
#include <OgreDistanceLodStrategy.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreSubMesh.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

float GrassPageSize(float T)
{
    return std::max(100.f, std::min(500.f, T / 5.f));
}

int GrassChunkCount(float P)
{
    return std::max(1, int(std::ceil(P / 32.f)));
}

int GrassChunkOf(float dx, float dz, float P, int n)
{
    auto cell = [&](float d) { return std::clamp(int((d / P + 0.5f) * float(n)), 0, n - 1); };
    return cell(dz) * n + cell(dx);
}

namespace
{
ManResLd grassMeshLoader; // hand-built meshes: never looked up as files

// Builds the pages on all cores, a few at a time (their vertices wait in memory
// only until `made` turns them into meshes): the pages only read the terrain and
// the road map.
void BuildPages(const std::vector<GrassPageSpec>& specs, const GrassLayerRule& rule, const VegetTerrain& ter,
                const RoadDensityMap* road, const std::function<void(size_t, const GrassPageTufts&)>& made)
{
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (size_t first = 0; first < specs.size(); first += n)
    {
        const size_t count = std::min(size_t(n), specs.size() - first);
        std::vector<GrassPageTufts> out(count);
        std::atomic<size_t> next{0};
        auto work = [&]() {
            for (size_t i = next++; i < count; i = next++) out[i] = BuildGrassPage(specs[first + i], rule, ter, road);
        };
        std::vector<std::thread> threads;
        for (size_t i = 1; i < count; ++i) threads.emplace_back(work);
        work();
        for (auto& t : threads) t.join();
        for (size_t i = 0; i < count; ++i) made(first + i, out[i]);
    }
}

// The tufts' triangles: two a blade, over corners 0 bottom, 1 bottom end, 2 top, 3 top end.
template <class T> std::vector<T> QuadPattern(size_t vertices)
{
    std::vector<T> idx;
    idx.reserve(vertices / 4 * 6);
    for (size_t b = 0; b + 4 <= vertices; b += 4)
        idx.insert(idx.end(), {T(b + 1), T(b + 3), T(b), T(b + 3), T(b + 2), T(b)});
    return idx;
}

// One square's mesh: 16-byte vertices in a write-only buffer (no copy kept in memory),
// the shared triangles, and detail levels that draw ever fewer of its tufts with distance.
void MakeSquareMesh(const std::string& name, const std::vector<GrassVertex>& v, const std::string& material,
                    float far, const Ogre::HardwareIndexBufferSharedPtr& ib)
{
    assert(!v.empty() && v.size() % 8 == 0);
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General", &grassMeshLoader);
    Ogre::SubMesh* sub = mesh->createSubMesh();
    sub->useSharedVertices = false;
    sub->vertexData = new Ogre::VertexData();
    sub->vertexData->vertexCount = v.size();
    Ogre::VertexDeclaration* decl = sub->vertexData->vertexDeclaration;
    decl->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    decl->addElement(0, 12, Ogre::VET_UBYTE4_NORM, Ogre::VES_TEXTURE_COORDINATES, 0);
    auto vb = hbm.createVertexBuffer(sizeof(GrassVertex), v.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vb->writeData(0, vb->getSizeInBytes(), v.data(), true);
    sub->vertexData->vertexBufferBinding->setBinding(0, vb);

    const size_t tufts = v.size() / 8, count = tufts * 12;
    assert(ib && ib->getNumIndexes() >= count);
    sub->indexData->indexBuffer = ib;
    sub->indexData->indexStart = 0;
    sub->indexData->indexCount = count;
    sub->setMaterialName(material);

    Ogre::AxisAlignedBox box;
    for (const GrassVertex& e : v) box.merge(Ogre::Vector3(e.x, e.y, e.z));
    // room for the sway
    box.setExtents(box.getMinimum() - Ogre::Vector3(0.5f), box.getMaximum() + Ogre::Vector3(0.5f));
    mesh->_setBounds(box);
    mesh->_setBoundingSphereRadius(box.getHalfSize().length());

    // the tufts are in random order: a first share of them is an even thinning;
    // levels go by the distance to the square's box, no tuft is nearer than that
    Ogre::LodStrategy* lod = Ogre::DistanceLodBoxStrategy::getSingletonPtr();
    mesh->_setLodInfo(GrassLodLevels);
    for (unsigned short l = 1; l < GrassLodLevels; ++l)
    {
        Ogre::MeshLodUsage u;
        u.userValue = far * GrassLodFrom(l);
        u.value = lod->transformUserValue(u.userValue);
        u.edgeData = nullptr;
        mesh->_setLodUsage(l, u);
        auto* part = new Ogre::IndexData();
        part->indexBuffer = ib;
        part->indexStart = 0;
        part->indexCount = std::min(count, (size_t(std::ceil(GrassLodShare[l] * float(tufts))) + 1) * 12);
        mesh->_setSubMeshLodFaceList(0, l, part);
    }
    mesh->setLodStrategy(lod);
    mesh->load();
}
}  // namespace

void Grass::Create(SceneHost* host)
{
    app = host;
    LogO("C--G Create Grass: ");
    Ogre::Timer timer;
    if (!settings || !scene || !terrain || !scene->imgRoad || !sceneMgr || scene->scn->tds.empty()) return;
    const vl::Scene& sc = *scene->scn;
    const float T = sc.tds[0].fTerWorldSize, half = T * 0.5f;
    const float D = settings->grass * sc.densGrass * 3.f;
    if (D <= 0.f) return;

    const float P = GrassPageSize(T), m = P * 0.5f;
    const int K = GrassChunkCount(P);
    const float far = settings->grass_dist * 100.f;
    LogO("Grass page size: " + vl::FloatText(P));
    const RoadDensityMap road = ReadRoadMap(scene->imgRoad.get(), scene->imgRoadSize);
    const TerraVeget ter(terrain);
    // nearest first, so that blades hide those behind them before they are shaded
    Ogre::RenderQueueGroup* queue = sceneMgr->getRenderQueue()->getQueueGroup(vl::render::RenderQueue(75));
    queue->resetOrganisationModes();
    queue->addOrganisationMode(Ogre::QueuedRenderableCollection::OM_SORT_ASCENDING);
    int page = 0, layers = 0, meshes = 0;

    for (int li = 0; li < vl::Scene::kGrass; ++li)
    {
        const vl::GrassLayer& g = sc.grLayers[li];
        if (!g.on) continue;
        ++layers;
        const vl::GrassChannel& c = sc.grChan[std::clamp(g.iChan, 0, vl::Scene::kGrChan - 1)];
        const GrassLayerRule rule{g.minSx, g.maxSx, g.minSy, g.maxSy, c.angMin, c.angMax, c.angSm,
                                  c.hMin,  c.hMax,  c.hSm};
        std::vector<GrassPageSpec> specs;
        for (float z0 = -half; z0 < half; z0 += P)
            for (float x0 = -half; x0 < half; x0 += P)
            {
                GrassPageSpec s;
                s.cx = x0 + m, s.cz = z0 + m, s.size = P, s.half = half, s.squares = K;
                s.tries = static_cast<int>(D * g.dens * 2.f * P * P);
                s.seed = uint32_t(li * 7919 + int(specs.size()) * 104729 + 1);
                specs.push_back(s);
            }
        int tufts = 0;
        auto made = [&](size_t pi, const GrassPageTufts& built) {
            tufts += built.tufts;
            meshes += AddPage(specs[pi], built, ++page, g.material, far);
        };
        BuildPages(specs, rule, ter, road.size ? &road : nullptr, made);
        // the layer's tint and the grass distance on its shared material
        Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName(g.material, "General");
        if (mtr && mtr->getNumTechniques() > 0 && mtr->getTechnique(0)->getNumPasses() > 0)
        {
            Ogre::Pass* pass = mtr->getTechnique(0)->getPass(0);
            const Ogre::Vector3 t = g.tcl.ToVec3();
            pass->setDiffuse(t.x, t.y, t.z, 1.f);
            if (pass->hasVertexProgram())
                pass->getVertexProgramParameters()->setNamedConstant(
                    "grassFade", Ogre::Vector4(far, GrassFadeShare, GrassThinning, GrassHeightRange));
        }
        char line[160];
        std::snprintf(line, sizeof line, "grass x %5d  pages %d  mtr %s", tufts, int(specs.size()),
                      g.material.c_str());
        LogO(line);
    }
    LogO("C::+ Grass = mtr: " + std::to_string(layers));
    LogO("C::+ Grass = meshes: " + std::to_string(meshes));
    char ms[16];
    std::snprintf(ms, sizeof ms, "%3lu", static_cast<unsigned long>(timer.getMilliseconds()));
    LogO(std::string(":::* Time Grass: ") + ms + " ms");
}

int Grass::AddPage(const GrassPageSpec& spec, const GrassPageTufts& built, int page, const std::string& material,
                   float far)
{
    const int K = spec.squares;
    int meshes = 0;
    for (int ci = 0; ci < K * K; ++ci)
    {
        const std::vector<GrassVertex>& v = built.squares[size_t(ci)];
        if (v.empty()) continue;
        float ox, oz;
        GrassSquareCentre(spec.size, K, ci, ox, oz);
        GrassPage gp;
        gp.meshName = "g" + std::to_string(page) + (K > 1 ? "_" + std::to_string(ci) : "");
        auto& mm = Ogre::MeshManager::getSingleton();
        if (mm.resourceExists(gp.meshName, "General"))
        {
            LogO("Mesh exists !!!" + gp.meshName);
            mm.remove(gp.meshName, "General");
        }
        MakeSquareMesh(gp.meshName, v, material, far, QuadIndices(v.size()));
        gp.item = sceneMgr->createEntity(gp.meshName);
        gp.item->setCastShadows(false);
        gp.item->setVisibilityFlags(16);
        gp.item->setRenderQueueGroup(vl::render::RenderQueue(75));
        gp.item->setRenderingDistance(far);
        app->ApplyTexFilter(gp.item);
        gp.node = sceneMgr->getRootSceneNode()->createChildSceneNode(
            Ogre::Vector3(spec.cx + ox, built.groundY, spec.cz + oz));
        gp.node->attachObject(gp.item);
        pages.push_back(gp);
        ++meshes;
    }
    return meshes;
}

Ogre::HardwareIndexBufferSharedPtr Grass::QuadIndices(size_t vertices)
{
    const bool wide = vertices > 65536;
    Ogre::HardwareIndexBufferSharedPtr& ib = wide ? quads32 : quads16;
    const size_t count = vertices / 4 * 6;
    if (ib && ib->getNumIndexes() >= count) return ib;
    // Grown by half again at least, so that few are made; meshes keep the ones they use.
    const size_t most = wide ? std::max(count, ib ? ib->getNumIndexes() * 2 : count) : 65536 / 4 * 6;
    const size_t room = std::min(most, std::max(count, ib ? ib->getNumIndexes() * 3 / 2 / 6 * 6 : count));
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    ib = hbm.createIndexBuffer(wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT,
                               room, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    if (wide) ib->writeData(0, ib->getSizeInBytes(), QuadPattern<uint32_t>(room / 6 * 4).data(), true);
    else ib->writeData(0, ib->getSizeInBytes(), QuadPattern<uint16_t>(room / 6 * 4).data(), true);
    return ib;
}

void Grass::Destroy()
{
    LogO("D--G destroy Grass");
    for (GrassPage& p : pages)
    {
        if (!p.item) continue;
        try
        {
            sceneMgr->destroySceneNode(p.node);
            sceneMgr->destroyEntity(p.item);
            Ogre::MeshManager::getSingleton().remove(p.meshName, "General");
        }
        catch (const Ogre::Exception&)
        {
        }
    }
    pages.clear();
    quads16.reset(), quads32.reset();
}
