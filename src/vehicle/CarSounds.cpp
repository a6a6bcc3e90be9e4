/*
 * Creates a car's sound instances and sets their gain, pitch and position from the values of a
 * tick. Create sizes the per-wheel lists and fills them; UpdateCarSoundSet then goes through
 * engine, tires, suspension knocks, wind, boost and fluids. A voice that could not be made stays
 * null and is skipped. The knock timers, knock volumes and the fluid flag live in CarSounds
 * between ticks, because knocks and splashes start on a change and not on a level. The crash index
 * and damage formulas at the end keep no state.
 */
#include "CarSounds.h"
#include "common/log/Log.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
const Ogre::Vector3 Still(0, 0, 0); // every car sound is given velocity zero

void Place(SoundVoice* v, const Ogre::Vector3& p)
{
    if (v) v->setPosition(p, Still);
}
void Gain(SoundVoice* v, float g)
{
    if (v) v->setGain(g);
}

// Tire sound of one surface type: which set, gain, pitch blend and pitch factor.
struct TireSound
{
    int set; // 0 asphalt, 1 grass, 2 gravel
    float gain, blend, pitch;
};
// The blend is the share of the pitch that is lost as the wheel gets faster; the pitch factor
// scales the result.
TireSound TireSoundOf(int surfaceType)
{
    switch (surfaceType)
    {
    case 1:
        return {0, 0.4f, 0.4f, 0.8f}; // asphalt
    case 2:
        return {1, 0.7f, 0.25f, 1.0f}; // grass
    case 3:
        return {2, 0.7f, 0.4f, 1.0f}; // gravel
    case 4:
        return {0, 0.5f, 0.25f, 0.7f}; // concrete
    case 5:
        return {1, 0.5f, 0.25f, 1.0f}; // sand
    default:
        return {0, 0.f, 0.4f, 1.0f}; // none, cobbles and others: silent
    }
}

void EngineSounds(CarSounds& s, const CarSoundInput& in, const CarSoundParams& car,
                  const CarSoundVolumes& vol)
{
    if (s.engine)
    {
        const bool isCar = car.vehicleType == 0;
        // For vehicle type 0 the rpm itself is passed as the pitch; other types keep a pitch of 1.
        // Such a car is heard at half gain with the throttle closed, while the others go silent.
        s.engine->setPitch(isCar ? float(in.rpm) : 1.f);
        const float g = isCar ? 0.5f * in.throttle + 0.5f : in.throttle;
        s.engine->setGain(g * car.engineVolMul * vol.engine);
        Place(s.engine.get(), in.pos);
    }
    if (s.turbo)
    {
        Place(s.turbo.get(), in.pos);
        s.turbo->setPitch(float(in.rpm) / car.turboRpmMax);
        // Rises linearly between the two rpm limits: with 3500 and 8000, 5750 rpm gives 0.5. The
        // floor of 0.001 leaves the turbo practically silent below the lower limit.
        float f = (float(in.rpm) - car.turboRpmMin) / (car.turboRpmMax - car.turboRpmMin);
        f = std::min(std::max(f, 0.001f), 1.f);
        s.turbo->setGain((in.throttle * car.turboVolMax + car.turboVolIdle) * f * vol.turbo * vol.engine);
    }
}

void TireSounds(CarSounds& s, const CarSoundInput& in, const CarSoundVolumes& vol)
{
    std::vector<VoicePtr>* sets[3] = {&s.tireAsphalt, &s.tireGrass, &s.tireGravel};
    // The input and the voice lists may have different wheel counts, so the shorter one ends the
    // loop.
    for (size_t i = 0; i < in.wheels.size() && i < s.tireAsphalt.size(); ++i)
    {
        const WheelSoundInput& w = in.wheels[i];
        const TireSound t = TireSoundOf(w.surfaceType);
        // Goes from 0 at speed 5 to 1 at speed 15. On asphalt (blend 0.4, factor 0.8) the pitch
        // falls from 0.8 to 0.6 * 0.8 = 0.48 over that span.
        const float c = std::clamp((w.speed - 5.f) * 0.1f, 0.f, 1.f);
        const float pitch = std::min(std::max((1.f - t.blend) + (1.f - c) * t.blend, 0.25f), 2.f) * t.pitch;
        for (int k = 0; k < 3; ++k)
        {
            SoundVoice* v = (*sets[k])[i].get();
            if (!v) continue;
            if (k != t.set)
            {
                // The sets not in use are muted on each pass, otherwise a wheel that changes
                // surface would keep its old sound.
                v->setGain(0.f);
                continue;
            }
            v->setPosition(w.pos, Still);
            v->setGain(t.gain * w.squeal * vol.tires);
            v->setPitch(pitch);
        }
    }
}

