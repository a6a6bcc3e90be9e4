#pragma once

// True when nobody can answer a dialog or a message box: a CI run (env CI
// set), no X display, or an input playback. Dialogs then take defaults and
// messages go to standard error only.
bool IsUnattended();
// Input playback marks the run unattended.
void SetPlaybackRun(bool playback);
// True in an input playback.
bool IsPlaybackRun();
