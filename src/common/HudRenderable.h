#pragma once
#include <OgreMovableObject.h>
#include <OgreRenderable.h>
#include <cstdint>
#include <memory>
#include <string>

namespace Ogre
{
class SceneManager;
class VertexData;
class IndexData;
} // namespace Ogre

// A small dynamic mesh filled by hand whenever its picture changes: quads, a
// line list or one line strip, with optional texture coordinates and colours.
// 2D ones are in -1..1 window space (y up), placed by their node; 3D ones in
// their node's space. Never culled. Fill: begin, per vertex position [texUV]
// [colour], end; vertices not written are parked off screen, transparent.
class HudRenderable : public Ogre::MovableObject, public Ogre::Renderable
{
public:
    enum OpType
    {
        LineList = 2,
        LineStrip = 3,
        Quads = 4
    }; // OGRE's operation type numbers

    // count: quads, lines or strip vertices; renderQueue: an OGRE queue, a game id
    // mapped by vl::render::RenderQueue.
    HudRenderable(const std::string& material, Ogre::SceneManager* mgr, int operationType, bool hasUV,
                  bool hasColours, uint32_t visibilityFlags, uint8_t renderQueue, int count, bool is3D);
    ~HudRenderable() override;
    HudRenderable(const HudRenderable&) = delete;
    HudRenderable& operator=(const HudRenderable&) = delete;

    void begin();
    void position(float x, float y, float z);
    void texUV(float u, float v);
    void colour(float r, float g, float b, float a);
    void colour(const Ogre::ColourValue& c) { colour(c.r, c.g, c.b, c.a); }
    void end();

    int GetVertexCount() const { return vertexCount; }
    int GetIndexCount() const { return indexCount; }
    int GetWritten() const { return written; }
    bool IsMapped() const { return writePtr != nullptr; }
    const std::string& GetMaterialName() const { return materialName; }

    //  MovableObject
    const Ogre::String& getMovableType() const override;
    const Ogre::AxisAlignedBox& getBoundingBox() const override;
    Ogre::Real getBoundingRadius() const override;
    void _updateRenderQueue(Ogre::RenderQueue* queue) override;
    void visitRenderables(Ogre::Renderable::Visitor* visitor, bool debugRenderables) override;
    //  Renderable: the render path of OGRE 1.x
    const Ogre::MaterialPtr& getMaterial() const override;
    void getRenderOperation(Ogre::RenderOperation& op) override;
    void getWorldTransforms(Ogre::Matrix4* xform) const override;
    Ogre::Real getSquaredViewDepth(const Ogre::Camera* cam) const override;
    const Ogre::LightList& getLights() const override;
    bool getCastsShadows() const override { return false; }

private:
    void CreateBuffers(int count);
    void PutVertexRest(); // texture coordinate and colour of a parked vertex

    int opType; // OpType
    bool hasUV, hasColours, is3D;
    std::string materialName;
    int vertexCount = 0, written = 0, indexCount = 0, indicesPerItem = 0;
    std::unique_ptr<Ogre::VertexData> vertexData;
    std::unique_ptr<Ogre::IndexData> indexData;
    float* writePtr = nullptr; // inside the locked vertex buffer while mapped
    bool lastRefused = false;  // the last position was past the end: skip its other parts
    mutable Ogre::MaterialPtr material;
};
