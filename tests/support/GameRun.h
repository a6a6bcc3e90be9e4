#pragma once
// Runs the built game program as a player would, with a throw-away user folder.
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gamerun
{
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

// Starts VL_BIN_DIR's `program` from `workDir` (default: its own folder) with `home` as the
// user folder and home/mesa as the shader cache; `env` goes before it. Standard output and
// error are appended to `out`; the exit code, or -1 when the program did not exit normally.
// A stalled run is stopped after `seconds` (0: RunBoundSeconds()); `out` then ends with its
// last lines and a note, and the result is -1.
inline int RunProgram(const std::string& program, const std::filesystem::path& home, const std::string& args,
                      std::string& out, const std::string& env = "CI=1", const std::string& workDir = VL_BIN_DIR,
                      int seconds = 0)
{
    const int bound = seconds > 0 ? seconds : RunBoundSeconds();
    const std::string cmd = "cd '" + workDir + "' && env " + env + " XDG_CONFIG_HOME='" + home.string() +
                            "' MESA_SHADER_CACHE_DIR='" + (home / "mesa").string() + "' timeout -k 10 " +
                            std::to_string(bound) + " '" VL_BIN_DIR "/" + program + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 124 || code == 137)
    {
        out += "\n[" + program + " ran past " + std::to_string(bound) + " s and was stopped]\n";
        return -1;
    }
    return code;
}

// The game program, as above.
inline int Run(const std::filesystem::path& home, const std::string& args, std::string& out,
               const std::string& env = "CI=1", const std::string& workDir = VL_BIN_DIR)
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

// One short run writes the default user settings; then "autostart" is turned on,
// so that the next run starts the chosen race. False (with the output) on failure.
inline bool PrepareAutostart(const std::filesystem::path& home, std::string& out)
{
    if (Run(home, "--frames=1", out) != 0) return false;
    const std::filesystem::path cfg = home / "vellora3" / "game.cfg";
    std::string text = ReadText(cfg);
    const std::string off = "\nautostart = off", on = "\nautostart = on";
    const size_t at = text.find(off);
    if (at == std::string::npos) return false;
    text.replace(at, off.size(), on);
    std::ofstream(cfg) << text;
    return true;
}
} // namespace gamerun
