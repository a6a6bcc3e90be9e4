#pragma once
#include "SliderMath.h"
#include <MyGUI_Colour.h>
#include <MyGUI_Delegate.h>
#include <map>
#include <string>

namespace MyGUI
{
class Gui;
class Slider;
class TextBox;
class EditBox;
}  // namespace MyGUI

// Binds an int or float setting to a slider (name), its value text (name + "Val")
// and an optional edit box (name + "Edit"). Owns neither the widgets nor the setting.
class SliderValue
{
public:
    static MyGUI::Gui* gui;             // where widgets are found; set at GUI start-up
    static bool* guiInitialised;        // until it is true, user input changes nothing

    MyGUI::Slider* slider = nullptr;
    MyGUI::TextBox* text = nullptr;
    MyGUI::EditBox* edit = nullptr;
    float* pFloat = nullptr;            // wins over pInt when both are set
    int* pInt = nullptr;
    int digits = 2;                     // decimals of a float text
    int width = 4;                      // minimum width of a float text
    float multiplier = 1.f;             // applied to a float before it is shown
    std::string unit;                   // appended to a float text
    std::string name;
    std::map<int, std::string> valueTexts;  // names shown for int values
    vl::SliderRange map;                // setting range onto the slider's 0..1

    MyGUI::delegates::CMultiDelegate1<SliderValue*> eventChanged;

    void Init(const std::string& name, int* pI, int min, int max, float power = 1.f);
    void InitF(const std::string& name, float* pF, float min, float max, float power = 1.f);
    void InitFD(const std::string& name, float* pF, float min, float max, float power, int digits,
                int width);
    void InitFull(const std::string& name, float* pF, float min, float max, float power, int digits,
                  int width, float multiplier, const std::string& unit);

    void SetValueF(float v);
    void SetValueI(int v);
    void Update();                      // widgets from the setting; fires nothing
    void SetPtrF(float* pF);
    void SetPtrI(int* pI);
    void SetDefaultF(float v);
    void SetDefaultI(int v);
    void SetVisible(bool visible);
    void SetColour(const MyGUI::Colour& c);

    std::string ValueText();            // what the text or edit shows for the setting

private:
    static bool Initialised() { return guiInitialised && *guiInitialised; }
    void Bind(const std::string& name);
    void Finish();                      // slider and text from the setting, event when initialised
    void MoveSlider();
    void ShowText();
    void OnSlider(MyGUI::Slider* s, float pos);
    void OnEdit(MyGUI::EditBox* e);
};
