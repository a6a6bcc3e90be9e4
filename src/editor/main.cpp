// The track editor VL-Vazero3.
#include "OgreCommon/MainLoop.h"
#include "app/EditorMain.h"

int main(int argc, char* argv[]) { return RunGuarded(EditorMain, argc, argv); }
