#pragma once
#include <string>

class App;
class GameState;
class GraphicsSystem;
class BaseSystem;
struct GraphicsOptions;

// The whole run of the game from the process arguments; the exit code.
int AppMain(int argc, char* argv[]);

// Prints the help when "?" or "help" is given; true then.
bool PrintCmdLineHelp();

void createSystems(App* app, GameState** graphicsGameState, GraphicsSystem** graphicsSystem,
                   GameState** logicGameState, BaseSystem** logicSystem);

std::string GetWindowTitle();

// The graphics options of the game's settings, its instance number and the command line.
GraphicsOptions GraphicsOptionsOf(const App& app);
