#pragma once
#include <SDL_events.h>
#include <cstdint>

// Input listeners: the SDL input handler calls them with the whole SDL event.
// No virtual destructors: nobody deletes through them.
class MouseListener
{
public:
    virtual void onMouseMove(const SDL_Event& evt) {}                 // motion and wheel
    virtual void onMouseDown(const SDL_Event& evt, uint8_t button) {}  // SDL button number
    virtual void onMouseUp(const SDL_Event& evt, uint8_t button) {}
};

class KeyboardListener
{
public:
    virtual void onTextEdit(const SDL_Event& evt) {}
    virtual void onTextInput(const SDL_Event& evt) {}
    virtual void onKeyDown(const SDL_Event& evt) {}  // never a key repeat
    virtual void onKeyUp(const SDL_Event& evt) {}
};

class JoystickListener
{
public:
    virtual void onJoyButtonDown(const SDL_Event& evt, uint8_t button) {}
    virtual void onJoyButtonUp(const SDL_Event& evt, uint8_t button) {}
    virtual void onJoyAxis(const SDL_Event& evt, uint8_t axis) {}
    // Plugged in (evt.jdevice.which: a device index) and pulled (an instance id);
    // the listener must open a device to get its events, so these have no default.
    virtual void onJoyDeviceAdded(const SDL_Event& evt) = 0;
    virtual void onJoyDeviceRemoved(const SDL_Event& evt) = 0;
};

// What the graphics system drives: the application. Every slot has an empty
// default; the application overrides what it needs.
class GameState : public MouseListener, public KeyboardListener, public JoystickListener
{
public:
    virtual ~GameState() = default;
    virtual void initialize() {}
    virtual void deinitialize() {}
    virtual void createScene() {}
    virtual void createSceneLate() {}
    virtual void destroyScene() {}
    virtual void update(float timeSinceLast) {}  // seconds
    virtual void endFrameParallel() {}
    virtual void endFrame() {}
};
