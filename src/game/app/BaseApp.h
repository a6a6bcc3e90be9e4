#pragma once
#include "game/app/AppGui.h"
#include "game/app/LoadingScreenLayout.h"
#include "OgreCommon/GameState.h"
#include "input/Joysticks.h"
#include <functional>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ICS
{
class InputControlSystem;
class DetectingBindingListener;
}  // namespace ICS
namespace MyGUI
{
class Widget;
class Window;
class ImageBox;
class TextBox;
class TabControl;
}  // namespace MyGUI
class CarModel;
class MasterClient;
class P2PGameClient;
class SdlInputHandler;

// Where the application base sends input meant for the GUI; MyGUI's input
// manager in the game, a fake in tests.
class GuiInputSink
{
public:
    virtual ~GuiInputSink() = default;
    virtual void MouseMove(int x, int y, int wheel) = 0;
    virtual void MousePress(int x, int y, int guiButton) = 0;
    virtual void MouseRelease(int x, int y, int guiButton) = 0;
    virtual void Char(uint32_t codePoint) = 0;
    virtual void PointerVisible(bool visible) = 0;
};

// The application base: SDL input on to the input control systems, the GUI or
// the first car's follow camera; mouse capture; the loading screen; the
// controller files, loaded at start and saved at exit.
class BaseApp : public GameState, public AppGui
{
public:
    static const int Players = 6;

    BaseApp();
    ~BaseApp() override;

    void LoadInputBindings();  // the global and the six players' controller files
    void SaveInputBindings();  // all seven, whatever changed

    bool IsGuiShown() const;
    bool IsTweakWndShown() const;
    void HideMouse();
    void UpdateMouseCapture();
    void ApplyMouseCapture(SdlInputHandler* input);  // the grab part, for a given handler
    void SetGamesMenuRow(int row);

    void CreateLoadingScreen();
    void ResizeLoadingScreen();
    void ShowLoadingScreen();
    void HideLoadingScreen();
    void SetLoadingBar(float percent);
    void SetLoadingCaption(const std::string& tag);  // a language tag or plain text
    // Follows the App's loading state each frame: shown while loading, caption and bar.
    void UpdateLoadingScreen(bool show, const std::string& captionTag, int barPercent);

    void onMouseMove(const SDL_Event& evt) override;
    void onMouseDown(const SDL_Event& evt, uint8_t button) override;
    void onMouseUp(const SDL_Event& evt, uint8_t button) override;
    void onTextInput(const SDL_Event& evt) override;
    void onJoyButtonDown(const SDL_Event& evt, uint8_t button) override;
    void onJoyButtonUp(const SDL_Event& evt, uint8_t button) override;
    void onJoyAxis(const SDL_Event& evt, uint8_t axis) override;
    void onJoyDeviceAdded(const SDL_Event& evt) override;
    void onJoyDeviceRemoved(const SDL_Event& evt) override;

    ICS::InputControlSystem* GlobalInputSystem() const { return inputGlobal.get(); }
    ICS::InputControlSystem* PlayerInputSystem(int player) const { return inputPlayers.at(player).get(); }

    std::vector<CarModel*> carModels;  // players first; owned by the App
    bool windowResized = true;         // the next update lays the GUI out
    bool hudRebuild = false;
    std::unique_ptr<ICS::InputControlSystem> inputGlobal;                   // "input.xml"
    std::array<std::unique_ptr<ICS::InputControlSystem>, Players> inputPlayers;  // "input_p<N>.xml"
    Joysticks joysticks;                                            // opened and closed by the App
    bool assigningControl = false;                                  // mouse goes only to the input systems
    ICS::DetectingBindingListener* bindingListener = nullptr;       // not owned
    bool altHeld = false, ctrlHeld = false, shiftHeld = false;
    bool leftDown = false, rightDown = false, middleDown = false;  // held while the GUI has no mouse
    bool guiShown = false;                                          // the menu is shown
    bool replayGuiFocus = false;                                    // Ctrl held in a replay: mouse to the GUI

    // Loading screen.
    MyGUI::ImageBox *imgBack = nullptr, *loadBck = nullptr, *loadBckBar = nullptr, *loadBar = nullptr;
    MyGUI::TextBox *loadTbig = nullptr, *loadT = nullptr;
    LoadingScreenSize loadSize;  // bar and box sizes
    int loadBarWidth = 0, loadBarHeight = 0, loadBoxHeight = 0;

    // Widgets the game GUI fills; null while it has not.
    MyGUI::Window *mWndMainMenu = nullptr, *mWndMainSetup = nullptr, *mWndMainGames = nullptr,
                  *mWndGameInfo = nullptr;
    std::array<MyGUI::Widget*, 4> panMenu{};
    std::array<MyGUI::Widget*, 5> panSetup{};
    std::array<MyGUI::Widget*, 8> panGames{};
    std::array<MyGUI::Widget*, 4> btnMenu{};
    std::array<MyGUI::Widget*, 5> btnSetup{};
    std::array<MyGUI::Widget*, 8> btnGames{};
    MyGUI::Window *mWndGame = nullptr, *mWndReplays = nullptr, *mWndHelp = nullptr, *mWndOpts = nullptr,
                  *mWndMaterials = nullptr, *mWndTrackFilter = nullptr, *mWndWelcome = nullptr,
                  *mWndHowToPlay = nullptr, *mWndRplControls = nullptr, *mWndRplLessonText = nullptr;
    MyGUI::Window *mWndNetEnd = nullptr, *mWndTweak = nullptr, *mWndChampStage = nullptr,
                  *mWndChampEnd = nullptr, *mWndChallStage = nullptr, *mWndChallEnd = nullptr;
    MyGUI::TabControl *mWndTabsGame = nullptr, *mWndTabsRpl = nullptr, *mWndTabsHelp = nullptr,
                      *mWndTabsOpts = nullptr, *mWndTabsMat = nullptr;
    std::vector<MyGUI::Widget*> layoutRoots;  // of every loaded layout

    // Made and deleted by the multiplayer page; the App ends them before any GUI goes.
    MasterClient* masterClient = nullptr;
    P2PGameClient* gameClient = nullptr;
    std::atomic<int> netMode{0}; // 1 while this player hosts a game; read by the clients' threads

    GuiInputSink* guiSinkOverride = nullptr;  // not owned; tests put a fake GUI here

protected:
    // The first car's follow camera; the App gives it the mouse when it has one.
    virtual void FollowCameraMouse(bool left, bool right, bool middle, bool shift, float dx, float dy,
                                   float wheel) = 0;
    // Runs work that changes controls under the lock the simulation reads them with.
    virtual void WithInputLock(const std::function<void()>& work) = 0;

    GuiInputSink* GuiSink();  // null while no GUI runs
    static std::string ControllerFile(int player);  // -1: the global one

private:
    template <class Work> void ForEachInput(Work&& work);
    std::unique_ptr<GuiInputSink> myGuiSink;
};
