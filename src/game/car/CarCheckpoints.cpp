/*
 * Follows a car through the track's checkpoints, one tick for each CheckpointStep call. The step
 * sets up the start box if needStartBox asks for it, then tests for a lap end, then looks for the
 * checkpoint sphere the car is in. A lap ends when a local car is in the start box with all
 * checkpoints passed; LapEnd then resets the progress, so the same visit cannot end another lap.
 * Progress is kept in CarModel, while the race-wide state and the hooks come in through LapRace.
 */
#include "game/car/CarCheckpoints.h"
#include "game/car/CarModel.h"
#include "game/camera/ChaseCamera.h"
#include "common/AxisConvert.h"
#include "common/settings/Settings.h"
#include "common/road/SplineRoad.h"
#include "common/scene/Scene.h"
#include <OgreMatrix4.h>
#include <algorithm>

namespace
{
void Sound(LapRace& r, const Settings* s, bool on, const char* name)
{
    if (on && r.playSound) r.playSound(name);
    (void)s;
}

void StartBox(CarModel& m, const SplineRoad* road, const Settings* s, LapRace& race)
{
    m.needStartBox = false;
    // The second start place is used only on an open road driven forwards; looped, reversed or
    // roadless tracks take the first.
    const int k = road && !road->isLooped && !(s && s->game.trk_reverse) ? 1 : 0;
    const vl::Scene* sc = m.app ? m.app->scene : nullptr;
    if (sc)
    {
        const float p[3] = {sc->startPos[k].x, sc->startPos[k].y, sc->startPos[k].z};
        const float q[4] = {sc->startRot[k].x, sc->startRot[k].y, sc->startRot[k].z, sc->startRot[k].w};
        Ogre::Matrix4 t;
        t.makeTransform(axes::ToOgreVec(p), Ogre::Vector3::UNIT_SCALE, axes::ToOgreQuat180(q));
        m.startInv = t.inverse();
    }
    m.ResetChecks(false);
    if (race.beamWork) race.beamWork(m.index);
}

void LapEnd(CarModel& m, int i, const Settings* s, LapRace& race)
{
    const int laps = race.lapCount ? race.lapCount(i) : 0;
    const bool multi = race.networked || s->game.local_players >= 2;
    const bool finished = laps >= s->game.num_laps && multi;
    const bool collection = s->game.collect_num >= 0;
    bool newBest = false;
    if (!finished && !collection && race.saveRecord) newBest = race.saveRecord(i);
    // Read anew because saveRecord ends the lap: at the last crossing of a 3-lap race, laps is 2
    // and lapsNow is 3.
    const int lapsNow = race.lapCount ? race.lapCount(i) : laps;
    if (race.networked && i == 0 && !finished && race.netLapTime) race.netLapTime(lapsNow, float(race.lastLap ? race.lastLap(i) : 0.0));

    bool saved = false;
    if (i == 0 && s->rpl_rec && (!s->rpl_bestonly || newBest))
    {
        if (race.saveLapGhost) race.saveLapGhost();
        saved = true;
    }
    const bool career = s->game.champ_num >= 0 || s->game.chall_num >= 0;
    if (!career && !collection) Sound(race, s, true, saved ? "hud/lapbest" : "hud/lap");
    // Must come after saveLapGhost, or the lap just driven would be gone before it was written.
    if (race.clearLapGhost) race.clearLapGhost();
    m.ResetChecks(false);
    if (race.beamWork) race.beamWork(m.index);
    if (race.lapRefill) race.lapRefill(i);
    if (!collection) m.hudFade = 1.f;

    if (race.networked && i == 0 && lapsNow >= s->game.num_laps) race.ownFinished = true;
    if (lapsNow >= s->game.num_laps && !race.networked && !collection)
    {
        if (career)
        {
            if (!race.raceEndHanded && race.raceEnd) // once per race, whatever laps follow
                race.raceEnd(s->game.champ_num >= 0 ? 1 : 2, float(race.totalTime ? race.totalTime(i) : 0.0));
            race.raceEndHanded = true;
        }
        else if (m.finishPlace == 0)
        {
            // Uses finishCounter before it goes up: the first to finish gets hud/win2, the second
            // hud/win1, later ones hud/win0.
            if (s->game.local_players > 1)
                Sound(race, s, true, ("hud/win" + std::to_string(std::clamp(3 - race.finishCounter, 0, 2))).c_str());
            m.finishPlace = race.finishCounter++;
        }
    }
}

// Loop checkpoints work as a toggle: one saves the view and switches to cam_in_loop, the next one
// restores it. camChk remembers the last, so staying inside one sphere does not toggle on every
// tick.
void LoopCamera(CarModel& m, int k, const SplineRoad& road, const Settings* s)
{
    if (!s->cam_loop_chng || !m.camera || !road.mChks[size_t(k)].loop || m.vehType == VT_Sphere) return;
    if (m.camChk != -1 && m.camChk == k) return;
    m.camChk = k;
    if (m.camViewSaved == -1)
    {
        m.camViewSaved = m.camera->GetViewIndex();
        m.camera->SetViewIndex(s->cam_in_loop);
    }
    else
    {
        m.camera->SetViewIndex(m.camViewSaved);
        m.camViewSaved = -1;
    }
}
} // namespace

