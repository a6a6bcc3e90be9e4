// Collections: the gems of the played collection, counted as the cars take them.
#include "App.h"
#include "common/Log.h"
#include "common/Settings.h"
#include "common/career/CareerDefs.h"
#include "common/career/CareerLists.h"
#include "common/career/CollectionScore.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/scene/Scene.h"
#include "common/scene/SceneContainer.h"
#include "vehicle/GameSim.h"
#include <OgreSceneNode.h>

namespace
{
// Gives null when the container, its data or the list is absent, or when the index is outside the
// list. The result points into the list itself, so it must not outlive it.
const vl::Collection* PlayedCollection(const SceneContainer* sc, int index)
{
    if (!sc || !sc->data || !sc->data->colls || index < 0) return nullptr;
    const auto& all = sc->data->colls->all;
    return size_t(index) < all.size() ? &all[size_t(index)] : nullptr;
}

void Play(const std::unique_ptr<SoundVoice>& v)
{
    if (v) v->start();
}
} // namespace

int App::PlayedCollectionGroups() const
{
    // 0 is returned both when no collection is played and when its number is unknown; only the
    // second case is logged.
    if (!pSet || pSet->game.collect_num < 0) return 0;
    const vl::Collection* c = PlayedCollection(sc.get(), pSet->game.collect_num);
    if (!c)
    {
        LogO("!Collection " + std::to_string(pSet->game.collect_num) + " not found, no gems");
        return 0;
    }
    return c->groups;
}

void App::CheckCollectionEnd()
{
    if (!scene || scene->collects.empty() || !pSet) return;
    int taken = 0;
    // Counts afresh on each call instead of adding up, so calling again without a new gem changes
    // nothing.
    for (auto& g : scene->collects)
        if (g.collected)
        {
            ++taken;
            if (g.node) g.node->setVisible(false, true);
        }
    collectCountPrev = collectCount;
    collectCount = taken;
    // The result and the sound below come only when the count differs from that of the previous
    // call.
    if (collectCount == collectCountPrev) return;

    // A target of 0 or less is not taken as complete.
    const bool all = collectCount >= pSet->game.collect_all && pSet->game.collect_all > 0;
    const vl::Collection* c = PlayedCollection(sc.get(), pSet->game.collect_num);
    if (all)
    {
        const float t = gameSim && gameSim->lapTimer.Count() > 0 ? float(gameSim->lapTimer.Entry(0).lapTime) : 0.f;
        LogO("]* Collect end, time: " + vl::TimeToStr(t));
        // Without a collection definition the prize is 2. A negative prize is logged as a failed
        // time only if the collection has need set.
        const int prize = c ? vl::CollectionPrize(*c, t) : 2;
        if (c && c->need && prize < 0) LogO("]* Collect Failed needed time.");
        LogO("]* Collect prize won: " + std::to_string(prize));
        collectPrize = prize;
    }
    if (gameSim) Play(all ? gameSim->hudLap : gameSim->hudChk);
}
