/*
 * Ranks the cars of a network race through a sorted list of indices, so the caller's vector keeps
 * its order while place, lastPlace and msgTimer are written back into it. One pass in ranked order
 * gives the places and builds the messages; a second builds the list rows from those places.
 */
#include "game/hud/HudPlaces.h"
#include "game/hud/HudColours.h"
#include "game/hud/HudTimes.h"
#include "common/data/TracksIni.h"
#include <algorithm>
#include <numeric>

NetPlaces UpdateNetPlaces(std::vector<NetPlaceCar>& cars, int numLaps, float elapsed, const NetPlaceWords& w)
{
    NetPlaces r;
    std::vector<size_t> order(cars.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     {
                         if (cars[a].lapsDone != cars[b].lapsDone) return cars[a].lapsDone > cars[b].lapsDone;
                         return cars[a].totalTime < cars[b].totalTime;
                     });
    int N = 1;
    for (size_t i : order)
    {
        NetPlaceCar& c = cars[i];
        // N moves on only for a car that has finished: with numLaps 3 and laps done 3, 3 and 2 the
        // places are 1, 2 and 0.
        c.place = c.lapsDone < numLaps ? 0 : N++;
        if (c.place != c.lastPlace)
        {
            c.lastPlace = c.place;
            c.msgTimer = 4.f;
            if (c.timerIndex == 0) r.showEnd = true;
        }
        if (c.msgTimer > 0.f)
        {
            // The time comes off after the test, so the update that brings the timer to zero or
            // below still shows the message.
            c.msgTimer -= elapsed;
            if (c.place > 0) r.text += EscapeTags(c.nick) + " " + w.finished + ": " + std::to_string(c.place) + "\n";
        }
    }
    if (!w.waiting.empty()) r.text += w.waiting + "...\n";
    if (!w.msg1.empty()) r.text += w.msg1 + "\n";
    if (!w.msg2.empty()) r.text += w.msg2;
    for (size_t i : order)
    {
        const NetPlaceCar& c = cars[i];
        const std::string clr = ColourToHex(c.colour); // clamped: a peer's colour can't break the tag
        r.rows.push_back({"", clr + (c.place > 0 ? std::to_string(c.place) : "--"), clr + EscapeTags(c.nick),
                          clr + vl::TimeToStr(c.place > 0 ? c.totalTime : 0.f), clr + vl::TimeToStr(c.bestLap),
                          clr + std::to_string(c.lapsDone)});
    }
    return r;
}
