/*
 * Routes SDL input to the input control systems, the GUI or the follow camera, and keeps the
 * controller files. Mouse motion and buttons reach the input systems first, so bindings see them
 * whatever is on screen. After that a control being assigned ends the path, a shown GUI takes the
 * event, and otherwise it moves the camera or sets the held button flags. IsGuiShown makes that
 * choice and also decides pointer visibility and mouse capture. Input events change the control
 * systems through ForEachInput, which holds the lock the simulation reads them with.
 */
#include "game/app/BaseApp.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/SdlInputHandler.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "input/DefaultActions.h"
#include "input/InputControlSystem.h"
#include <MyGUI_InputManager.h>
#include <MyGUI_PointerManager.h>
#include <MyGUI_Window.h>
#include <stdexcept>

namespace
{
// Of the whole program: the last pointer position and the wheel's total.
int mouseX = 0, mouseY = 0, wheelTotal = 0;

// Passes input to MyGUI's singletons. They are fetched at each call, so the sink can be made
// before MyGUI runs, but it may be used only while MyGUI exists; GuiSink checks mGui for that.
class MyGuiSink : public GuiInputSink
{
public:
    void MouseMove(int x, int y, int wheel) override { In().injectMouseMove(x, y, wheel); }
    void MousePress(int x, int y, int b) override { In().injectMousePress(x, y, MyGUI::MouseButton::Enum(b)); }
    void MouseRelease(int x, int y, int b) override
    {
        In().injectMouseRelease(x, y, MyGUI::MouseButton::Enum(b));
    }
    void Char(uint32_t c) override { In().injectKeyPress(MyGUI::KeyCode::None, c); }
    void PointerVisible(bool visible) override { MyGUI::PointerManager::getInstance().setVisible(visible); }

private:
    static MyGUI::InputManager& In() { return MyGUI::InputManager::getInstance(); }
};

bool Visible(const MyGUI::Widget* w) { return w && w->getVisible(); }
}  // namespace

BaseApp::BaseApp() : myGuiSink(std::make_unique<MyGuiSink>()) {}

BaseApp::~BaseApp()
{
    DestroyMyGui();
    SaveInputBindings();
    // The systems were given a pointer to the id map of joysticks, a member declared after them
    // and so destroyed before them. They must go here, and after the save, which skips null
    // systems.
    inputGlobal.reset();
    for (auto& p : inputPlayers) p.reset();
}

GuiInputSink* BaseApp::GuiSink()
{
    if (guiSinkOverride) return guiSinkOverride;
    return mGui ? myGuiSink.get() : nullptr;
}

// Player -1 gives input.xml, player 2 gives input_p2.xml.
std::string BaseApp::ControllerFile(int player)
{
    return PathManager::UserConfigDir + (player < 0 ? "/input.xml" : "/input_p" + std::to_string(player) + ".xml");
}

void BaseApp::LoadInputBindings()
{
    auto load = [this](int player) {
        // 100 channels, more than the actions: a user's filter on any of them is kept and saved again
        constexpr int Channels = 100;
        auto ics = std::make_unique<ICS::InputControlSystem>(ControllerFile(player), bindingListener, Channels);
        // Events carry SDL's instance ids; the map gives the identifiers the files use.
        ics->setJoystickIdMap(&joysticks.Ids());
        for (int j = 0; j < joysticks.Ids().count(); ++j) ics->addJoystick(j);
        return ics;
    };
    inputGlobal = load(-1);
    for (int n = 0; n < Players; ++n) inputPlayers[n] = load(n);
}

void BaseApp::SaveInputBindings()
{
    if (inputGlobal) inputGlobal->save(ControllerFile(-1));
    for (int n = 0; n < Players; ++n)
        if (inputPlayers[n]) inputPlayers[n]->save(ControllerFile(n));
}

// Runs work on the global system and each player's under a single lock, skipping those not loaded.
// It relies on the derived class's WithInputLock, so it can't be used in this class's constructor
// or destructor, where that function is still pure virtual.
template <class Work> void BaseApp::ForEachInput(Work&& work)
{
    WithInputLock(
        [&]
        {
            if (inputGlobal) work(*inputGlobal);
            for (auto& p : inputPlayers)
                if (p) work(*p);
        });
}

bool BaseApp::IsGuiShown() const
{
    return guiShown || replayGuiFocus || Visible(mWndChampStage) || Visible(mWndChampEnd) ||
           Visible(mWndChallStage) || Visible(mWndChallEnd) || Visible(mWndNetEnd) || Visible(mWndTweak);
}

bool BaseApp::IsTweakWndShown() const { return Visible(mWndTweak); }

