#pragma once
#include "AppGui.h"
#include "OgreCommon/GameState.h"

// The input side of the application: SDL events on to the GUI.
class BaseApp : public GameState, public AppGui
{
public:
    BaseApp() = default;
    ~BaseApp() override = default;

    bool IsGuiShown() const { return guiShown; }

    void onMouseMove(const SDL_Event& evt) override;
    void onMouseDown(const SDL_Event& evt, uint8_t button) override;
    void onMouseUp(const SDL_Event& evt, uint8_t button) override;
    void onTextInput(const SDL_Event& evt) override;

    bool guiShown = true;  // the menu GUI takes the input
    bool windowResized = true;
};
