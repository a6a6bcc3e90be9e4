/*
 * Runs one car around its dynamics: loading, control input, resets and wheel noise levels. Load
 * sizes the per-wheel arrays, reads the car file and builds the physics body; after that
 * ApplyInputs hands the control vector to the dynamics, and UpdateStep refreshes the body before
 * the sounds and graphs. The start and checkpoint poses link the rest: Load and SetStartPosition
 * set them, StoreCheckpointPose moves the checkpoint, and ResetPosition returns to one of them.
 * Poses go to both the dynamics and the Bullet body so that the two agree.
 */
#include "Car.h"
#include "CarFile.h"
#include "GameSim.h"
#include "SimHost.h"
#include "common/config/CfgFile.h"
#include "common/GraphFeed.h"
#include "common/settings/Settings.h"
#include <cassert>
#include <cmath>

namespace
{
btVector3 Bt(const Vec3& v)
{
    return btVector3(float(v.x), float(v.y), float(v.z));
}
Vec3 V3(const float* p)
{
    return Vec3(p[0], p[1], p[2]);
}
Quat Q4(const float* q)
{
    return Quat(q[0], q[1], q[2], q[3]);
}
} // namespace

CAR::CAR() : soundIn(new CarSoundInput)
{
    SetWheelCount(4);
}

CAR::~CAR()
{
    delete soundIn;
}

bool CAR::Load(GameSim* game, CfgFile& cfg, const std::string& name, const float pos[3], const float rot[4],
               PhysicsWorld* world, bool abs, bool tcs, bool remote, int index)
{
    assert(game && world);
    pGame = game;
    pApp = game->app;
    pSet = game->settings;
    carName = name;
    isRemote = remote;
    id = index;

    int version = 2, wheels = 4;
    cfg.Get("version", version); // the .car reader refuses versions it does not know
    // A count outside 2 to 8 is ignored and the present one stays; otherwise dynamics and car are
    // both resized, as each keeps its own per-wheel arrays.
    if (cfg.Get("wheels", wheels) && wheels >= 2 && wheels <= 8)
    {
        dynamics.SetWheelCount(wheels);
        SetWheelCount(wheels);
    }

    double raise = 0;
    if (!ReadCarFile(dynamics, &game->data, cfg, raise)) return false;

    // The checkpoint begins as the start pose, so a checkpoint reset has a target before one is
    // stored.
    startPos = checkPos = V3(pos) + Vec3(0, 0, raise);
    startRot = checkRot = Q4(rot);
    checkDamage = 0;
    dynamics.BuildBody(&game->config, &game->env, world, startPos, startRot);
    startSphereYaw = dynamics.sphereYaw;
    dynamics.SetAbsOn(abs);
    dynamics.SetTcsOn(tcs);
    if (game->soundPort && !game->soundPort->isDisabled()) CreateSounds();
    return true;
}

void CAR::SetWheelCount(int n)
{
    assert(n >= 1 && n <= 8);
    numWheels = n;
    wheelBumps.assign(size_t(n), WheelBumpDetector());
    sounds.Resize(n);
}

void CAR::CreateSounds()
{
    const bool twoD = pSet && pSet->game.local_players > 1; // split screen
    sounds.Create(*pGame->soundPort, dynamics.engine.soundName, dynamics.turboSound, numWheels, twoD);
}

void CAR::UpdateStep(double dt)
{
    dynamics.UpdateBody();
    UpdateCarSounds(float(dt));
    if (id == 0 && pSet && pSet->graphs && pGame && pGame->graphSink)
        pGame->graphSink->Feed([this](GraphFeed& f) { UpdateGraphValues(f, pSet->graphs_type); });
}

void CAR::ApplyInputs(const CarInputs& in, float dt)
{
    using namespace CarInput;
    // With the GUI shown the last controls stay in force, and a pending reset waits.
    if (pApp && pApp->GuiShown()) return;
    inputs = in;
    // With this setting the two pedals trade places in reverse, so the throttle pedal brakes and
    // the brake pedal drives backwards.
    const bool swap = pSet && pSet->autorear_inv && dynamics.GetGear() == -1;
    if (!isRemote) dynamics.SetBrake(swap ? in[Throttle] : in[Brake]);
    dynamics.SetHandBrake(in[HandBrake]);
    if (!isRemote)
    {
        dynamics.boostInput = in[Boost];
        dynamics.flipInput = in[Flip];
        float steer = in[SteerRight];
        // The stronger side wins and left is negative: 0.6 left against 0.2 right steers -0.6.
        if (std::fabs(in[SteerLeft]) > std::fabs(in[SteerRight])) steer = -in[SteerLeft];
        dynamics.SetSteering(steer, pGame ? pGame->GetSteerSimRange() : 1.0);
    }
    else
        dynamics.flipInput = in[Flip];

    int gear = dynamics.GetGear();
    // ShiftDown wins when both are pressed.
    if (in[ShiftDown] == 1.f)
        gear -= 1;
    else if (in[ShiftUp] == 1.f)
        gear += 1;
    dynamics.ShiftGear(gear);

    dynamics.SetThrottle(swap ? in[Brake] : in[Throttle]);
    dynamics.SetClutch(1.f - in[Clutch]);

    cameraChange = int(in[NextCamera] - in[PrevCamera]);
    // Saved before the new value is stored, since a checkpoint reset fires only on the change from
    // released to held.
    lastChkHeldPrev = lastChkHeld.load();
    lastChkHeld = in[LastChk] != 0.f;

    if (resetRequested)
    {
        ResetPosition(true);
        resetRequested = false;
        if (pGame) pGame->resetObjectsRequested = true;
    }
    else if (lastChkHeld && !lastChkHeldPrev)
        ResetPosition(false);

    const bool pressed = in[Rewind] > 0.2f;
    if (rewindTimer > 0) rewindTimer -= dt;
    // Releasing an active rewind starts a one-second pause; a button held through it takes effect
    // once the timer runs out.
    if (!pressed && rewindHeld) rewindTimer = 1.f;
    rewinding = rewindHeld = pressed && rewindTimer <= 0;

    const bool lights = in[Lights] != 0.f;
    if (lights && !lightsHeld) lightsOn = !lightsOn;
    lightsHeld = lights;
}

