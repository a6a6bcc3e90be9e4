/*
 * Drives the frames until the graphics system asks to quit, and handles what a run leaves behind:
 * recordings, screenshots and error messages. Failures to save are caught where they happen, so
 * they don't end the run; what escapes the program's entry is caught by RunGuarded and goes to
 * ShowFatalError.
 */
#include "OgreCommon/MainLoop.h"
#include "OgreCommon/GraphicsSystem.h"
#include "OgreCommon/Unattended.h"
#include "OgreCommon/UnitTest.h"
#include "common/log/Log.h"
#include <OgreException.h>
#include <OgreRenderWindow.h>
#include <OgreTimer.h>
#include <SDL_messagebox.h>
#include <algorithm>
#include <exception>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

void RunMainLoop(GraphicsSystem* gs, UnitTest& ut)
{
    Ogre::Timer timer;
    unsigned long start = timer.getMicroseconds();
    // The first frame has no earlier one to measure, so it is given 1/60 s.
    double frameTime = 1.0 / 60.0;
    while (!gs->getQuit())
    {
        gs->beginFrame();
        gs->update(float(frameTime));
        gs->endFrameParallel();
        gs->endFrame();
        if (ut.inRecordMode()) ut.recordFrame(gs);
        // A hidden window gets at most two frames a second. The sleep is part of the measured
        // time, so the next update receives about 0.5 s.
        if (!gs->isWindowVisible()) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const unsigned long now = timer.getMicroseconds();
        frameTime = std::min(1.0, double(now - start) / 1000000.0);
        // The next measurement starts from the real time, not the capped one: a stall of 3 s gives
        // one step of 1.0 and the rest is dropped.
        start = now;
    }
}

void SaveRecording(UnitTest& ut)
{
    try
    {
        ut.saveToJson(ut.getRecordingPath(), ut.getCompress());
    }
    catch (const Ogre::Exception& e)
    {
        std::cerr << e.getDescription() << std::endl;
    }
}

void ShowFatalError(const std::string& text)
{
    const char* caption = "An exception has occured!";
    std::cerr << caption << "\n" << text << std::endl;
    // The box blocks until someone closes it, so an unattended run would hang here.
    if (!IsUnattended()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text.c_str(), nullptr);
}

void SaveWindowScreenshot(Ogre::RenderWindow* window, const std::string& path)
{
    if (!window) return;
    window->update(false);
    const std::filesystem::path file(path);
    std::error_code ec;
    // A bare file name has no folder to make. An error is not reported here, as the write below
    // fails then and is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try
    {
        window->writeContentsToFile(path);
        LogO("Screenshot saved: " + path);
    }
    catch (const Ogre::Exception& e)
    {
        LogO("!Error: Can't save screenshot " + path + ": " + e.getDescription());
    }
}

int RunGuarded(int (*entry)(int argc, char* argv[]), int argc, char* argv[])
{
    try
    {
        return entry(argc, argv);
    }
    catch (const std::exception& e)
    {
        ShowFatalError(e.what());
    }
    return -1;
}