void KnockSounds(CarSounds& s, std::vector<WheelBumpDetector>& bumps, const CarSoundInput& in,
                 int vehicleType, const CarSoundVolumes& vol, float dt)
{
    const float k = vehicleType == 0 ? 1.f : vehicleType == 5 ? 2.f : 0.f; // car, hovercraft
    // Other vehicle types have no knocks, so their detectors and timers stay as they are.
    if (k == 0.f) return;
    for (size_t i = 0; i < in.wheels.size() && i < bumps.size() && i < s.bumpTime.size(); ++i)
    {
        const WheelSoundInput& w = in.wheels[i];
        WheelBumpDetector& b = bumps[i];
        b.Update(k * w.suspVel, k * w.suspDisp, dt);
        if (b.JustEnded())
        {
            // The knock grows with the size of the bump and the car's speed: a difference of 0.2
            // at speed 20 gives 0.8 with k = 1.
            const float size = std::clamp((b.endValue - b.startValue) * k * in.speed * 0.2f, 0.f, 1.2f);
            // A knock replaces the one still sounding only if it is louder or if that one is older
            // than 0.22 s, so a run of small bumps does not keep restarting it.
            if (size > 0.1f && (size > s.bumpVol[i] || s.bumpTime[i] > 0.22f))
            {
                s.bumpVol[i] = size;
                s.bumpTime[i] = 0;
            }
        }
        if (SoundVoice* v = s.bump[i].get())
        {
            v->setPosition(w.pos, Still);
            // The voice is shaped by its gain alone, which falls linearly with time. At volume 1
            // it starts at 1.2, clamped to 1, and reaches zero after 1.2 / 4 = 0.3 s.
            const float g = 0.7f * s.bumpVol[i] + 0.5f - (2.f * s.bumpVol[i] + 2.f) * s.bumpTime[i];
            v->setGain(std::clamp(g, 0.f, 1.f) * vol.susp);
        }
        if (s.bumpTime[i] < 5.f) s.bumpTime[i] += dt;
    }
}

void FluidSounds(CarSounds& s, const CarSoundInput& in, const CarSoundVolumes& vol)
{
    const float fluidSum = in.FluidSum();
    const bool mud = in.Mud();
    // The sum adds up wheel depths, so two wheels at 0.6 are enough. The splash starts only on the
    // tick that passes 1; the sum has to drop to 1 or less before another can start.
    if (fluidSum > 1.f && !s.inFluid)
    {
        // Picks the splash by speed in steps of 15: 20 gives the second one, 30 and above the
        // third.
        const int j = std::min(int(in.vel / 15.f), 2);
        const float g = std::min(in.vel / 30.f + 0.3f, 3.f) * vol.flSplash;
        SoundVoice* w = j >= 0 ? s.waterSplash[size_t(j)].get() : nullptr;
        if (w && !w->isPlaying())
        {
            w->setGain(g * (mud ? 0.6f : 1.f));
            w->setPosition(in.pos, Still);
            w->start();
        }
        // Played on entering water as well as mud; in mud it is the water splash that is turned
        // down to 0.6.
        if (s.mudSplash && !s.mudSplash->isPlaying())
        {
            s.mudSplash->setGain(g);
            s.mudSplash->setPosition(in.pos, Still);
            s.mudSplash->start();
        }
    }
    // Updated after the test above, which needs the previous tick's value.
    s.inFluid = fluidSum > 1.f;

    if (s.mudCont)
    {
        // Needs spinning wheels as well as mud: a mudSpin of 0.4 already gives the full gain.
        const float m = mud && fluidSum > 0.1f ? 2.5f * in.mudSpin : 0.f;
        s.mudCont->setGain(std::min(m, 1.f) * vol.flCont * 0.85f);
        s.mudCont->setPitch(std::max(std::min(0.35f * m, 2.f), 0.7f));
        s.mudCont->setPosition(in.pos, Still);
    }
    if (s.waterCont)
    {
        // Silent above a sum of 3.9, as with four wheels fully under water. In between the gain is
        // full from a speed of 20, and the pitch climbs from 0.7 at 21 to 1.3 at 39.
        const float w = !mud && fluidSum > 0.1f && fluidSum < 3.9f ? in.vel / 30.f : 0.f;
        s.waterCont->setGain(std::min(1.5f * w, 1.f) * vol.flCont);
        s.waterCont->setPitch(std::max(std::min(w, 1.3f), 0.7f));
        s.waterCont->setPosition(in.pos, Still);
    }
}
} // namespace

float CarSoundInput::FluidSum() const
{
    float sum = 0;
    for (const auto& w : wheels)
        if (w.fluidKind >= 0) sum += w.fluidDepth;
    return sum;
}

bool CarSoundInput::Mud() const
{
    // One wheel in mud is enough to switch the whole car from the water to the mud sound.
    return std::any_of(wheels.begin(), wheels.end(),
                       [](const WheelSoundInput& w) { return w.fluidKind >= 1; });
}

