// Collections: the gems of the played collection, counted as the cars take them.
#include "game/app/App.h"
#include "game/app/PlayedCollection.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerLists.h"
#include "common/career/CollectionScore.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "game/hud/Hud.h"
#include "game/gui/CGui.h"
#include "vehicle/GameSim.h"
#include <OgreSceneNode.h>

namespace
{
void Play(const std::unique_ptr<SoundVoice>& v)
{
    if (v) v->start();
}
} // namespace

// 0 means that no collection is played or that its number isn't found; the second case is logged
// on each call.
int App::PlayedCollectionGroups() const
{
    if (!pSet || pSet->game.collect_num < 0) return 0;
    const vl::Collection* c = PlayedCollection(sc.get(), pSet->game.collect_num);
    if (!c)
    {
        LogO("!Collection " + std::to_string(pSet->game.collect_num) + " not found, no gems");
        return 0;
    }
    return c->groups;
}

void App::ResetCollectibles()
{
    // Simulation thread: the taken flags are its own; the gems' looks, the
    // counts and the cups wait for the main thread.
    if (scene)
        for (auto& g : scene->collects) g.collected = false;
    // The main thread learns of the restart through the tally: TakeCollectionResult sees the reset
    // mark and runs ApplyCollectionReset.
    collectTally.Reset();
}

void App::ApplyCollectionReset()
{
    collectCount = collectCountPrev = 0;
    // This value stays until ApplyCollectionEnd stores a prize, once all gems are taken.
    collectPrize = -2;
    if (sc) sc->ResetCollectibles(PlayedCollectionGroups());
    if (hud)
        for (HudArrow& c : hud->cups) c.Hide();
}

void App::CheckCollectionEnd()
{
    // Simulation thread, the same tick whose physics took a gem: the time of the
    // last one is that tick's lap time.
    if (!scene || scene->collects.empty() || !pSet || !gameSim || gameSim->lapTimer.Count() == 0) return;
    collectTally.Count(scene->collects, pSet->game.collect_all, gameSim->lapTimer.Entry(0).lapTime);
}

void App::TakeCollectionResult()
{
    const CollectionTally::Result r = collectTally.Take();
    // The reset goes first because one result can carry both. The new count is then compared with
    // 0; against the count of the previous run it could look like a drop and be ignored.
    if (r.reset) ApplyCollectionReset();
    if (r.checked) ApplyCollectionEnd(r);
}

void App::ApplyCollectionEnd(const CollectionTally::Result& r)
{
    if (!scene || !pSet) return;
    // Gems are hidden before the count is compared, so their looks follow the flags even when the
    // count hasn't changed. The taken flags are a separate list, hence both bounds.
    for (size_t i = 0; i < scene->collects.size() && i < r.taken.size(); ++i)
        if (r.taken[i] && scene->collects[i].node) scene->collects[i].node->setVisible(false, true);
    collectCountPrev = collectCount;
    collectCount = r.count;
    if (collectCount == collectCountPrev) return;
    if (collectCount < collectCountPrev) return; // flags cleared by a restart whose reset is on its way

    const vl::Collection* c = PlayedCollection(sc.get(), pSet->game.collect_num);
    // Null without a GUI, a known collection or a progress entry. The sounds, prize and cup still
    // follow then, but nothing is stored. A set pc also implies a set gui, which the save at the
    // end relies on.
    vl::CollectionProgress* pc = c && gui ? gui->progressC.Find(c->name) : nullptr;
    if (!pc) LogO("|! collect not found in progress, wont save! " + (c ? c->name : std::string()));
    else
        for (size_t i = 0; i < r.taken.size(); ++i)
            if (r.taken[i]) pc->gems[int(i)] = true;
    if (r.all)
    {
        const float t = r.time;
        LogO("]* Collect end, time: " + vl::TimeToStr(t));
        if (c && c->prizes != 0 && c->time >= 1.f)
            for (int j = 0; j <= c->prizes; ++j)
            {
                // Prize 2 needs the base time and each lower prize allows one more step. With time
                // 60 and next 10 the limits are 80, 70 and 60, so a run of 65 logs yes, yes, no.
                // These lines only log; the prize itself comes from CollectionPrize.
                const float need = c->time + float(2 - j) * c->next;
                LogO("]*   Needed: " + vl::TimeToStr(need) + "  Prize: " + std::to_string(j) + "  " +
                     (need > t ? "yes" : "no"));
            }
        const int prize = c ? vl::CollectionPrize(*c, t) : 2;
        if (c && c->need && prize < 0) LogO("]* Collect Failed needed time.");
        LogO("]* Collect prize won: " + std::to_string(prize));
        collectPrize = prize;
        if (pc)
        {
            // Best time and best prize are kept apart: a faster run is stored whatever prize it
            // won, and a later, lower prize never replaces a higher one.
            if (vl::KeepBestTime(pc->t, t)) LogO("]* Collect best time: " + vl::TimeToStr(t));
            if (prize > pc->e) pc->e = prize;
        }
        const int cup = hud ? vl::CollectionCup(prize, int(hud->cups.size())) : -1;
        if (cup >= 0) hud->cups[size_t(cup)].Show();
    }
    if (gameSim) Play(r.all ? gameSim->hudLap : gameSim->hudChk);
    // Saved after every rise of the count, not just at the end, so gems of an unfinished run are
    // kept.
    if (pc) gui->SaveCollectionProgress(true);
}
