/*
 * Brings a car's scene objects in line with one pose: body, camera, lamps, flames, wheels with
 * their particles and skid marks, and brakes. Update runs the parts in a fixed order, as the
 * brakes copy wheel positions set by UpdateWheel, and the marks are faded before the wheels extend
 * them and built after. Beam, pause and bounds work happens on every call, the rest only for a new
 * pose. The state carried between poses is mostly for spotting changes: the last lamp states,
 * reset and camera requests, besides the trail strengths and the count since a reset.
 */
#include "game/car/CarModel.h"
#include "game/car/CarDebugText.h"
#include "game/car/TireMarks.h"
#include "render/Views.h"
#include "vehicle/CarPreview.h"
#include "game/camera/ChaseCamera.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/Car.h"
#include "vehicle/GameSim.h"
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreLight.h>
#include <OgreParticleAffector.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreSceneNode.h>
#include <OgreStringConverter.h>
#include <algorithm>

namespace
{
const float kTrailOverGround = 0.02f; // skid marks just over the terrain, not in it

// Only the first emitter is set; a null system or one without emitters is passed over, as
// getEmitter(0) needs one to exist.
void SetRate(Ogre::ParticleSystem* ps, float rate)
{
    if (ps && ps->getNumEmitters() > 0) ps->getEmitter(0)->setEmissionRate(rate);
}
} // namespace

