/*
 * Works out which driving aids a race allows from its challenge and replay options, and prints
 * them for the log.
 */
#include "game/app/RaceAids.h"
#include "common/career/CareerDefs.h"

RaceAids RaceAids::Of(const vl::Challenge* played, bool replayPlay, bool replayHidesAids)
{
    RaceAids a;
    if (played)
    {
        a.minimap = played->minimap, a.arrow = played->chkArrow, a.beam = played->chkBeam;
        a.trackGhost = played->trkGhost, a.paceNotes = played->pacenotes, a.trail = played->trail;
        a.abs = played->abs, a.tcs = played->tcs;
    }
    // Comes after the challenge's rules, so it can only take aids away: pace notes a challenge
    // allows are still off in such a replay.
    if (replayPlay && replayHidesAids) a.paceNotes = a.trail = false;
    return a;
}

std::string RaceAids::LogLine() const
{
    const auto b = [](bool v) { return v ? " 1" : " 0"; };
    return std::string("Race aids: minimap") + b(minimap) + " arrow" + b(arrow) + " beam" + b(beam) + " trackGhost" +
           b(trackGhost) + " paceNotes" + b(paceNotes) + " trail" + b(trail) + " abs" + b(abs) + " tcs" + b(tcs);
}
