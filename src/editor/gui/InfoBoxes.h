#pragma once
#include <string>

namespace MyGUI
{
class Gui;
class ImageBox;
class TextBox;
} // namespace MyGUI

// The editor's always-there texts on top of the view: the status panel "panStatus" and its
// text "txtStatus" over it (both fade out over 1.5 s), the camera position box "CamB" and the input bar "InpB".
class InfoBoxes
{
public:
    void Create(MyGUI::Gui* gui, bool camPos, bool inputBar);
    void Destroy(MyGUI::Gui* gui);

    // Language tags in the text are translated; the colour is red, green, blue 0..1.
    void ShowStatus(const std::string& text, float r, float g, float b);
    void Update(float dt); // the status fade
    void SetCamText(const std::string& text);
    void SetInputText(const std::string& text);
    void ShowCamBox(bool shown);
    void ShowInputBar(bool shown);

    const std::string& StatusText() const { return status; } // translated, without colour
    float StatusTime() const { return statusTime; }

private:
    void PlaceStatusText();

    MyGUI::ImageBox *camBox = nullptr, *inputBox = nullptr, *statusPanel = nullptr;
    MyGUI::TextBox *camText = nullptr, *inputText = nullptr, *statusBox = nullptr;
    std::string status;
    float statusTime = 0.f; // seconds left
};
