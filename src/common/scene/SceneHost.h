#pragma once
#include <OgreVector.h>
#include <string>

namespace Ogre
{
class SceneManager;
class MovableObject;
} // namespace Ogre
class btDynamicsWorld;
namespace vl::render
{
class HlmsPbs;
}
namespace vl
{
class HlmsTerra;
}
class SettingsCom;
struct GameSetup;

// What the scene content needs of the program that owns the scene (the game's or the
// editor's application object). Tests use a small fake. Every hook is the owner's to
// answer: one it leaves out does not compile.
class SceneHost
{
public:
    // The first car model's state that the sun and the fog of fluids follow.
    struct CarInfo
    {
        int fluidIndex = -1;    // fluid box the car is in, -1 none
        float fluidDepth = 0.f; // how deep in it
        Ogre::Vector3 side1{0.f, 0.f, 0.f}, side2{0.f, 0.f, 0.f}; // points beside its body
    };

    virtual ~SceneHost() = default;

    virtual Ogre::SceneManager* SceneMgr() const = 0;
    virtual const SettingsCom& Com() const = 0;   // shared settings
    virtual const GameSetup& Played() const = 0;  // setup of the race being played
    virtual btDynamicsWorld* Physics() const = 0; // null: content gets no collision
    virtual void ApplyTexFilter(Ogre::MovableObject* item) const = 0; // the texture filter setting on its materials
    virtual bool FogSwitch() const = 0;                 // run-time fog toggle, not stored
    virtual bool FirstCar(CarInfo& out) const = 0;      // false: no car model
    // The owner's switch for the track's emitters; CreateEmitters(true) makes them anyway.
    virtual bool EmittersShown() const = 0;
    virtual std::string TrackDir() const = 0;           // folder of the loaded track, with a separator; may be empty
    virtual vl::render::HlmsPbs* LitMaterials() const = 0; // receive the terrain's shadow map; may be null
    // The terrain material system the program registered: the terrains' materials are made
    // and linked there; null: made without one.
    virtual vl::HlmsTerra* TerrainMaterials() const = 0;
    // Gems and fields get the triggers cars are found touching; where nothing drives
    // (the editor) they are looks only.
    virtual bool ItemTriggers() const = 0;
};
