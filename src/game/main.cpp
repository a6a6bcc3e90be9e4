/*
 * Starts the game by passing AppMain to RunGuarded.
 */
#include "game/app/AppMain.h"
#include "OgreCommon/MainLoop.h"

int main(int argc, char* argv[]) { return RunGuarded(AppMain, argc, argv); }