void CarSounds::Resize(int wheels)
{
    const size_t n = size_t(std::max(wheels, 0));
    for (auto* v : {&tireAsphalt, &tireGrass, &tireGravel, &bump}) v->resize(n);
    // A timer of 5 puts the last knock long in the past, so the gain formula in KnockSounds gives
    // zero until a first knock.
    bumpTime.assign(n, 5.f);
    bumpVol.assign(n, 0.f);
}

void CarSounds::Create(SoundPort& port, const std::string& engineName, const std::string& turboName,
                       int wheels, bool twoD)
{
    const auto t0 = std::chrono::steady_clock::now();
    Resize(wheels);
    auto make = [&](const std::string& name)
    {
        VoicePtr v = port.createInstance(name);
        if (v) v->set2D(twoD);
        return v;
    };
    engine = make(engineName);
    if (engine)
    {
        engine->setKeepAllLayers(true);
        engine->start();
    }
    if (!turboName.empty())
    {
        turbo = make(turboName);
        if (turbo)
        {
            turbo->setKeepAllLayers(true);
            turbo->start();
        }
    }
    // At least 1, as it divides the wheel number below.
    const float n = float(std::max(wheels, 1));
    for (size_t i = 0; i < size_t(wheels); ++i)
    {
        tireAsphalt[i] = make("asphalt");
        for (auto* set : {&tireGrass, &tireGravel})
        {
            (*set)[i] = port.createInstance(set == &tireGrass ? "grass" : "gravel");
            if (!(*set)[i]) continue;
            (*set)[i]->seek(float(i) / n);
            (*set)[i]->set2D(twoD);
        }
    }
    for (size_t i = 0; i < size_t(wheels); ++i)
    {
        // There are four knock sounds; a fifth wheel takes bump0 again.
        bump[i] = make("bump" + std::to_string(i % 4));
        if (bump[i]) bump[i]->seek(float(i) / n);
    }
    for (int i = 0; i < 12; ++i)
    {
        char name[16];
        // Names count from 1 and indices from 0: index 4 is crash/05.
        std::snprintf(name, sizeof name, "crash/%02d", i + 1);
        crash[size_t(i)] = make(name);
    }
    scrap = make("crash/scrap");
    screech = make("crash/screech");
    wind = make("wind");
    boost = make("boost");
    for (int i = 0; i < 3; ++i) waterSplash[size_t(i)] = make("water" + std::to_string(i + 1));
    mudSplash = make("mud1");
    mudCont = make("mud_cont");
    waterCont = make("water_cont");
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    LogO(":::* Time car Sounds: " + std::to_string(long(ms)) + " ms");
}

void UpdateCarSoundSet(CarSounds& s, std::vector<WheelBumpDetector>& bumps, const CarSoundInput& in,
                       const CarSoundParams& car, const CarSoundVolumes& vol, float dt)
{
    EngineSounds(s, in, car, vol);
    TireSounds(s, in, vol);
    KnockSounds(s, bumps, in, car.vehicleType, vol, dt);
    if (s.wind)
    {
        const float v = car.vehicleType == 1 ? in.vel * 0.7f : in.vel; // spaceship
        // The gain is the square of this, so wind stays faint at low speed: 25 gives 0.25, and 50
        // or more the full gain.
        const float a = 0.02f * std::fabs(v);
        s.wind->setGain(std::min(a * a, 1.f) * vol.env);
        s.wind->setPosition(in.pos, Still);
    }
    if (s.boost)
    {
        s.boost->setGain(in.boostAmount * 0.55f * vol.engine);
        s.boost->setPosition(in.pos, Still);
    }
    FluidSounds(s, in, vol);
}

int CrashSoundIndex(float impact)
{
    // Twelve steps over an impact of 30, clamped at both ends: 1 gives 0 and is raised to 1, 12
    // gives 4, 30 gives 12 and is cut to 11.
    return std::clamp(int(impact / 30.f * 12.f), 1, 11);
}

float CrashDamage(float impact, int damageType, float damageMul, float hitSum)
{
    if (damageType <= 0) return 0;
    if (damageType == 1) return impact * damageMul * hitSum * 0.5f;
    // Other types punish hard hits more and light ones less than type 1. With both factors at 1,
    // an impact of 6 costs about 0.9 instead of 3, one of 30 costs 45 instead of 15.
    return std::pow(std::min(impact / 30.f, 1.f), 1.4f) * impact * damageMul * hitSum * 1.5f;
}

float ScrapeDamage(float scrape, int damageType, float damageMul, float hitSum, float dt)
{
    if (damageType <= 0) return 0;
    // Scaled by dt, so the tick rate does not change the total: a second of full scraping costs 1
    // point with type 1 and 11.5 with the others, both factors being 1.
    return damageMul * scrape * dt * hitSum * (damageType == 1 ? 1.0f : 11.5f);
}
