/*
 * Lays skid marks as chains of points and turns them into one triangle list for the renderer.
 * Follow moves or adds points at a chain's front, Fade lowers the alpha of those already laid, and
 * Build writes the stretches that still show into the shared vertex and index buffers. The render
 * callbacks read only what the last Build left: its buffers, index count and box. Points changed
 * after a Build therefore stay undrawn until the next one.
 */
#include "TireMarks.h"
#include "common/log/Log.h"
#include <OgreCamera.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreNode.h>
#include <OgreRenderOperation.h>
#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreVertexIndexData.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace
{
const char* const kMarkMaterial = "TireTrail";

// A point shows when its alpha is not 0 once made a byte, as the vertex colour is.
bool MarkPointShows(const TireMarks::Point& p)
{
    // The cast cuts off the fraction, so an alpha of 0.003 gives 0.765 and counts as 0, while
    // 0.004 gives 1.02 and still shows.
    return static_cast<uint8_t>(p.colour.a * 255.f) > 0;
}
} // namespace

// A negative wheel count becomes 0 and a point count below 2 becomes 2, because a stretch needs
// two ends and Follow reads the second point.
TireMarks::TireMarks(const std::string& name, Ogre::SceneManager* mgr, int wheels, int points, float length,
                     float fade)
    : Ogre::MovableObject(name), chains(size_t(std::max(wheels, 0))), capacity(size_t(std::max(points, 2))),
      pointLen(1.f), fadeRate(0.f)
{
    assert(mgr);
    mManager = mgr;
    setCastShadows(false);
    SetLength(length, fade);
    // Push inserts before it drops the oldest point, so a chain briefly holds one more than
    // capacity. Reserving that extra place avoids a reallocation while driving.
    for (WheelChain& c : chains) c.pts.reserve(capacity + 1);

    // The worst case is every stretch showing: two vertices a point and six indices a stretch.
    // Four wheels with 100 points need 800 vertices and 4 * 99 * 6 = 2376 indices.
    const size_t maxVerts = chains.size() * capacity * 2, maxIdx = chains.size() * (capacity - 1) * 6;
    auto& hbm = Ogre::HardwareBufferManager::getSingleton();
    vertexData = std::make_unique<Ogre::VertexData>();
    vertexData->vertexCount = 0;
    Ogre::VertexDeclaration* decl = vertexData->vertexDeclaration;
    size_t off = decl->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
    off += decl->addElement(0, off, Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE).getSize();
    // Three floats and four colour bytes make 16 bytes, which must match the Vtx struct that Build
    // copies into the buffer as it is.
    assert(off == 16);
    // With no wheels there is no buffer at all. Build then finds no indices and returns before it
    // asks for one.
    if (maxVerts > 0)
        vertexData->vertexBufferBinding->setBinding(
            0, hbm.createVertexBuffer(off, maxVerts, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE));
    indexData = std::make_unique<Ogre::IndexData>();
    indexData->indexCount = 0;
    if (maxIdx > 0)
        indexData->indexBuffer = hbm.createIndexBuffer(
            maxVerts > 65535 ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT, maxIdx,
            Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
    box.setNull();
}

TireMarks::~TireMarks()
{
    material.reset();
    if (Ogre::SceneNode* n = getParentSceneNode()) n->detachObject(this);
}

void TireMarks::SetLength(float length, float fade)
{
    // The floor of 0.01 keeps the step above 0, since the loop in Follow would never end with a
    // step of 0. A length of 20 over 100 points gives a step of 0.2. Points already laid are not
    // moved.
    pointLen = std::max(length, 0.01f) / float(capacity);
    fadeRate = std::max(fade, 0.f);
}

void TireMarks::SetColour(int w, const Ogre::ColourValue& c)
{
    if (w >= 0 && w < Wheels()) chains[size_t(w)].colour = c;
}

void TireMarks::SetWidth(int w, float width)
{
    if (w >= 0 && w < Wheels()) chains[size_t(w)].width = width;
}

void TireMarks::Fade(float dt)
{
    const float d = fadeRate * std::max(dt, 0.f);
    if (d <= 0.f) return;
    for (WheelChain& c : chains)
        for (Point& p : c.pts) p.colour.a = std::max(0.f, p.colour.a - d);
}

void TireMarks::Push(WheelChain& c, const Ogre::Vector3& at)
{
    // The point takes the wheel's colour and width as they are now. Later SetColour and SetWidth
    // calls leave it alone, so a mark keeps its look along its way.
    c.pts.insert(c.pts.begin(), Point{at, c.colour, c.width});
    if (c.pts.size() > capacity) c.pts.pop_back();
}

void TireMarks::Follow(int w, const Ogre::Vector3& at)
{
    // A NaN position is dropped here, because once stored it would spread to the points, the
    // vertices and the box.
    if (w < 0 || w >= Wheels() || at.isNaN()) return;
    WheelChain& c = chains[size_t(w)];
    // A start, or a jump longer than the whole chain (a car placed anew): no mark along the jump.
    const float whole = pointLen * float(capacity);
    // The distance is taken from the second point, the last one fixed in place, as the first moves
    // with the wheel.
    if (c.pts.size() < 2 || at.squaredDistance(c.pts[1].pos) > whole * whole)
    {
        // Two points at the same place restart the chain: one stays as the anchor and the other
        // follows the wheel. From then on a second point exists.
        c.pts.clear();
        Push(c, at);
        Push(c, at);
        return;
    }
    // The newest point follows the wheel; one step on, it stays and a new one follows. A full
    // chain's oldest step shrinks by as much as the newest grows, so the chain keeps its length.
    for (bool done = false; !done;)
    {
        // These are copies, since Push shifts the points and a reference would then name another
        // one.
        const Ogre::Vector3 next = c.pts[1].pos, diff = at - next;
        const float sq = diff.squaredLength();
        float headLen;
        // With a step of 0.2 and the wheel 0.5 past the fixed point, the first round fixes a point
        // at 0.2 and leaves 0.3, so it repeats. The second fixes one at 0.4 and leaves 0.1, which
        // ends the loop. A fast wheel thus still gets evenly spaced points.
        if (sq >= pointLen * pointLen)
        {
            c.pts[0].pos = next + diff * (pointLen / std::sqrt(sq));
            Push(c, at);
            headLen = at.distance(c.pts[1].pos);
            done = headLen <= pointLen;
        }
        else
        {
            c.pts[0].pos = at;
            headLen = std::sqrt(sq);
            done = true;
        }
        if (c.pts.size() == capacity)
        {
            Point& tail = c.pts.back();
            const Ogre::Vector3 pre = c.pts[c.pts.size() - 2].pos, td = tail.pos - pre;
            const float tl = td.length();
            // The last stretch keeps its direction and gets what the newest leaves of a step: 0.15
            // when the newest is 0.05 of 0.2. A stretch of almost no length has no usable
            // direction and is left alone. In a round that must repeat the factor is negative, but
            // the next Push drops that tail.
            if (tl > 1e-6f) tail.pos = pre + td * ((pointLen - headLen) / tl);
        }
    }
}

void TireMarks::Build()
{
    ++builds;
    struct Vtx
    {
        float x, y, z;
        uint32_t c;
    };
    static_assert(sizeof(Vtx) == 16, "position and a byte colour");
    std::vector<Vtx> verts;
    scratchIdx.clear();
    builtPos.clear();
    box.setNull();
    for (const WheelChain& c : chains)
    {
        const std::vector<Point>& p = c.pts;
        const size_t n = p.size();
        size_t last = SIZE_MAX; // the point whose two vertices were put last
        for (size_t i = 0; i + 1 < n; ++i)
        {
            // One visible end is enough, so a mark fades out smoothly along the stretch to a point
            // with alpha or width 0.
            const bool shows = (MarkPointShows(p[i]) || MarkPointShows(p[i + 1])) &&
                               (p[i].width > 0.f || p[i + 1].width > 0.f);
            if (!shows) continue;
            // Neighbouring stretches share the pair of vertices between them. Only the first
            // stretch, or one after a gap, adds both its ends.
            for (size_t e = (last == i ? i + 1 : i); e <= i + 1; ++e)
            {
                // across the way, level: the chain's direction here crossed with up
                const Ogre::Vector3 along =
                    e == 0 ? p[1].pos - p[0].pos : e + 1 == n ? p[e].pos - p[e - 1].pos : p[e + 1].pos - p[e - 1].pos;
                // A chain going straight up or standing still gives a zero vector, which normalise
                // leaves at zero. Both vertices then fall on the point itself.
                Ogre::Vector3 side = along.crossProduct(Ogre::Vector3::UNIT_Y);
                side.normalise();
                side *= p[e].width * 0.5f;
                const uint32_t colour = p[e].colour.getAsABGR();
                for (const Ogre::Vector3& v : {p[e].pos - side, p[e].pos + side})
                {
                    verts.push_back({v.x, v.y, v.z, colour});
                    builtPos.push_back(v);
                    box.merge(v);
                }
            }
            // The first stretch has b = 0. One joined to it brings the vertices to 6 and b to 2,
            // while one after a gap brings them to 8 and b to 4.
            const uint32_t b = uint32_t(verts.size()) - 4; // point i's pair, then point i+1's
            scratchIdx.insert(scratchIdx.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
            last = i + 1;
        }
    }
    indexCount = scratchIdx.size();
    // The counts are set before the early return, so an empty build also clears what the last one
    // drew.
    vertexData->vertexCount = verts.size();
    indexData->indexCount = indexCount;
    radius = box.isNull() ? 0.f : box.getHalfSize().length();
    if (indexCount == 0) return;
    // The last argument discards the old contents, so the driver need not wait for a frame still
    // drawing from them.
    vertexData->vertexBufferBinding->getBuffer(0)->writeData(0, verts.size() * sizeof(Vtx), verts.data(), true);
    const Ogre::HardwareIndexBufferSharedPtr& ib = indexData->indexBuffer;
    if (ib->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
        ib->writeData(0, indexCount * 4, scratchIdx.data(), true);
    else
    {
        // Every index fits in 16 bits, as this type is chosen only when the most vertices possible
        // is 65535 or fewer.
        std::vector<uint16_t> small(scratchIdx.begin(), scratchIdx.end());
        ib->writeData(0, indexCount * 2, small.data(), true);
    }
}

const Ogre::String& TireMarks::getMovableType() const
{
    static const Ogre::String type = "TireMarks";
    return type;
}

void TireMarks::_updateRenderQueue(Ogre::RenderQueue* queue)
{
    if (indexCount > 0) queue->addRenderable(this, mRenderQueueID, mRenderQueuePriority);
}

void TireMarks::visitRenderables(Ogre::Renderable::Visitor* visitor, bool)
{
    visitor->visit(this, 0, false);
}

const Ogre::MaterialPtr& TireMarks::getMaterial() const
{
    // The material is looked up on the first call and kept, so a missing one is logged once for
    // each object and not every frame.
    if (!material)
    {
        material = Ogre::MaterialManager::getSingleton().getByName(kMarkMaterial, Ogre::RGN_AUTODETECT);
        if (!material)
        {
            LogO(std::string("Warning: no material ") + kMarkMaterial + " for tire marks, the default one drawn");
            material = Ogre::MaterialManager::getSingleton().getDefaultMaterial(false);
        }
        material->load();
    }
    return material;
}

void TireMarks::getRenderOperation(Ogre::RenderOperation& op)
{
    op.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    op.vertexData = vertexData.get();
    op.indexData = indexData.get();
    op.useIndexes = true;
    op.srcRenderable = this;
}

// Vertices are sent just as Follow got them and the parent node's transform comes on top, so
// positions must be given in that node's space.
void TireMarks::getWorldTransforms(Ogre::Matrix4* xform) const
{
    *xform = mParentNode ? Ogre::Matrix4(_getParentNodeFullTransform()) : Ogre::Matrix4::IDENTITY;
}

Ogre::Real TireMarks::getSquaredViewDepth(const Ogre::Camera* cam) const
{
    // The null test comes first because a null box has no centre to measure to.
    return box.isNull() || !cam ? 0.f : cam->getDerivedPosition().squaredDistance(box.getCenter());
}

const Ogre::LightList& TireMarks::getLights() const
{
    return queryLights();
}
