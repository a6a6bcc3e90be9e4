#include "Grass.h"
#include "GrassTufts.h"
#include "GrassReload.h"
#include "LogDetailLowered.h"
#include "TerraVeget.h"
#include "VegetPlacement.h"
#include "common/FloatText.h"
#include "common/log/Log.h"
#include "common/settings/SettingsCom.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "common/scene/SceneHost.h"
#include "render/RenderQueue.h"
#include "render/TexFilter.h"
#include "render/Views.h"
#include "Terra/Terra.h"
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTextureUnitState.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>
#include <OgreCamera.h>
#include <OgreViewport.h>
#include <OgreRoot.h>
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
constexpr uint32_t GrassFlags = 16;  // the grass's visibility flags

// Runs work(i) for i in 0 .. count - 1 on all cores (the squares only read the
// terrain and the road map).
void OnAllCores(size_t count, const std::function<void(size_t)>& work)
{
    const size_t n = std::min<size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<size_t> next{0};
    auto run = [&]() {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < n; ++i) threads.emplace_back(run);
    run();
    for (auto& t : threads) t.join();
}

// The tufts' triangles in the order given: two a blade, over its corners 0 bottom,
// 1 bottom end, 2 top, 3 top end; a tuft's two blades are its 8 corners.
template <class T> std::vector<T> TuftTriangles(const std::vector<uint32_t>& tufts)
{
    std::vector<T> idx;
    idx.reserve(tufts.size() * 12);
    for (uint32_t t : tufts)
        for (size_t b = size_t(t) * 8; b < size_t(t) * 8 + 8; b += 4)
            idx.insert(idx.end(), {T(b + 1), T(b + 3), T(b), T(b + 3), T(b + 2), T(b)});
    return idx;
}

// The blades read one mip level, the nearest, whatever the user's filter: software GL
// fetches half the texels for each of the many fragments the blades overlap in, and an
// alpha-tested blade takes the same outline from either of two neighbouring levels.
void OneMipLevel(const Ogre::Entity& item)
{
    if (item.getNumSubEntities() == 0 || !item.getSubEntity(0)->getMaterial()) return;
    for (Ogre::Technique* t : item.getSubEntity(0)->getMaterial()->getTechniques())
        for (Ogre::Pass* p : t->getPasses())
            for (Ogre::TextureUnitState* tu : p->getTextureUnitStates())
                if (vl::render::FilterableUnit(*tu)) tu->setTextureFiltering(Ogre::FT_MIP, Ogre::FO_POINT);
}

// One square's mesh: 16-byte vertices in a write-only buffer (no copy kept in memory);
// its triangles are given after, by the orders of its tufts (GrassSquareDraw).
void FillSquareMesh(Ogre::Mesh& into, const std::vector<GrassVertex>& v, const std::string& material)
{
    assert(!v.empty() && v.size() % 8 == 0 && into.getNumSubMeshes() == 0);
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    Ogre::Mesh* mesh = &into;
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

    sub->setMaterialName(material);

    Ogre::AxisAlignedBox box;
    for (const GrassVertex& e : v) box.merge(Ogre::Vector3(e.x, e.y, e.z));
    // room for the sway
    box.setExtents(box.getMinimum() - Ogre::Vector3(0.5f), box.getMaximum() + Ogre::Vector3(0.5f));
    mesh->_setBounds(box);
    mesh->_setBoundingSphereRadius(box.getHalfSize().length());
}
}  // namespace

// A square's tufts as the cameras' sides order them: each order is made when a camera
// first draws the square from that side at that grass distance (a split view's is
// shorter than a whole window's), and kept with its triangles while the square is.
struct GrassSquareDraw
{
    std::vector<GrassTuftSpan> spans;
    struct Order
    {
        GrassSideOrder order;
        Ogre::HardwareIndexBufferSharedPtr triangles;
    };
    std::vector<Order> orders;
    // Kept here, so that each camera reads no item nor mesh of the squares out of its reach
    Ogre::Vector3 at, lo, hi;  // the square's place, its mesh's box about it
    bool shown = true;         // its item's visibility

