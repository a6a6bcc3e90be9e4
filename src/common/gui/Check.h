#pragma once
#include <MyGUI_Delegate.h>
#include <string>

namespace MyGUI
{
class Gui;
class Button;
class Widget;
}  // namespace MyGUI

// Binds a bool setting to a check button. Owns neither the button nor the setting.
class Check
{
public:
    static MyGUI::Gui* gui;       // where buttons are found; set at GUI start-up
    static bool* guiInitialised;  // until it is true, clicks change nothing

    MyGUI::Button* button = nullptr;
    bool* pBool = nullptr;
    MyGUI::delegates::CMultiDelegate1<Check*> eventChanged;

    void Init(const std::string& name, bool* pB);
    void SetValue(bool b);
    void Invert();
    void SetPtr(bool* pB);
    void Update();                // button state from the setting
    void SetVisible(bool visible);

private:
    static bool Initialised() { return guiInitialised && *guiInitialised; }
    void OnClick(MyGUI::Widget* w);
};
