/*
 * Refreshes one player's race texts each frame from the car's state. UpdateTimes copies the car's
 * times, has BuildTimesTexts make the tagged strings, and then sets the place, lap results,
 * checkpoint warning, countdown and camera captions. The car also keeps what was last logged and
 * shown, so that captions and log lines change only when their values do. In a collection race
 * UpdateCollectList takes over the times box and also aims the arrows at the nearest gems.
 */
#include "game/hud/Hud.h"
#include "game/hud/HudColours.h"
#include "game/hud/HudTimes.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include "common/data/TracksIni.h"
#include "common/gui/TextFormat.h"
#include <MyGUI.h>

namespace
{
std::string Tr(const std::string& s)
{
    return MyGUI::LanguageManager::getInstance().replaceTags(s);
}
} // namespace

void CHud::UpdateTimes(int j, PlayerHud& h, float dt)
{
    HudCar& c = race.cars[size_t(j)];
    const bool multi = race.localPlayers > 1 || race.championship;

    // A place of 0 or less leaves the caption and its back as they are; nothing in this method
    // hides them again.
    if (multi && c.finishPlace > 0 && h.placeText)
    {
        h.placeText->setCaption(Tr("---  " + std::to_string(c.finishPlace) + " #{TBPlace}  ---"));
        const Ogre::ColourValue pc = PlaceColour(c.finishPlace);
        h.placeText->setTextColour(MyGUI::Colour(pc.r, pc.g, pc.b));
        if (h.placeBack) h.placeBack->setVisible(true);
    }

    // Works on a copy, so setting multi does not write back into the car's times.
    TimesInput in = c.times;
    in.multi = multi;
    const TimesTexts t = BuildTimesTexts(in);
    h.timesText = t.times;
    // A new lap result is also logged, so a played-back race can be checked: once,
    // kept with the car, as a rebuilt HUD starts with an empty lap text.
    if (in.lastLap > 0.f && (in.lapsDone != c.loggedLaps || in.lastLap != c.loggedLap))
    {
        // Both values are compared, so an equal time on the next lap is still logged: 61.2 on lap
        // 2 and again on lap 3 differ in lapsDone.
        c.loggedLaps = in.lapsDone, c.loggedLap = in.lastLap;
        LogO("Hud " + std::to_string(j) + " last lap: " + vl::TimeToStr(in.lastLap));
    }
    // The lap results change at a checkpoint (a lap ends at one): their caption is not
    // set again each frame.
    const bool lapChanged = in.lapsDone != c.lapMadeLaps || in.lastLap != c.lapMadeLast || in.bestLap != c.lapMadeBest;
    // An empty lapText forces the first fill after the HUD is rebuilt, when the values kept with
    // the car already match.
    if (c.newCheckpoint || lapChanged || h.lapText.empty())
    {
        c.newCheckpoint = false;
        c.lapMadeLaps = in.lapsDone, c.lapMadeLast = in.lastLap, c.lapMadeBest = in.bestLap;
        h.lapText = Tr(t.lap);
        if (h.lapValues) h.lapValues->setCaption(h.lapText);
    }
    if (h.timesValues && !race.collection) h.timesValues->setCaption(t.box);
    if (h.timesValues && race.collection) UpdateCollectList(j, h, c);

    //  lap results fade out while the race runs
    if (h.lapValues)
    {
        // Twice the fade value, capped at 1: counting down from 1 at 0.1 per second, the box stays
        // opaque for 5 s and then fades out over another 5 s.
        const float a = std::min(2.f * c.lapFade, 1.f);
        const bool show = pSet->show_times && race.hasRoad && a > 0.f;
        // Counts down only while the box is shown and the race runs, so results hidden by the
        // setting keep their remaining time.
        if (show && race.raceStarted) c.lapFade = std::max(0.f, c.lapFade - dt * 0.1f);
        for (MyGUI::Widget* w :
             {static_cast<MyGUI::Widget*>(h.lapBack), static_cast<MyGUI::Widget*>(h.lapLabels),
              static_cast<MyGUI::Widget*>(h.lapValues)})
            if (w)
            {
                w->setVisible(show);
                if (show) w->setAlpha(a);
            }
    }
    //  wrong checkpoint warning, held for 2 s
    if (race.hasRoad && h.warnBack)
    {
        // Reloaded on each frame the flag is set, so the 2 s run from the last such frame.
        if (c.wrongCheckpoint) c.warnTimer = 2.f;
        if (c.warnTimer > 0.f)
        {
            c.warnTimer -= dt;
            h.warnBack->setVisible(pSet->show_times);
        }
        else
            h.warnBack->setVisible(false);
    }
    if (h.countText)
    {
        const bool count = race.countdown > 0.f && !race.waitingForOthers;
        if (count) h.countText->setCaption(vl::FloatToStr(race.countdown, 1, 3, ' '));
        h.countText->setVisible(count);
    }
    if (h.camText && c.cameraChanged)
    {
        c.cameraChanged = false;
        h.camText->setCaption(EscapeTags(c.cameraName));
        FitCamText(h);
    }
}

// Needs h.timesValues to be set: the caller checks it, and the last statement here uses it
// unchecked.
void CHud::UpdateCollectList(int j, PlayerHud& h, const HudCar& c)
{
    std::vector<NearGem> gems;
    gems.reserve(race.gems.size());
    for (const HudRace::Gem& g : race.gems)
    {
        NearGem n;
        n.index = g.index;
        n.pos[0] = g.pos.x, n.pos[1] = g.pos.y, n.pos[2] = g.pos.z;
        gems.push_back(n);
    }
    const float car[3] = {c.x, c.y, c.z};
    const std::vector<NearGem> near = NearestGems(car, gems, 3);
    // Each player owns three neighbouring arrow slots: player 1 has 3, 4 and 5. The limit on j
    // keeps the index at 17 or below.
    for (int k = 0; k < 3 && j < 6; ++k)
    {
        HudArrow& a = collectArrows[size_t(j * 3 + k)];
        // With fewer than three gems left, the spare arrows are hidden instead of pointing at an
        // old target.
        const bool shown = k < int(near.size()) && pSet->check_arrow && c.type == 0;
        if (shown)
        {
            collectTargets[size_t(j * 3 + k)] = Ogre::Vector3(near[size_t(k)].pos[0], near[size_t(k)].pos[1],
                                                              near[size_t(k)].pos[2]);
            a.Unhide();
        }
        else
            a.Hide();
    }
    if (h.collectList) h.collectList->setCaption(CollectListText(near));
    // A best time outside 0 to 100000 counts as none and is passed on as 0.
    const float best = race.collectBest > 0.f && race.collectBest < 100000.f ? race.collectBest : 0.f;
    h.timesValues->setCaption(Tr(CollectionTimesText(CollectPrizeLine(race.prize), race.collected,
                                                     race.collectAll, c.times.lapTime, best)));
}
