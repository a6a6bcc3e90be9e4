#include "game/app/AppGui.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/settings/LoadSettings.h"
#include "common/settings/Settings.h"
#include <MyGUI.h>
#include <MyGUI_OgrePlatform.h>
#include <clocale>

AppGui::AppGui() : SdlKeyToMyGui(8)
{
    SdlKeyToMyGui.max_load_factor(1.f);
}

AppGui::~AppGui() { DestroyMyGui(); }

void AppGui::InitMyGui()
{
    if (mPlatform) return;
    LogO("C::# Init MyGui");
    FillSdlKeyToMyGui(SdlKeyToMyGui);

    mPlatform = new MyGUI::OgrePlatform();
    MyGUI::LogManager::getInstance().setSTDOutputEnabled(false);  // its log file only
    mPlatform->initialise(mWindow, mSceneMgr, "Essential", PathManager::UserConfigDir + "/MyGUI.log");
    mGui = new MyGUI::Gui();
    mGui->initialise("core.xml");

    std::string& lang = pSet->language;
    if (lang.empty())
    {
        lang = LanguageFromSystem();
        std::setlocale(LC_NUMERIC, "C");
    }
    if (!PathManager::FileExists(PathManager::DataDir + "/gui/core_language_" + lang + "_tag.xml")) lang = "en";
    MyGUI::LanguageManager::getInstance().setCurrentLanguage(lang);
}

void AppGui::DestroyMyGui()
{
    DestroyFpsText();
    if (mGui)
    {
        mGui->shutdown();
        delete mGui;
        mGui = nullptr;
    }
    if (mPlatform)
    {
        mPlatform->shutdown();
        delete mPlatform;  // its render, data and log managers with it
        mPlatform = nullptr;
    }
}

GraphicsSystem* AppGui::Quit()
{
    if (mGraphicsSystem) mGraphicsSystem->setQuit();
    return mGraphicsSystem;
}
