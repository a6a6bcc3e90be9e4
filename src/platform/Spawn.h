#pragma once
#include <string>
#include <vector>

namespace vl::platform
{
// Starts a program with an argument list (no shell: nothing in the arguments is
// interpreted) and does not wait for it. The program is looked up on PATH when it
// holds no '/'. An empty working folder keeps ours. Returns the child's id, or -1.
// The child is reaped in the background, so no zombie is left.
int StartProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::string& workDir = "");

// Waits for a child started by StartProgram with reap off; gives its exit code, or -1.
int WaitProgram(int pid);

// As StartProgram, but the child is left for WaitProgram (tests and tools that need the result).
int StartProgramWaitable(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = "");

// Opens a file, folder or web address in the desktop's default program (xdg-open).
// Gives true when xdg-open could be started.
bool OpenWithDesktop(const std::string& target, const std::string& workDir = "");
} // namespace vl::platform
