/*
 * Sets up a Bullet world with one terrain of 64 by 64 cells and drives a single car over it in
 * steps of 1/160 s. The constructor reads the simulation data, builds the terrain and gives it one
 * surface; LoadCar then creates the car and hands it pointers to cfg, env and world. Tick and the
 * helpers built on it dereference car, so LoadCar has to succeed before they are called. Settings
 * changed in cfg and water added with AddWater live in the same object, which must therefore stay
 * in place while the car exists.
 */
#pragma once
// A small flat or sloped heightfield track with a car on it, stepped like the game.
#include "vehicle/BodyTag.h"
#include "vehicle/CarDynamics.h"
#include "vehicle/CarFile.h"
#include "vehicle/FluidTypes.h"
#include "vehicle/PhysicsWorld.h"
#include "vehicle/SimData.h"
#include "common/config/CfgFile.h"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <memory>
#include <string>
#include <vector>

struct TestTrack
{
    static constexpr double kTick = 1.0 / 160.0;

    PhysicsWorld world;
    SimData sim;
    SimConfig cfg;
    TrackEnv env;
    TrackSurfaceMap surfMap;
    // The terrain shape reads these floats in place and makes no copy, so the vector must not be
    // resized once the shape exists.
    std::vector<float> heights;
    std::unique_ptr<CARDYNAMICS> car;
    std::vector<std::unique_ptr<FluidBox>> fluids;

    // slope: rise per metre along x
    explicit TestTrack(double slope = 0.0, const std::string& mode = "normal")
    {
        world.fixedStep = kTick;
        world.maxSubsteps = 1;
        sim.Reload(std::string(VL_SOURCE_DIR) + "/data", "/nonexistent", mode);
        const int n = 65;
        const float step = 100.f; // 6.4 km: room for top-speed runs
        heights.resize(n * n);
        float mn = 1e9f, mx = -1e9f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                // Height is zero at the middle column, x = 32: with slope 0.1, column 42 lies at
                // 0.1 * 10 * 100 = 100 m.
                float h = float(slope * (x - n / 2) * step);
                heights[size_t(y * n + x)] = h;
                mn = std::min(mn, h);
                mx = std::max(mx, h);
            }
        // A flat track has both limits at 0; -1..1 gives the shape a height range and keeps its
        // midpoint at 0.
        if (mn == mx)
        {
            mn -= 1;
            mx += 1;
        }
        auto* shape = new btHeightfieldTerrainShape(n, n, heights.data(), mn, mx, 2, false);
        shape->setLocalScaling(btVector3(step, step, 1));
        shape->setUserPointer(reinterpret_cast<void*>(intptr_t(ShapeTag::Make(ShapeTag::Terrain, 0))));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto* body = new btRigidBody(info);
        // Bullet centres a heightfield on the middle of its height range, so the body is moved
        // there to put the points back at their own heights.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, (mn + mx) * 0.5f)));
        body->setFriction(0.8f);
        world.GetWorld()->addRigidBody(body);
        world.AddShape(shape);

        // the whole terrain is asphalt
        surfMap.surfaces = &sim.surfaces;
        // surfaceMap numbers the surfaces from 1, while the track's surface lists hold indices
        // from 0.
        int asphalt = sim.surfaceMap["Asphalt"] - 1;
        surfMap.terrainFirstSurf = asphalt;
        surfMap.terrainLayerSurf = {asphalt};
        surfMap.blendSize = 4;
        surfMap.blend.assign(16, 0);
        surfMap.terrainWorldSize = (n - 1) * step;
        surfMap.roadLayerSurf = {asphalt};
        world.surfaceMap = &surfMap;
    }

    // A water volume between x0 and x1 with its surface at height z.
    FluidBox* AddWater(float x0, float x1, float z)
    {
        auto box = std::make_unique<FluidBox>();
        box->id = 0;
        box->surfaceHeight = z;
        box->params.density = 1000;
        box->params.linDamp = 0.4f;
        box->params.angDamp = 0.4f;
        box->params.heightDamp = 0.1f;
        box->params.bWhForce = true;
        box->params.whForceLong = 1.f;
        box->params.whForceUp = 1.f;
        box->params.whSpinDamp = 20.f;
        box->params.whMaxAngVel = 30.f;
        // A box takes half extents: x0 = 10, x1 = 30, z = 2 gives 10, 100, 1 around the centre
        // (20, 0, 1), so the water reaches from height 0 up to z.
        auto* shape = new btBoxShape(btVector3((x1 - x0) * 0.5f, 100.f, z * 0.5f));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        auto* body = new btRigidBody(info);
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3((x0 + x1) * 0.5f, 0, z * 0.5f)));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        auto* tag = new BodyTag;
        tag->kind = BodyTag::Fluid;
        tag->fluid = box.get();
        AttachTag(body, tag);
        world.GetWorld()->addRigidBody(body);
        world.AddShape(shape);
        env.hasFluids = true;
        // Moving the unique_ptr leaves the FluidBox where it is, so the pointer in the tag and the
        // returned one remain valid.
        fluids.push_back(std::move(box));
        return fluids.back().get();
    }

    ~TestTrack()
    {
        car.reset(); // the car leaves the world before it is cleared
    }

    bool LoadCar(const std::string& name, Vec3 pos = Vec3(0, 0, 0), Quat rot = Quat(),
                 const std::string& mode = "normal")
    {
        CfgFile c;
        if (!c.Load(std::string(VL_SOURCE_DIR) + "/data/carsim/" + mode + "/cars/" + name + ".car"))
            return false;
        car = std::make_unique<CARDYNAMICS>();
        int wheels = 0;
        if (c.Get("wheels", wheels) && wheels >= 2 && wheels <= 8) car->SetWheelCount(wheels);
        double raise = 0;
        // On failure here car is already set but BuildBody has not run, so after a false result
        // the car must not be ticked.
        if (!ReadCarFile(*car, &sim, c, raise)) return false;
        pos.z += raise;
        car->BuildBody(&cfg, &env, &world, pos, rot);
        car->SetAutoShift(true);
        car->SetAutoRear(false);
        car->ShiftGear(1);
        return true;
    }

    // One game tick: inputs, physics step, body update.
    void Tick(float throttle, float brake, float steer = 0, float handbrake = 0)
    {
        car->inFluids.clear();
        for (auto& l : car->wheelInFluids) l.clear();
        // Read before the step, so velPrev is the velocity the tick started with.
        const btVector3& v = car->body->getLinearVelocity(); // as the game simulation keeps it
        car->velPrev = Vec3(v.x(), v.y(), v.z());
        car->SetThrottle(throttle);
        car->SetBrake(brake);
        car->SetHandBrake(handbrake);
        car->SetSteering(steer, 1.0);
        world.Update(kTick);
        car->UpdateBody();
    }
    void Run(double seconds, float throttle, float brake, float steer = 0)
    {
        for (int i = 0; i < int(seconds / kTick); ++i) Tick(throttle, brake, steer);
    }
    // horizontal speed: the vertical part carries the split gravity step
    double SpeedKmh() const
    {
        Vec3 v = car->GetLinearVelocity();
        return std::sqrt(v.x * v.x + v.y * v.y) * 3.6;
    }
    // full throttle until the speed is reached; returns the time or -1
    double AccelerateTo(double kmh, double limit, float steer = 0)
    {
        double time = 0;
        while (SpeedKmh() < kmh)
        {
            if (time > limit) return -1;
            Tick(1, 0, steer);
            time += kTick;
        }
        return time;
    }
};
