/*
 * Draws batches of quads or lines whose vertices are rewritten by the caller. The constructor
 * fixes the capacity, vertex format and indices; afterwards each update runs begin, then position,
 * texUV and colour for each vertex, then end. These calls share one write pointer into the locked
 * buffer, so their order must match the vertex layout. Objects without vertices have no buffers,
 * and the drawing methods then do nothing.
 */
#include "HudRenderable.h"
#include "common/log/Log.h"
#include <OgreAxisAlignedBox.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreNode.h>
#include <OgreRenderOperation.h>
#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreVertexIndexData.h>
#include <atomic>
#include <cassert>
#include <limits>
#include <vector>

namespace
{
// Gives each object a distinct name, also when objects are created on several threads.
std::atomic<unsigned> objectCounter{0};

const char* TypeWord(int op)
{
    return op == HudRenderable::Quads      ? "Tri_List"
           : op == HudRenderable::LineList ? "Line_List"
                                           : "Line_Strip";
}
} // namespace

HudRenderable::HudRenderable(const std::string& mtr, Ogre::SceneManager* mgr, int operationType, bool uv,
                             bool colours, uint32_t visibilityFlags, uint8_t renderQueue, int count,
                             bool threeD)
    : Ogre::MovableObject("HudR" + std::to_string(objectCounter++)), opType(operationType), hasUV(uv),
      hasColours(colours), is3D(threeD), materialName(mtr)
{
    assert(mgr && count >= 0);
    mManager = mgr;
    switch (opType)
    {
    case Quads:
        // Count means quads here: 100 quads take 400 vertices and 600 indices, as two triangles
        // share four corners.
        vertexCount = 4 * count, indicesPerItem = 6, indexCount = 6 * count;
        break;
    case LineList:
        vertexCount = 2 * count, indicesPerItem = 2, indexCount = 2 * count;
        break;
    case LineStrip:
        // Count means points here; they are drawn in order, without an index buffer.
        vertexCount = count;
        break;
    default:
        LogO("HudR ERROR: Unsupported operation type! For material: " + materialName);
        break;
    }
    // 16-bit indices
    if (vertexCount > 65536)
    {
        LogO("HudR ERROR: too many items (" + std::to_string(count) + ") for material: " + materialName);
        // 16-bit indices reach 65536 vertices, so 16384 quads fit and 16385 do not. Zero counts
        // skip the buffers, and the object stays empty instead of drawing with wrapped indices.
        vertexCount = indexCount = 0;
    }
    LogO("HudR New  material: " + materialName + "  " + TypeWord(opType) +
         "  count: " + std::to_string(count));

    if (!is3D)
    {
        // Without projection and view, flat positions are taken directly as screen coordinates
        // from -1 to 1.
        setUseIdentityProjection(true);
        setUseIdentityView(true);
    }
    setVisibilityFlags(visibilityFlags);
    setCastShadows(false);
    setRenderQueueGroup(renderQueue);
    if (vertexCount > 0) CreateBuffers(count);
}

void HudRenderable::CreateBuffers(int count)
{
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    if (indicesPerItem > 0)
    {
        indexData = std::make_unique<Ogre::IndexData>();
        indexData->indexCount = size_t(indexCount);
        indexData->indexBuffer =
            hbm.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, size_t(indexCount),
                                  Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        std::vector<uint16_t> idx(static_cast<size_t>(indexCount));
        for (int i = 0; i < count; ++i)
        {
            uint16_t* p = &idx[size_t(i * indicesPerItem)];
            if (opType == Quads)
            {
                const uint16_t b = uint16_t(4 * i);
                // The two triangles share the diagonal from corner 0 to corner 3, so callers must
                // write corners 1 and 2 on opposite sides of it. Quad 1 gives 4, 5, 7 and 6, 7, 4.
                const uint16_t q[6] = {uint16_t(b + 0), uint16_t(b + 1), uint16_t(b + 3),
                                       uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 0)};
                std::copy(q, q + 6, p);
            }
            else
                p[0] = uint16_t(2 * i), p[1] = uint16_t(2 * i + 1);
        }
        indexData->indexBuffer->writeData(0, idx.size() * sizeof(uint16_t), idx.data(), true);
    }
    vertexData = std::make_unique<Ogre::VertexData>();
    vertexData->vertexCount = size_t(vertexCount);
    Ogre::VertexDeclaration* decl = vertexData->vertexDeclaration;
    // The offset grows to the size of one vertex: 12 bytes of position, 8 of texture coordinates
    // and 16 of colour make 36 with everything on. The write calls follow this same order.
    size_t off = decl->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    if (hasUV) off += decl->addElement(0, off, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES).getSize();
    // Four floats of colour: the shaders read them as a vec4 "colour".
    if (hasColours) off += decl->addElement(0, off, Ogre::VET_FLOAT4, Ogre::VES_DIFFUSE).getSize();
    auto vb = hbm.createVertexBuffer(off, size_t(vertexCount),
                                     Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
    vertexData->vertexBufferBinding->setBinding(0, vb);
}

