/*
 * Starts and stops MyGUI for the application object, and passes on requests to quit and to free
 * memory. A set mPlatform marks MyGUI as running, so InitMyGui does nothing when called again.
 * DestroyMyGui, which the destructor also runs, removes the frame-rate widgets before MyGUI itself
 * stops.
 */
#include "game/app/AppGui.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/gui/MyGuiStart.h"
#include "common/PathManager.h"
#include "common/log/Log.h"
#include "render/MemoryTrim.h"
#include "common/settings/LoadSettings.h"
#include "common/settings/Settings.h"

AppGui::AppGui() : SdlKeyToMyGui(8)
{
    SdlKeyToMyGui.max_load_factor(1.f);
}

AppGui::~AppGui() { DestroyMyGui(); }

void AppGui::InitMyGui()
{
    if (mPlatform) return;
    FillSdlKeyToMyGui(SdlKeyToMyGui);
    StartMyGui(mPlatform, mGui, mWindow, mSceneMgr, PathManager::UserConfigDir + "/MyGUI.log", pSet->language);
}

void AppGui::DestroyMyGui()
{
    DestroyFpsText();
    StopMyGui(mPlatform, mGui);
}

GraphicsSystem* AppGui::Quit()
{
    if (mGraphicsSystem) mGraphicsSystem->setQuit();
    return mGraphicsSystem;
}

void AppGui::MinimizeMemory()
{
    LogO("DD== MinimizeMemory ====DD");
    LogO(vl::render::MemoryTrimLine(vl::render::MemoryTrim().Run()));
}
