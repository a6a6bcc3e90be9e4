#include "game/app/AppMain.h"
#include "OgreCommon/MainLoop.h"
#include <MyGUI_Exception.h>
#include <OgreException.h>
#include <exception>

int main(int argc, char* argv[])
{
    try
    {
        return AppMain(argc, argv);
    }
    catch (const Ogre::Exception& e)
    {
        ShowFatalError(e.getFullDescription());
    }
    catch (const MyGUI::Exception& e)
    {
        ShowFatalError(e.getFullDescription());
    }
    catch (const std::exception& e)
    {
        ShowFatalError(e.what());
    }
    return -1;
}
