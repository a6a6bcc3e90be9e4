#pragma once
// Triangles collected per material, then written as one OGRE ".mesh" file.
#include <OgreVector.h>
#include <map>
#include <string>
#include <vector>

struct MeshVertex
{
    Ogre::Vector3 pos, normal;
    Ogre::Vector2 uv;
};

class MeshParts
{
public:
    // One triangle; the winding is turned so that its face looks along `outward`.
    void Tri(const std::string& material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
             const Ogre::Vector3& outward);
    void Quad(const std::string& material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
              const MeshVertex& d, const Ogre::Vector3& outward);
    // A box with flat faces, centre and half extents, for small details.
    void Box(const std::string& material, const Ogre::Vector3& centre, const Ogre::Vector3& half);
    // A coarser copy drawn instead beyond `distance` metres (cameras scale it by their detail
    // bias); its materials are among these. Its vertices join the same buffer.
    void AddLod(const MeshParts& coarse, float distance);
    bool Empty() const { return parts.empty(); }
    size_t Triangles() const;
    // Writes the mesh file; false when OGRE refused it.
    bool Write(const std::string& meshName, const std::string& path) const;
    // f(material, a, b, c) for every triangle: lets other tools draw the mesh.
    template <class F> void ForEachTri(F f) const
    {
        for (const auto& [material, p] : parts)
            for (size_t i = 0; i + 2 < p.index.size(); i += 3)
                f(material, p.verts[p.index[i]], p.verts[p.index[i + 1]], p.verts[p.index[i + 2]]);
    }

private:
    struct Part
    {
        std::vector<MeshVertex> verts;
        std::vector<uint32_t> index;
        std::vector<std::vector<uint32_t>> lods; // the coarser copies' triangles, level 1 on
    };
    std::map<std::string, Part> parts; // by material name
    std::vector<float> lodDistances;
};
