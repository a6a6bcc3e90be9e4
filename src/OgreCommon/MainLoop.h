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

// A program's entry run to its end: an exception that reaches it (OGRE's and MyGUI's
// describe themselves fully in what()) is shown as a fatal error, and the program ends with -1.
int RunGuarded(int (*entry)(int argc, char* argv[]), int argc, char* argv[]);

// Draws the window's last frame without a swap and writes it to a PNG file; a
// failure is logged. Its folder is made when missing.
void SaveWindowScreenshot(Ogre::RenderWindow* window, const std::string& file);
