#pragma once
#include "game/hud/HudShowHost.h"

class App;

// The HUD's view of the game around it: the pointer, the career windows, the replay windows.
class AppHudHost final : public HudShowHost
{
public:
    explicit AppHudHost(App& app) : app(app) {}
    void HideMouse() override;
    void UpdateMouseCapture() override;
    bool GuiShown() const override;
    bool CamTextBlocked() const override;
    HudReplayWindows ReplayWindows() const override;

private:
    App& app;
};
