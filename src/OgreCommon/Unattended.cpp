/*
 * Decides from a process-wide flag and the environment whether someone is present.
 */
#include "Unattended.h"
#include <cstdlib>

namespace
{
bool playbackRun = false;
bool EnvSet(const char* name)
{
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return v && *v;
}
}  // namespace

void SetPlaybackRun(bool playback) { playbackRun = playback; }

bool IsPlaybackRun() { return playbackRun; }

bool IsUnattended() { return playbackRun || EnvSet("CI") || !EnvSet("DISPLAY"); }