    // Until a camera picks its share, the mesh draws all the tufts (in the first side's order).
    GrassSquareDraw(const std::vector<GrassVertex>& v, const Ogre::Vector3& place, Ogre::Mesh& mesh, float reach)
        : spans(GrassTuftSpans(v)), at(place), lo(mesh.getBounds().getMinimum()), hi(mesh.getBounds().getMaximum())
    {
        Ogre::IndexData* d = mesh.getSubMesh(0)->indexData;
        d->indexBuffer = For(0, reach).triangles;
        d->indexStart = 0;
        d->indexCount = spans.size() * 12;
    }
    const Order& For(int side, float reach)
    {
        for (const Order& o : orders)
            if (o.order.side == side && o.order.reach == reach) return o;
        Order o;
        o.order = GrassOrderFor(spans, side, reach);
        const size_t count = spans.size() * 12;
        const bool wide = spans.size() * 8 > 65536;
        o.triangles = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
            wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, count,
            Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        if (wide) o.triangles->writeData(0, o.triangles->getSizeInBytes(), TuftTriangles<uint32_t>(o.order.tufts).data(), true);
        else o.triangles->writeData(0, o.triangles->getSizeInBytes(), TuftTriangles<uint16_t>(o.order.tufts).data(), true);
        orders.push_back(std::move(o));
        return orders.back();
    }
};

// Every camera that draws the grass (shadow maps aside) asks for the grass around it;
// one whose view leaves it out (the GUI's, at the world's origin) builds none there.
class GrassCameraListener : public Ogre::SceneManager::Listener
{
public:
    explicit GrassCameraListener(Grass& g) : grass(g) {}
    void preUpdateSceneGraph(Ogre::SceneManager* mgr, Ogre::Camera* cam) override
    {
        if (mgr->_getCurrentRenderStage() == Ogre::SceneManager::IRS_RENDER_TO_TEXTURE) return;
        const Ogre::Viewport* vp = cam->getViewport();
        if (vp && !(vp->getVisibilityMask() & mgr->getVisibilityMask() & GrassFlags)) return;
        grass.Near(cam->getDerivedPosition(), Ogre::Root::getSingleton().getNextFrameNumber());
        grass.ForView(vl::render::ViewPixelScale(cam));
        grass.DrawFrom(cam->getDerivedPosition());
    }

private:
    Grass& grass;
};

Grass::Grass() : reloader(std::make_unique<GrassReloader>([this](Ogre::Mesh& m) { return Remake(m); })) {}

int Grass::MeshesRemade() const { return reloader->Remade(); }

bool Grass::Remake(Ogre::Mesh& mesh)
{
    const long long squares = (long long)perSide * perSide;
    for (GrassPage& p : pages)
        for (const Layer& l : layers)
            if (p.meshName == mesh.getName() && l.index == p.layer && built.count(l.index * squares + p.square) && ter)
            {
                const GrassPageTufts tufts = BuildGrassPage(SquareSpec(l, p.square), l.rule, *ter, road.size ? &road : nullptr);
                const std::vector<GrassVertex>& v = tufts.squares[0];
                if (v.empty()) return false;
                const std::shared_ptr<GrassSquareDraw> was = p.draw;
                FillSquareMesh(mesh, v, l.material);
                p.draw = std::make_shared<GrassSquareDraw>(v, p.node->getPosition(), mesh, Reach());
                if (was) p.draw->shown = was->shown;
                return true;
            }
    return false;
}
Grass::~Grass() = default;

int GrassSquareTries(double perSquare, int i)
{
    assert(i >= 0 && perSquare >= 0.0);
    return int(std::floor(perSquare * double(i + 1)) - std::floor(perSquare * double(i)));
}

