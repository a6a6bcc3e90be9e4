#include "TreeBatch.h"
#include "TreeBatchReload.h"
#include "TreeLod.h"
#include "UniqueName.h"
#include "common/log/Log.h"
#include <OgreDistanceLodStrategy.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMatrix3.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <thread>
#include <unordered_map>

namespace
{
// The three floats of one element of vertex i, zero when the element is missing.
void ReadElement(const Ogre::VertexData& vd, Ogre::VertexElementSemantic sem, int count, std::vector<float>& out,
                 int stride, int at)
{
    const Ogre::VertexElement* e = vd.vertexDeclaration->findElementBySemantic(sem);
    if (!e) return;
    const Ogre::HardwareVertexBufferSharedPtr& buf = vd.vertexBufferBinding->getBuffer(e->getSource());
    Ogre::HardwareBufferLockGuard lock(buf, Ogre::HardwareBuffer::HBL_READ_ONLY);
    auto* base = static_cast<unsigned char*>(lock.pData) + vd.vertexStart * buf->getVertexSize();
    const int n = std::min(count, int(Ogre::VertexElement::getTypeCount(e->getType())));
    for (size_t i = 0; i < vd.vertexCount; ++i)
    {
        float* f = nullptr;
        e->baseVertexPointerToElement(base + i * buf->getVertexSize(), &f);
        for (int k = 0; k < n; ++k) out[i * stride + at + k] = f[k];
    }
}

std::vector<uint32_t> ReadIndices(const Ogre::IndexData& id)
{
    std::vector<uint32_t> idx(id.indexCount);
    if (!id.indexBuffer || !id.indexCount) return idx;
    Ogre::HardwareBufferLockGuard lock(id.indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    if (id.indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
    {
        const auto* p = static_cast<const uint32_t*>(lock.pData) + id.indexStart;
        std::copy(p, p + id.indexCount, idx.begin());
    }
    else
    {
        const auto* p = static_cast<const uint16_t*>(lock.pData) + id.indexStart;
        std::copy(p, p + id.indexCount, idx.begin());
    }
    return idx;
}

// A batched vertex: 28 bytes.
struct PackedVertex
{
    float x, y, z;
    int8_t nx, ny, nz, nw; // normal, -1..1
    float u, v;
    int16_t swayCm, one; // height above the model's base in centimetres, and 1
};
static_assert(sizeof(PackedVertex) == 28, "tight");

int8_t Snorm(float f) { return int8_t(std::lround(std::clamp(f, -1.f, 1.f) * 127.f)); }

// A square's batch ready for the renderer: its vertices packed about the box's centre
// (materials one after another, in name order), its triangles in one list (each
// material's levels one after another), what each submesh draws of them, and the box.
struct Prepared
{
    struct Range
    {
        size_t start = 0, count = 0;
    };
    struct Sub
    {
        std::string material;
        Range level[treebatch::kLods];
    };
    std::vector<PackedVertex> verts;
    std::vector<uint32_t> idx32; // when more vertices than 16 bits reach
    std::vector<uint16_t> idx16;
    std::vector<Sub> subs;
    Ogre::AxisAlignedBox box;
};

// Merges the instances of one square; reads only them and their models, so squares
// are prepared on any thread. Each list is sized before it is filled: a square holds
// megabytes, and growing it step by step copied them over and over.
template <class I> Prepared PrepareSquare(const std::vector<I>& list)
{
    using treebatch::kLods;
    struct Use
    {
        const treebatch::Part* part;
        const I* in;
    };
    std::map<std::string, std::vector<Use>> byMaterial;
    for (const I& in : list)
        for (const treebatch::Part& part : in.model->parts) byMaterial[part.material].push_back({&part, &in});

    Prepared out;
    size_t vertices = 0, indices = 0;
    for (const auto& [mtr, uses] : byMaterial)
        for (const Use& u : uses)
        {
            vertices += u.part->verts.size() / 8;
            indices += u.part->idx.size();
            for (int l = 0; l + 1 < kLods; ++l) indices += u.part->lod[l].size();
        }
    if (vertices == 0) return out;
    out.verts.resize(vertices);
    const bool wide = vertices > 65535;
    if (wide) out.idx32.resize(indices);
    else out.idx16.resize(indices);
    size_t at = 0, iat = 0;
    Ogre::Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& [mtr, uses] : byMaterial)
    {
        Prepared::Sub sub;
        sub.material = mtr;
        // the material's vertices, instance by instance, in world space for now
        std::vector<uint32_t> firsts;
        firsts.reserve(uses.size());
        for (const Use& u : uses)
        {
            firsts.push_back(uint32_t(at));
            Ogre::Matrix3 r;
            u.in->rot.ToRotationMatrix(r);
            const Ogre::Matrix3 rs = r * u.in->scale;
            const Ogre::Vector3& pos = u.in->pos;
            const size_t n = u.part->verts.size() / 8;
            for (size_t i = 0; i < n; ++i, ++at)
            {
                const float* v = &u.part->verts[i * 8];
                float p[3], nm[3];
                for (int k = 0; k < 3; ++k)
                {
                    p[k] = pos[k] + rs[k][0] * v[0] + rs[k][1] * v[1] + rs[k][2] * v[2];
                    nm[k] = r[k][0] * v[3] + r[k][1] * v[4] + r[k][2] * v[5];
                    lo[k] = std::min(lo[k], p[k]);
                    hi[k] = std::max(hi[k], p[k]);
                }
                out.verts[at] = {p[0], p[1], p[2], Snorm(nm[0]), Snorm(nm[1]), Snorm(nm[2]), 0, v[6], v[7],
                                 int16_t(std::min(std::lround(std::max(v[1], 0.f) * 100.f), 32767l)), 1};
            }
        }
        // its triangles, level by level
        for (int l = 0; l < kLods; ++l)
        {
            const size_t from = iat;
            for (size_t k = 0; k < uses.size(); ++k)
            {
                const std::vector<uint32_t>& src = l ? uses[k].part->lod[l - 1] : uses[k].part->idx;
                const uint32_t first = firsts[k];
                if (wide)
                    for (uint32_t i : src) out.idx32[iat++] = first + i;
                else
                    for (uint32_t i : src) out.idx16[iat++] = uint16_t(first + i);
            }
            sub.level[l] = {from, iat - from};
        }
        out.subs.push_back(std::move(sub));
    }
    out.box.setExtents(lo, hi);
    // Packed relative to the box's centre, where the square's node goes.
    const Ogre::Vector3 c = out.box.getCenter();
    for (PackedVertex& v : out.verts) v.x -= c.x, v.y -= c.y, v.z -= c.z;
    return out;
}

// The prepared square in one vertex and one index buffer, a submesh for each material,
// its bounds about the square's centre with room for the sway; the copies go once
// the buffers hold them.
void FillSquare(Ogre::Mesh& mesh, Prepared& sq)
{
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    const size_t n = sq.verts.size();
    mesh.sharedVertexData = new Ogre::VertexData();
    mesh.sharedVertexData->vertexCount = n;
    Ogre::VertexDeclaration* decl = mesh.sharedVertexData->vertexDeclaration;
    decl->addElement(0, offsetof(PackedVertex, x), Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    decl->addElement(0, offsetof(PackedVertex, nx), Ogre::VET_BYTE4_NORM, Ogre::VES_NORMAL);
    decl->addElement(0, offsetof(PackedVertex, u), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    decl->addElement(0, offsetof(PackedVertex, swayCm), Ogre::VET_SHORT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    // No copy kept in memory: nothing reads the batches back. The buffers are new, so
    // they are written in place (software GL has just zeroed them), not given up for others.
    auto vb = hbm.createVertexBuffer(sizeof(PackedVertex), n, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vb->writeData(0, vb->getSizeInBytes(), sq.verts.data(), false);
    mesh.sharedVertexData->vertexBufferBinding->setBinding(0, vb);
    const bool wide = !sq.idx32.empty();
    const size_t count = wide ? sq.idx32.size() : sq.idx16.size();
    auto ib = hbm.createIndexBuffer(wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT,
                                    count, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    if (wide) ib->writeData(0, ib->getSizeInBytes(), sq.idx32.data(), false);
    else ib->writeData(0, ib->getSizeInBytes(), sq.idx16.data(), false);
    for (const Prepared::Sub& r : sq.subs)
    {
        Ogre::SubMesh* sub = mesh.createSubMesh();
        sub->useSharedVertices = true;
        sub->indexData->indexBuffer = ib;
        sub->indexData->indexStart = r.level[0].start;
        sub->indexData->indexCount = r.level[0].count;
        sub->setMaterialName(r.material);
    }
    // the levels go by the distance to the square's box: no tree is nearer than that
    Ogre::LodStrategy* lod = &TreeLodStrategy::Get();
    mesh.setLodStrategy(lod);
    mesh._setLodInfo(treebatch::kLods);
    for (unsigned short l = 1; l < treebatch::kLods; ++l)
    {
        Ogre::MeshLodUsage u;
        u.userValue = treebatch::kLodFrom[l];
        u.value = lod->transformUserValue(u.userValue);
        u.edgeData = nullptr;
        mesh._setLodUsage(l, u);
        for (unsigned short s = 0; s < sq.subs.size(); ++s)
        {
            auto* part = new Ogre::IndexData();
            part->indexBuffer = ib;
            part->indexStart = sq.subs[s].level[l].start;
            part->indexCount = sq.subs[s].level[l].count;
            mesh._setSubMeshLodFaceList(s, l, part);
        }
    }
    const Ogre::Vector3 half = sq.box.getHalfSize() + Ogre::Vector3(1.f);
    mesh._setBounds(Ogre::AxisAlignedBox(-half, half));
    mesh._setBoundingSphereRadius(half.length());
    sq = Prepared();
}
} // namespace

namespace treebatch
{
std::vector<uint32_t> Coarser(const Part& part, float cell)
{
    assert(cell > 0.f);
    const size_t n = part.verts.size() / 8;
    std::unordered_map<uint64_t, uint32_t> first;
    std::vector<uint32_t> to(n);
    auto at = [cell](float f) { return uint64_t(int64_t(std::floor(f / cell)) & 0x1fffff); };
    for (size_t i = 0; i < n; ++i)
    {
        const float* v = &part.verts[i * 8];
        const uint64_t key = at(v[0]) << 42 | at(v[1]) << 21 | at(v[2]);
        to[i] = first.emplace(key, uint32_t(i)).first->second;
    }
    std::vector<uint32_t> out;
    for (size_t t = 0; t + 2 < part.idx.size(); t += 3)
    {
        const uint32_t a = to[part.idx[t]], b = to[part.idx[t + 1]], c = to[part.idx[t + 2]];
        if (a != b && b != c && a != c) out.insert(out.end(), {a, b, c});
    }
    return out;
}

float LevelCell(int level, float size) { return std::max(kLodCell[level] * size, kLodFrom[level] / 100.f); }

Model ReadModel(const Ogre::Mesh& mesh, const std::string& material)
{
    Model model;
    // The levels the mesh was made with are taken when every part has them all: a shipped
    // plant draws fewer sides of its tiers and lumps there, keeping its outline.
    bool own = mesh.getNumLodLevels() == kLods && !mesh.hasManualLodLevel();
    for (const Ogre::SubMesh* sm : mesh.getSubMeshes())
    {
        const Ogre::VertexData* vd = sm->useSharedVertices ? mesh.sharedVertexData : sm->vertexData;
        if (!vd || sm->operationType != Ogre::RenderOperation::OT_TRIANGLE_LIST) continue;
        Part part;
        part.material = material.empty() ? sm->getMaterialName() : material;
        part.verts.assign(vd->vertexCount * 8, 0.f);
        ReadElement(*vd, Ogre::VES_POSITION, 3, part.verts, 8, 0);
        ReadElement(*vd, Ogre::VES_NORMAL, 3, part.verts, 8, 3);
        ReadElement(*vd, Ogre::VES_TEXTURE_COORDINATES, 2, part.verts, 8, 6);
        part.idx = ReadIndices(*sm->indexData);
        for (int l = 1; l < kLods && own; ++l)
        {
            const Ogre::IndexData* id = sm->mLodFaceList.size() >= size_t(l) ? sm->mLodFaceList[l - 1] : nullptr;
            own = id && id->indexBuffer;
            if (!own) break;
            part.lod[l - 1] = ReadIndices(*id);
            const uint32_t vertices = uint32_t(vd->vertexCount);
            if (std::any_of(part.lod[l - 1].begin(), part.lod[l - 1].end(), [&](uint32_t i) { return i >= vertices; }))
            {
                LogO("Veget: " + mesh.getName() + " has a level past its vertices, its grid levels are drawn");
                own = false;
            }
        }
        model.parts.push_back(std::move(part));
    }
    if (own) return model;
    const float size = mesh.getBounds().isNull() ? 1.f : mesh.getBounds().getSize().length();
    for (Part& part : model.parts)
        for (int l = 1; l < kLods; ++l) part.lod[l - 1] = Coarser(part, LevelCell(l, size));
    return model;
}

void Builder::Add(const Model& model, float distance, uint8_t queue, const Ogre::Vector3& pos,
                  const Ogre::Quaternion& rot, float scale)
{
    const Key key{distance, queue, int(std::floor(pos.x / kSquare)), int(std::floor(pos.z / kSquare))};
    squares[key].push_back({&model, pos, rot, scale});
}

bool Refill(Ogre::Mesh& mesh, const std::vector<Builder::Instance>& square)
{
    Prepared sq = PrepareSquare(square);
    if (sq.box.isNull()) return false;
    FillSquare(mesh, sq);
    return true;
}

namespace
{
// The square's mesh, its entity and node.
Made MakeSquare(Ogre::SceneManager* mgr, Prepared& sq, float distance, uint8_t queue, uint32_t visibilityFlags,
                Reloader* reloader)
{
    const Ogre::Vector3 centre = sq.box.getCenter();
    Made one;
    one.mesh = UniqueName("vegM");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(one.mesh, "General", reloader);
    FillSquare(*mesh, sq);
    mesh->load();
    one.item = mgr->createEntity(UniqueName("veg"), mesh);
    one.item->setRenderQueueGroup(queue);
    one.item->setVisibilityFlags(visibilityFlags);
    // Shown while its nearest trees are within reach: its centre is about half a
    // square further in than they are.
    if (distance > 0.f) one.item->setRenderingDistance(std::max(distance - kSquare * 0.5f, distance * 0.5f));
    one.node = mgr->getRootSceneNode()->createChildSceneNode(centre);
    one.node->attachObject(one.item);
    return one;
}
} // namespace

std::vector<Made> Builder::Build(Ogre::SceneManager* mgr, uint32_t visibilityFlags, Reloader* reloader)
{
    assert(mgr);
    // Every core but this one merges squares, in order and at most a window ahead (the
    // merged copies in memory stay few), while this thread, the renderer's, makes the
    // meshes of those done: it only hands the buffers their bytes.
    std::vector<std::pair<const Key, std::vector<Instance>>*> keys;
    for (auto& e : squares) keys.push_back(&e);
    const size_t count = keys.size();
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t workers = std::min(cores - 1, std::max<size_t>(count, 1)), window = cores * 8;
    std::vector<Prepared> ready(count);
    std::vector<char> done(count, 0);
    size_t made_upto = 0; // squares the meshes were made of, under the lock
    std::mutex lock;
    std::condition_variable changed;
    std::atomic<size_t> next{0};
    auto work = [&]()
    {
        for (size_t i = next++; i < count; i = next++)
        {
            {
                std::unique_lock<std::mutex> l(lock);
                changed.wait(l, [&] { return i < made_upto + window; });
            }
            Prepared p = PrepareSquare(keys[i]->second);
            std::lock_guard<std::mutex> l(lock);
            ready[i] = std::move(p);
            done[i] = 1;
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (size_t t = 0; t < workers && count; ++t) threads.emplace_back(work);
    std::vector<std::pair<std::string, std::vector<Instance>>> kept;
    std::vector<Made> made;
    for (size_t i = 0; i < count; ++i)
    {
        Prepared sq;
        {
            std::unique_lock<std::mutex> l(lock);
            changed.wait(l, [&] { return done[i] != 0; });
            sq = std::move(ready[i]);
        }
        if (!sq.box.isNull())
        {
            const Key& key = keys[i]->first;
            made.push_back(MakeSquare(mgr, sq, std::get<0>(key), std::get<1>(key), visibilityFlags, reloader));
            if (reloader) kept.emplace_back(made.back().mesh, std::move(keys[i]->second));
        }
        std::lock_guard<std::mutex> l(lock);
        made_upto = i + 1;
        changed.notify_all();
    }
    for (auto& t : threads) t.join();
    if (reloader) reloader->Keep(std::move(kept));
    squares.clear();
    return made;
}

size_t Vertices(const Ogre::Entity& item)
{
    const Ogre::VertexData* vd = item.getMesh()->sharedVertexData;
    return vd && vd->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 1) ? vd->vertexCount : 0;
}
} // namespace treebatch