void BaseApp::onMouseMove(const SDL_Event& evt)
{
    int dx = 0, dy = 0, wheel = 0;
    if (evt.type == SDL_MOUSEMOTION)
    {
        ForEachInput([&evt](ICS::InputControlSystem& ics) { ics.onMouseMove(evt.motion); });
        // Kept because a wheel event is passed to the GUI with the position of the last motion.
        mouseX = evt.motion.x;
        mouseY = evt.motion.y;
        dx = evt.motion.xrel;
        dy = evt.motion.yrel;
    }
    else if (evt.type == SDL_MOUSEWHEEL)
    {
        // MyGUI takes the wheel as a running total, the camera as a step: from a total of 0,
        // notches of 1, 1 and -1 reach the GUI as 1, 2 and 1.
        wheelTotal += evt.wheel.y;
        wheel = evt.wheel.y;
    }
    if (assigningControl) return;
    if (IsGuiShown())
    {
        if (GuiInputSink* gui = GuiSink()) gui->MouseMove(mouseX, mouseY, wheelTotal);
        return;
    }
    FollowCameraMouse(leftDown, rightDown, middleDown, shiftHeld, float(dx), float(dy), float(wheel));
}

void BaseApp::onMouseDown(const SDL_Event& evt, uint8_t button)
{
    ForEachInput([&](ICS::InputControlSystem& ics) { ics.onMouseButtonDown(evt.button, button); });
    if (assigningControl) return;
    if (IsGuiShown())
    {
        if (GuiInputSink* gui = GuiSink()) gui->MousePress(evt.button.x, evt.button.y, MyGuiMouseButton(button));
        return;
    }
    if (button == SDL_BUTTON_LEFT) leftDown = true;
    else if (button == SDL_BUTTON_RIGHT) rightDown = true;
    else if (button == SDL_BUTTON_MIDDLE) middleDown = true;
}

void BaseApp::onMouseUp(const SDL_Event& evt, uint8_t button)
{
    ForEachInput([&](ICS::InputControlSystem& ics) { ics.onMouseButtonUp(evt.button, button); });
    if (assigningControl) return;
    if (IsGuiShown())
    {
        if (GuiInputSink* gui = GuiSink()) gui->MouseRelease(evt.button.x, evt.button.y, MyGuiMouseButton(button));
        return;
    }
    if (button == SDL_BUTTON_LEFT) leftDown = false;
    else if (button == SDL_BUTTON_RIGHT) rightDown = false;
    else if (button == SDL_BUTTON_MIDDLE) middleDown = false;
}

void BaseApp::onTextInput(const SDL_Event& evt)
{
    // Narrower than IsGuiShown: the stage and end windows take the mouse but no text.
    if (!guiShown && !IsTweakWndShown()) return;  // in a race typing means nothing
    GuiInputSink* gui = GuiSink();
    if (!gui) return;
    try
    {
        for (uint32_t c : Utf8ToCodePoints(evt.text.text)) gui->Char(c);
    }
    catch (const std::logic_error&)
    {
        LogO("!Warning: text input is not UTF-8, dropped");
    }
}

void BaseApp::onJoyButtonDown(const SDL_Event& evt, uint8_t button)
{
    ForEachInput([&](ICS::InputControlSystem& ics) { ics.onJoyButtonDown(evt.jbutton, button); });
}

void BaseApp::onJoyButtonUp(const SDL_Event& evt, uint8_t button)
{
    ForEachInput([&](ICS::InputControlSystem& ics) { ics.onJoyButtonUp(evt.jbutton, button); });
}

void BaseApp::onJoyAxis(const SDL_Event& evt, uint8_t axis)
{
    ForEachInput([&](ICS::InputControlSystem& ics) { ics.onJoyAxis(evt.jaxis, axis); });
}

void BaseApp::onJoyDeviceAdded(const SDL_Event& evt)
{
    const int known = joysticks.Ids().count();
    const int id = joysticks.Added(evt.jdevice.which);
    // The count is read before Added: with two known, a returning device gets 0 or 1 and stops
    // here, while a new one gets 2 and is registered.
    if (id < known) return; // open already, or back under its old identifier
    // A new device: registered, so that bindings made for it are saved.
    ForEachInput([id](ICS::InputControlSystem& ics) { ics.addJoystick(id); });
}

void BaseApp::onJoyDeviceRemoved(const SDL_Event& evt) { joysticks.Removed(evt.jdevice.which); }

void BaseApp::HideMouse()
{
    if (GuiInputSink* gui = GuiSink()) gui->PointerVisible(false);
}

void BaseApp::UpdateMouseCapture()
{
    ApplyMouseCapture(mGraphicsSystem ? mGraphicsSystem->getInputHandler() : nullptr);
}

// The pointer follows the GUI even when there is no handler. The grab also needs the setting on
// and the GUI hidden, so the mouse is free to leave the window while a menu is up.
void BaseApp::ApplyMouseCapture(SdlInputHandler* input)
{
    const bool gui = IsGuiShown();
    if (GuiInputSink* sink = GuiSink()) sink->PointerVisible(gui);
    if (!input) return;
    const bool capture = pSet && pSet->mouse_capture && !gui;
    input->SetMouseGrab(capture);
    input->SetMouseRelative(capture);
}

void BaseApp::SetGamesMenuRow(int row)
{
    if (!pSet) return;
    // A negative row keeps the stored one and only refreshes the panels; a row past the last panel
    // hides them all.
    if (row >= 0) pSet->yGames = row;
    for (int i = 0; i < int(panGames.size()); ++i)
        if (panGames[i]) panGames[i]->setVisible(i == pSet->yGames);
}
