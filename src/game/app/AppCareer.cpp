// Career events in the game flow: the played setup from the event's current stage,
// the start held until the stage window's button, and the race end handed to the GUI.
#include "game/app/App.h"
#include "game/app/RaceAids.h"
#include "game/gui/CGui.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/log/Log.h"
#include "common/scene/SceneContainer.h"
#include "common/settings/Settings.h"
#include "vehicle/GameSim.h"

namespace
{
// The car the event lets player 1 drive: the chosen one when allowed, else the first
// allowed car the car list offers; empty when none is allowed.
std::string AllowedCar(const vl::CarFilter& f, const vl::CarsXml& table, const std::string& chosen,
                       const std::list<CarListItem>& offered)
{
    // The chosen car wins even when the offered list lacks it; otherwise the order of that list
    // decides which allowed car is taken.
    if (f.IsAllowed(table, chosen)) return chosen;
    for (const CarListItem& it : offered)
        if (f.IsAllowed(table, it.name)) return it.name;
    return "";
}

// Puts a stage index that is negative or past the last track back to the first stage: with 3
// tracks, 2 stays, while 3 becomes 0 and the result is false.
template <class E> bool StageInRange(int& cur, const E& e)
{
    if (cur >= 0 && size_t(cur) < e.tracks.size()) return true;
    cur = 0;
    return false;
}
} // namespace

// Writes the current stage of the selected event into P, looking for a challenge first, then a
// championship, then a collection. True means a challenge or championship stage was applied. A
// collection also fills P but ends in false, so false alone does not mean that P is unchanged.
bool App::ApplyCareerEvent(GameSetup& P)
{
    const vl::DataSets* d = sc && sc->data ? sc->data.get() : nullptr;
    const size_t nChamps = d && d->champs ? d->champs->all.size() : 0, nChalls = d && d->challs ? d->challs->all.size() : 0,
                 nColls = d && d->colls ? d->colls->all.size() : 0;
    // With no list loaded its count is 0, so any selected number drops to -1. The branches below
    // rely on this when they use d and index the lists unchecked.
    if (P.champ_num >= int(nChamps)) P.champ_num = -1;
    if (P.chall_num >= int(nChalls)) P.chall_num = -1;
    if (P.collect_num >= int(nColls)) P.collect_num = -1;
    if (!gui) return false;
    // Forward and reversed runs of the same event keep separate progress, picked by this index.
    const int rev = P.champ_rev ? 1 : 0;

    if (P.chall_num >= 0)
    {
        const vl::Challenge& C = d->challs->all[size_t(P.chall_num)];
        auto& list = gui->progressL[size_t(rev)].all;
        if (size_t(P.chall_num) >= list.size()) return false;
        vl::ChallengeProgress& E = list[size_t(P.chall_num)];
        StageInRange(E.cur, C);
        const vl::ChallengeTrack& S = C.tracks[size_t(E.cur)];
        // Two reversals cancel out: a stage marked reversed in an event driven in reverse is raced
        // forward, and a plain stage in that event is raced reversed.
        P.track = S.name, P.track_user = false, P.trk_reverse = S.reversed != P.champ_rev, P.num_laps = S.laps;
        P.sim_mode = C.mode, P.damage_type = C.damage, P.damage_dec = float(C.dmg_lap), P.boost_type = C.boost;
        P.flip_type = C.flip, P.rewind_type = C.rewind;
        P.BoostDefault();
        // The challenge's own filter, not the page's selection: it is this event that is driven.
        const std::string car = d->cars ? AllowedCar(C.cars, *d->cars, P.car[0], gui->carSource) : P.car[0];
        // The track and rules are already in P by now; only the car is left as it was.
        if (car.empty())
        {
            LogO("Error: Challenge cars empty!");
            return false;
        }
        P.car[0] = car;
        // From the second stage on, the car stored in the progress replaces the pick above, unless
        // the challenge lets the player change cars.
        if (E.cur > 0 && !E.car.empty() && !C.carChng) P.car[0] = E.car;
        P.trees = 1.5f, P.collis_veget = true, P.dyn_objects = true;
        return true;
    }
    if (P.champ_num >= 0)
    {
        const vl::Championship& H = d->champs->all[size_t(P.champ_num)];
        auto& list = gui->progress[size_t(rev)].all;
        if (size_t(P.champ_num) >= list.size()) return false;
        vl::ChampionshipProgress& E = list[size_t(P.champ_num)];
        StageInRange(E.cur, H);
        const vl::ChampionshipTrack& S = H.tracks[size_t(E.cur)];
        P.track = S.name, P.track_user = false, P.trk_reverse = S.reversed != P.champ_rev, P.num_laps = S.laps;
        // A championship sets the same three rules for all its stages and leaves the car,
        // simulation mode and damage as the player set them.
        P.boost_type = 1, P.flip_type = 2, P.rewind_type = 1;
        P.BoostDefault();
        return true;
    }
    if (P.collect_num >= 0)
    {
        const vl::Collection& K = d->colls->all[size_t(P.collect_num)];
        P.track = K.track, P.track_user = false, P.trk_reverse = false, P.num_laps = 0;
        P.sim_mode = K.mode, P.damage_type = K.damage, P.damage_dec = 0.f, P.boost_type = K.boost;
        P.flip_type = K.flip, P.rewind_type = K.rewind;
        P.BoostDefault();
        const std::string car = d->cars ? AllowedCar(K.cars, *d->cars, P.car[0], gui->carSource) : P.car[0];
        if (car.empty())
        {
            LogO("Error: Collect cars empty!");
            return false;
        }
        P.car[0] = car;
        P.collis_veget = true;
    }
    return false;
}

// The pause flag is kept even without a simulation, but the two timer holds are dropped then, so
// they have to be set again once one exists.
void App::SetCareerHold(bool pause, bool holdStart, bool holdStage)
{
    careerPause = pause;
    if (!gameSim) return;
    gameSim->lapTimer.hold = holdStart;
    gameSim->lapTimer.holdRunsWorld = holdStage;
}

// 0 stands for no finished lap yet, and also for no simulation or an empty timer.
double App::FirstCarLastLap() const
{
    if (!gameSim || gameSim->lapTimer.Count() < 1) return 0.0;
    const LapTimerEntry& e = gameSim->lapTimer.Entry(0);
    return e.hasLastLap ? e.lastLap : 0.0;
}

void App::UpdateCareer()
{
    // Without a GUI nothing is consumed: a finished loading or race end stays pending until a
    // later call can show it.
    if (!gui) return;
    if (loadingFinishedPending)
    {
        loadingFinishedPending = false;
        gui->ShowStageWindow();
    }
    // Reading and clearing in one step hands each race end to the GUI once. It is also used up
    // when its kind, 1 for a championship or 2 for a challenge, doesn't match the event being
    // played.
    const int kind = raceEndKind.exchange(0);
    if (kind == 1 && pSet->game.champ_num >= 0) gui->ChampEnd(raceEndTime);
    if (kind == 2 && pSet->game.chall_num >= 0) gui->ChallEnd(raceEndTime);
}

RaceAids PlayedRaceAids(const App& app)
{
    const vl::Challenge* played = app.gui ? app.gui->ActiveChallenge() : nullptr;
    return RaceAids::Of(played, app.replayPlay, app.pSet && app.pSet->rpl_hideHudAids);
}
