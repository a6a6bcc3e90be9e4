/*
 * Works out from copied GUI state whether the simulation pauses; replay playback skips both the
 * career wait and the network exemption.
 */
#include "game/app/SimPause.h"

bool TweakWndOtherTab(bool tweakShown, int tweakTab)
{
    return tweakShown && tweakTab != 1 && tweakTab != 2;
}

bool SimPaused(const SimPauseInput& in)
{
    if (in.careerPause && !in.replayPlay) return true;
    const bool menu = in.guiShown || TweakWndOtherTab(in.tweakShown, in.tweakTab);
    if (in.replayPlay) return in.replayPause || menu;
    return menu && !in.netRace;
}
