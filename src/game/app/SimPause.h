#pragma once

// What the simulation thread's post-step work reads of the GUI (copies the main thread refreshes).
struct SimPauseInput
{
    bool replayPlay = false;
    bool replayPause = false;
    bool guiShown = false;
    bool tweakShown = false;
    int tweakTab = 0; // selected tab of "TabTweak"; 0 without a tab control
    bool netRace = false;
    bool careerPause = false; // a career stage waits for its window's button
};

// The tweak window is open on a tab other than the two the race goes on with.
bool TweakWndOtherTab(bool tweakShown, int tweakTab);

// Whether the simulation pauses after this pass. A network race never pauses for the menu.
bool SimPaused(const SimPauseInput& in);
