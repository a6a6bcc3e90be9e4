/*
 * Routes SDL events to the mouse, keyboard and joystick listeners, skipping a null one, and
 * manages the pointer. The setters store what the application wants; like the focus and enter or
 * leave events, they end in ApplyMouseState, which combines the wishes with the window's state and
 * passes the result to SDL. Motion events also drive a recentring step for a pointer that is
 * grabbed but not relative.
 */
#include "SdlInputHandler.h"

SdlInputHandler::SdlInputHandler(SDL_Window* w, MouseListener* mouse, KeyboardListener* keyboard,
                                 JoystickListener* joystick, SdlMouseApi& api)
    : window(w), mouseListener(mouse), keyboardListener(keyboard), joystickListener(joystick), sdl(api)
{
}

void SdlInputHandler::HandleEvent(const SDL_Event& evt)
{
    switch (evt.type)
    {
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key gives one down event.
        if (!evt.key.repeat && keyboardListener) keyboardListener->onKeyDown(evt);
        break;
    case SDL_KEYUP:
        if (!evt.key.repeat && keyboardListener) keyboardListener->onKeyUp(evt);
        break;
    case SDL_TEXTEDITING:
        if (keyboardListener) keyboardListener->onTextEdit(evt);
        break;
    case SDL_TEXTINPUT:
        if (keyboardListener) keyboardListener->onTextInput(evt);
        break;
    case SDL_MOUSEMOTION: HandleMouseMotion(evt); break;
    case SDL_MOUSEBUTTONDOWN:
        if (mouseListener) mouseListener->onMouseDown(evt, evt.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        if (mouseListener) mouseListener->onMouseUp(evt, evt.button.button);
        break;
    case SDL_MOUSEWHEEL:
        // The wheel shares onMouseMove with motion, so a listener must check evt.type.
        if (mouseListener) mouseListener->onMouseMove(evt);
        break;
    case SDL_JOYAXISMOTION:
        if (joystickListener) joystickListener->onJoyAxis(evt, evt.jaxis.axis);
        break;
    case SDL_JOYBUTTONDOWN:
        if (joystickListener) joystickListener->onJoyButtonDown(evt, evt.jbutton.button);
        break;
    case SDL_JOYBUTTONUP:
        if (joystickListener) joystickListener->onJoyButtonUp(evt, evt.jbutton.button);
        break;
    case SDL_JOYDEVICEADDED:
        if (joystickListener) joystickListener->onJoyDeviceAdded(evt);
        break;
    case SDL_JOYDEVICEREMOVED:
        if (joystickListener) joystickListener->onJoyDeviceRemoved(evt);
        break;
    case SDL_WINDOWEVENT: HandleWindowEvent(evt); break;
    default: break;
    }
}

void SdlInputHandler::HandleMouseMotion(const SDL_Event& evt)
{
    // This motion is taken as the result of the warp below; passed on, it would look like a jump
    // made by the player.
    if (warpPending)
    {
        warpPending = false;
        return;
    }
    if ((!wantRelative || hasFocus) && mouseListener) mouseListener->onMouseMove(evt);

    // Without relative mode a grabbed pointer would stop at the window's
    // edge; send it back to the centre before it gets there.
    if (!hasFocus || isRelative || !grabActive) return;
    int w = 0, h = 0;
    sdl.GetWindowSize(window, w, h);
    // In an 800 x 600 window the centre is 400, 300 and the margins are 199 and 149, so the
    // pointer is sent back at x <= 201 or x >= 599, and at y <= 151 or y >= 449.
    const int cx = w / 2, cy = h / 2, mx = w / 4 - 1, my = h / 4 - 1;
    const int x = evt.motion.x, y = evt.motion.y;
    if (x <= cx - mx || x >= cx + mx || y <= cy - my || y >= cy + my)
    {
        sdl.WarpMouseInWindow(window, cx, cy);
        warpPending = true;
    }
}

void SdlInputHandler::HandleWindowEvent(const SDL_Event& evt)
{
    switch (evt.window.event)
    {
    case SDL_WINDOWEVENT_ENTER: mouseInWindow = true; break;
    case SDL_WINDOWEVENT_LEAVE: mouseInWindow = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: hasFocus = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: hasFocus = false; break;
    default: return;
    }
    ApplyMouseState();
}

void SdlInputHandler::SetMouseGrab(bool grab)
{
    wantGrab = grab;
    ApplyMouseState();
}
void SdlInputHandler::SetMouseRelative(bool relative)
{
    wantRelative = relative;
    ApplyMouseState();
}
void SdlInputHandler::SetMouseVisible(bool visible)
{
    wantVisible = visible;
    ApplyMouseState();
}

void SdlInputHandler::ApplyMouseState()
{
    // The wishes stay stored while focus is away, so a grab comes back with it without a new call.
    grabActive = wantGrab && mouseInWindow && hasFocus;
    sdl.SetWindowGrab(window, grabActive);
    // Without focus the cursor is shown even if the application hid it.
    sdl.ShowCursor(wantVisible || !hasFocus);

    const bool relative = wantRelative && mouseInWindow && hasFocus;
    // Only a change of mode goes on, as the flush would otherwise discard motion on every call.
    if (relative == isRelative) return;
    isRelative = relative;
    sdl.SetRelativeMouseMode(relative);
    sdl.FlushMouseMotion();  // no motion of the old mode reaches a listener
}
