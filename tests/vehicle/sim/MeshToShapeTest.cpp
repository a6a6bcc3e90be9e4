/*
 * Checks that BtOgre::StaticMeshToShapeConverter gathers the submeshes of an Ogre mesh into one
 * vertex array and one index array, and builds a Bullet triangle shape from them. MeshEnv supplies
 * the Ogre root and memory buffers, and its helpers fill submeshes with hand-made data. Tests look
 * at the arrays, the triangle count, the bounds or the captured log. Each test declares the
 * environment first, so that meshes and converters are gone before its destructor takes Ogre down.
 */
#include "vehicle/BtOgreMeshToShape.h"
#include "../../common/LogCapture.h"
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A root without a render system, with buffers in system memory.
struct MeshEnv
{
    // Declared ahead of the root, so it is in place before the root starts and outlives it.
    LogCapture log;
    std::unique_ptr<Ogre::Root> root = std::make_unique<Ogre::Root>("", "", "");
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers =
        std::make_unique<Ogre::DefaultHardwareBufferManager>();
    int count = 0;

    // Meshes hold buffers that come from the buffer manager, and the mesh manager belongs to the
    // root. Hence the order: meshes, then buffers, then root.
    ~MeshEnv()
    {
        Ogre::MeshManager::getSingleton().removeAll();
        buffers.reset();
        root.reset();
    }

    // Makes vertex data that holds positions only. The step between vertices is the size of the
    // element type, 12 bytes for FLOAT3 and 16 for FLOAT4, and just the first three floats are
    // written. The mesh or submesh that gets the result owns it.
    static Ogre::VertexData* Vertices(const std::vector<Ogre::Vector3>& pos, Ogre::VertexElementType type)
    {
        auto* vd = new Ogre::VertexData();
        vd->vertexCount = pos.size();
        vd->vertexDeclaration->addElement(0, 0, type, Ogre::VES_POSITION);
        const size_t size = Ogre::VertexElement::getTypeSize(type);
        auto buf = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
            size, pos.size(), Ogre::HardwareBuffer::HBU_STATIC);
        auto* p = static_cast<float*>(buf->lock(Ogre::HardwareBuffer::HBL_DISCARD));
        for (size_t i = 0; i < pos.size(); ++i)
        {
            float* v = reinterpret_cast<float*>(reinterpret_cast<char*>(p) + i * size);
            v[0] = pos[i].x, v[1] = pos[i].y, v[2] = pos[i].z;
        }
        buf->unlock();
        vd->vertexBufferBinding->setBinding(0, buf);
        return vd;
    }

    // The buffer type and the width of the writes must agree, so both follow is16. With 16 bits
    // the indices have to stay below 65536.
    static void Indices(Ogre::SubMesh* sm, const std::vector<uint32_t>& idx, bool is16)
    {
        auto type = is16 ? Ogre::HardwareIndexBuffer::IT_16BIT : Ogre::HardwareIndexBuffer::IT_32BIT;
        auto buf = Ogre::HardwareBufferManager::getSingleton().createIndexBuffer(
            type, idx.size(), Ogre::HardwareBuffer::HBU_STATIC);
        void* p = buf->lock(Ogre::HardwareBuffer::HBL_DISCARD);
        for (size_t i = 0; i < idx.size(); ++i)
            if (is16)
                static_cast<uint16_t*>(p)[i] = uint16_t(idx[i]);
            else
                static_cast<uint32_t*>(p)[i] = idx[i];
        buf->unlock();
        sm->indexData->indexBuffer = buf;
        sm->indexData->indexCount = idx.size();
    }

    // The counter gives each mesh its own name, since the manager refuses a second resource of the
    // same name in a group.
    Ogre::MeshPtr NewMesh()
    {
        return Ogre::MeshManager::getSingleton().createManual("m" + std::to_string(++count), "General");
    }

    // unit cube of 24 vertices (4 per face) and 36 indices
    Ogre::MeshPtr Cube(bool is16)
    {
        std::vector<Ogre::Vector3> v;
        std::vector<uint32_t> idx;
        // Each face fixes one coordinate at -1 or 1, and the two low bits of k choose the signs of
        // the other two. Corners 0 to 3 are thus (-,-), (+,-), (-,+) and (+,+), and the two
        // triangles share the diagonal from corner 1 to corner 2.
        for (int axis = 0; axis < 3; ++axis)
            for (int sign = -1; sign <= 1; sign += 2)
            {
                const uint32_t b = uint32_t(v.size());
                for (int k = 0; k < 4; ++k)
                {
                    Ogre::Vector3 p;
                    p[size_t(axis)] = float(sign);
                    p[size_t((axis + 1) % 3)] = k & 1 ? 1.f : -1.f;
                    p[size_t((axis + 2) % 3)] = k & 2 ? 1.f : -1.f;
                    v.push_back(p);
                }
                idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
            }
        Ogre::MeshPtr m = NewMesh();
        Ogre::SubMesh* sm = m->createSubMesh();
        sm->useSharedVertices = false;
        sm->vertexData = Vertices(v, Ogre::VET_FLOAT3);
        Indices(sm, idx, is16);
        return m;
    }
};

