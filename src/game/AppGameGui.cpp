#include "App.h"
#include "CGui.h"
#include "common/Settings.h"
#include <MyGUI.h>

void App::CreateGameGui()
{
    if (!gui)
    {
        gui = new CGui(this);
        pGui = gui;
    }
    guiShown = true;
    gui->InitGui();
}

void App::DestroyGameGui()
{
    // The widgets go with MyGUI; the GUI object holds only handles and binders.
    pGui = nullptr;
    delete gui;
    gui = nullptr;
    layoutRoots.clear();
}

bool App::GameGuiKey(int sdlKey)
{
    return gui && gui->MenuKey(sdlKey, shiftHeld);
}
