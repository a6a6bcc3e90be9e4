/*
 * Wraps the engine calls for materials, meshes, names and render queues. A mesh is built from
 * separate arrays by packing them into one interleaved vertex buffer, adding an index buffer of
 * fitting width, and then setting bounds and tangents before loading. Mesh names are made free by
 * a suffix, so callers must keep the returned name and pass that one to RemoveMesh.
 */
#include "common/road/RoadOgre.h"
#include "common/log/Log.h"
#include "render/RenderQueue.h"
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>
#include <algorithm>
#include <cassert>
#include <cstring>

bool RoadMaterialExists(const std::string& name)
{
    auto* mm = Ogre::MaterialManager::getSingletonPtr();
    return mm && mm->resourceExists(name);
}

bool MeshNeeds32BitIndices(size_t vertexCount)
{
    // Indices start at 0, so 65536 vertices end at index 65535, the largest that 16 bits hold.
    return vertexCount > 65536;
}

namespace
{
std::string FreeMeshName(const std::string& name)
{
    auto& mm = Ogre::MeshManager::getSingleton();
    if (!mm.resourceExists(name)) return name;
    // Tries name#1, name#2 and so on until one is free.
    for (int i = 1;; ++i)
    {
        const std::string n = name + "#" + std::to_string(i);
        if (!mm.resourceExists(n))
        {
            LogO("Mesh exists !!! " + name + " made as " + n);
            return n;
        }
    }
}

Ogre::HardwareIndexBufferSharedPtr MakeIndices(const std::vector<uint32_t>& idx, size_t vertexCount)
{
    // The last argument asks for a shadow copy in system memory. The buffer itself is write-only,
    // and building tangents has to read the indices back.
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    const bool wide = MeshNeeds32BitIndices(vertexCount);
    auto ib = hbm.createIndexBuffer(wide ? Ogre::HardwareIndexBuffer::IT_32BIT
                                         : Ogre::HardwareIndexBuffer::IT_16BIT,
                                    idx.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    if (wide)
        ib->writeData(0, ib->getSizeInBytes(), idx.data(), true);
    else
    {
        // Narrowing loses nothing as long as every index is below the vertex count, which the
        // caller must ensure.
        std::vector<uint16_t> narrow(idx.begin(), idx.end());
        ib->writeData(0, ib->getSizeInBytes(), narrow.data(), true);
    }
    return ib;
}
} // namespace

std::string MakeMeshFromArrays(const std::string& name, const std::string& material, const MeshArrays& a,
                               const Ogre::Vector3& bmin, const Ogre::Vector3& bmax,
                               Ogre::ManualResourceLoader* loader)
{
    assert(a.pos && a.idx && !a.pos->empty());
    const size_t nv = a.pos->size();
    // Normals and texture coordinates count only as a pair; one without the other is ignored.
    const bool hasNT = a.norm && a.tc;
    const bool hasClr = a.clr && !a.clr->empty();
    assert(!hasNT || (a.norm->size() == nv && a.tc->size() == nv));
    assert(!hasClr || a.clr->size() == nv);

    const std::string used = FreeMeshName(name);
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(used, "General", loader);
    Ogre::SubMesh* sm = mesh->createSubMesh();
    sm->useSharedVertices = false;
    sm->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    sm->vertexData = new Ogre::VertexData();
    sm->vertexData->vertexCount = nv;
    Ogre::VertexDeclaration* decl = sm->vertexData->vertexDeclaration;
    // Running byte offset, which ends as the vertex size: position 12, normal 12, texture
    // coordinates 8 and colour 16 make 48. A racing line with only position and colour has 28.
    size_t off = 0;
    off += decl->addElement(0, off, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (hasNT)
    {
        off += decl->addElement(0, off, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
        off += decl->addElement(0, off, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0).getSize();
    }
    if (hasClr) off += decl->addElement(0, off, Ogre::VET_FLOAT4, Ogre::VES_DIFFUSE).getSize();

    std::vector<float> v;
    v.reserve(nv * off / sizeof(float));
    // The floats must follow the order of the declaration above, since the buffer is read by those
    // offsets.
    for (size_t i = 0; i < nv; ++i)
    {
        const Ogre::Vector3& p = (*a.pos)[i];
        v.insert(v.end(), {p.x, p.y, p.z});
        if (hasNT)
        {
            const Ogre::Vector3& n = (*a.norm)[i];
            const Ogre::Vector2& t = (*a.tc)[i];
            v.insert(v.end(), {n.x, n.y, n.z, t.x, t.y});
        }
        if (hasClr)
        {
            const Ogre::ColourValue& c = (*a.clr)[i];
            v.insert(v.end(), {c.r, c.g, c.b, c.a});
        }
    }
    auto vb = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
        off, nv, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    vb->writeData(0, vb->getSizeInBytes(), v.data(), true);
    sm->vertexData->vertexBufferBinding->setBinding(0, vb);

    sm->indexData->indexBuffer = MakeIndices(*a.idx, nv);
    sm->indexData->indexCount = a.idx->size();
    sm->indexData->indexStart = 0;
    sm->setMaterialName(material);

    // A mesh built by hand gets no bounds by itself, and without them it could be culled wrongly.
    mesh->_setBounds(Ogre::AxisAlignedBox(bmin, bmax), false);
    mesh->_setBoundingSphereRadius((bmax - bmin).length() * 0.5f);
    // Needs the filled vertex and index buffers, so it comes after both. Vertex splitting is off,
    // so the vertex count stays as given.
    if (hasNT && !a.idx->empty()) mesh->buildTangentVectors(Ogre::VES_TANGENT, 0, 0, false, false, false);
    mesh->load();
    return used;
}

void RemoveMesh(const std::string& name)
{
    auto* mm = Ogre::MeshManager::getSingletonPtr();
    // Does nothing for an empty name, as in a slot that was never filled, or once the mesh manager
    // is gone.
    if (mm && !name.empty() && mm->resourceExists(name)) mm->remove(name);
}

std::string UniqueEntityName(const std::string& base)
{
    // One counter serves all callers in the program, so the same base gives road~1 and then
    // road~2.
    static unsigned counter = 0;
    return base + "~" + std::to_string(++counter);
}

uint8_t RenderQueueFor(int id)
{
    // Clamped before the cast, so 300 becomes 255 instead of wrapping to 44.
    return vl::render::RenderQueue(static_cast<uint8_t>(std::clamp(id, 0, 255)));
}
