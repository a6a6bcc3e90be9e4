/*
 * Turns a tick of one car's state into its sounds and its damage. UpdateCarSounds fills the reused
 * soundIn from a replay frame if there is one, otherwise from the live dynamics, then hands it to
 * the continuous sounds and last to the crash step. Gathering also writes: the live path fades the
 * hit levels and adds scrape damage, the replay path overwrites the damage with the recorded one.
 * Crash detection, its timers and the damage run with the sound off too.
 */
#include "Car.h"
#include "GameSim.h"
#include "SimHost.h"
#include "common/settings/Settings.h"
#include <algorithm>
#include <cmath>

namespace
{
// Simulation axes have z up, render axes y up: (1, 2, 3) becomes (1, 3, -2).
Ogre::Vector3 Render(const Vec3& v)
{
    return Ogre::Vector3(float(v.x), float(v.z), float(-v.y));
}

CarSoundVolumes Volumes(const Settings* s)
{
    CarSoundVolumes v;
    // Without settings the struct's default gains of 1 apply.
    if (!s) return v;
    v.engine = s->vol_engine, v.turbo = s->vol_turbo, v.tires = s->vol_tires, v.susp = s->vol_susp;
    v.env = s->vol_env, v.flSplash = s->vol_fl_splash, v.flCont = s->vol_fl_cont;
    v.crash = s->vol_car_crash, v.scrap = s->vol_car_scrap;
    return v;
}
} // namespace

void CAR::GatherLive(CarSoundInput& in)
{
    CARDYNAMICS& d = dynamics;
    in.rpm = int(d.GetSmoothedRpm());
    in.throttle = float(d.GetThrottleInput());
    in.pos = Render(d.GetEngineWorldPos());
    in.speed = float(d.GetSpeedAbs());
    in.vel = float(d.GetLinearVelocity().Length());
    in.boostAmount = d.boostValue;
    in.hitForce = d.hitForce;
    in.hasHitPos = true;
    // Taken over without Render, unlike the engine and wheel positions.
    in.hitPos = d.hitPos;

    in.wheels.resize(size_t(numWheels));
    float spin = 0;
    for (int i = 0; i < numWheels; ++i)
    {
        const size_t k = size_t(i);
        WheelSoundInput& w = in.wheels[k];
        w.pos = Render(d.GetWheelWorldPos(i));
        const TrackSurface* s = d.wheelContacts[k].surface;
        // No surface under the wheel gives type 0, which has a tire gain of zero.
        w.surfaceType = s ? s->type : 0;
        w.squeal = GetWheelSquealLevel(i);
        w.speed = float(d.wheelVelocity[k].Length());
        const CarSuspension& su = d.suspension[k];
        w.suspDisp = su.travel > 0 ? float(su.displacement / su.travel) : 0.f;
        w.suspVel = float(su.velocity);
        w.fluidKind = d.wheelFluidParticles[k];
        w.fluidDepth = d.wheelFluidDepth[k];
        // Wheels turning faster than 30 stir up mud; water (kind 0) adds nothing here. At spin 40
        // and depth 0.5, kind 2 adds 60 * 0.5 / 80 = 0.375 and kind 1 adds 120 * 0.5 / 80 = 0.75.
        const float a = float(std::fabs(d.wheels[k].Spin()));
        if (a > 30.f)
        {
            if (w.fluidKind == 2)
                spin += std::min(1.5f * a, 80.f) * w.fluidDepth / 80.f;
            else if (w.fluidKind == 1)
                spin += std::min(3.f * a, 160.f) * w.fluidDepth / 80.f;
        }
    }
    in.mudSpin = 0.5f * spin;

    // The level is read before it fades, so a new hit is heard at full strength for one tick. The
    // fade is slower for strong scrapes: 0.4 per second at level 1, close to 1.2 near zero.
    in.scrape = std::min(d.hitMaxA, 1.f);
    if (d.hitMaxA > 0) d.hitMaxA = std::max(d.hitMaxA - (1.2f - 0.8f * in.scrape) * lastDt, 0.f);
    in.screech = std::min(d.hitMaxB, 1.f);
    if (d.hitMaxB > 0) d.hitMaxB = std::max(d.hitMaxB - 3.f * lastDt, 0.f);

    const int type = DamageType();
    // This can pass 100 for a moment; CrashStep caps the damage at the end of the same tick.
    if (type > 0 && d.damage < 100) d.damage += ScrapeDamage(in.scrape, type, DamageMul(), d.hitSum, lastDt);
}

