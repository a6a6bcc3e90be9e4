#pragma once
#include "input/DetectingBindingListener.h"
#include "input/InputAction.h"
#include <MyGUI_IUnlinkWidget.h>
#include <MyGUI_MouseButton.h>
#include <string>
#include <vector>

class App;
namespace MyGUI
{
class Widget;
class Button;
class EditBox;
class ComboBox;
class TabControl;
class TextBox;
}

// The input tab of the options: one sub-tab per player and one for the global
// actions, a row per action with the keys and joystick controls bound to it. A
// left click waits for the next key (two for a steering-like axis), joystick axis
// or button and binds it; Escape ends the wait and binds nothing; a right click
// unbinds. Every change is saved to the player's input file at once. It is also the
// input systems' detection listener. Main thread only.
class InputPage : public ICS::DetectingBindingListener, public MyGUI::IUnlinkWidget
{
public:
    explicit InputPage(App* app);
    ~InputPage() override;
    InputPage(const InputPage&) = delete;
    InputPage& operator=(const InputPage&) = delete;

    void Update(); // each frame: binds itself to a new GUI build
    void BindGui(); // to the widgets of a new GUI build, once
    void UpdateBars(); // each frame while the input tab is shown: the bars follow the controls' values

    // The part of the bar picture a value bar shows for a control value (0 to 1).
    struct BarWindow
    {
        int left = 0, width = 128;
    };
    static BarWindow BarWindowOf(int actionType, float value);

    //  what a binding button shows; mode 0 bound, 1 waiting, 2 waiting for the second key
    static std::string Caption(const InputAction& a, int mode, const std::vector<int>& joysticks);
    // The speed typed for an axis control: value units per second, 0 .. 6.
    static float SpeedOf(const std::string& typed);
    bool Detecting() const { return waiting != nullptr; }

    void onKeyBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int key,
                              ICS::ChangeDirection direction) override;
    void onJoystickAxisBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int joystick,
                                       int axis, ICS::ChangeDirection direction) override;
    void onJoystickButtonBindingDetected(ICS::InputControlSystem* ics, ICS::Control* control, int joystick,
                                         unsigned int button, ICS::ChangeDirection direction) override;

private:
    void Bind();
    void CreateTab(size_t tab, bool player, const std::vector<InputAction>& actions);
    void _unlinkWidget(MyGUI::Widget* w) override;
    void OnAssign(MyGUI::Widget* w);
    void OnUnbind(MyGUI::Widget* w, int, int, MyGUI::MouseButton id);
    void OnDetail(MyGUI::Widget* w);
    void OnInvert(MyGUI::Widget* w);
    void OnIncrease(MyGUI::EditBox* e);
    void OnPreset(MyGUI::ComboBox* c, size_t item);
    void OnOneAxis(MyGUI::Widget* w);
    void OnTab(MyGUI::TabControl* t, size_t item);
    void EndDetection(bool stored);
    void ShowCaption(MyGUI::Widget* button, int mode) const;
    void Save();
    int PlayerTab() const; // the player of the shown sub-tab, or -1
    std::vector<int> Joysticks(const InputAction& a) const;

    App* app;
    MyGUI::TabControl* tabs = nullptr;
    MyGUI::TextBox* detailTitle = nullptr;
    MyGUI::Button *invert = nullptr, *oneAxis = nullptr;
    MyGUI::EditBox* increase = nullptr;
    MyGUI::ComboBox* preset = nullptr;
    MyGUI::Widget* waiting = nullptr;      // the binding button waiting for input
    const InputAction* current = nullptr;  // the action of the row last clicked (held by its widget)
    bool unlinking = false;                // registered with the GUI's widget manager
};