void CarModel::Update(vl::CarPose& P, vl::CarPose& C, float dt)
{
    // While there is no beam the flag stays up, so the waiting material is applied once a beam
    // exists.
    if (beamMtrSet && itBeam)
    {
        itBeam->setMaterialName(beamMtr.load(), Ogre::RGN_AUTODETECT);
        ApplyBeamFade(beamMtr.load());
        beamMtrSet = false;
    }
    // Set ahead of the new-pose test, so that a pause freezes the particles even on frames that
    // bring no pose.
    const float speedFactor = app && app->sim && app->sim->paused ? 0.f : 1.f;
    for (Ogre::ParticleSystem* ps : particles) ps->setSpeedFactor(speedFactor);
    // OGRE only grows a system's bounds: the systems that follow the car about the track would
    // soon be drawn in every view, empty or far. Theirs are this frame's particles.
    for (Ogre::ParticleSystem* ps : parWheel)
        if (ps) ps->setBounds(Ogre::AxisAlignedBox::BOX_NULL);
    if (parSparks) parSparks->setBounds(Ogre::AxisAlignedBox::BOX_NULL);

    // Clearing the flag in the caller's pose keeps the same pose from being applied twice.
    if (!P.isNew) return;
    P.isNew = false;
    if (!ndMain) return;

    ndMain->setPosition(P.pos);
    if (vehType == VT_Sphere) // hovAngle holds the negated heading, in radians
        ndMain->setOrientation(Ogre::Quaternion(Ogre::Radian(P.hovAngle), Ogre::Vector3::UNIT_Y));
    else if (vehType == VT_Spaceship)
        ndMain->setOrientation(P.rot * Ogre::Quaternion(Ogre::Degree(P.hovAngle), Ogre::Vector3::UNIT_X));
    else
        ndMain->setOrientation(P.rot);
    ndMain->_getFullTransform();

    // Two points 1.1 to either side along the body's own x axis, raised 0.5 along the world's y
    // whatever the car's tilt.
    const Ogre::Vector3 v = 1.1f * (P.rot * Ogre::Vector3::UNIT_X);
    sidePos1 = P.pos + v + Ogre::Vector3(0, 0.5f, 0);
    sidePos2 = P.pos - v + Ogre::Vector3(0, 0.5f, 0);

    const Settings* s = settings();
    if (camera && type != CMT_Remote) camera->Apply(C);
    // The sum is halved before it is set: fov_min 90, fov_boost 10 and a boost of 0.5 give (90 +
    // 5) * 0.5 = 47.5 degrees.
    if (car && cameraRec && cameraRec->cam && s)
        cameraRec->cam->setFOVy(Ogre::Degree((s->fov_min + s->fov_boost * car->dynamics.GetView().fovBoost) * 0.5f));

    // -1 means the camera is in no fluid; it stays so with more than one local player.
    camFluid = -1;
    camFluidDepth = 0.f;
    if (s && s->game.local_players == 1 && app->scene)
    {
        const Ogre::Vector3& c = C.camPos;
        const auto& fl = app->scene->fluids;
        for (size_t i = 0; i < fl.size(); ++i)
        {
            // The box's pos is the middle of its surface: size.y reaches down from it, while x and
            // z spread half their size each way, with a margin of 0.2 all round.
            const Ogre::Vector3 &p = fl[i].pos, &sz = fl[i].size;
            if (c.y > p.y - sz.y - 0.2f && c.y < p.y + 0.2f && std::fabs(c.x - p.x) < sz.x / 2 + 0.2f &&
                std::fabs(c.z - p.z) < sz.z / 2 + 0.2f)
            {
                camFluid = int(i);
                // 0.5 below the surface gives 1.5, and 1 or deeper gives the full 3. In the margin
                // above the surface the depth is 0.
                camFluidDepth = std::clamp(p.y - c.y, 0.f, 1.f) * 3.f;
                break;
            }
        }
    }

    // Both branches give 180 degrees for an unturned car.
    if (vehType == VT_Sphere)
        heading = P.hovAngle * 180.f / Ogre::Math::PI + 180.f;
    else
        heading = (P.rot * Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y)).getYaw(true).valueDegrees() + 90.f;

    UpdateLamps(P);
    UpdateFlames(P);
    if (marks) marks->Fade(dt);
    float smokeRate = 0.f, smokeKmh = 0.f, kmh = 0.f;
    int wheels = 0;
    for (int w = 0; w < numWheels && w < vl::CarPose::MaxWheels; ++w, ++wheels)
    {
        const float rate = UpdateWheel(P, w, dt);
        smokeRate += rate;
        smokeKmh += rate * P.whVel[w] * 3.6f;
        kmh += P.whVel[w] * 3.6f;
    }
    // The car's smoke fades as one: faster the faster its smoking wheels turn.
    if (Ogre::ParticleSystem* smoke = parWheel[PAR_Smoke]; smoke && s && s->particles && wheels > 0)
    {
        // The mean speed is weighted by smoke: rates of 30 at 100 km/h and 10 at 20 km/h give 3200
        // / 40 = 80. With no smoke the weights would sum to 0, so the plain mean is used.
        const float v = smokeRate > 0.f ? smokeKmh / smokeRate : kmh / float(wheels);
        for (unsigned short i = 0; i < smoke->getNumAffectors(); ++i)
            if (smoke->getAffector(i)->getType() == "ColourFader")
            {
                // At 80 km/h alpha falls by 0.2 + 1.84 = 2.04 a second.
                smoke->getAffector(i)->setParameter("alpha", Ogre::StringConverter::toString(-0.2f - 0.023f * v));
                break;
            }
    }
    if (marks) marks->Build(); // once a frame, for every view
    UpdateDebugText();

    for (int w = 0; w < numWheels; ++w)
        if (ndBrake[w] && ndWheel[w])
        {
            Ogre::SceneNode* n = ndBrake[w];
            n->setPosition(ndWheel[w]->getPosition());
            // The body's orientation, not the wheel's, so the brake does not spin. The turns that
            // follow are relative to the node, so their order matters.
            n->setOrientation(ndMain->getOrientation());
            n->yaw(Ogre::Degree(-90));
            n->setScale(w % 2 ? Ogre::Vector3(-1, 1, 1) : Ogre::Vector3::UNIT_SCALE);
            n->pitch(Ogre::Degree(180));
            // Only the first two wheels steer their brakes.
            if (w < 2) n->yaw(Ogre::Degree(-P.whSteer[w]));
            n->_getFullTransform();
        }
    // Stops at 11, enough for the "more than 10" test in UpdateWheel. UpdateCamChange comes after
    // it, so a reset found there starts from 0.
    if (framesSinceReset <= 10) ++framesSinceReset;
    UpdateCamChange();
}

