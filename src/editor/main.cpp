// The track editor VL-Vazero3.
#include "OgreCommon/MainLoop.h"
#include "app/EditorMain.h"
#include <MyGUI_Exception.h>
#include <OgreException.h>
#include <exception>

int main(int argc, char* argv[])
{
    try
    {
        return EditorMain(argc, argv);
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
