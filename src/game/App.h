#pragma once
#include "BaseApp.h"
#include "RunOptions.h"
#include "TestScene.h"
#include <memory>

namespace MyGUI
{
class Widget;
class Window;
}

// The game's application object: what the graphics system drives.
class App : public BaseApp
{
public:
    App();
    ~App() override;

    void createScene() override;
    void destroyScene() override;
    void update(float timeSinceLast) override;
    void onKeyDown(const SDL_Event& evt) override;
    void onKeyUp(const SDL_Event& evt) override;

    RunOptions runOptions;  // --frames, --screenshot
    float frameTime = 0.f;  // of the last update, seconds

private:
    void CreateStartWindow();
    void OnQuitClicked(MyGUI::Widget*);
    void SaveScreenshot();

    TestScene scene;
    MyGUI::Window* startWnd = nullptr;
    int framesDone = 0;
};