// Brake flares, reverse lamps and headlights are touched only when their state changes; the power
// of thrust, boost and brake lights is set for each pose.
void CarModel::UpdateLamps(const vl::CarPose& P)
{
    const Settings* s = settings();
    const bool lightsCar = s && s->li_car;
    // In a preview mode brakeOn keeps its value, and the brake lights below follow brakeOn, not
    // the pose.
    if (P.braking != brakeOn && carPreviewMode == 0)
    {
        brakeOn = P.braking;
        if (bbsBrake) bbsBrake->setVisible(brakeOn && visible);
    }
    if (P.reverse != reverseOn)
    {
        for (CarLight& l : lights)
            if (l.kind == LI_Reverse) l.light->setVisible(P.reverse);
        if (bbsReverse) bbsReverse->setVisible(P.reverse && lightsCar);
        reverseOn = P.reverse;
    }
    if (car && car->lightsOn != lightsOn)
    {
        lightsOn = car->lightsOn;
        for (CarLight& l : lights)
            if (l.kind == LI_Front) l.light->setVisible(lightsOn);
        if (bbsFront) bbsFront->setVisible(lightsOn && lightsCar);
    }
    const float bright = s ? s->li_bright : 1.f;
    for (CarLight& l : lights)
    {
        // -1 marks the kinds with no amount of their own, which are skipped; an amount of 0 still
        // goes through, so that the light is turned off.
        float amount = -1.f;
        if (l.kind == LI_Thrust) amount = P.thrust;
        else if (l.kind == LI_Boost) amount = P.boost;
        else if (l.kind == LI_Brake) amount = brakeOn ? 1.f : 0.f;
        if (amount < 0.f) continue;
        l.light->setPowerScale(amount * l.basePower * bright);
        l.light->setVisible(amount > 0.1f);
    }
}

void CarModel::UpdateFlames(const vl::CarPose& P)
{
    const Settings* s = settings();
    if (s && s->particles && car)
    {
        const float d = car->dynamics.GetView().damage; // the tick's copy: the main thread never reads the live car
        // Damage weakens the boost flame: factor 1.4 at 0, 1.0 at 40, 0.61 at 79, and nothing from
        // 80 on. Thrust below loses less, half at 100.
        const float g = d >= 80.f ? 0.f : std::max(0.f, 1.4f - 0.01f * d);
        for (Ogre::ParticleSystem* ps : parBoost) SetRate(ps, P.boost * 40.f * g);
        for (auto& pair : parThrust)
            for (Ogre::ParticleSystem* ps : pair) SetRate(ps, P.thrust * 60.f * (1.f - 0.005f * d));
    }
    if (parSparks && parSparks->getNumEmitters() > 0)
    {
        Ogre::ParticleEmitter* e = parSparks->getEmitter(0);
        if (P.hitIntensity > 0.f && s && s->particles)
        {
            e->setPosition(P.hitPos);
            e->setDirection(P.hitNormal);
            // The speed counts up to 160: a hit at 200 with intensity 0.5 and particles_len 1
            // emits 80 a second.
            e->setEmissionRate(s->particles_len * std::min(P.hitSpeed, 160.f) * P.hitIntensity);
            e->setParticleVelocity(P.hitParVel);
        }
        else
            e->setEmissionRate(0.f);
    }
}

