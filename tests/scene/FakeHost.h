#pragma once
#include "common/settings/GameSetup.h"
#include "common/settings/SettingsCom.h"
#include "common/scene/SceneHost.h"

// The application as the scene content sees it, with no window and no physics by default.
class FakeHost : public SceneHost
{
public:
    Ogre::SceneManager* SceneMgr() const override { return mgr; }
    const SettingsCom& Com() const override { return com; }
    const GameSetup& Played() const override { return game; }
    btDynamicsWorld* Physics() const override { return world; }
    bool FogSwitch() const override { return fog; }
    bool FirstCar(CarInfo& out) const override
    {
        if (!hasCar) return false;
        out = car;
        return true;
    }
    bool EmittersShown() const override { return emitters; }
    void ApplyTexFilter(Ogre::MovableObject*) const override { ++texFiltered; }
    std::string TrackDir() const override { return trackDir; }
    vl::render::HlmsPbs* LitMaterials() const override { return nullptr; }
    vl::HlmsTerra* TerrainMaterials() const override { return nullptr; }
    bool ItemTriggers() const override { return triggers; }

    Ogre::SceneManager* mgr = nullptr;
    btDynamicsWorld* world = nullptr;
    SettingsCom com;
    GameSetup game;
    bool fog = true, hasCar = false, emitters = true;
    bool triggers = true; // the game's gems and fields
    CarInfo car;
    std::string trackDir;
    mutable int texFiltered = 0; // items given the texture filter
};
