// Builds the HUD's 3D markers as OGRE meshes: the checkpoint arrow
// ("arrow.mesh", pointing along +z) and the three trophy cups.
// Usage: gen_hudmesh <data folder>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;

struct V
{
    float p[3], n[3];
};
struct Geometry
{
    std::vector<V> v;
    std::vector<uint16_t> i;

    // A flat triangle with its own normal, counter-clockwise seen from outside.
    void Tri(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c)
    {
        const Ogre::Vector3 n = (b - a).crossProduct(c - a).normalisedCopy();
        for (const Ogre::Vector3& q : {a, b, c})
        {
            i.push_back(uint16_t(v.size()));
            v.push_back({{q.x, q.y, q.z}, {n.x, n.y, n.z}});
        }
    }
    void Quad(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c, const Ogre::Vector3& d)
    {
        Tri(a, b, c), Tri(a, c, d);
    }
    // A surface of revolution about y from a profile of (radius, height), smooth normals.
    void Lathe(const std::vector<std::pair<float, float>>& prof, int seg)
    {
        const uint16_t base = uint16_t(v.size());
        for (size_t k = 0; k < prof.size(); ++k)
        {
            const size_t a = k == 0 ? 0 : k - 1, b = k + 1 < prof.size() ? k + 1 : k;
            const float dr = prof[b].first - prof[a].first, dh = prof[b].second - prof[a].second;
            for (int s = 0; s <= seg; ++s)
            {
                const float t = 2 * Pi * s / seg, c = std::cos(t), sn = std::sin(t);
                Ogre::Vector3 n(dh * c, -dr, dh * sn);
                n.normalise();
                v.push_back({{prof[k].first * c, prof[k].second, prof[k].first * sn}, {n.x, n.y, n.z}});
            }
        }
        for (size_t k = 0; k + 1 < prof.size(); ++k)
            for (int s = 0; s < seg; ++s)
            {
                const uint16_t a = uint16_t(base + k * (seg + 1) + s), b = uint16_t(a + seg + 1);
                i.insert(i.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
            }
    }
    // A handle: a tube bent in a half circle in the x-y plane at side sx.
    void Handle(float sx, float cy, float r, float tube)
    {
        const int seg = 16, ring = 8;
        const uint16_t base = uint16_t(v.size());
        for (int s = 0; s <= seg; ++s)
        {
            const float a = -Pi / 2 + Pi * s / seg;
            const Ogre::Vector3 c(sx * (0.33f + r * std::cos(a)), cy + r * std::sin(a), 0);
            const Ogre::Vector3 out(sx * std::cos(a), std::sin(a), 0);
            for (int k = 0; k <= ring; ++k)
            {
                const float b = 2 * Pi * k / ring;
                const Ogre::Vector3 n = out * std::cos(b) + Ogre::Vector3::UNIT_Z * std::sin(b);
                const Ogre::Vector3 p = c + n * tube;
                v.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
            }
        }
        for (int s = 0; s < seg; ++s)
            for (int k = 0; k < ring; ++k)
            {
                const uint16_t a = uint16_t(base + s * (ring + 1) + k), b = uint16_t(a + ring + 1);
                i.insert(i.end(), {a, uint16_t(a + 1), b, uint16_t(a + 1), uint16_t(b + 1), b});
            }
    }
};

Geometry Arrow()
{
    // Flat arrow: shaft from z -1 to 0.1, head to z 1, in mesh units that the
    // HUD's node scale (0.5 s, s, 2 s) turns into a well proportioned arrow.
    Geometry g;
    const float hw = 3.2f, hh = 7.5f, t = 1.4f, L = 3.75f;
    using Ogre::Vector3;
    const std::vector<std::pair<float, float>> outline{
        {-hw, -L}, {hw, -L}, {hw, 0.1f * L}, {hh, 0.1f * L}, {0, L}, {-hh, 0.1f * L}, {-hw, 0.1f * L}};
    const size_t n = outline.size();
    auto top = [&](size_t k) { return Vector3(outline[k].first, t, outline[k].second); };
    auto bot = [&](size_t k) { return Vector3(outline[k].first, -t, outline[k].second); };
    // caps as fans over the shaft and head
    for (auto [a, b, c] : {std::array<size_t, 3>{0, 1, 2}, {0, 2, 6}, {3, 4, 5}, {2, 3, 5}, {2, 5, 6}})
    {
        g.Tri(top(a), top(c), top(b));
        g.Tri(bot(a), bot(b), bot(c));
    }
    for (size_t k = 0; k < n; ++k)
    {
        const size_t m = (k + 1) % n;
        g.Quad(bot(k), bot(m), top(m), top(k));
    }
    return g;
}

Geometry Cup()
{
    Geometry g;
    // Profile from the foot up, the bowl open at the top with a rim and an inside.
    g.Lathe({{0.0f, -0.5f},
             {0.22f, -0.5f},
             {0.22f, -0.44f},
             {0.16f, -0.4f},
             {0.06f, -0.34f},
             {0.045f, -0.15f},
             {0.07f, -0.08f},
             {0.05f, -0.04f},
             {0.14f, 0.0f},
             {0.25f, 0.12f},
             {0.3f, 0.3f},
             {0.31f, 0.42f},
             {0.28f, 0.43f},
             {0.26f, 0.3f},
             {0.21f, 0.13f},
             {0.0f, 0.05f}},
            32);
    g.Handle(1.f, 0.24f, 0.12f, 0.025f);
    g.Handle(-1.f, 0.24f, 0.12f, 0.025f);
    for (V& v : g.v)
        for (float& c : v.p) c *= 0.45f; // under half a unit tall, seen from 1.6 units
    return g;
}

bool Save(const Geometry& g, const std::string& name, const std::string& material, const std::string& path)
{
    using namespace Ogre;
    MeshPtr mesh =
        MeshManager::getSingleton().createManual(name, ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    SubMesh* sm = mesh->createSubMesh();
    sm->useSharedVertices = false;
    // A sub-mesh keeps only a material that exists; the game makes the real one with this name.
    auto& mm = MaterialManager::getSingleton();
    if (!mm.resourceExists(material, ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME))
        mm.create(material, ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    sm->setMaterial(mm.getByName(material, ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME));
    sm->vertexData = new VertexData();
    sm->vertexData->vertexCount = g.v.size();
    VertexDeclaration* d = sm->vertexData->vertexDeclaration;
    d->addElement(0, 0, VET_FLOAT3, VES_POSITION);
    d->addElement(0, 12, VET_FLOAT3, VES_NORMAL);
    auto& hbm = HardwareBufferManager::getSingleton();
    auto vb = hbm.createVertexBuffer(24, g.v.size(), HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    vb->writeData(0, g.v.size() * sizeof(V), g.v.data());
    sm->vertexData->vertexBufferBinding->setBinding(0, vb);
    sm->indexData->indexCount = g.i.size();
    sm->indexData->indexBuffer = hbm.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, g.i.size(),
                                                       HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    sm->indexData->indexBuffer->writeData(0, g.i.size() * 2, g.i.data());
    AxisAlignedBox box;
    for (const V& v : g.v) box.merge(Vector3(v.p[0], v.p[1], v.p[2]));
    mesh->_setBounds(box);
    mesh->_setBoundingSphereRadius(box.getMaximum().length() + box.getMinimum().length());
    mesh->load();
    MeshSerializer().exportMesh(mesh.get(), path);
    return std::filesystem::exists(path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: gen_hudmesh <data folder>\n";
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/models/hud/";
    std::filesystem::create_directories(dir);
    Ogre::LogManager logs;
    logs.createLog("gen_hudmesh.log", true, false, true);
    Ogre::Root root("", "", "");
    Ogre::DefaultHardwareBufferManager buffers;
    bool ok = Save(Arrow(), "arrow.mesh", "Arrow0", dir + "arrow.mesh");
    const Geometry cup = Cup();
    for (const char* c : {"bronze", "silver", "gold"})
        ok = ok && Save(cup, std::string("cup_") + c + ".mesh", std::string("cup_") + c,
                        dir + "cup_" + c + ".mesh");
    Ogre::MeshManager::getSingleton().removeAll(); // while the buffer manager still exists
    Ogre::MaterialManager::getSingleton().removeAll();
    if (!ok) std::cerr << "gen_hudmesh: can't write into " << dir << "\n";
    return ok ? 0 : 1;
}
