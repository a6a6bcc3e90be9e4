#include "game/app/App.h"
#include "common/gui/GuiPopup.h"
#include "game/gui/CGui.h"
#include "game/app/GameGuiComHost.h"
#include "common/settings/Settings.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/log/Log.h"
#include <MyGUI.h>
#include <OgreRenderWindow.h>

void App::CreateGameGui()
{
    if (!gui)
    {
        gui = new CGui(this);
        gui->pGuiCom = guiCom.get();
        pGui = gui;
        gui->LoadAllProgress(); // the career pages show it from their first build
    }
    if (!popup && mGui)
    {
        popup = std::make_unique<GuiPopup>();
        popup->gui = mGui;
        popup->guiPlatform = mPlatform;
    }
    gui->pPopup = popup.get();
    guiShown = true;
    gui->InitGui();
}

void App::DestroyGameGui()
{
    // The widgets go with MyGUI; the GUI object holds only handles and binders.
    pGui = nullptr;
    if (popup) popup->Hide(); // its window goes with the GUI
    delete gui;
    gui = nullptr;
    popup.reset();
    layoutRoots.clear();
    if (guiCom) guiCom->gui = nullptr;
    guiComHost.reset(); // its preview textures go before the renderer
    guiCom.reset();
}

void App::SyncGuiWindows()
{
    if (!gui || loading || guiShown == guiWindowsShown) return; // loading draws views with the flag set
    guiWindowsShown = guiShown;
    gui->ToggleGui(false); // a race start or the menu key changed the flag alone
}

void App::LayOutGui()
{
    if (!gui || !guiCom || !guiCom->gui || !mWindow) return;
    const int w = int(mWindow->getWidth()), h = int(mWindow->getHeight());
    if (!windowResized && w == guiLaidOut[0] && h == guiLaidOut[1]) return;
    windowResized = false;
    guiLaidOut = {w, h};
    LogO("[]-- WindowResized");
    // Windows first: the scaling reads their new sizes.
    guiCom->ResizeMenuWindows();
    guiCom->SizeGUI();
    guiCom->TrackListResize();
    gui->GamesListResize(); // the career lists follow the game window's new size
    // the steering and the car's speed graphs are drawn in the options window's pixels
    gui->UpdateSteerRangeGraph(nullptr);
    if (MyGUI::MultiList2* cars = gui->carList) gui->UpdateCarDetails(cars, cars->getIndexSelected());
    hudRebuild = true; // a GUI built anew at the same size has new fonts and skins for the HUD too
}


