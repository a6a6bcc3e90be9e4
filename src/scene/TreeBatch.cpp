#include "TreeBatch.h"
#include "UniqueName.h"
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
    const size_t at = m.idx.size();
    m.idx.resize(at + part.idx.size());
    for (size_t i = 0; i < part.idx.size(); ++i) m.idx[at + i] = first + part.idx[i];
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
        const std::string* material;
        size_t start, count;
    };
    std::vector<Range> ranges;
    for (const auto& [mtr, m] : sq.byMaterial)
    {
        const uint32_t base = uint32_t(verts.size() / sizeof(PackedVertex));
        verts.insert(verts.end(), m.packed.begin(), m.packed.end());
        ranges.push_back({&mtr, idx.size(), m.idx.size()});
        for (uint32_t i : m.idx) idx.push_back(base + i);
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
    for (const Range& r : ranges)
    {
        Ogre::SubMesh* sub = mesh.createSubMesh();
        sub->useSharedVertices = true;
        sub->indexData->indexBuffer = ib;
        sub->indexData->indexStart = r.start;
        sub->indexData->indexCount = r.count;
        sub->setMaterialName(*r.material);
    }
}
} // namespace

namespace treebatch
{
Model ReadModel(const Ogre::Mesh& mesh, const std::string& material)
{
    Model model;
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

Made Builder::MakeSquare(Ogre::SceneManager* mgr, Square& sq, const Key& key, uint32_t visibilityFlags)
{
    const Ogre::Vector3 centre = sq.box.getCenter();
    const Ogre::Vector3 half = sq.box.getHalfSize() + Ogre::Vector3(1.f); // room for the sway
    Made one;
    one.mesh = UniqueName("vegM");
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(one.mesh, "General");
    FillMesh(*mesh, sq);
    sq = Square(); // copied into the buffers
    mesh->_setBounds(Ogre::AxisAlignedBox(-half, half));
    mesh->_setBoundingSphereRadius(half.length());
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

std::vector<Made> Builder::Build(Ogre::SceneManager* mgr, uint32_t visibilityFlags)
{
    assert(mgr);
    // The merging runs on every core, a few squares at a time (their copies in memory
    // stay few); the meshes are made on this thread, the renderer's.
    std::vector<const std::pair<const Key, std::vector<Instance>>*> keys;
    for (const auto& e : squares) keys.push_back(&e);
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
            if (!merged[i].box.isNull()) made.push_back(MakeSquare(mgr, merged[i], keys[from + i]->first, visibilityFlags));
    }
    squares.clear();
    return made;
}

size_t Vertices(const Ogre::Entity& item)
{
    const Ogre::VertexData* vd = item.getMesh()->sharedVertexData;
    return vd && vd->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 1) ? vd->vertexCount : 0;
}
} // namespace treebatch
