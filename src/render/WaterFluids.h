#pragma once
#include <OgreVector.h>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
}  // namespace Ogre
namespace vl
{
class FluidsXml;
struct FluidParams;
struct FluidBox;
namespace render
{
class HlmsPbs;
class PlanarReflections;
struct PlanarReflectionActor;
class ReflectListener;
class Views;
}  // namespace render
}  // namespace vl
class SettingsCom;


// How one fluid area is drawn.
struct FluidLook
{
    std::string material;  // empty: the renderer's default
    int gameQueue = 210;   // 211 for the best quality
    bool reflects = false; // gets a planar reflection
};
FluidLook FluidLookFor(const vl::FluidBox& box, const vl::FluidParams* params, bool refract, bool reflect);

// The track's fluid areas as drawn: a subdivided plane seen from above and below and a
// planar reflection for the best ones. Their collision is the scene's (FluidBodies), so
// that it exists without a window too.
class WaterFluids
{
public:
    WaterFluids(Ogre::SceneManager* sceneManager, const SettingsCom& settings, vl::render::Views* views,
                vl::render::HlmsPbs* pbs);
    ~WaterFluids();
    WaterFluids(const WaterFluids&) = delete;
    WaterFluids& operator=(const WaterFluids&) = delete;

    void CreateRTT(const std::vector<vl::FluidBox>& boxes);
    void CreateFluids(const std::vector<vl::FluidBox>& boxes, const vl::FluidsXml* table);
    void DestroyFluids();
    void DestroyRTT();

    vl::render::PlanarReflections* Reflections() const { return reflections.get(); }
    const vl::render::ReflectListener* Listener() const { return listener.get(); }
    const std::vector<std::string>& LogLines() const { return logLines; }

private:
    struct Record
    {
        std::string mesh;
        std::string material;  // a reflective box's own copy of its material
        bool ownMaterial = false;  // the copy goes with the box
        Ogre::Entity* item[2] = {nullptr, nullptr};
        Ogre::SceneNode* node[2] = {nullptr, nullptr};
        vl::render::PlanarReflectionActor* actor = nullptr;
    };
    void Log(const std::string& line);
    void ReleaseFluids();

    Ogre::SceneManager* sm;
    const SettingsCom& set;
    vl::render::Views* views;
    vl::render::HlmsPbs* pbs;
    std::vector<Record> records;
    std::unique_ptr<vl::render::PlanarReflections> reflections;
    std::unique_ptr<vl::render::ReflectListener> listener;
    bool rttDone = false;
    std::vector<std::string> logLines;
};
