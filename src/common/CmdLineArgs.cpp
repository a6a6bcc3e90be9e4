/*
 * Keeps one process-wide argument list in a function-local static, which is constructed on first
 * use, so even static initialisers can call these functions. Both setters replace the whole list,
 * and the lookups search it, program path included.
 */
#include "CmdLineArgs.h"
#include <algorithm>
#include <iostream>

static std::vector<std::string>& Args()
{
    static std::vector<std::string> args;
    return args;
}

const std::vector<std::string>& CmdLineArgs()
{
    return Args();
}

std::vector<std::string> CmdLineArgLines(const std::vector<std::string>& args)
{
    // The count includes the program path, so a start without arguments logs 1 and no "Argument1"
    // line.
    std::vector<std::string> lines{"A--- Cmd Line Arguments: " + std::to_string(args.size())};
    if (!args.empty()) lines.push_back("A--- exe path: " + args[0]);
    if (args.size() >= 2) lines.push_back("A--- Argument1: " + args[1]);
    return lines;
}

void SetCmdLineArgs(std::vector<std::string> args)
{
    Args() = std::move(args);
}

void SetCmdLineArgs(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    // A null entry becomes an empty string, which keeps the positions of the arguments after it.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    SetCmdLineArgs(std::move(args));
}

bool HasCmdLineArg(const std::string& arg)
{
    const auto& a = Args();
    return std::find(a.begin(), a.end(), arg) != a.end();
}

void PrintCmdLineHelpCommon(bool results)
{
    std::cout << "  ? or help - Displays this info\n"
              << "  \n"
              << "  c or cfg - force show Ogre config dialog\n"
              << "  \n"
              << "  Results in Ogre " << int(results) << " .log or console, lines with )))\n"
              << "  \n";
}