void Grass::Create(SceneHost* host)
{
    app = host;
    LogO("C--G Create Grass: ");
    Ogre::Timer timer;
    if (!settings || !scene || !terrain || !scene->imgRoad || !sceneMgr || scene->scn->tds.empty()) return;
    if (listener) Destroy();
    const vl::Scene& sc = *scene->scn;
    const float T = sc.tds[0].fTerWorldSize;
    const float D = settings->grass * sc.densGrass * 3.f;
    if (D <= 0.f) return;

    half = T * 0.5f;
    const float P = GrassPageSize(T);
    const int K = GrassChunkCount(P);
    side = P / float(K);
    perSide = int(std::ceil(T / P - 1e-4f)) * K;
    far = settings->grass_dist * 100.f;
    LogO("Grass page size: " + vl::FloatText(P));
    road = ReadRoadMap(scene->imgRoad.get(), scene->imgRoadSize);
    ter = std::make_unique<TerraVeget>(terrain);
    // nearest first, so that blades hide those behind them before they are shaded
    Ogre::RenderQueueGroup* queue = sceneMgr->getRenderQueue()->getQueueGroup(vl::render::RenderQueue(75));
    queue->resetOrganisationModes();
    queue->addOrganisationMode(Ogre::QueuedRenderableCollection::OM_SORT_ASCENDING);

    for (int li = 0; li < vl::Scene::kGrass; ++li)
    {
        const vl::GrassLayer& g = sc.grLayers[li];
        if (!g.on) continue;
        const vl::GrassChannel& c = sc.grChan[std::clamp(g.iChan, 0, vl::Scene::kGrChan - 1)];
        Layer layer;
        layer.index = li;
        layer.rule = GrassLayerRule{g.minSx, g.maxSx, g.minSy, g.maxSy, c.angMin, c.angMax, c.angSm,
                                    c.hMin,  c.hMax,  c.hSm};
        layer.material = g.material;
        layer.triesPerM2 = D * g.dens * 2.f;
        layer.tint = g.tcl.ToVec3(); // given with the layer's first square
        layers.push_back(layer);
        // the places tried over the whole terrain as its squares are built (each square
        // plants its share when a camera comes near)
        const int squares = perSide * perSide;
        const long tries = long(std::floor(double(layer.triesPerM2) * side * side * squares));
        char line[160];
        std::snprintf(line, sizeof line, "grass x %7ld tries  squares %d  mtr %s", tries, squares,
                      g.material.c_str());
        LogO(line);
    }
    viewScale = 1.f;
    SetReach(far);
    LogO("C::+ Grass = mtr: " + std::to_string(layers.size()));
    if (layers.empty()) return;
    listener = std::make_unique<GrassCameraListener>(*this);
    sceneMgr->addListener(listener.get());
    // what the cameras there already see
    for (const auto& [name, cam] : sceneMgr->getCameras()) Near(cam->getDerivedPosition(), eyesFrame);
    LogO("C::+ Grass = meshes: " + std::to_string(pages.size()));
    char ms[16];
    std::snprintf(ms, sizeof ms, "%3lu", static_cast<unsigned long>(timer.getMilliseconds()));
    LogO(std::string(":::* Time Grass: ") + ms + " ms");
}

void Grass::SetReach(float reach)
{
    // on the layers' shared materials: the fade of the blades as they near it
    for (const Layer& l : layers)
    {
        Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName(l.material, "General");
        if (!mtr || mtr->getNumTechniques() == 0 || mtr->getTechnique(0)->getNumPasses() == 0) continue;
        Ogre::Pass* pass = mtr->getTechnique(0)->getPass(0);
        if (pass->hasVertexProgram())
            pass->getVertexProgramParameters()->setNamedConstant(
                "grassFade", Ogre::Vector4(reach, GrassFadeShare, GrassThinning, GrassHeightRange));
    }
    for (GrassPage& p : pages)
        if (p.item) p.item->setRenderingDistance(reach);
}

