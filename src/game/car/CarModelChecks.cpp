/*
 * Holds the car model's checkpoint progress, beam, paint, visibility and teardown. ResetChecks and
 * UpdateNextCheckpoint keep the progress and choose the beam's material, while PlaceBeam moves the
 * scene node on the main thread. GetTrackProgress turns the same progress into a percentage and
 * uses lapResets to notice a reset that happened meanwhile on the simulation thread. Scene objects
 * may be absent, so their pointers are tested before use, and Destroy sets them back to null.
 */
#include "game/car/CarModel.h"
#include "game/car/TireMarks.h"
#include "game/camera/ChaseCamera.h"
#include "common/settings/Settings.h"
#include "render/CarPaintLook.h"
#include "render/HlmsPbs.h"
#include "render/RenderQueue.h"
#include "common/road/SplineRoad.h"
#include "vehicle/GameSim.h"
#include <MyGUI_Gui.h>
#include <MyGUI_TextBox.h>
#include <OgreBillboardSet.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreLight.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreParticleSystem.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <algorithm>

void CarModel::ResetChecks(bool measure)
{
    ++lapResets; // odd until this returns
    // Its destructor makes the count even again on each way out, including the early return
    // without a road.
    struct Done
    {
        std::atomic<unsigned>& n;
        ~Done() { ++n; }
    } done{lapResets};
    chkChanged = true;
    curChk = -1;
    passedChks = 0;
    camChk = -1;
    camViewSaved = -1;
    trackPercent = 0.f;
    const SplineRoad* road = app ? app->road : nullptr;
    if (!road) return;
    const bool rev = settings() && settings()->game.trk_reverse;
    nextChk = rev ? road->iChkId1Rev : road->iChkId1;
    UpdateNextCheckpoint();
    if (index < 6 && app->trails[index]) app->trails[index]->iCurChk = 0;
    const auto& chks = road->mChks;
    // Only a call with measure set takes the distances anew; the resets at the start box and at
    // lap ends pass false and keep the earlier lengths.
    if (measure && !chks.empty())
    {
        distToFirst = startPos.distance(chks[size_t(road->iChkId1)].pos);
        distToLast = chks[size_t(road->iChkId1Rev)].pos.distance(startPos);
        trackLen = distToFirst + distToLast + road->chksRoadLen;
    }
}

void CarModel::UpdateNextCheckpoint()
{
    chkChanged = true;
    const SplineRoad* road = app ? app->road : nullptr;
    if (type != CMT_Local || !road || road->mChks.empty()) return;
    const int n = int(road->mChks.size());
    const char* mtr = "checkpoint_normal";
    if (passedChks != n || curChk == -1)
        mtr = "checkpoint_normal";
    else
    {
        const Settings* s = settings();
        const bool single = !s || (s->game.local_players <= 1 && s->game.champ_num < 0 && s->game.chall_num < 0);
        mtr = "checkpoint_lap";
        if (!single && app->sim && index < app->sim->lapTimer.Count())
        {
            // L counts the laps completed before the one about to end. With N 3, L 1 gives
            // checkpoint_lastlap, as one more lap follows, and L 2 gives checkpoint_finish.
            const int L = app->sim->lapTimer.Entry(index).lapCount, N = s->game.num_laps;
            mtr = N == L + 2 ? "checkpoint_lastlap" : N == L + 1 ? "checkpoint_finish" : "checkpoint_lap";
        }
    }
    // The name is stored before the flag, so a thread that sees the flag set also finds the new
    // name. The names are string literals, so the pointer stays valid.
    beamMtr = mtr;
    beamMtrSet = true;
}

void CarModel::PlaceBeam()
{
    const SplineRoad* road = app ? app->road : nullptr;
    if (type != CMT_Local || !ndBeam || !road || road->mChks.empty()) return;
    const int n = int(road->mChks.size());
    // The same test as in UpdateNextCheckpoint: with all checkpoints passed, the beam marks the
    // start and not nextChk.
    const bool toStart = passedChks == n && curChk != -1;
    const int next = std::clamp(nextChk.load(), 0, n - 1);
    const Ogre::Vector3 target = toStart ? startPos : road->mChks[size_t(next)].pos;
    ndBeam->setPosition(target + Ogre::Vector3(0, -10, 0));
    ndBeam->setScale(5, 44, 5);
    const Settings* s = settings();
    ndBeam->setVisible(s && s->check_beam && !app->replayPlayback);
    ndBeam->_getFullTransform();
}

void CarModel::ShowCheckpointBeam(bool show)
{
    if (ndBeam) ndBeam->setVisible(show && !(app && app->replayPlayback));
}

