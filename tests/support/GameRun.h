#pragma once
// Runs the built game program as a player would, with a throw-away user folder.
#include <sys/wait.h>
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

// A run longer than this has stalled: it is stopped, so the test fails with the log's
// tail instead of holding the suite until its own time-out. VL_GAME_RUN_SECONDS overrides.
inline int RunBoundSeconds()
{
    const char* text = std::getenv("VL_GAME_RUN_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 900;
}

// Starts VL_BIN_DIR's vellora3 from `workDir` (default: its own folder) with `home` as the
// user folder and home/mesa as the shader cache; `env` goes before it. Standard output and
// error are appended to `out`; the exit code, or -1 when the program did not exit normally.
// A stalled run is stopped after RunBoundSeconds(); `out` then ends with its last lines and a
// note, and the result is -1.
inline int Run(const std::filesystem::path& home, const std::string& args, std::string& out,
               const std::string& env = "CI=1", const std::string& workDir = VL_BIN_DIR)
{
    const int bound = RunBoundSeconds();
    const std::string cmd = "cd '" + workDir + "' && env " + env + " XDG_CONFIG_HOME='" + home.string() +
                            "' MESA_SHADER_CACHE_DIR='" + (home / "mesa").string() + "' timeout -k 10 " +
                            std::to_string(bound) + " '" VL_BIN_DIR "/vellora3' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 124 || code == 137)
    {
        out += "\n[the game ran past " + std::to_string(bound) + " s and was stopped]\n";
        return -1;
    }
    return code;
}
} // namespace gamerun

namespace gamerun
{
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
