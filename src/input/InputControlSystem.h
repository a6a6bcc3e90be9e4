#pragma once
#include "Channel.h"
#include "Control.h"
#include "DetectingBindingListener.h"
#include "InputTypes.h"
#include <SDL_events.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ICS
{
class JoystickIdMap;

// Which control an input drives, and in which direction.
struct BinderItem
{
    ChangeDirection direction = STOP;
    Control* control = nullptr; // not owned; empty for joystick axis placeholders
};

// One input mapping loaded from one controller file: numbered channels, named
// controls and the binders from keys, mouse and joysticks to the controls.
class InputControlSystem
{
public:
    // Creates channels 0 .. channelCount-1, then loads the file (an empty path loads nothing).
    InputControlSystem(const std::string& file, DetectingBindingListener* listener, int channelCount);
    ~InputControlSystem();
    InputControlSystem(const InputControlSystem&) = delete;
    InputControlSystem& operator=(const InputControlSystem&) = delete;

    // Writes the controller file; a non-empty path replaces the stored one.
    // Returns false (and logs) when the file could not be written.
    bool save(const std::string& path = "");
    const std::string& getFilePath() const { return filePath; }

    void addJoystick(int joystick); // registers it for saving, 16 axis placeholders
    const std::vector<int>& getJoystickIds() const { return joystickIds; }
    void setJoystickIdMap(const JoystickIdMap* map) { joystickIdMap = map; } // not owned; null: SDL ids

    void update(float dt); // advances every control, dt in seconds

    // Channels and controls (owned here).
    Channel* getChannel(int number) const; // null when there is no such channel
    int getChannelCount() const { return int(channels.size()); }
    void growChannels(int count);
    Control* addControl(std::unique_ptr<Control> control);
    const std::vector<std::unique_ptr<Control>>& getControls() const { return controls; }
    bool isOneAxisThrottleBrake() const { return oneAxisThrottleBrake; }
    void setOneAxisThrottleBrake(bool on) { oneAxisThrottleBrake = on; }
    DetectingBindingListener* getDetectingBindingListener() const { return detectingListener; }

    // Binders; each adder replaces the binder of the same input.
    void addKeyBinder(Control* control, int key, ChangeDirection direction);
    void addMouseAxisBinder(Control* control, int axis, ChangeDirection direction);
    void addMouseButtonBinder(Control* control, unsigned int button, ChangeDirection direction);
    void addJoystickAxisBinder(Control* control, int joystick, int axis, ChangeDirection direction);
    void addJoystickButtonBinder(Control* control, int joystick, unsigned int button,
                                 ChangeDirection direction);
    void addJoystickPOVBinder(Control* control, int joystick, int pov, PovAxis axis,
                              ChangeDirection direction);
    void removeKeyBinder(int key);
    void removeJoystickAxisBinder(int joystick, int axis);
    void removeJoystickButtonBinder(int joystick, unsigned int button);

    bool hasKeyBinder(int key) const { return find(keyBinders, key) != nullptr; }

    // First binding in ascending input order, or the UNASSIGNED_ answer.
    int getKeyBinding(const Control* control, ChangeDirection direction) const;
    int getMouseAxisBinding(const Control* control, ChangeDirection direction) const;
    unsigned int getMouseButtonBinding(const Control* control, ChangeDirection direction) const;
    int getJoystickAxisBinding(const Control* control, int joystick, ChangeDirection direction) const;
    int getJoystickButtonBinding(const Control* control, int joystick, ChangeDirection direction) const;
    std::pair<int, PovAxis> getJoystickPOVBinding(const Control* control, int joystick,
                                                  ChangeDirection direction) const;

    static std::string keyName(int key);
    static int keyFromName(const std::string& name);

    // Events; each returns whether the event may go on to the next receiver.
    bool onKeyDown(const SDL_KeyboardEvent& evt);
    bool onKeyUp(const SDL_KeyboardEvent& evt);
    bool onMouseMove(const SDL_MouseMotionEvent& evt);
    bool onMouseButtonDown(const SDL_MouseButtonEvent& evt, std::uint8_t button);
    bool onMouseButtonUp(const SDL_MouseButtonEvent& evt, std::uint8_t button);
    bool onJoyAxis(const SDL_JoyAxisEvent& evt, std::uint8_t axis);
    bool onJoyButtonDown(const SDL_JoyButtonEvent& evt, std::uint8_t button);
    bool onJoyButtonUp(const SDL_JoyButtonEvent& evt, std::uint8_t button);

    // Pointer positions are divided by the region; while none is given, by the
    // client size of the event's window. Mouse axes stay still until one is known.
    void setMouseRegion(std::uint16_t width, std::uint16_t height);

    // Binding detection: the next input is reported to the listener instead.
    void beginBindingDetection(Control* control, ChangeDirection direction);
    void endBindingDetection() { detectingControl = nullptr; }
    Control* getDetectingControl() const { return detectingControl; }

private:
    using Binders = std::map<int, BinderItem>;
    using PovBinders = std::map<int, std::map<int, BinderItem>>; // hat -> hat axis -> binder

    void press(const BinderItem* binder);
    void release(const BinderItem* binder);
    void mouseAxis(int axis, int position, int region);
    bool detectMouseMotion(int dx, int dy);
    int joystickOf(SDL_JoystickID which) const;
    static const BinderItem* find(const Binders& binders, int input);
    static const BinderItem* find(const std::map<int, Binders>& binders, int joystick, int input);
    static int firstInput(const Binders& binders, const Control* control, ChangeDirection direction,
                          int minInput, int none);

    std::string filePath;
    bool oneAxisThrottleBrake = false;
    std::vector<std::unique_ptr<Control>> controls; // creation order
    std::vector<std::unique_ptr<Channel>> channels; // index = number

    Binders keyBinders;
    Binders mouseAxisBinders; // axes -1 .. -3
    Binders mouseButtonBinders;
    std::map<int, Binders> joystickAxisBinders;   // by joystick
    std::map<int, Binders> joystickButtonBinders; // by joystick
    std::map<int, PovBinders> joystickPovBinders; // by joystick
    bool xMouseAxisBound = false, yMouseAxisBound = false;
    std::vector<int> joystickIds; // registration order
    const JoystickIdMap* joystickIdMap = nullptr;
    std::uint16_t mouseRegionWidth = 0, mouseRegionHeight = 0;

    DetectingBindingListener* detectingListener; // not owned, may be null
    Control* detectingControl = nullptr;
    ChangeDirection detectingDirection = STOP;
    int mouseDetectX = 2147483647, mouseDetectY = 0, mouseDetectZ = 0; // X at max: not started
};
} // namespace ICS