void CarModel::GetTrackProgress()
{
    const SplineRoad* road = app ? app->road : nullptr;
    if (!IsPlayer() || !road || road->mChks.empty() || !ndMain) return;
    // Taken before any progress is read, so that a reset during the sums below shows up as a
    // changed count.
    const unsigned resets = lapResets.load();
    const auto& chks = road->mChks;
    const int n = int(chks.size());
    const Ogre::Vector3 P = ndMain->getPosition(), S = startPos;
    const auto& cn = chks[size_t(std::clamp(nextChk.load(), 0, n - 1))];
    const auto& cc = chks[size_t(std::clamp(std::max(curChk.load(), 0), 0, n - 1))];
    const bool rev = settings() && settings()->game.trk_reverse;
    const float d1 = rev ? distToLast : distToFirst;
    const int k = passedChks;
    float base = k == 0 ? 0.f : d1;
    // From the second checkpoint on, the road already covered is added to the first leg. The
    // branches below add the part of the current leg: base 400 and a 50 on a length of 1000 make
    // 45 percent.
    if (k > 1) base += chks[size_t(std::min(k - 2, n - 1))].dist[rev ? 1 : 0];
    auto clamp01 = [](float t) { return std::clamp(t, 0.f, 1.f); };
    float a;
    if (k == 0)
        a = clamp01(P.distance(S) / (cn.pos.distance(S) - cn.r)) * d1;
    else if (k == n)
        a = clamp01(1.f - S.distance(P) / (cc.pos.distance(S) - cn.r)) * (rev ? distToFirst : distToLast);
    else
        a = clamp01(1.f - (P.distance(cn.pos) - cn.r) / (cc.pos.distance(cn.pos) - cc.r)) * (0.8f * cc.r + cc.pos.distance(cn.pos));
    // A lap is at most its whole length, whatever the measured distances say.
    const float percent = trackLen > 0.f ? std::clamp((a + base) * 100.f / trackLen, 0.f, 100.f) : 0.f;
    // Only ever raised here (main thread); the checkpoint step zeroes it on the simulation
    // thread. A value computed from the checkpoints of before a reset must not outlive it.
    float was = trackPercent.load();
    bool raised = false;
    // A failed exchange reloads was, so the loop ends either with percent stored or with a value
    // at least as high already there.
    while (percent > was && !(raised = trackPercent.compare_exchange_weak(was, percent)))
    {
    }
    // An odd count means a reset was running when the sums began, a changed one that a reset came
    // since. If 80 was stored just after a reset zeroed the value, it goes back to 0 here, unless
    // another thread has already replaced it. The strong exchange matters, as there is a single
    // try and the weak form may fail without cause.
    if (raised && (resets % 2 != 0 || lapResets.load() != resets))
    {
        float mine = percent;
        trackPercent.compare_exchange_strong(mine, 0.f);
    }
}

void CarModel::SetPaint()
{
    const Settings* s = settings();
    if (!s) return;
    // Brings any slot into 0 to 7, negative ones too: -1 becomes 7 and 9 becomes 1.
    const CarPaint& p = s->game.paints[size_t((colourSlot % 8 + 8) % 8)];
    const auto rgb = [](const PaintHsv& h)
    {
        const vl::render::MaterialDesc::Colour c = vl::render::PaintRgb(h);
        return Ogre::ColourValue(c[0], c[1], c[2], 1.f);
    };
    colour = p.type == 2 ? rgb(p.clr3[1]) : rgb(p.clr[0]);
    vl::render::HlmsPbs* pbs = app ? app->pbs : nullptr;
    const vl::render::MaterialDesc* now = paintDb && pbs ? pbs->GetDesc(paintDb->getName()) : nullptr;
    if (now)
    {
        // Works on a copy of the description and hands it over whole, so what the paint does not
        // set keeps its present value.
        vl::render::MaterialDesc d = *now;
        vl::render::ApplyCarPaint(p, d);
        if (!IsPlayer())
        {
            d.diffuse[3] = GhostAlpha; // seen through, as the ghost's other parts
            d.blend = vl::render::BlendDesc{"src_alpha", "one_minus_src_alpha"};
        }
        pbs->UpdateDatablock(paintDb->getName(), d);
    }
    if (nickText) nickText->setTextColour(MyGUI::Colour(colour.r, colour.g, colour.b, 1.f)); // the tag wears the car's paint
    const Ogre::ColourValue light = rgb(p.clr_light) * (s->bright * 1.17f * s->contrast);
    for (CarLight& l : lights)
        if (l.kind == LI_Under)
        {
            l.light->setDiffuseColour(light);
            l.light->setSpecularColour(light);
        }
}

