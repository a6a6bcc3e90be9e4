#pragma once
#include <string>

class App;
class GameState;
class GraphicsSystem;
class BaseSystem;

// The whole run of the game from the process arguments; the exit code.
int AppMain(int argc, char* argv[]);

// Prints the help when "?" or "help" is given; true then.
bool PrintCmdLineHelp();
// The help lines shared with the editor.
void PrintCmdLineHelpCommon(bool results);

void createSystems(App* app, GameState** graphicsGameState, GraphicsSystem** graphicsSystem,
                   GameState** logicGameState, BaseSystem** logicSystem);

std::string GetWindowTitle();

// Shows a fatal error: standard error always, a message box when someone can answer it.
void ShowFatalError(const std::string& text);
