#pragma once
#include <string>
#include <vector>

// The program's arguments, the program path as element 0. Filled once by the entry
// point (SetCmdLineArgs) before anything reads it; read-only afterwards.
const std::vector<std::string>& CmdLineArgs();
void SetCmdLineArgs(std::vector<std::string> args);
void SetCmdLineArgs(int argc, const char* const* argv);
// True when some element equals the text exactly (case counts).
bool HasCmdLineArg(const std::string& arg);

// The start-up log lines about the arguments: their count, the program path and the first argument.
std::vector<std::string> CmdLineArgLines(const std::vector<std::string>& args);

// Prints the help lines both programs share (help, the renderer dialog, where results go).
void PrintCmdLineHelpCommon(bool results);