void Grass::ForView(float scale)
{
    if (layers.empty() || scale == viewScale) return;
    viewScale = scale;
    SetReach(far * scale);
}

GrassPageSpec Grass::SquareSpec(const Layer& layer, int sq) const
{
    GrassPageSpec s;
    s.cx = -half + side * (float(sq % perSide) + 0.5f);
    s.cz = -half + side * (float(sq / perSide) + 0.5f);
    s.size = side, s.half = half, s.squares = 1;
    s.tries = GrassSquareTries(double(layer.triesPerM2) * side * side, sq);
    s.seed = uint32_t(layer.index * 7919 + sq * 104729 + 1);
    return s;
}

float Grass::DistanceTo(const Ogre::Vector3& eye, int sq) const
{
    const float cx = -half + side * (float(sq % perSide) + 0.5f);
    const float cz = -half + side * (float(sq / perSide) + 0.5f);
    const float dx = std::max(0.f, std::abs(eye.x - cx) - side * 0.5f);
    const float dz = std::max(0.f, std::abs(eye.z - cz) - side * 0.5f);
    float y = eye.y;
    ter->SampleHeight(cx, cz, y);
    const float dy = std::max(0.f, std::abs(eye.y - y) - GrassHeightRange);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Grass::Near(const Ogre::Vector3& eye, unsigned long frame)
{
    if (layers.empty() || !ter) return;
    // Squares are built a square ahead of the grass distance, and let go three behind it.
    const float reach = far + side;
    if (frame != eyesFrame)
    {
        if (!eyes.empty()) Release(eyes, far + side * 3.f);
        eyes.clear();
        eyesFrame = frame;
    }
    eyes.push_back(eye);

    auto cell = [&](float at) { return int(std::floor((at + half) / side)); };
    const int x0 = std::max(0, cell(eye.x - reach)), x1 = std::min(perSide - 1, cell(eye.x + reach));
    const int z0 = std::max(0, cell(eye.z - reach)), z1 = std::min(perSide - 1, cell(eye.z + reach));
    struct Job
    {
        const Layer* layer;
        int square;
        GrassPageSpec spec;
        GrassPageTufts tufts;
    };
    std::vector<Job> jobs;
    const long long squares = (long long)perSide * perSide;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            const int sq = z * perSide + x;
            bool missing = false;
            for (const Layer& l : layers) missing = missing || !built.count(l.index * squares + sq);
            if (!missing || DistanceTo(eye, sq) > reach) continue;
            for (const Layer& l : layers)
                if (built.insert(l.index * squares + sq).second) jobs.push_back({&l, sq, SquareSpec(l, sq), {}});
        }
    if (jobs.empty()) return;
    const LogDetailLowered quiet;
    const RoadDensityMap* roadMap = road.size ? &road : nullptr;
    OnAllCores(jobs.size(), [&](size_t i) {
        Job& j = jobs[i];
        j.tufts = BuildGrassPage(j.spec, j.layer->rule, *ter, roadMap);
    });
    for (const Job& j : jobs) AddSquare(*j.layer, j.square, j.spec, j.tufts);
}

void Grass::Release(const std::vector<Ogre::Vector3>& from, float reach)
{
    auto unseen = [&](int sq) {
        for (const Ogre::Vector3& e : from)
            if (DistanceTo(e, sq) <= reach) return false;
        return true;
    };
    const long long squares = (long long)perSide * perSide;
    for (auto it = built.begin(); it != built.end();)
        it = unseen(int(*it % squares)) ? built.erase(it) : std::next(it);
    auto gone = std::remove_if(pages.begin(), pages.end(), [&](GrassPage& p) {
        if (built.count(p.layer * squares + p.square)) return false;
        sceneMgr->destroySceneNode(p.node);
        sceneMgr->destroyEntity(p.item);
        Ogre::MeshManager::getSingleton().remove(p.meshName, "General");
        return true;
    });
    pages.erase(gone, pages.end());
}

