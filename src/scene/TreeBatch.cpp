#include "TreeBatch.h"
#include "TreeBatchReload.h"
#include "UniqueName.h"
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

void Append(treebatch::Merged& m, const treebatch::Part& part, const Ogre::Vector3& pos, const Ogre::Quaternion& rot,
            float scale)
{
    using treebatch::kFloats;
    const uint32_t first = uint32_t(m.verts.size() / kFloats);
    const size_t n = part.verts.size() / 8;
    Ogre::Matrix3 r;
    rot.ToRotationMatrix(r);
    const Ogre::Matrix3 rs = r * scale;
    m.verts.resize(m.verts.size() + n * kFloats);
    float* o = &m.verts[first * size_t(kFloats)];
    for (size_t i = 0; i < n; ++i, o += kFloats)
    {
        const float* v = &part.verts[i * 8];
        for (int k = 0; k < 3; ++k)
        {
            o[k] = pos[k] + rs[k][0] * v[0] + rs[k][1] * v[1] + rs[k][2] * v[2];
            o[3 + k] = r[k][0] * v[3] + r[k][1] * v[4] + r[k][2] * v[5];
        }
        o[6] = v[6], o[7] = v[7], o[8] = std::max(v[1], 0.f), o[9] = 1.f;
    }
    auto add = [first](std::vector<uint32_t>& to, const std::vector<uint32_t>& from) {
        const size_t at = to.size();
        to.resize(at + from.size());
        for (size_t i = 0; i < from.size(); ++i) to[at + i] = first + from[i];
    };
    add(m.idx, part.idx);
    for (int l = 0; l + 1 < treebatch::kLods; ++l) add(m.lod[l], part.lod[l]);
}

template <class I> treebatch::Square MergeSquare(const std::vector<I>& list)
{
    treebatch::Square sq;
    for (const I& in : list)
        for (const treebatch::Part& part : in.model->parts)
            Append(sq.byMaterial[part.material], part, in.pos, in.rot, in.scale);
    for (const auto& [mtr, m] : sq.byMaterial)
        for (size_t i = 0; i < m.verts.size(); i += treebatch::kFloats)
            sq.box.merge(Ogre::Vector3(m.verts[i], m.verts[i + 1], m.verts[i + 2]));
    if (sq.box.isNull()) return sq;
    // Packed relative to the box's centre, where the square's node goes.
    const Ogre::Vector3 c = sq.box.getCenter();
    for (auto& [mtr, m] : sq.byMaterial)
    {
        const size_t n = m.verts.size() / treebatch::kFloats;
        m.packed.resize(n * sizeof(PackedVertex));
        auto* pv = reinterpret_cast<PackedVertex*>(m.packed.data());
        for (size_t i = 0; i < n; ++i)
        {
            const float* f = &m.verts[i * treebatch::kFloats];
            pv[i] = {f[0] - c.x, f[1] - c.y, f[2] - c.z, Snorm(f[3]), Snorm(f[4]), Snorm(f[5]), 0, f[6], f[7],
                     int16_t(std::min(std::lround(f[8] * 100.f), 32767l)), 1};
        }
        std::vector<float>().swap(m.verts);
    }
    return sq;
}

