#pragma once
// Runs the built game program as a player would, with a throw-away user folder.
#include <sys/wait.h>
#include <cstdio>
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

// Starts VL_BIN_DIR's vellora3 from `workDir` (default: its own folder) with `home` as the
// user folder and home/mesa as the shader cache; `env` goes before it. Standard output and
// error are appended to `out`; the exit code, or -1 when the program did not exit normally.
inline int Run(const std::filesystem::path& home, const std::string& args, std::string& out,
               const std::string& env = "CI=1", const std::string& workDir = VL_BIN_DIR)
{
    const std::string cmd = "cd '" + workDir + "' && env " + env + " XDG_CONFIG_HOME='" + home.string() +
                            "' MESA_SHADER_CACHE_DIR='" + (home / "mesa").string() + "' '" VL_BIN_DIR
                            "/vellora3' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace gamerun
