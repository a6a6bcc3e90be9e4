#pragma once
#include "GameState.h"
#include "SdlMouseApi.h"

// Turns SDL input events into listener calls and keeps the pointer grabbed,
// hidden or relative as the application wants, while the window has it.
class SdlInputHandler
{
public:
    SdlInputHandler(SDL_Window* window, MouseListener* mouse, KeyboardListener* keyboard,
                    JoystickListener* joystick, SdlMouseApi& sdl = SdlMouseApi::Real());
    virtual ~SdlInputHandler() = default;

    void HandleEvent(const SDL_Event& evt);

    void SetMouseGrab(bool grab);
    void SetMouseRelative(bool relative);
    void SetMouseVisible(bool visible);

    void SetMouseListener(MouseListener* l) { mouseListener = l; }
    MouseListener* GetMouseListener() const { return mouseListener; }
    void SetKeyboardListener(KeyboardListener* l) { keyboardListener = l; }
    KeyboardListener* GetKeyboardListener() const { return keyboardListener; }

    bool IsGrabActive() const { return grabActive; }
    bool IsRelative() const { return isRelative; }
    // What the game asked for; in force only while the window has the mouse and focus.
    bool WantsRelative() const { return wantRelative; }

private:
    void HandleMouseMotion(const SDL_Event& evt);
    void HandleWindowEvent(const SDL_Event& evt);
    void ApplyMouseState();

    SDL_Window* window;
    MouseListener* mouseListener;        // not owned, may be null
    KeyboardListener* keyboardListener;  // not owned, may be null
    JoystickListener* joystickListener;  // not owned, may be null
    SdlMouseApi& sdl;

    bool wantRelative = false, wantGrab = false, wantVisible = true;  // what the application asks
    bool isRelative = true, grabActive = false;                        // what was applied
    bool mouseInWindow = true, hasFocus = true;
    bool warpPending = false;  // the next motion is the echo of our warp
};
