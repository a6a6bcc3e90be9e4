#pragma once
#include <MyGUI_Delegate.h>
#include <MyGUI_UString.h>
#include <array>

namespace MyGUI
{
class Gui;
class OgrePlatform;
class Widget;
class Window;
}  // namespace MyGUI

// Small dialog built in code: a caption, up to four label-and-edit rows and four buttons.
// The handler reads btnResult and editTexts and closes the popup with Hide when it wants.
class GuiPopup
{
public:
    typedef MyGUI::delegates::CMultiDelegate0 EventBtn;
    typedef std::array<MyGUI::UString, 4> Texts;

    GuiPopup();

    bool visible = false;                       // from Show until Hide
    int btnResult = -1;                         // slot of the pressed button, -1 none
    Texts editTexts;                            // edit texts at the press; kept between popups
    MyGUI::Gui* gui = nullptr;                  // not owned; set before the first Show
    MyGUI::OgrePlatform* guiPlatform = nullptr; // not owned; its render manager gives the view size
    EventBtn evBtn;                             // the result handler

    // Rows with an empty label are left out. Rows whose bit is set in passwordRows are
    // masked, and their texts are forgotten once the handler has run.
    bool Show(EventBtn::IDelegate* handler, const MyGUI::UString& caption, bool modal, const Texts& labels,
              const Texts& edits, const Texts& buttons, unsigned passwordRows = 0);
    void Hide();
    void OnButton(MyGUI::Widget* sender);

private:
    MyGUI::Window* wnd = nullptr;  // owned by the GUI library while it exists
    unsigned masked = 0;           // password rows of the open popup
};
