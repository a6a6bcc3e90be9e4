#pragma once
#include <LinearMath/btIDebugDraw.h>
#include <string>
#include <vector>

class btDynamicsWorld;
namespace Ogre
{
class ManualObject;
class SceneManager;
class SceneNode;
} // namespace Ogre
namespace vl::render
{
class HlmsManager;
}

namespace BtOgre
{
struct Line
{
    float from[3], to[3]; // render axes
    float colour[4];
};

// The collected segments and the manual object (a line list) that shows them.
class LineDrawer
{
public:
    LineDrawer(Ogre::SceneNode* node, std::string name, Ogre::SceneManager* mgr,
               vl::render::HlmsManager* hlms);
    ~LineDrawer();
    LineDrawer(const LineDrawer&) = delete;
    LineDrawer& operator=(const LineDrawer&) = delete;

    void add(const Line& l) { lines.push_back(l); }
    void update(); // rebuilds the manual object from the lines
    void clear();  // empties the manual object and the lines
    void destroy(); // clear, then the manual object goes; any number of times
    const std::vector<Line>& getLines() const { return lines; }

private:
    void EnsureMaterial();

    Ogre::SceneNode* node;
    std::string name; // material of the lines
    std::vector<Line> lines;
    Ogre::ManualObject* manualObject = nullptr;
    Ogre::SceneManager* sceneManager;
    vl::render::HlmsManager* hlms;
    unsigned indexCount = 0;
};

// Bullet's debug drawing into coloured lines over the scene. Main thread only,
// and never while the simulation thread steps the world.
class DebugDrawer : public btIDebugDraw
{
public:
    static constexpr const char* Group = "BtOgre21";
    static constexpr const char* Material = "DebugLinesGenerated";

    // parent and mgr may be null (no drawing, only the collected lines).
    DebugDrawer(Ogre::SceneNode* parent, btDynamicsWorld* world, Ogre::SceneManager* mgr,
                vl::render::HlmsManager* hlms);
    ~DebugDrawer() override; // the lines and the drawer's node go with it

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override;
    void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                          int lifeTime, const btVector3& colour) override;
    void reportErrorWarning(const char* text) override;
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override;
    int getDebugMode() const override { return debugMode; }

    void update(); // once per frame, after the mode was set
    const LineDrawer& lineDrawer() const { return drawer; }

private:
    Ogre::SceneNode* node = nullptr;
    btDynamicsWorld* world;
    int debugMode = 1;
    bool drawn = false; // the next segment starts a new set
    LineDrawer drawer;
};
} // namespace BtOgre
