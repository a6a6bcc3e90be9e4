#pragma once
#include <OgreAxisAlignedBox.h>
#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreMovableObject.h>
#include <OgreRenderable.h>
#include <OgreVector.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class VertexData;
class IndexData;
} // namespace Ogre

// The skid marks of one car's wheels, one chain of points a wheel, laid as the wheel goes
// and faded with time. A mark lies flat, level across its way, so it does not depend on the
// camera: its buffer is made once a frame for all the views, and only of the stretches that
// still show (the rest of a chain has faded out or has no width).
class TireMarks : public Ogre::MovableObject, public Ogre::Renderable
{
public:
    // points: the most a chain keeps; length: the chain's length in metres (points this far apart
    // in total); fade: alpha lost a second.
    TireMarks(const std::string& name, Ogre::SceneManager* mgr, int wheels, int points, float length, float fade);
    ~TireMarks() override;
    TireMarks(const TireMarks&) = delete;
    TireMarks& operator=(const TireMarks&) = delete;

    void SetLength(float length, float fade);
    // What a wheel's next points take.
    void SetColour(int wheel, const Ogre::ColourValue& c);
    void SetWidth(int wheel, float width);
    // Per frame: Fade, then Follow for each wheel, then Build.
    void Fade(float dt);
    void Follow(int wheel, const Ogre::Vector3& at);
    void Build();

    struct Point
    {
        Ogre::Vector3 pos;
        Ogre::ColourValue colour;
        float width;
    };
    // Newest first.
    const std::vector<Point>& Chain(int wheel) const { return chains[size_t(wheel)].pts; }
    int Wheels() const { return int(chains.size()); }
    float PointLength() const { return pointLen; }
    // Of the last Build: quads drawn and the vertices' places; and how many builds there were.
    int DrawnQuads() const { return int(indexCount / 6); }
    const std::vector<Ogre::Vector3>& BuiltPositions() const { return builtPos; }
    unsigned Builds() const { return builds; }

    //  MovableObject
    const Ogre::String& getMovableType() const override;
    const Ogre::AxisAlignedBox& getBoundingBox() const override { return box; }
    Ogre::Real getBoundingRadius() const override { return radius; }
    void _updateRenderQueue(Ogre::RenderQueue* queue) override;
    void visitRenderables(Ogre::Renderable::Visitor* visitor, bool debugRenderables) override;
    //  Renderable
    const Ogre::MaterialPtr& getMaterial() const override;
    void getRenderOperation(Ogre::RenderOperation& op) override;
    void getWorldTransforms(Ogre::Matrix4* xform) const override;
    Ogre::Real getSquaredViewDepth(const Ogre::Camera* cam) const override;
    const Ogre::LightList& getLights() const override;
    bool getCastsShadows() const override { return false; }

private:
    struct WheelChain
    {
        std::vector<Point> pts; // newest first, at most capacity
        Ogre::ColourValue colour{0.1f, 0.1f, 0.1f, 0.f};
        float width = 0.f;
    };
    void Push(WheelChain& c, const Ogre::Vector3& at);

    std::vector<WheelChain> chains;
    size_t capacity;
    float pointLen, fadeRate;
    size_t indexCount = 0;
    std::unique_ptr<Ogre::VertexData> vertexData;
    std::unique_ptr<Ogre::IndexData> indexData;
    Ogre::AxisAlignedBox box;
    float radius = 0.f;
    std::vector<Ogre::Vector3> builtPos;
    std::vector<uint32_t> scratchIdx;
    unsigned builds = 0;
    mutable Ogre::MaterialPtr material;
};
