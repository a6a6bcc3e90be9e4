#pragma once

namespace MyGUI
{
class Widget;
}

// The application's replay windows, as showing or hiding the HUD sets them.
struct HudReplayWindows
{
    MyGUI::Widget* controls = nullptr;   // "RplControlsWnd"
    MyGUI::Widget* lessonText = nullptr; // "RplLessonTextWnd"
    bool loading = false;                // a race loads: they are left as they are
    bool playing = false;                // a replay is being played
    bool controlsWanted = false;         // the player's choice, toggled by Backspace
    bool lesson = false;                 // a lesson replay: its text window goes with the playback
};

// Hiding all hides both; else, unless a race loads, the controls show while a replay plays
// and the player wants them, and a lesson's text window goes with its playback.
void ShowReplayWindows(const HudReplayWindows& w, bool hideAll);

// What showing and hiding the HUD asks of the application around it. Main thread.
class HudShowHost
{
public:
    virtual ~HudShowHost() = default;
    virtual void HideMouse() = 0;
    virtual void UpdateMouseCapture() = 0;
    // A menu or window is over the race: it keeps the pointer it shows.
    virtual bool GuiShown() const = 0;
    // A career stage or end window is open: the camera texts stay hidden under it.
    virtual bool CamTextBlocked() const = 0;
    virtual HudReplayWindows ReplayWindows() const = 0;
};
