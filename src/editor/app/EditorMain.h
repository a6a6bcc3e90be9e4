#pragma once

// The whole run of the editor from the process arguments; the exit code.
int EditorMain(int argc, char* argv[]);

// Prints the help when "?" or "help" is given; true then.
bool PrintEditorHelp();