// Places the wheel, then works out its smoke, mud and dust from slip, speed and ground, and feeds
// the emitters and the skid mark. Returns the smoke rate, by which Update weights the wheel's
// speed, or 0 with particles off. A track ghost only has its wheel placed.
float CarModel::UpdateWheel(const vl::CarPose& P, int w, float dt)
{
    if (!ndWheel[w]) return 0.f;
    ndWheel[w]->setPosition(P.whPos[w]);
    ndWheel[w]->setOrientation(P.whRot[w]);
    ndWheel[w]->_getFullTransform();
    if (type == CMT_TrackGhostCar) return 0.f;

    const Settings* s = settings();
    const float r = tireRadius[w], kmh = P.whVel[w] * 3.6f, sp = P.whSquealPitch[w], sq = P.whSqueal[w];
    // A negative pitch turns off smoke, mud, dust and the mark's alpha together, as this is a
    // factor of each.
    const float on = sp >= 0.f ? 1.f : 0.f;
    const float V = 8.f * sq - 2.f * sp + 2.f * sp * sq;
    // Strength builds with squeal and drains at 7 a second. With sq = 1, V is 8 at any pitch, a
    // net gain of 1 a second; with sq = 0.5 and sp = 1 it is 3, so the trail fades.
    trailAlpha[w] += std::min(dt * std::max(V, 0.f), 12.f);
    // The limit lies above the 1 that a is cut to, so after a long slide smoke holds its full
    // strength briefly before it weakens.
    trailAlpha[w] = std::max(0.f, std::min(trailAlpha[w], 1.5f) - 7.f * dt);
    const float a = std::min(trailAlpha[w], 1.f);
    const float L = on * (s ? s->particles_len : 1.f);
    float smoke = kmh * 30.f * sq * a * L * 0.45f;
    float mud = sp < 1.4f ? 0.f : sq * a * 8.f * std::min(sp, 5.f) * L;
    float dust = (std::min(kmh, 140.f) / 3.5f + sp) * L;
    // At 70 km/h the base is 0.3 + 0.8 = 1.1, giving 0.77 for the first two wheels and 1.21 for
    // the others.
    float dustSize = (std::min(kmh, 140.f) * 0.6f / 140.f + 0.8f) * (w < 2 ? 0.7f : 1.1f);

    const vl::Scene* sc = app ? app->scene : nullptr;
    const vl::TerrainLayer* layer = nullptr;
    if (sc)
    {
        // whTerMtr counts from 1, with 0 for a wheel off the terrain: 1 picks layers[0], which in
        // turn is an index into layersAll. The clamp keeps a number beyond the used layers on the
        // last one.
        if (P.whTerMtr[w] > 0 && !sc->tds.empty() && !sc->tds[0].layers.empty())
        {
            const auto& used = sc->tds[0].layers;
            const int n = int(used.size());
            layer = &sc->tds[0].layersAll[size_t(used[size_t(std::clamp(P.whTerMtr[w] - 1, 0, n - 1))])];
        }
        else
            layer = &sc->roadLayers[sc->road1mtr ? 0 : std::clamp(P.whRoadMtr[w], 0, 3)];
    }
    float layerSmoke = 1.f;
    Ogre::ColourValue tclr(0.1f, 0.1f, 0.1f, 1.f);
    if (layer)
    {
        dust *= layer->dust;
        dustSize *= layer->dustS;
        mud *= layer->mud;
        smoke *= layer->smoke;
        layerSmoke = layer->smoke;
        tclr = layer->tcl;
    }
    // Road materials 30 to 59 are pipes, which give no dust and no base mark.
    const bool pipe = P.whRoadMtr[w] >= 30 && P.whRoadMtr[w] < 60;
    if (pipe || P.whH[w] > 0.1f) dust = 0.f;

    if (s && s->particles)
    {
        const Ogre::Vector3 dn = -P.carY;
        // Puts the wheel's emitter k radii from its centre along carY, emitting the opposite way.
        // Returns null if the wheel has no emitter of that kind.
        auto place = [&](int kind, float k, float rate) -> Ogre::ParticleEmitter*
        {
            Ogre::ParticleEmitter* e = WheelParticles(kind, w);
            if (!e) return nullptr;
            e->setPosition(P.whPos[w] + P.carY * r * k);
            e->setDirection(dn);
            e->setEmissionRate(rate);
            return e;
        };
        // 0.8 seconds at 20 km/h, and down to the shortest 0.12 from about 31 km/h.
        if (Ogre::ParticleEmitter* e = place(PAR_Smoke, 0.7f, smoke)) e->setTimeToLive(std::max(2.f - 0.06f * kmh, 0.12f));
        place(PAR_Mud, 0.7f, mud);
        place(PAR_Dust, 0.31f, dust);
        SetWheelParticleSize(PAR_Dust, w, dustSize);
        const float h = P.whH[w], vb = P.speed, spin = std::fabs(P.whSpin[w]), pl = s->particles_len;
        // At speed 20 the first factor has reached its limit of 80; with h = 0.5 on a car that
        // gives 80 * 0.55 = 44, times the length setting. From h = 1 there is no splash.
        const float water = P.whFluidType[w] == 0 && vb > 10.f && h < 1.f
                                ? std::min(5.f * vb, 80.f) * (h * (vehType == VT_Hovercraft ? 0.2f : 0.9f) + 0.1f) * pl
                                : 0.f;
        if (Ogre::ParticleEmitter* e = place(PAR_FluidWater, 0.51f, water))
        {
            e->setMinParticleVelocity(0.07f * vb);
            e->setMaxParticleVelocity(0.2f * vb);
        }
        // Both muds follow wheel spin instead of car speed: spin 40 at h = 0.5 gives 30 here and
        // 60 for the soft kind.
        place(PAR_FluidMud, 0.51f, P.whFluidType[w] == 2 && spin > 30.f ? std::min(1.5f * spin, 80.f) * h * pl : 0.f);
        place(PAR_FluidMudSoft, 0.51f, P.whFluidType[w] == 1 && spin > 30.f ? std::min(3.f * spin, 160.f) * h * pl : 0.f);
    }
    if (s && s->trails && marks)
    {
        // Ground that smokes little gets a faint mark even before trailAlpha has built up.
        const float g = !pipe && layerSmoke < 0.5f ? 0.14f : 0.f;
        marks->SetColour(w, Ogre::ColourValue(tclr.r, tclr.g, tclr.b,
                                              (std::min(0.7f * trailAlpha[w], 1.f) * 0.6f + g) * on * tclr.a));
        if (framesSinceReset > 10) marks->SetWidth(w, trailWidth[w]);
        Ogre::Vector3 at = P.whPos[w] + P.carY * r * 0.9f;
        // on terrain the mark lies just over the ground, whatever the wheel's lift
        if (P.whTerMtr[w] > 0 && sc && !sc->tds.empty() && app->terrains)
            at.y = app->terrains->TerrainHeight(at.x, at.z) + kTrailOverGround;
        marks->Follow(w, at);
    }
    return s && s->particles ? smoke : 0.f;
}