void CarModel::ShowParticlesTrails(bool show)
{
    const Settings* s = settings();
    const bool f = show && s && s->particles;
    const uint8_t q76 = vl::render::RenderQueue(76), q108 = vl::render::RenderQueue(108);
    // parBoost has room for two systems, whatever the number of wheels.
    for (int w = 0; w < numWheels && w < 2; ++w)
        if (parBoost[w]) parBoost[w]->setVisible(f);
    for (Ogre::ParticleSystem* ps : parWheel)
        if (ps)
        {
            ps->setVisible(f);
            ps->setRenderQueueGroup(q108);
        }
    if (marks)
    {
        marks->setVisible(show && s && s->trails);
        marks->setRenderQueueGroup(q76);
    }
    if (parSparks)
    {
        parSparks->setVisible(f);
        parSparks->setRenderQueueGroup(q108);
    }
    for (auto& pair : parThrust)
        for (Ogre::ParticleSystem* ps : pair)
            if (ps) ps->setVisible(f);
}

void CarModel::SetVisible(bool v)
{
    visible = v;
    hideTimer = 0.f;
    // The cascade reaches everything attached below the node, so the flares get their own on or
    // off state after it.
    if (ndMain) ndMain->setVisible(v, true);
    if (bbsBrake) bbsBrake->setVisible(v && brakeOn);
    if (bbsFront) bbsFront->setVisible(v && settings() && settings()->li_car);
    for (int w = 0; w < numWheels; ++w)
    {
        if (ndWheel[w]) ndWheel[w]->setVisible(v, true);
        if (ndBrake[w]) ndBrake[w]->setVisible(v, true);
    }
    ShowParticlesTrails(v);
}

void CarModel::UpdateLightsBright()
{
    const float b = settings() ? settings()->li_bright : 1.f;
    // Starts from basePower each time, so repeated calls do not multiply the brightness.
    for (CarLight& l : lights)
        if (l.kind == LI_Front) l.light->setPowerScale(b * l.basePower);
}

void CarModel::ResetTrails()
{
    if (camera) camera->SetFirstUpdate();
    framesSinceReset = 0;
}

void CarModel::ClearTrails()
{
    if (marks)
        for (int w = 0; w < marks->Wheels(); ++w) marks->SetWidth(w, 0.f);
}

void CarModel::Destroy()
{
    Ogre::SceneManager* sm = app ? app->sceneMgr : nullptr;
    camera.reset();
    if (nickText && MyGUI::Gui::getInstancePtr()) MyGUI::Gui::getInstancePtr()->destroyWidget(nickText);
    nickText = nullptr;
    delete marks; // takes itself off its node, if that is still there
    marks = nullptr;
    // Without a scene manager only the camera, name tag and marks are freed, and the scene
    // pointers stay as they are.
    if (!sm) return;
    for (CarLight& l : lights) sm->destroyLight(l.light);
    lights.clear();
    for (Ogre::Entity* e : items) sm->destroyEntity(e);
    items.clear();
    auto& mm = Ogre::MaterialManager::getSingleton();
    // The ghost copies go after the entities that may wear them.
    for (const Ogre::MaterialPtr& m : ghostMaterials_) mm.remove(m);
    ghostMaterials_.clear();
    for (Ogre::ParticleSystem* p : particles) sm->destroyParticleSystem(p);
    particles.clear();
    // std::ref makes b the member itself, so setting it to null clears bbsBrake and the others,
    // not a copy.
    for (Ogre::BillboardSet*& b : {std::ref(bbsBrake), std::ref(bbsFront), std::ref(bbsReverse)})
        if (b)
        {
            sm->destroyBillboardSet(b);
            b = nullptr;
        }
    // Last made, first destroyed, so a child node goes before the parent it was created under.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) sm->destroySceneNode(*it);
    nodes.clear();
    ndMain = ndBeam = nullptr;
    itBeam = nullptr;
    parSparks = nullptr;
    std::fill(std::begin(parWheel), std::end(parWheel), nullptr);
    for (auto& k : wheelEmitters) std::fill(std::begin(k), std::end(k), nullptr);
    std::fill(std::begin(parBoost), std::end(parBoost), nullptr);
    for (auto& k : parThrust) std::fill(std::begin(k), std::end(k), nullptr);
    // Filled with null and not cleared: SetVisible indexes these up to numWheels and relies on the
    // null test.
    std::fill(ndWheel.begin(), ndWheel.end(), nullptr);
    std::fill(ndBrake.begin(), ndBrake.end(), nullptr);
    auto& rg = Ogre::ResourceGroupManager::getSingleton();
    if (!resGroup.empty() && rg.resourceGroupExists(resGroup)) rg.destroyResourceGroup(resGroup);
    paintDb = nullptr;
}
