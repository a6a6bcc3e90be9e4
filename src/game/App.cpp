/*
 * Runs the game from the callbacks of the graphics system: it builds the scene, the GUI and the
 * start window, advances loading and the scene each frame, and takes everything down again. The
 * simulation thread is started at the end of createScene and stopped first on the way out, because
 * it works on this same object. When the run options set a frame count, update ends the program by
 * itself, after saving a picture if one was asked for.
 */
#include "App.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/CmdLineArgs.h"
#include "common/Log.h"
#include "common/LoadSettings.h"
#include "common/Settings.h"
#include <MyGUI.h>
#include <OgreRenderWindow.h>
#include <filesystem>

App::App() : runOptions(ParseRunOptions(CmdLineArgs())) {}

App::~App()
{
    // The thread is handed a pointer to this object, so it must end before the settings and
    // members go. destroyScene makes the same two calls, so both may run twice.
    StopSimThread();
    DestroyMyGui();
    delete pSet;
    pSet = nullptr;
}

void App::createScene()
{
    mRoot = mGraphicsSystem->getRoot();
    mWindow = mGraphicsSystem->getRenderWindow();
    mSceneMgr = mGraphicsSystem->getSceneManager();
    std::string args = "A--- Cmd line args:";
    for (const auto& a : CmdLineArgs()) args += " " + a;
    LogO(args);

    scene.Create(mSceneMgr, mWindow);
    mCamera = scene.GetCamera();
    InitMyGui();
    CreateStartWindow();
    // Started last, so that the scene and the GUI exist before a second thread runs.
    StartSimThread();
    LogO(">>>>>>>> Init VL done ----");
}

void App::CreateStartWindow()
{
    MyGUI::Gui& gui = *mGui;
    const int w = 420, h = 300;
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    startWnd = gui.createWidget<MyGUI::Window>("WindowC", (view.width - w) / 2, (view.height - h) / 2, w, h,
                                               MyGUI::Align::Center, "Overlapped", "StartWnd");
    startWnd->setCaptionWithReplacing("#{MainMenu}");

    const int cw = startWnd->getClientCoord().width;  // children are placed in the client area
    auto* text = startWnd->createWidget<MyGUI::TextBox>("TextBox", 0, 8, cw, 40, MyGUI::Align::Default, "StartText");
    text->setCaptionWithReplacing("#{WelcomeText}");
    text->setTextAlign(MyGUI::Align::Center);

    const char* buttons[] = {"#{NewGame}", "#{Options}", "#{Quit}"};
    for (int i = 0; i < 3; ++i)
    {
        // The buttons are 52 apart and 40 high, so their tops lie at 64, 116 and 168 with gaps of
        // 12.
        auto* b = startWnd->createWidget<MyGUI::Button>("Button", (cw - 240) / 2, 64 + i * 52, 240, 40,
                                                        MyGUI::Align::Default, "BtnStart" + std::to_string(i));
        b->setCaptionWithReplacing(buttons[i]);
        if (i == 0) b->eventMouseButtonClick += MyGUI::newDelegate(this, &App::OnNewGameClicked);
        if (i == 2) b->eventMouseButtonClick += MyGUI::newDelegate(this, &App::OnQuitClicked);
    }
}

void App::OnQuitClicked(MyGUI::Widget*) { Quit(); }

void App::OnNewGameClicked(MyGUI::Widget*)
{
    // NewGame returns false for a missing track, and the start window then stays up for another
    // choice.
    if (NewGame(true, false) && startWnd) startWnd->setVisible(false);
}

void App::update(float timeSinceLast)
{
    frameTime = timeSinceLast;
    guiShownNow = guiShown;
    if (loading) RunLoadingStage();
    // Tests the flag again instead of using else, so a frame whose stage clears it goes straight
    // on to StepAfterLoad.
    if (!loading) StepAfterLoad();
    scene.Update(timeSinceLast);
    // A count of 0 means no limit. Frames spent loading count as well: with 3, the third update
    // saves and quits.
    if (runOptions.frames > 0)
    {
        // The last frame is drawn here without a swap, so that it can be read back.
        if (++framesDone >= runOptions.frames)
        {
            if (!runOptions.screenshot.empty()) SaveScreenshot();
            Quit();
        }
    }
}

void App::SaveScreenshot()
{
    mWindow->update(false);
    const std::filesystem::path file(runOptions.screenshot);
    std::error_code ec;
    // With an error code this call does not throw on a file system error; only the outcome of the
    // write below is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try
    {
        mWindow->writeContentsToFile(runOptions.screenshot);
        LogO("Screenshot saved: " + runOptions.screenshot);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("!Error: Can't save screenshot " + runOptions.screenshot + ": " + e.getDescription());
    }
}

void App::onKeyDown(const SDL_Event& evt)
{
    const SDL_Keycode key = evt.key.keysym.sym;
    // Escape is handled before the GUI sees it, and only quits when the setting allows it;
    // otherwise it is passed on like other keys.
    if (key == SDLK_ESCAPE && pSet && pSet->escquit)
    {
        Quit();
        return;
    }
    // mGui is null while MyGUI is stopped, and there is then no input manager to inject into.
    if (mGui && guiShown)
        MyGUI::InputManager::getInstance().injectKeyPress(MyGUI::KeyCode::Enum(LookupSdlKey(SdlKeyToMyGui, key)));
}

void App::onKeyUp(const SDL_Event& evt)
{
    if (mGui && guiShown)
        MyGUI::InputManager::getInstance().injectKeyRelease(
            MyGUI::KeyCode::Enum(LookupSdlKey(SdlKeyToMyGui, evt.key.keysym.sym)));
}

void App::destroyScene()
{
    LogO("DD-- destroyScene ------DD");
    StopSimThread();
    // The window belongs to MyGUI and goes with it, so the handle is dropped first.
    startWnd = nullptr;
    DestroyMyGui();
    scene.Destroy();
    // Until the simulation saves them at its end: keeps the GUI language chosen at start.
    if (pSet) pSet->Save(GetSettingsPath(false, false));
    LogO(">>>>>>>> Destroy VL done ----");
}