// The cast holds only while the converter builds its shapes on a btTriangleMesh.
int CountTriangles(btBvhTriangleMeshShape* s)
{
    return static_cast<btTriangleMesh*>(s->getMeshInterface())->getNumTriangles();
}
} // namespace

TEST(MeshToShape, CubeGivesTwelveTrianglesInWorldSimulationAxes)
{
    MeshEnv env;
    for (bool is16 : {true, false})
    {
        Ogre::Matrix4 t;
        // Scaled by 2 and moved by 10, the cube spans 8 to 12 in x and -2 to 2 in y and z. The
        // tolerance of 0.1 below leaves room for a collision margin in the bounds.
        t.makeTransform(Ogre::Vector3(10, 0, 0), Ogre::Vector3(2, 2, 2), Ogre::Quaternion::IDENTITY);
        BtOgre::StaticMeshToShapeConverter conv(env.Cube(is16), t);
        ASSERT_EQ(conv.vertices.size(), 24u);
        ASSERT_EQ(conv.indices.size(), 36u);
        std::unique_ptr<btBvhTriangleMeshShape> shape(conv.createTriMeshShape());
        EXPECT_EQ(CountTriangles(shape.get()), 12);
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        // render (1, 1, 1) scaled and moved is (12, 2, 2); in simulation axes (12, -2, 2)
        EXPECT_NEAR(mx.x(), 12, 0.1);
        EXPECT_NEAR(mn.x(), 8, 0.1);
        EXPECT_NEAR(mx.z(), 2, 0.1);
        bool found = false;
        for (const auto& v : conv.vertices) found |= v.positionEquals(Ogre::Vector3(12, 2, 2));
        EXPECT_TRUE(found) << is16;
    }
}

TEST(MeshToShape, IndicesOfLaterSubmeshesAreShifted)
{
    MeshEnv env;
    Ogre::MeshPtr m = env.NewMesh();
    std::vector<Ogre::Vector3> a(4, Ogre::Vector3(0, 0, 0)), b(6, Ogre::Vector3(1, 0, 0));
    Ogre::SubMesh* s1 = m->createSubMesh();
    s1->useSharedVertices = false;
    s1->vertexData = MeshEnv::Vertices(a, Ogre::VET_FLOAT3);
    MeshEnv::Indices(s1, {0, 1, 2}, true);
    Ogre::SubMesh* s2 = m->createSubMesh();
    s2->useSharedVertices = false;
    s2->vertexData = MeshEnv::Vertices(b, Ogre::VET_FLOAT3);
    MeshEnv::Indices(s2, {0, 1, 2, 3, 4, 5, 5}, false); // a trailing index is ignored
    BtOgre::StaticMeshToShapeConverter conv(m, Ogre::Matrix4::IDENTITY);
    ASSERT_EQ(conv.vertices.size(), 10u);
    ASSERT_EQ(conv.indices.size(), 10u);
    // The first submesh brings 4 vertices, so the second one's indices grow by 4: its 0 becomes 4
    // and its 5 becomes 9.
    EXPECT_EQ(conv.indices[3], 4u);
    EXPECT_EQ(conv.indices[8], 9u);
    std::unique_ptr<btBvhTriangleMeshShape> shape(conv.createTriMeshShape());
    // Ten indices make three whole triangles. The odd one stays in the array but does not reach
    // the shape.
    EXPECT_EQ(CountTriangles(shape.get()), 3);
}

TEST(MeshToShape, SharedVerticesAreReadOnce)
{
    MeshEnv env;
    Ogre::MeshPtr m = env.NewMesh();
    m->sharedVertexData = MeshEnv::Vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, Ogre::VET_FLOAT3);
    for (auto idx : {std::vector<uint32_t>{0, 1, 2}, std::vector<uint32_t>{2, 1, 3}})
    {
        Ogre::SubMesh* sm = m->createSubMesh();
        sm->useSharedVertices = true;
        MeshEnv::Indices(sm, idx, true);
    }
    BtOgre::StaticMeshToShapeConverter conv(m, Ogre::Matrix4::IDENTITY);
    // Both submeshes point into the same four vertices, so nothing is appended for the second one
    // and its indices 2, 1, 3 stay unshifted.
    EXPECT_EQ(conv.vertices.size(), 4u);
    EXPECT_EQ(conv.indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
}

TEST(MeshToShape, AnUnknownPositionTypeIsReportedAndSkipped)
{
    MeshEnv env;
    Ogre::MeshPtr m = env.NewMesh();
    Ogre::SubMesh* sm = m->createSubMesh();
    sm->useSharedVertices = false;
    // The positions are all 5, so a converter that read this type anyway would not give the zeros
    // expected below. The three entries must still exist, which keeps the indices in range.
    sm->vertexData = MeshEnv::Vertices({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, Ogre::VET_FLOAT4);
    MeshEnv::Indices(sm, {0, 1, 2}, true);
    BtOgre::StaticMeshToShapeConverter conv(m, Ogre::Matrix4::IDENTITY);
    ASSERT_EQ(conv.vertices.size(), 3u);
    EXPECT_EQ(conv.vertices[0], Ogre::Vector3::ZERO);
    int lines = 0;
    for (const auto& l : env.log.lines) lines += l == "BtOgreLog : Error: Vertex Buffer type not recognised";
    // One line for the buffer, not one for each of its three vertices.
    EXPECT_EQ(lines, 1);
}
