/*
 * Launches child processes through one helper around posix_spawnp and collects their exit codes
 * with waitpid. A child has exactly one waiter: a detached thread when it comes from StartProgram,
 * or the caller of WaitProgram when it comes from StartProgramWaitable.
 */
#include "Spawn.h"
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vl::platform
{
static int Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& workDir)
{
    // Holds pointers into program and args, so both must stay unchanged until posix_spawnp
    // returns; the closing null ends the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

int WaitProgram(int pid)
{
    // waitpid takes 0 and negative ids as groups of children, so a failed start's -1 must not
    // reach it.
    if (pid <= 0) return -1;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartProgramWaitable(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir)
{
    return Spawn(program, args, workDir);
}

int StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workDir)
{
    int pid = Spawn(program, args, workDir);
    if (pid > 0) std::thread([pid] { WaitProgram(pid); }).detach();
    return pid;
}

bool OpenWithDesktop(const std::string& target, const std::string& workDir)
{
    // A target that looks like an option would be taken as one by xdg-open.
    std::string arg = (!target.empty() && target[0] == '-') ? "./" + target : target;
    return StartProgram("xdg-open", {arg}, workDir) > 0;
}
} // namespace vl::platform
