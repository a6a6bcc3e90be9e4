#pragma once
#include <OgreMatrix4.h>
#include <OgreMesh.h>
#include <OgreVector.h>
#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <map>
#include <vector>

namespace Ogre
{
class Entity;
class Node;
class VertexData;
} // namespace Ogre

namespace BtOgre
{
// Triangles collected from render meshes, already in world space (render axes),
// turned into a static triangle-mesh collision shape.
class VertexIndexToShape
{
public:
    virtual ~VertexIndexToShape() = default;

    // New shape in simulation axes; deleting it also frees its triangle mesh.
    btBvhTriangleMeshShape* createTriMeshShape() const;

    std::vector<Ogre::Vector3> vertices;
    std::vector<uint32_t> indices; // three per triangle
    Ogre::Matrix4 transform = Ogre::Matrix4::IDENTITY;
};

// Collects the triangles of an entity's mesh (or of a mesh) with a world transform.
class StaticMeshToShapeConverter : public VertexIndexToShape
{
public:
    StaticMeshToShapeConverter(Ogre::Entity* item, const Ogre::Matrix4& transform);
    StaticMeshToShapeConverter(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& transform);

    void addMesh(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& transform);

    Ogre::Entity* item = nullptr;
    Ogre::Node* node = nullptr;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;

private:
    size_t AddVertices(const Ogre::VertexData* data); // returns the offset of its first vertex
    void AddIndices(const Ogre::IndexData* data, size_t offset);

    std::map<const Ogre::VertexData*, size_t> vertexOffsets; // shared vertices are read once
};
} // namespace BtOgre
