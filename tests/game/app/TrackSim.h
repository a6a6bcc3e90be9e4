#pragma once
// A shipped track, or a user's track, loaded by the App without a window as a race
// starts, with the simulated car placed and stepped tick by tick.
#include "WindowlessApp.h"
#include "common/scene/Scene.h"
#include "game/car/CarModel.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include "vehicle/TrackSurfaceMap.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

class TrackSimTest : public WindowlessApp
{
protected:
    explicit TrackSimTest(const std::string& name = "track_sim") : WindowlessApp(name) {}

    void Race(const std::string& track, bool user = false)
    {
        app.pSet->gui.pre_time = 0.f;
        app.pSet->gui.track_user = user;
        app.pSet->gui.track = track;
        ASSERT_TRUE(app.NewGame(true, false));
        ASSERT_NO_FATAL_FAILURE(LoadToRace());
        ASSERT_FALSE(app.cars.empty());
        ASSERT_NE(app.cars.front()->car, nullptr);
    }
    CAR& Car() { return *app.cars.front()->car; }
    CARDYNAMICS& Dyn() { return Car().dynamics; }
    void Tick() { app.gameSim->oneLoop(app.gameSim->tickLength * 1.01); }
    // The car level at a point (simulation axes), moving forward along +x, or along -x when `back`.
    void Place(float x, float y, float z, float speed, bool back = false)
    {
        const float pos[3] = {x, y, z}, spin[3] = {0, 0, 0};
        const float rot[4] = {0, 0, back ? 1.f : 0.f, back ? 0.f : 1.f}, vel[3] = {back ? -speed : speed, 0, 0};
        Car().SetPoseAndVelocity(pos, rot, vel, spin);
    }
    double Speed() { return std::hypot(Dyn().GetLinearVelocity().x, Dyn().GetLinearVelocity().y); }
    // A point of open sea on Isl6-Flooded (render x, z): the sea floor well below the
    // water's surface (render y 0) there and 60 m further along x.
    bool DeepWater(float& sx, float& sz)
    {
        for (float r = 300.f; r < 1150.f; r += 50.f)
            for (float a = 0.f; a < 6.28f; a += 0.3f)
            {
                sx = r * std::cos(a), sz = r * std::sin(a);
                if (app.sc->TerrainHeight(sx, sz) < -12.f && app.sc->TerrainHeight(sx + 60.f, sz) < -12.f) return true;
            }
        return false;
    }
    std::string WheelSurfaces()
    {
        std::string s;
        for (const CollisionContact& c : Dyn().wheelContacts) s += (c.surface ? c.surface->name : "?") + " ";
        return s;
    }
};