void CheckpointStep(CarModel& m, int i, const Ogre::Vector3& P, LapRace& race)
{
    if (m.type >= CMT_Ghost && !race.lessonShown)
    {
        m.wrongChk = false;
        return;
    }
    const Settings* s = m.app ? m.app->settings : nullptr;
    const SplineRoad* road = m.app ? m.app->road : nullptr;
    if (!s) return;
    if (m.needStartBox) StartBox(m, road, s, race);
    if (!road) return;

    m.startLocal = m.startInv * Ogre::Vector4(P.x, P.y, P.z, 1.f);
    m.inStartBox = std::fabs(m.startLocal.x) < road->stBox.x && std::fabs(m.startLocal.y) < road->stBox.y &&
                   std::fabs(m.startLocal.z) < road->stBox.z;
    m.inChk = -1;
    m.wrongChk = false;
    const int n = int(road->mChks.size());
    if (n == 0) return;

    if (m.type == CMT_Local && !race.replayPlaying && m.inStartBox && m.passedChks == n && m.curChk != -1)
        LapEnd(m, i, s, race);

    int k = -1;
    // The first sphere that holds the car wins where spheres overlap. Squared distances are
    // compared, so no root is needed.
    for (int c = 0; c < n; ++c)
        if (road->mChks[size_t(c)].r2 > P.squaredDistance(road->mChks[size_t(c)].pos))
        {
            k = c;
            break;
        }
    if (k < 0) return;
    m.inChk = k;
    LoopCamera(m, k, *road, s);

    const bool collection = s->game.collect_num >= 0;
    if (k == m.nextChk && m.passedChks < n)
    {
        m.curChk = k;
        ++m.passedChks;
        m.chkTime = float(race.lapClock ? race.lapClock(i) : 0.0);
        const int d = s->game.trk_reverse ? -road->iDir : road->iDir;
        // C++ keeps the sign in %, hence the second wrap: with n 5, k 0 and d -1, it gives 4 and
        // not -1.
        m.nextChk = ((k + d) % n + n) % n;
        m.UpdateNextCheckpoint();
        if (race.beamWork) race.beamWork(m.index);
        if (race.storeCheckpointPose) race.storeCheckpointPose(i);
        m.chkChanged = true;
        if (i < 6 && m.app->trails[i] && m.passedChks < n - 1)
            m.app->trails[i]->iCurChk = ((n + d * (k - road->iChkId1) + (s->game.trk_reverse ? 0 : 1)) % n + n) % n;
        Sound(race, s, s->snd_chk && m.type == CMT_Local, "hud/chk");
        return;
    }
    // The checkpoint just passed is excused, since the car stays in its sphere for some ticks.
    // Once all n are passed, even nextChk counts as wrong here, as only the start box is left.
    if (collection || k == m.curChk || race.replayPlaying || (m.app->scene && m.app->scene->noWrongChks)) return;
    m.wrongChk = true;
    // wrongChk is set again on each tick inside, but the sound plays only when the wrong
    // checkpoint is a different one.
    if (k != m.wrongChkIdx)
    {
        m.wrongChkIdx = k;
        Sound(race, s, s->snd_chkwrong && m.type == CMT_Local, "hud/chkwrong");
    }
}
