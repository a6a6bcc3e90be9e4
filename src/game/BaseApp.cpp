/*
 * Passes SDL mouse and text events on to MyGUI while the menu is shown. The pointer position and
 * wheel total are kept for the whole program, because MyGUI takes all three together on each move.
 */
#include "BaseApp.h"
#include "common/Log.h"
#include <MyGUI_InputManager.h>
#include <stdexcept>

namespace
{
// Of the whole program: the last pointer position and the wheel's total.
int mouseX = 0, mouseY = 0, wheelTotal = 0;
}  // namespace

// The values are tracked even while the menu is hidden, so the first event after it opens carries
// the right position. The wheel goes in as a running total: steps of +1, +1 and -1 give 1.
void BaseApp::onMouseMove(const SDL_Event& evt)
{
    if (evt.type == SDL_MOUSEMOTION)
    {
        mouseX = evt.motion.x;
        mouseY = evt.motion.y;
    }
    else if (evt.type == SDL_MOUSEWHEEL)
        wheelTotal += evt.wheel.y;
    if (IsGuiShown() && mGui) MyGUI::InputManager::getInstance().injectMouseMove(mouseX, mouseY, wheelTotal);
}

void BaseApp::onMouseDown(const SDL_Event& evt, uint8_t button)
{
    if (IsGuiShown() && mGui)
        MyGUI::InputManager::getInstance().injectMousePress(evt.button.x, evt.button.y,
                                                            MyGUI::MouseButton::Enum(MyGuiMouseButton(button)));
}

void BaseApp::onMouseUp(const SDL_Event& evt, uint8_t button)
{
    if (IsGuiShown() && mGui)
        MyGUI::InputManager::getInstance().injectMouseRelease(evt.button.x, evt.button.y,
                                                              MyGUI::MouseButton::Enum(MyGuiMouseButton(button)));
}

// Typed characters arrive here apart from the key codes injected in App::onKeyDown, hence
// KeyCode::None. One event may hold several characters.
void BaseApp::onTextInput(const SDL_Event& evt)
{
    if (!guiShown || !mGui) return;
    try
    {
        // The whole text is decoded before the first character is injected, so invalid text is
        // dropped entirely and not half typed.
        for (uint32_t c : Utf8ToCodePoints(evt.text.text))
            MyGUI::InputManager::getInstance().injectKeyPress(MyGUI::KeyCode::None, c);
    }
    catch (const std::logic_error&)
    {
        LogO("!Warning: text input is not UTF-8, dropped");
    }
}