// The square's parts in one vertex and one index buffer, a submesh for each material.
void FillMesh(Ogre::Mesh& mesh, const treebatch::Square& sq)
{
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    std::vector<unsigned char> verts;
    std::vector<uint32_t> idx;
    struct Range
    {
        size_t start, count;
    };
    struct Sub
    {
        const std::string* material;
        Range level[treebatch::kLods];
    };
    std::vector<Sub> subs;
    std::vector<uint32_t> bases;
    for (const auto& [mtr, m] : sq.byMaterial)
    {
        bases.push_back(uint32_t(verts.size() / sizeof(PackedVertex)));
        verts.insert(verts.end(), m.packed.begin(), m.packed.end());
    }
    size_t k = 0;
    for (const auto& [mtr, m] : sq.byMaterial)
    {
        Sub sub{&mtr, {}};
        for (int l = 0; l < treebatch::kLods; ++l)
        {
            const std::vector<uint32_t>& list = l ? m.lod[l - 1] : m.idx;
            sub.level[l] = {idx.size(), list.size()};
            for (uint32_t i : list) idx.push_back(bases[k] + i);
        }
        subs.push_back(sub);
        ++k;
    }
    const size_t n = verts.size() / sizeof(PackedVertex);
    mesh.sharedVertexData = new Ogre::VertexData();
    mesh.sharedVertexData->vertexCount = n;
    Ogre::VertexDeclaration* decl = mesh.sharedVertexData->vertexDeclaration;
    decl->addElement(0, offsetof(PackedVertex, x), Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    decl->addElement(0, offsetof(PackedVertex, nx), Ogre::VET_BYTE4_NORM, Ogre::VES_NORMAL);
    decl->addElement(0, offsetof(PackedVertex, u), Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    decl->addElement(0, offsetof(PackedVertex, swayCm), Ogre::VET_SHORT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    // No copy kept in memory: nothing reads the batches back.
    auto vb = hbm.createVertexBuffer(sizeof(PackedVertex), n, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vb->writeData(0, vb->getSizeInBytes(), verts.data(), true);
    mesh.sharedVertexData->vertexBufferBinding->setBinding(0, vb);
    const bool wide = n > 65535;
    auto ib = hbm.createIndexBuffer(wide ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT,
                                    idx.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    if (wide) ib->writeData(0, ib->getSizeInBytes(), idx.data(), true);
    else
    {
        const std::vector<uint16_t> small(idx.begin(), idx.end());
        ib->writeData(0, ib->getSizeInBytes(), small.data(), true);
    }
    for (const Sub& r : subs)
    {
        Ogre::SubMesh* sub = mesh.createSubMesh();
        sub->useSharedVertices = true;
        sub->indexData->indexBuffer = ib;
        sub->indexData->indexStart = r.level[0].start;
        sub->indexData->indexCount = r.level[0].count;
        sub->setMaterialName(*r.material);
    }
    // the levels go by the distance to the square's box: no tree is nearer than that
    Ogre::LodStrategy* lod = Ogre::DistanceLodBoxStrategy::getSingletonPtr();
    mesh.setLodStrategy(lod);
    mesh._setLodInfo(treebatch::kLods);
    for (unsigned short l = 1; l < treebatch::kLods; ++l)
    {
        Ogre::MeshLodUsage u;
        u.userValue = treebatch::kLodFrom[l];
        u.value = lod->transformUserValue(u.userValue);
        u.edgeData = nullptr;
        mesh._setLodUsage(l, u);
        for (unsigned short s = 0; s < subs.size(); ++s)
        {
            auto* part = new Ogre::IndexData();
            part->indexBuffer = ib;
            part->indexStart = subs[s].level[l].start;
            part->indexCount = subs[s].level[l].count;
            mesh._setSubMeshLodFaceList(s, l, part);
        }
    }
}

// The mesh filled from the merged square (let go once copied into the buffers), its
// bounds about the square's centre with room for the sway.
void FillSquare(Ogre::Mesh& mesh, treebatch::Square& sq)
{
    const Ogre::Vector3 half = sq.box.getHalfSize() + Ogre::Vector3(1.f);
    FillMesh(mesh, sq);
    sq = treebatch::Square();
    mesh._setBounds(Ogre::AxisAlignedBox(-half, half));
    mesh._setBoundingSphereRadius(half.length());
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

Model ReadModel(const Ogre::Mesh& mesh, const std::string& material)
{
    Model model;
    const float size = mesh.getBounds().isNull() ? 1.f : mesh.getBounds().getSize().length();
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
        for (int l = 1; l < kLods; ++l) part.lod[l - 1] = Coarser(part, kLodCell[l] * size);
        model.parts.push_back(std::move(part));
    }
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
    Square sq = MergeSquare(square);
    if (sq.box.isNull()) return false;
    FillSquare(mesh, sq);
    return true;
}

Made Builder::MakeSquare(Ogre::SceneManager* mgr, Square& sq, const Key& key, uint32_t visibilityFlags,
                         Reloader* reloader)
{
    const Ogre::Vector3 centre = sq.box.getCenter();
    Made one;
    one.mesh = UniqueName("vegM");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(one.mesh, "General", reloader);
    FillSquare(*mesh, sq);
    mesh->load();
    one.item = mgr->createEntity(UniqueName("veg"), mesh);
    one.item->setRenderQueueGroup(std::get<1>(key));
    one.item->setVisibilityFlags(visibilityFlags);
    const float d = std::get<0>(key);
    // Shown while its nearest trees are within reach: its centre is about half a
    // square further in than they are.
    if (d > 0.f) one.item->setRenderingDistance(std::max(d - kSquare * 0.5f, d * 0.5f));
    one.node = mgr->getRootSceneNode()->createChildSceneNode(centre);
    one.node->attachObject(one.item);
    return one;
}

std::vector<Made> Builder::Build(Ogre::SceneManager* mgr, uint32_t visibilityFlags, Reloader* reloader)
{
    assert(mgr);
    // The merging runs on every core, a few squares at a time (their copies in memory
    // stay few); the meshes are made on this thread, the renderer's.
    std::vector<std::pair<const Key, std::vector<Instance>>*> keys;
    for (auto& e : squares) keys.push_back(&e);
    std::vector<std::pair<std::string, std::vector<Instance>>> kept;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency()), chunk = cores * 8;
    std::vector<Made> made;
    for (size_t from = 0; from < keys.size(); from += chunk)
    {
        const size_t count = std::min(chunk, keys.size() - from);
        std::vector<Square> merged(count);
        std::atomic<size_t> next{0};
        auto work = [&]()
        {
            for (size_t i = next++; i < count; i = next++) merged[i] = MergeSquare(keys[from + i]->second);
        };
        std::vector<std::thread> threads;
        for (size_t i = 1; i < std::min(cores, count); ++i) threads.emplace_back(work);
        work();
        for (auto& t : threads) t.join();
        for (size_t i = 0; i < count; ++i)
        {
            if (merged[i].box.isNull()) continue;
            made.push_back(MakeSquare(mgr, merged[i], keys[from + i]->first, visibilityFlags, reloader));
            if (reloader) kept.emplace_back(made.back().mesh, std::move(keys[from + i]->second));
        }
    }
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
