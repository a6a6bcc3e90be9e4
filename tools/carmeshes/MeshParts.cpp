/*
 * Gathers triangles into one vertex and index list per material and exports them as an OGRE mesh,
 * one submesh per material. Box and Quad both come down to Tri, which alone creates a material's
 * part. AddLod appends a coarser copy's vertices behind the fine ones and keeps its triangles as
 * separate index lists. Write then builds the full mesh through a ManualObject and attaches those
 * lists as further detail levels.
 */
#include "MeshParts.h"
#include <OgreHardwareBufferManager.h>
#include <OgreLodStrategy.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreSubMesh.h>
#include <cassert>
#include <iostream>

void MeshParts::Tri(const std::string& material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                    const Ogre::Vector3& outward)
{
    Part& p = parts[material];
    const Ogre::Vector3 n = (b.pos - a.pos).crossProduct(c.pos - a.pos);
    const uint32_t base = uint32_t(p.verts.size());
    // Corners are not shared between triangles: each call adds three vertices, so a quad takes
    // six. Shading is smooth only where callers pass equal normals.
    p.verts.push_back(a);
    p.verts.push_back(b);
    p.verts.push_back(c);
    // The winding is counter-clockwise seen from the side `outward` points to. Swapping two
    // indices turns the face without touching the vertices.
    if (n.dotProduct(outward) >= 0.f)
        p.index.insert(p.index.end(), {base, base + 1, base + 2});
    else
        p.index.insert(p.index.end(), {base, base + 2, base + 1});
}

void MeshParts::Quad(const std::string& material, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                     const MeshVertex& d, const Ogre::Vector3& outward)
{
    Tri(material, a, b, c, outward);
    Tri(material, a, c, d, outward);
}

void MeshParts::Box(const std::string& material, const Ogre::Vector3& c, const Ogre::Vector3& h)
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            Ogre::Vector3 n = Ogre::Vector3::ZERO;
            n[axis] = float(side);
            // The two axes that span the face: for axis 1 (Y) they are Z and X. The signs below
            // walk round its corners in order, as Quad needs.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            MeshVertex q[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k)
            {
                Ogre::Vector3 p = c;
                p[axis] += h[axis] * side;
                p[u] += h[u] * su[k];
                p[v] += h[v] * sv[k];
                q[k] = {p, n, Ogre::Vector2(su[k] * 0.5f + 0.5f, sv[k] * 0.5f + 0.5f)};
            }
            Quad(material, q[0], q[1], q[2], q[3], n);
        }
}

// Levels are added from near to far, after the mesh has all its materials: a part created later
// has no list for this level.
void MeshParts::AddLod(const MeshParts& coarse, float distance)
{
    assert(lodDistances.empty() || distance > lodDistances.back());
    lodDistances.push_back(distance);
    for (auto& [material, p] : parts)
    {
        // Done before the lookup, so that a material absent from the copy still gets an empty list
        // and the levels stay in step across parts.
        p.lods.resize(lodDistances.size());
        const auto it = coarse.parts.find(material);
        if (it == coarse.parts.end()) continue; // left out far away
        const uint32_t base = uint32_t(p.verts.size());
        p.verts.insert(p.verts.end(), it->second.verts.begin(), it->second.verts.end());
        // Shifted past the vertices already there: behind 300 fine ones, the copy's index 2
        // becomes 302.
        for (uint32_t i : it->second.index) p.lods.back().push_back(base + i);
    }
    for (const auto& [material, p] : coarse.parts)
        if (!parts.count(material)) std::cerr << "carmeshes: a coarser copy's " << material << " is not in the mesh\n";
}

size_t MeshParts::Triangles() const
{
    size_t n = 0;
    // Counts the full mesh only; the coarser copies keep their triangles in `lods`.
    for (const auto& p : parts) n += p.second.index.size() / 3;
    return n;
}

bool MeshParts::Write(const std::string& meshName, const std::string& path) const
{
    Ogre::ManualObject mo(meshName + "/manual");
    for (const auto& [material, part] : parts)
    {
        // The mesh keeps the name; the game has the material itself.
        auto& mm = Ogre::MaterialManager::getSingleton();
        if (!mm.resourceExists(material, Ogre::RGN_DEFAULT)) mm.create(material, Ogre::RGN_DEFAULT);
        mo.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        // This includes the coarser copies' vertices, which part.index does not use but the detail
        // lists below point to.
        for (const MeshVertex& v : part.verts)
        {
            mo.position(v.pos);
            mo.normal(v.normal);
            mo.textureCoord(v.uv);
        }
        for (uint32_t i : part.index) mo.index(i);
        mo.end();
    }
    try
    {
        Ogre::MeshPtr mesh = mo.convertToMesh(meshName);
        if (!lodDistances.empty())
        {
            // Level 0 is the full mesh, so the count is one higher and lodDistances[l] belongs to
            // level l + 1.
            mesh->_setLodInfo(uint16_t(lodDistances.size() + 1));
            for (size_t l = 0; l < lodDistances.size(); ++l)
            {
                Ogre::MeshLodUsage u;
                u.userValue = lodDistances[l];
                // The strategy compares in its own scale: OGRE's distance strategies square the
                // metres, so 15 becomes 225.
                u.value = mesh->getLodStrategy()->transformUserValue(u.userValue);
                u.edgeData = nullptr;
                mesh->_setLodUsage(uint16_t(l + 1), u);
            }
            uint16_t sub = 0; // the submeshes come in the parts' order
            for (const auto& [material, part] : parts)
            {
                // Chosen by the whole vertex count, as the coarser copies' indices reach to the
                // end of the buffer. With 65535 vertices the highest index is 65534, which fits 16
                // bits.
                const bool small = part.verts.size() <= 65535;
                for (size_t l = 0; l < part.lods.size(); ++l)
                {
                    const std::vector<uint32_t>& idx = part.lods[l];
                    auto* data = new Ogre::IndexData();
                    data->indexCount = idx.size();
                    // An empty list gets no buffer and a count of 0: the material is not drawn at
                    // this level.
                    if (!idx.empty())
                    {
                        data->indexBuffer = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
                            small ? Ogre::HardwareIndexBuffer::IT_16BIT : Ogre::HardwareIndexBuffer::IT_32BIT,
                            idx.size(), Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
                        if (small)
                        {
                            const std::vector<uint16_t> s16(idx.begin(), idx.end());
                            data->indexBuffer->writeData(0, s16.size() * 2, s16.data());
                        }
                        else
                            data->indexBuffer->writeData(0, idx.size() * 4, idx.data());
                    }
                    mesh->_setSubMeshLodFaceList(sub, uint16_t(l + 1), data);
                }
                ++sub;
            }
        }
        Ogre::MeshSerializer().exportMesh(mesh.get(), path);
        Ogre::MeshManager::getSingleton().remove(mesh);
    }
    catch (const Ogre::Exception& e)
    {
        std::cerr << "carmeshes: " << path << ": " << e.getDescription() << "\n";
        return false;
    }
    return true;
}