HudRenderable::~HudRenderable()
{
    // Covers destruction between begin and end, when the buffer is still locked.
    if (writePtr && vertexData) vertexData->vertexBufferBinding->getBuffer(0)->unlock();
    writePtr = nullptr;
    material.reset();
    if (Ogre::SceneNode* n = getParentSceneNode()) n->detachObject(this);
}

void HudRenderable::begin()
{
    assert(!writePtr && "begin twice without end");
    written = 0;
    lastRefused = false;
    if (!vertexData) return;
    // Discarding drops the previous contents, so each update has to supply all vertices again; end
    // fills those the caller left out.
    writePtr = static_cast<float*>(
        vertexData->vertexBufferBinding->getBuffer(0)->lock(Ogre::HardwareBuffer::HBL_DISCARD));
}

void HudRenderable::position(float x, float y, float z)
{
    // A vertex past the capacity is refused, and the flag makes the texUV and colour calls after
    // it do nothing too. Otherwise they would write beyond the buffer.
    lastRefused = !writePtr || written >= vertexCount;
    if (lastRefused) return;
    *writePtr++ = x, *writePtr++ = y, *writePtr++ = z;
    ++written;
}

void HudRenderable::texUV(float u, float v)
{
    // Ignored when the format has no texture coordinates, so the same drawing code works with
    // either format.
    if (!hasUV || lastRefused || !writePtr) return;
    *writePtr++ = u, *writePtr++ = v;
}

void HudRenderable::colour(float r, float g, float b, float a)
{
    if (!hasColours || lastRefused || !writePtr) return;
    *writePtr++ = r, *writePtr++ = g, *writePtr++ = b, *writePtr++ = a;
}

void HudRenderable::end()
{
    if (!writePtr) return;
    // The draw call always covers the full capacity, so unused vertices are parked far below the
    // screen with zero alpha. With 40 vertices and 12 written, 28 are filled here.
    while (written < vertexCount)
    {
        position(0.f, -1000.f, 0.f);
        texUV(0.f, 0.f);
        colour(0.f, 0.f, 0.f, 0.f);
    }
    vertexData->vertexBufferBinding->getBuffer(0)->unlock();
    writePtr = nullptr;
}

const Ogre::String& HudRenderable::getMovableType() const
{
    static const Ogre::String type = "HudRenderable";
    return type;
}

// An infinite box keeps the object from being culled by the view, whatever positions are written.
const Ogre::AxisAlignedBox& HudRenderable::getBoundingBox() const
{
    return Ogre::AxisAlignedBox::BOX_INFINITE;
}

Ogre::Real HudRenderable::getBoundingRadius() const
{
    return std::numeric_limits<Ogre::Real>::max();
}

void HudRenderable::_updateRenderQueue(Ogre::RenderQueue* queue)
{
    if (vertexData) queue->addRenderable(this, mRenderQueueID, mRenderQueuePriority);
}

void HudRenderable::visitRenderables(Ogre::Renderable::Visitor* visitor, bool)
{
    visitor->visit(this, 0, false);
}

const Ogre::MaterialPtr& HudRenderable::getMaterial() const
{
    // Looked up at first use and then kept, so a missing material is logged once and the default
    // stays in use.
    if (!material)
    {
        material = Ogre::MaterialManager::getSingleton().getByName(materialName);
        if (!material)
        {
            LogO("HudR ERROR: no material: " + materialName);
            material = Ogre::MaterialManager::getSingleton().getDefaultMaterial(false);
        }
    }
    return material;
}

void HudRenderable::getRenderOperation(Ogre::RenderOperation& op)
{
    // The cast needs the type constants to equal Ogre's own values, with Quads as the triangle
    // list.
    op.operationType = Ogre::RenderOperation::OperationType(opType);
    op.vertexData = vertexData.get();
    op.indexData = indexData.get();
    op.useIndexes = indexData != nullptr;
    op.srcRenderable = this;
}

void HudRenderable::getWorldTransforms(Ogre::Matrix4* xform) const
{
    *xform = mParentNode ? Ogre::Matrix4(_getParentNodeFullTransform()) : Ogre::Matrix4::IDENTITY;
}

// A constant depth means distance to the camera does not order these objects.
Ogre::Real HudRenderable::getSquaredViewDepth(const Ogre::Camera*) const
{
    return 0;
}

const Ogre::LightList& HudRenderable::getLights() const
{
    return queryLights();
}