bool Grass::AddSquare(const Layer& layer, int sq, const GrassPageSpec& spec, const GrassPageTufts& tufts)
{
    const std::vector<GrassVertex>& v = tufts.squares[0];
    if (v.empty()) return false;
    GrassPage gp;
    gp.layer = layer.index, gp.square = sq;
    gp.meshName = "g" + std::to_string(layer.index) + "_" + std::to_string(sq);
    auto& mm = Ogre::MeshManager::getSingleton();
    if (mm.resourceExists(gp.meshName, "General"))
    {
        LogO("Mesh exists !!!" + gp.meshName);
        mm.remove(gp.meshName, "General");
    }
    Ogre::MeshPtr mesh = mm.createManual(gp.meshName, "General", reloader.get());
    FillSquareMesh(*mesh, v, layer.material);
    const Ogre::Vector3 place(spec.cx, tufts.groundY, spec.cz);
    gp.draw = std::make_shared<GrassSquareDraw>(v, place, *mesh, Reach());
    mesh->load();
    gp.item = sceneMgr->createEntity(gp.meshName);
    gp.item->setCastShadows(false);
    gp.item->setVisibilityFlags(GrassFlags);
    gp.item->setRenderQueueGroup(vl::render::RenderQueue(75));
    gp.item->setRenderingDistance(far * viewScale);
    app->ApplyTexFilter(gp.item);
    OneMipLevel(*gp.item);
    Tint(layer);
    gp.node = sceneMgr->getRootSceneNode()->createChildSceneNode(place);
    gp.node->attachObject(gp.item);
    pages.push_back(gp);
    return true;
}

// Layers of one material share it: the colour of the last layer that made grass wins.
void Grass::Tint(const Layer& layer)
{
    if (!tinted.insert(layer.index).second) return;
    Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName(layer.material, "General");
    if (!mtr || mtr->getNumTechniques() == 0 || mtr->getTechnique(0)->getNumPasses() == 0) return;
    mtr->getTechnique(0)->getPass(0)->setDiffuse(layer.tint.x, layer.tint.y, layer.tint.z, 1.f);
}

void Grass::DrawFrom(const Ogre::Vector3& eye)
{
    drawnFrom = eye;
    const float reach = Reach();
    for (GrassPage& p : pages)
    {
        GrassSquareDraw* g = p.draw.get();
        if (!p.item || !g) continue;
        const float ex = eye.x - g->at.x, ey = eye.y - g->at.y, ez = eye.z - g->at.z;
        // beyond the grass distance from the tufts' corners, all have sunk
        const float dx = std::max({0.f, g->lo.x - ex, ex - g->hi.x});
        const float dy = std::max({0.f, g->lo.y - ey, ey - g->hi.y});
        const float dz = std::max({0.f, g->lo.z - ez, ez - g->hi.z});
        size_t tufts = 0;
        const GrassSquareDraw::Order* o = nullptr;
        if (dx * dx + dy * dy + dz * dz < reach * reach)
        {
            o = &g->For(GrassSideOf(-ex, -ez), reach);
            tufts = GrassTuftsFrom(o->order, ex, ez, dy);
        }
        if (g->shown != (tufts > 0)) p.item->setVisible(g->shown = tufts > 0);
        if (!tufts) continue;
        // on the mesh's own: after a reload the item takes the new one as it draws
        const Ogre::MeshPtr& mesh = p.item->getMesh();
        if (mesh->getNumSubMeshes() == 0) continue;
        Ogre::IndexData* d = mesh->getSubMesh(0)->indexData;
        d->indexBuffer = o->triangles;
        d->indexStart = 0;
        d->indexCount = tufts * 12;
    }
}

void Grass::Destroy()
{
    LogO("D--G destroy Grass");
    if (listener && sceneMgr) sceneMgr->removeListener(listener.get());
    listener.reset();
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
    built.clear();
    tinted.clear();
    layers.clear();
    eyes.clear();
    road = RoadDensityMap();
    ter.reset();
}