// Acts on the start of a request, not while it lasts: a reset or camera key held over many poses
// counts once.
void CarModel::UpdateCamChange()
{
    if (!car) return;
    const bool reset = car->resetRequested;
    if (reset && !prevReset)
    {
        if (camera) camera->SetFirstUpdate();
        framesSinceReset = 0;
        ClearTrails();
    }
    prevReset = reset;
    const int q = car->cameraChange.load();
    if (q != 0 && prevCamReq == 0 && !(app && app->menuShown))
    {
        // With ctrl held, the first car's request picks the player whose camera the mouse moves;
        // otherwise it changes this car's view.
        if (!(app && app->ctrlHeld) || index != 0)
        {
            if (camera)
            {
                camera->Next(q < 0, app && app->shiftHeld);
                // Stored plus one, so that 0 can mean no view is remembered.
                if (app && index < 16) app->rememberedView[index] = camera->GetViewIndex() + 1;
            }
        }
        else if (app)
        {
            const int n = std::max(1, settings() ? settings()->game.local_players : 1);
            // Wraps both ways: q = -1 from player 0 of 4 gives 3.
            app->mouseCamPlayer = ((q + n + app->mouseCamPlayer) % n + n) % n;
        }
    }
    // Kept even while the menu is shown, so a key still held when it closes does not change the
    // view.
    prevCamReq = q;
}

void CarModel::UpdateDebugText()
{
    if (!car || ndWheel.empty() || !ndWheel[0]) return;
    const Settings* s = settings();
    dbgText = WheelSurfaceText(car->dynamics.GetView(), numWheels, s && s->car_dbgsurf);
}
