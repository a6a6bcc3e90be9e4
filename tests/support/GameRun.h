#pragma once
// Runs the built game program as a player would, with a throw-away user folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace gamerun
{
// A program's arguments, one word each: passed as they stand, no shell reads them.
using Words = std::vector<std::string>;

inline std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The last part of a long output or log, for a failure message.
inline std::string Tail(const std::string& s, size_t n = 4000) { return s.size() > n ? s.substr(s.size() - n) : s; }

// A run longer than this has stalled: it is stopped, so the test fails with the log's
// tail instead of holding the suite until its own time-out. Well under ctest's 600 s
// per test, else ctest kills the test first and its log is lost; the longest single run
// takes about 90 s on a busy 8-core machine. VL_GAME_RUN_SECONDS overrides.
inline int RunBoundSeconds()
{
    const char* text = std::getenv("VL_GAME_RUN_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 420;
}

// This process's environment with `changes` made: "NAME=value" sets NAME, a bare
// "NAME" removes it.
inline Words Environment(const Words& changes)
{
    Words env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& c : changes)
    {
        const size_t eq = c.find('=');
        const std::string prefix = c.substr(0, eq) + "=";
        env.erase(std::remove_if(env.begin(), env.end(),
                                 [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; }),
                  env.end());
        if (eq != std::string::npos) env.push_back(c);
    }
    return env;
}

// The C view of a word list, ended by a null pointer; valid while `words` lives.
inline std::vector<char*> CWords(Words& words)
{
    std::vector<char*> p;
    for (std::string& w : words) p.push_back(w.data());
    p.push_back(nullptr);
    return p;
}

// A started program whose standard output and error come through one pipe.
struct Spawned
{
    pid_t pid = -1;
    int out = -1; // the pipe's reading end
};

// Starts `path` (a bare name is looked for in PATH) with `args` in `workDir`, in a process
// group of its own (stopped as a whole), with `env` as its whole environment. pid -1 when
// it could not start.
inline Spawned Spawn(const std::string& path, const Words& args, Words env, const std::string& workDir)
{
    Spawned s;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return s;
    Words argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cArgs = CWords(argv), cEnv = CWords(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&files, workDir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int rc = posix_spawnp(&s.pid, path.c_str(), &files, &attr, cArgs.data(), cEnv.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[1]);
    if (rc != 0)
    {
        ::close(fds[0]);
        s.pid = -1;
        return s;
    }
    s.out = fds[0];
    return s;
}

// Collects a started program's output into `out` until it ends. Past `bound` its group
// gets SIGTERM, and SIGKILL 10 s later. Once `quit` is set the program gets one SIGTERM,
// which SDL turns into a quit as from the window's close button. The wait status;
// `stopped` tells it ran past its bound.
inline int Collect(const Spawned& s, std::chrono::seconds bound, std::string& out, bool& stopped,
                   const std::atomic<bool>* quit = nullptr)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point next = Clock::now() + bound; // the next stop signal's time
    stopped = false;
    bool killed = false, quitSent = false;
    auto stopIfDue = [&]
    {
        if (quit && *quit && !quitSent) quitSent = ::kill(s.pid, SIGTERM) == 0;
        if (killed || Clock::now() < next) return;
        ::kill(-s.pid, stopped ? SIGKILL : SIGTERM);
        killed = stopped;
        stopped = true;
        next = Clock::now() + std::chrono::seconds(10);
    };
    for (bool open = true; open;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        pollfd p{s.out, POLLIN, 0};
        const int ready = ::poll(&p, 1, killed ? -1 : int(std::clamp<long long>(left, 0, 1000)));
        if (ready > 0)
        {
            char buf[4096];
            const ssize_t n = ::read(s.out, buf, sizeof buf);
            if (n > 0) out.append(buf, size_t(n));
            else if (n == 0 || errno != EINTR) open = false;
        }
        else if (ready < 0 && errno != EINTR)
            open = false;
        stopIfDue();
    }
    ::close(s.out);
    int status = 0;
    for (;;) // the output may close before the program ends
    {
        const pid_t done = ::waitpid(s.pid, &status, WNOHANG);
        if (done == s.pid || (done < 0 && errno != EINTR)) break;
        stopIfDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// Runs `path` (as Spawn) with `args` from `workDir`; `env` changes its environment first
// (see Environment). Standard output and error are appended to `out`; the exit code, or -1
// when it did not exit normally or could not start. A stalled run is stopped after
// `seconds` (0: RunBoundSeconds()); `out` then ends with a note, and the result is -1.
// Setting `quit` (from another thread) closes the program as a player would.
inline int RunCommand(const std::string& path, const Words& args, std::string& out, const Words& env = {},
                      const std::string& workDir = ".", int seconds = 0, const std::atomic<bool>* quit = nullptr)
{
    const int bound = seconds > 0 ? seconds : RunBoundSeconds();
    const std::string name = std::filesystem::path(path).filename().string();
    const Spawned s = Spawn(path, args, Environment(env), workDir);
    if (s.pid < 0)
    {
        out += "\n[" + name + " could not be started]\n";
        return -1;
    }
    bool stopped = false;
    const int status = Collect(s, std::chrono::seconds(bound), out, stopped, quit);
    if (stopped)
    {
        out += "\n[" + name + " ran past " + std::to_string(bound) + " s and was stopped]\n";
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shader cache a run of a test with the user folder `home` points Mesa at: the suite's
// own (MESA_SHADER_CACHE_DIR, as scripts/test sets it) when there is one, else home/mesa.
// Software GL compiles every shader again into an empty cache, about a third of a short
// run's CPU; like a player's, the cache outlives the user folder and holds no settings.
inline std::string ShaderCacheDir(const std::filesystem::path& home)
{
    const char* suite = std::getenv("MESA_SHADER_CACHE_DIR");
    return suite && *suite ? std::string(suite) : (home / "mesa").string();
}

// VL_BIN_DIR's `program`, as RunCommand, from its own folder by default, with `home` as the
// user folder and the shader cache above.
inline int RunProgram(const std::string& program, const std::filesystem::path& home, const Words& args,
                      std::string& out, const Words& env = {"CI=1"}, const std::string& workDir = VL_BIN_DIR,
                      int seconds = 0, const std::atomic<bool>* quit = nullptr)
{
    Words changes = env;
    changes.push_back("XDG_CONFIG_HOME=" + home.string());
    changes.push_back("MESA_SHADER_CACHE_DIR=" + ShaderCacheDir(home));
    return RunCommand(VL_BIN_DIR "/" + program, args, out, changes, workDir, seconds, quit);
}

// The game program, as above.
inline int Run(const std::filesystem::path& home, const Words& args, std::string& out, const Words& env = {"CI=1"},
               const std::string& workDir = VL_BIN_DIR)
{
    return RunProgram("vellora3", home, args, out, env, workDir);
}
} // namespace gamerun

namespace gamerun
{
// An empty throw-away user folder named after the test and this process, with the
// shader cache folder the runs point Mesa at.
inline std::filesystem::path FreshHome(const std::string& prefix)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "mesa");
    return home;
}
} // namespace gamerun
