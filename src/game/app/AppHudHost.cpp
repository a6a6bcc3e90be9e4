/*
 * Passes the HUD's requests and questions straight to the App, read afresh at each call with
 * nothing cached.
 */
#include "game/app/AppHudHost.h"
#include "game/app/App.h"
#include "game/replay/ReplayPage.h"
#include <MyGUI_Window.h>

void AppHudHost::HideMouse() { app.HideMouse(); }

void AppHudHost::UpdateMouseCapture() { app.UpdateMouseCapture(); }

bool AppHudHost::GuiShown() const { return app.IsGuiShown(); }

bool AppHudHost::CamTextBlocked() const
{
    // Null windows are skipped; one visible window is enough.
    for (const MyGUI::Widget* w : {app.mWndChampStage, app.mWndChampEnd, app.mWndChallStage, app.mWndChallEnd})
        if (w && w->getVisible()) return true;
    return false;
}

// Returned by value, so a caller may alter its copy, as App::StepAfterLoad does by clearing
// lessonText.
HudReplayWindows AppHudHost::ReplayWindows() const
{
    HudReplayWindows w;
    w.controls = app.mWndRplControls;
    w.lessonText = app.mWndRplLessonText;
    w.loading = app.loading;
    w.playing = app.replayPlay;
    w.controlsWanted = app.replayWindow;
    w.lesson = app.replayPage && app.replayPage->lessonReplay;
    return w;
}