void CAR::SetBodyTransform(const Vec3& p, const Quat& q)
{
    if (!dynamics.body) return;
    btTransform t(btQuaternion(float(q.x), float(q.y), float(q.z), float(q.w)), Bt(p));
    dynamics.body->setWorldTransform(t);
    if (dynamics.body->getMotionState()) dynamics.body->getMotionState()->setWorldTransform(t);
    if (dynamics.vehicleType == VT_Sphere) dynamics.sphereYaw = float(q.x);
}

void CAR::ZeroBodyVelocity()
{
    if (!dynamics.body) return;
    dynamics.body->setLinearVelocity(btVector3(0, 0, 0));
    dynamics.body->setAngularVelocity(btVector3(0, 0, 0));
    dynamics.SyncFromBullet();
}

void CAR::ResetPosition(bool toStart)
{
    const Vec3 p = toStart ? startPos : checkPos;
    const Quat q = toStart ? startRot : checkRot;
    dynamics.SetPosition(p);
    dynamics.RefreshWheels();
    SetBodyTransform(p, q);
    ZeroBodyVelocity();
    if (toStart)
    {
        // Set after SetBodyTransform, which overwrites the yaw of a sphere.
        dynamics.sphereYaw = startSphereYaw;
        dynamics.boostFuel = dynamics.boostFuelStart;
        dynamics.damage = 0;
        if (pApp) pApp->RewindPaceNotes(id);
    }
    else
        dynamics.damage = checkDamage;

    CarEngine& e = dynamics.engine;
    e.stalled = false;
    // From rpm to radians per second: 1000 rpm gives about 104.7.
    e.SetAngularVelocity(e.startRpm * M_PI / 30.0);
    e.crank.torque = Vec3();
    for (auto& w : dynamics.wheels) w.SetSpin(0);
    dynamics.hitSum = 0;
    dynamics.CastWheelRays();
}

// Velocity is not kept, so a return to the checkpoint begins at a standstill, with the damage the
// car had here.
void CAR::StoreCheckpointPose()
{
    checkPos = dynamics.GetPosition();
    checkRot = dynamics.GetOrientation();
    checkDamage = dynamics.damage;
}

void CAR::SetStartPosition(const float pos[3])
{
    const Vec3 p = V3(pos);
    dynamics.SetPosition(p);
    dynamics.RefreshWheels();
    startPos = checkPos = p;
}

// Leaves the velocity as it was; SetPoseAndVelocity replaces that too.
void CAR::SetPose(const float pos[3], const float rot[4])
{
    const Vec3 p = V3(pos);
    dynamics.SetPosition(p);
    dynamics.RefreshWheels();
    SetBodyTransform(p, Q4(rot));
}

void CAR::SetPoseAndVelocity(const float pos[3], const float rot[4], const float vel[3],
                             const float angVel[3])
{
    SetPose(pos, rot);
    if (!dynamics.body) return;
    dynamics.body->setLinearVelocity(btVector3(vel[0], vel[1], vel[2]));
    dynamics.body->setAngularVelocity(btVector3(angVel[0], angVel[1], angVel[2]));
    dynamics.SyncFromBullet();
    dynamics.CastWheelRays();
    dynamics.hitSum = 0;
}

// Compares the wheel's speed over the ground with its rolling speed. Without a usable contact it
// returns 0 and leaves pitch, slip and slide unwritten. With v = (20, 3), s = 12 and a larger slip
// norm of 1.5: d = 8, m = 10, t = 1.4 and pitch 2.0; the second term is negative and drops to 0,
// so the level is 0.5 * 1.4 = 0.7.
float CAR::GetWheelSquealLevel(int i, float* pitch, float* slip, float* slide) const
{
    assert(i >= 0 && i < numWheels);
    const CollisionContact& c = dynamics.wheelContacts[size_t(i)];
    const CarWheel& w = dynamics.wheels[size_t(i)];
    if (!c.surface || c.surface->type == 0 || c.depth > 2 * w.radius) return 0;

    const Vec3 v =
        RotateVector(dynamics.wheelOrientation[size_t(i)].Conjugate(), dynamics.wheelVelocity[size_t(i)]);
    const double s = w.Spin() * w.radius;
    const double d = v.x - s;
    const double m = std::sqrt(4 * v.y * v.y + d * d);
    const double t = (m - 3) * 0.2;
    const double sl = w.tireState.slipNorm, sd = w.tireState.slipAngleNorm;
    if (pitch) *pitch = float(t + 0.6);
    if (slip) *slip = float(sl);
    if (slide) *slide = float(sd);
    double level = std::max(std::max(std::fabs(sd), std::fabs(sl)) - 1, 0.0) * t +
                   std::max((1 - 0.1 * std::fabs(s)) * std::fabs(d), 0.0);
    return float(std::clamp(level, 0.0, 1.0));
}

float CAR::DamageMul() const
{
    return pGame ? pGame->trackDamageMul : 1.f;
}
int CAR::DamageType() const
{
    return pGame ? pGame->config.damageType : 0;
}