// Returns false before touching the input when there is no frame, so the caller can fall back to
// GatherLive.
bool CAR::GatherReplay(CarSoundInput& in)
{
    const ReplaySoundFrame* f = pApp ? pApp->ReplayFrameFor(id) : nullptr;
    if (!f) return false;
    in.rpm = int(f->rpm);
    in.throttle = f->throttle;
    in.boostAmount = f->boost;
    dynamics.damage = f->damage;
    const Quat q(f->rot[0], f->rot[1], f->rot[2], f->rot[3]);
    // The engine offset is in the car's own frame, so it is turned by the recorded rotation and
    // added in simulation axes before the change to render axes.
    in.pos = Render(Vec3(f->pos[0], f->pos[1], f->pos[2]) + RotateVector(q, dynamics.engine.position));
    in.speed = f->speed;
    in.vel = f->vel;
    // Values the frame lacks are set to zero, because the input is reused and would keep those of
    // an earlier tick.
    in.mudSpin = f->hasFluid ? f->fluidSplash : 0.f;
    in.scrape = f->hasScrap ? f->scrap : 0.f;
    in.screech = f->hasScrap ? f->screech : 0.f;
    in.hasHitPos = f->hasHit;
    in.hitForce = f->hasHit ? f->hitForce : 0.f;
    if (f->hasHit) in.hitPos = Ogre::Vector3(f->hitPos[0], f->hitPos[1], f->hitPos[2]);
    in.wheels = f->wheels;
    // The frame's wheel count may differ from the car's; missing wheels get default values, which
    // are silent.
    in.wheels.resize(size_t(numWheels));
    return true;
}

void CAR::UpdateCarSounds(float dt)
{
    CarSoundInput& in = *soundIn;
    // Must be set before gathering, since GatherLive fades the hit levels and scales scrape damage
    // by it.
    lastDt = dt;
    const bool replay = GatherReplay(in);
    if (!replay) GatherLive(in);
    soundLevels = {in.mudSpin, in.scrape, in.screech};

    const bool soundOn = pGame && pGame->soundPort && !pGame->soundPort->isDisabled();
    if (soundOn)
    {
        CarSoundParams p;
        p.vehicleType = dynamics.vehicleType;
        p.engineVolMul = dynamics.engineSoundVolMul;
        p.turboVolMax = dynamics.turboVolMax, p.turboVolIdle = dynamics.turboVolIdle;
        p.turboRpmMin = dynamics.turboRpmMin, p.turboRpmMax = dynamics.turboRpmMax;
        UpdateCarSoundSet(sounds, wheelBumps, in, p, Volumes(pSet), dt);
    }
    CrashStep(in, dt, replay, soundOn);
}

void CAR::CrashStep(const CarSoundInput& in, float dt, bool replay, bool soundOn)
{
    crashDetect.Update(-in.hitForce, dt);
    const float impact = crashDetect.impact;
    crashDetect.threshold = 1.f; // only a car's very first update uses the high threshold
    const CarSoundVolumes vol = Volumes(pSet);
    const int type = DamageType();
    const bool damageOn = type > 0 && !replay;

    if (impact > 0)
    {
        dynamics.crashStrength = impact / 30.f; // the hits graph shows it as the crash sound's level
        const size_t i = size_t(CrashSoundIndex(impact));
        // The 0.4 s wait is kept per crash sound and holds back its damage as well. An impact of
        // 12 uses index 4; a harder one with another index can still count at once.
        if (sounds.crashTime[i] > 0.4f)
        {
            if (soundOn && sounds.crash[i])
            {
                sounds.crash[i]->setGain(vol.crash * 0.9f);
                if (in.hasHitPos) sounds.crash[i]->setPosition(in.hitPos, Ogre::Vector3::ZERO);
                sounds.crash[i]->start();
            }
            // Reset even when nothing was played, so damage comes at the same rate with the sound
            // off.
            sounds.crashTime[i] = 0;
            if (damageOn && dynamics.damage < 100)
                dynamics.damage += CrashDamage(impact, type, DamageMul(), dynamics.hitSum);
        }
    }
    // The timers start at zero, so a new car's crashes count only after 0.4 s. They stop growing
    // at about 5, far past that wait.
    for (float& t : sounds.crashTime)
        if (t < 5.f) t += dt;

    if (soundOn)
    {
        for (auto* v : {sounds.scrap.get(), sounds.screech.get()})
        {
            if (!v) continue;
            // Both gains follow the scrap volume option; at level 0 the voice is silent but not
            // stopped.
            v->setGain(v == sounds.scrap.get() ? in.scrape * vol.scrap : in.screech * vol.scrap * 0.6f);
            if (in.hasHitPos) v->setPosition(in.hitPos, Ogre::Vector3::ZERO);
        }
    }
    if (type > 0) dynamics.damage = std::min(dynamics.damage, 100.f);
}
