/*
 * Converts Ogre meshes into static Bullet triangle shapes. The converter copies the vertices and
 * indices of each submesh out of the hardware buffers into two common lists, moving the positions
 * by the given matrix on the way. createTriMeshShape then turns the axes and builds the shape from
 * those lists, so the meshes have to be added before it is called. The finished shape holds its
 * own copy of the triangles and does not need the Ogre mesh.
 */
#include "BtOgreMeshToShape.h"
#include "common/log/Log.h"
#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <memory>

namespace
{
// Owns the triangle mesh it was built on.
class OwningTriMeshShape : public btBvhTriangleMeshShape
{
public:
    // The base class builds its search tree right here from the triangles in m, so the mesh must
    // be complete before it is passed in.
    explicit OwningTriMeshShape(btTriangleMesh* m) : btBvhTriangleMeshShape(m, true, true), mesh(m) {}
    // The Bullet shape only refers to its mesh and does not free it, so this class does.
    ~OwningTriMeshShape() override { delete mesh; }

private:
    btTriangleMesh* mesh;
};

// The reverse of the drawing conversion: render (1, 3, -2) becomes simulation (1, 2, 3).
btVector3 ToSim(const Ogre::Vector3& v)
{
    return btVector3(v.x, -v.z, v.y);
}
} // namespace

namespace BtOgre
{
btBvhTriangleMeshShape* VertexIndexToShape::createTriMeshShape() const
{
    // The first argument selects 32-bit indices, needed for meshes beyond 65536 vertices; the
    // second selects vertices of three components.
    auto* mesh = new btTriangleMesh(true, false);
    // Whole triangles only: 7 indices give 2 triangles, and the last index is ignored.
    const size_t n = indices.size() / 3;
    for (size_t t = 0; t < n; ++t)
    {
        const uint32_t a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue; // a broken mesh
        mesh->addTriangle(ToSim(vertices[a]), ToSim(vertices[b]), ToSim(vertices[c]), false);
    }
    // The caller owns the shape; deleting it frees the triangle mesh too.
    return new OwningTriMeshShape(mesh);
}

StaticMeshToShapeConverter::StaticMeshToShapeConverter(Ogre::Entity* e, const Ogre::Matrix4& t) : item(e)
{
    assert(e);
    node = e->getParentNode();
    // The scale is recorded but not applied here; the vertices are changed by t alone.
    if (node) scale = node->getScale();
    addMesh(e->getMesh(), t);
}

StaticMeshToShapeConverter::StaticMeshToShapeConverter(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& t)
{
    addMesh(mesh, t);
}

void StaticMeshToShapeConverter::addMesh(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& t)
{
    assert(mesh);
    // Stored first because AddVertices reads it for each position.
    transform = t;
    if (mesh->hasSkeleton())
        LogO("BtOgreLog : MeshToShapeConverter::addMesh : Mesh " + mesh->getName() +
             " as skeleton but added to trimesh non animated");
    for (const Ogre::SubMesh* sm : mesh->getSubMeshes())
    {
        // Submeshes may share one vertex block or bring their own; AddVertices recognises a block
        // it has already copied.
        const Ogre::VertexData* vd = sm->useSharedVertices ? mesh->sharedVertexData : sm->vertexData;
        if (!vd) continue;
        const size_t offset = AddVertices(vd);
        AddIndices(sm->indexData, offset);
    }
}

// Returns where the block starts in the common list. If the first block has 100 vertices, the
// second starts at 100 and its index 5 becomes 105. A block seen before returns its old start, so
// shared vertices are copied once.
size_t StaticMeshToShapeConverter::AddVertices(const Ogre::VertexData* vd)
{
    auto found = vertexOffsets.find(vd);
    if (found != vertexOffsets.end()) return found->second;
    const size_t offset = vertices.size();
    vertexOffsets[vd] = offset;
    // The room is taken before the format checks, so the indices of a block without readable
    // positions still point into its own slots.
    vertices.resize(offset + vd->vertexCount, Ogre::Vector3::ZERO); // unread slots stay zero

    const Ogre::VertexElement* pos = vd->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    if (!pos) return offset;
    if (pos->getType() != Ogre::VET_FLOAT3)
    {
        LogO("BtOgreLog : Error: Vertex Buffer type not recognised");
        return offset;
    }
    const Ogre::HardwareVertexBufferSharedPtr buf = vd->vertexBufferBinding->getBuffer(pos->getSource());
    const size_t stride = buf->getVertexSize();
    const auto* base = static_cast<const unsigned char*>(buf->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
    // The block may begin inside a larger buffer; the start is counted in vertices, so it is
    // multiplied by the stride.
    base += vd->vertexStart * stride;
    for (size_t i = 0; i < vd->vertexCount; ++i)
    {
        float* p = nullptr;
        // Adds the position's offset within the vertex, as other elements may stand before it.
        pos->baseVertexPointerToElement(const_cast<unsigned char*>(base + i * stride), &p);
        vertices[offset + i] = transform * Ogre::Vector3(p[0], p[1], p[2]); // as a point, with the w division
    }
    buf->unlock();
    return offset;
}

void StaticMeshToShapeConverter::AddIndices(const Ogre::IndexData* id, size_t offset)
{
    if (!id || !id->indexBuffer || id->indexCount == 0) return;
    const Ogre::HardwareIndexBufferSharedPtr& buf = id->indexBuffer;
    const bool is16 = buf->getType() == Ogre::HardwareIndexBuffer::IT_16BIT;
    const size_t k = indices.size();
    indices.resize(k + id->indexCount);
    const void* data = buf->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
    for (size_t i = 0; i < id->indexCount; ++i)
    {
        // The start is counted in indices, not bytes, so it is added before the typed access
        // below.
        const size_t at = id->indexStart + i;
        const uint32_t v =
            is16 ? static_cast<const uint16_t*>(data)[at] : static_cast<const uint32_t*>(data)[at];
        indices[k + i] = uint32_t(v + offset);
    }
    buf->unlock();
}
} // namespace BtOgre
