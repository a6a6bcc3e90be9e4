#pragma once
// The few OGRE 1.12 calls the roads and the cell grid need, in one place.
#include <OgreColourValue.h>
#include <OgreVector.h>
#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Entity;
class ManualResourceLoader;
} // namespace Ogre

// A material of that name is known (false without a material manager).
bool RoadMaterialExists(const std::string& name);

// Vertex arrays of one mesh; colours and normals/texcoords may be empty.
struct MeshArrays
{
    const std::vector<Ogre::Vector3>* pos = nullptr;
    const std::vector<Ogre::Vector3>* norm = nullptr;    // null: no normals and texcoords
    const std::vector<Ogre::Vector2>* tc = nullptr;      //
    const std::vector<Ogre::ColourValue>* clr = nullptr; // null or empty: no colours
    const std::vector<uint32_t>* idx = nullptr;
};

// Index size for a mesh of that many vertices: 16-bit while every index fits.
bool MeshNeeds32BitIndices(size_t vertexCount);

// Makes a mesh in "General" from arrays, with tangents when it has texcoords. The name gets a
// unique suffix when a mesh of that name already exists (logged), so loads never throw on
// names. Returns the name used. bounds: min and max.
std::string MakeMeshFromArrays(const std::string& name, const std::string& material, const MeshArrays& a,
                               const Ogre::Vector3& bmin, const Ogre::Vector3& bmax,
                               Ogre::ManualResourceLoader* loader = nullptr);

// Removes a mesh by name, when it exists.
void RemoveMesh(const std::string& name);

// A unique entity name built from a base.
std::string UniqueEntityName(const std::string& base);

// The render queue of a queue id of the data (0..223), kept below the overlay queue.
uint8_t RenderQueueFor(int id);
