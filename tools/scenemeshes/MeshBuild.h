#pragma once
// Triangles gathered per material and written as one OGRE ".mesh" file.
#include <OgreVector.h>
#include <OgrePrerequisites.h>
#include <map>
#include <string>
#include <vector>

class MeshBuild
{
public:
    struct V
    {
        Ogre::Vector3 p, n;
        Ogre::Vector2 uv;
    };
    void Tri(const std::string& mtr, const V& a, const V& b, const V& c);
    void Quad(const std::string& mtr, const V& a, const V& b, const V& c,
              const V& d); // a b c d counter-clockwise
    // Surface of revolution about +y: radius r[i] at height y[i], seg sides, caps when closed.
    // A first or last radius of 0 is a point on the axis: that band is a fan of seg triangles.
    void Lathe(const std::string& mtr, const std::vector<float>& y, const std::vector<float>& r, int seg,
               const Ogre::Vector3& at, bool capBottom, bool capTop, float vTile = 1.f);
    void Box(const std::string& mtr, const Ogre::Vector3& centre, const Ogre::Vector3& half,
             float uvScale = 1.f);
    // Displaced sphere of roughly radius r (rocks, bushes): noise from seed.
    void Blob(const std::string& mtr, const Ogre::Vector3& centre, const Ogre::Vector3& radius, float rough,
              unsigned seed, int rings = 10, int seg = 14);
    // Two-sided leaf card: centre line from a to b, width w, normal towards up.
    void Card(const std::string& mtr, const Ogre::Vector3& a, const Ogre::Vector3& b, float w);
    // Two coarser detail levels written with the mesh, from the distances `from` on, over
    // the same vertices: lathes and blobs made after this draw every step[l]-th of their
    // sides there (blobs every (step - 1)-th ring), other shapes all their triangles.
    void Levels(int step1, int step2, float from1, float from2);
    bool Write(const std::string& name, const std::string& path) const;

private:
    static constexpr int Coarser = 2;
    struct Part
    {
        std::vector<V> verts;
        std::vector<uint32_t> idx;
        std::vector<uint32_t> lod[Coarser];
    };
    // every level's list, the finest first; only the finest without levels
    std::vector<std::vector<uint32_t>*> Lists(Part& p);
    void WriteLevels(Ogre::Mesh& mesh) const;
    std::map<std::string, Part> parts;
    int steps[Coarser] = {0, 0};
    float from[Coarser] = {0.f, 0.f};
};
