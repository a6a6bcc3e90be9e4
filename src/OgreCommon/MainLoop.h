#pragma once
#include <string>

class GraphicsSystem;
class UnitTest;
namespace Ogre
{
class RenderWindow;
}

// The frame loop of both programs: until the graphics system quits, with the
// frame time measured (at most 1 s) and recorded frames when recording.
void RunMainLoop(GraphicsSystem* gs, UnitTest& ut);

// Writes the recording; one that can't be written is reported and the run goes on.
void SaveRecording(UnitTest& ut);

// Shows a fatal error: standard error always, a message box when someone can answer it.
void ShowFatalError(const std::string& text);

// Draws the window's last frame without a swap and writes it to a PNG file; a
// failure is logged. Its folder is made when missing.
void SaveWindowScreenshot(Ogre::RenderWindow* window, const std::string& file);
