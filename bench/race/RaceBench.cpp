// Real races of the built game on every shipped track, driven by a recording
// (throttle and a few bends): frame time median and 95th percentile with one
// and four views, with vegetation and without, the load from "Loading track"
// to "Race started" (first start, and a second start that finds the shader and
// texture caches the first one left in the user folder), and the peak resident
// memory of the run.
// Run under xvfb-run; bench_race [options] [frames] [track...] (default: the
// built game, 300 frames, all tracks). Options:
//   --game=PATH      another build of the game, e.g. a copy kept from before a change,
//                    run from its own folder, to compare on the same load
//   --cases=LIST     only these cases, e.g. 1on,4on (views and vegetation on or off)
//   --set=S.K=V      a setting over the defaults in every case (section S, key K)
//   --no-again       no second start
//   --keep=DIR       keeps each case's user folder (log, screenshots) in DIR
#include "OgreCommon/FrameTimeLog.h"
#include "common/config/CfgFile.h"
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace
{
struct Case
{
    int views;
    bool vegetation;
    std::string Name() const { return std::to_string(views) + (vegetation ? "on" : "off"); }
};

struct Options
{
    fs::path game = fs::path(VL_BIN_DIR) / "vellora3";
    std::vector<std::string> cases;     // names; empty: all
    std::vector<std::string> settings;  // "section.key=value"
    bool again = true;
    fs::path keep;                      // empty: folders removed
};

struct Result
{
    bool ok = false;
    double load = 0, median = 0, p95 = 0;
    double warmLoad = -1;  // the second start's, with the first one's caches
    long peakKb = 0;
    size_t frames = 0;
};

double Percentile(std::vector<double> v, double share)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}

// The user folder of one run: the shipped defaults with the case's settings over them.
bool PrepareHome(const fs::path& home, const std::string& track, const Case& c,
                 const std::vector<std::string>& settings)
{
    fs::remove_all(home);
    fs::create_directories(home / "vellora3");
    const fs::path over = home / "bench.cfg";
    {
        std::ofstream o(over);
        o << "[ game ]\ntrack = " << track << "\ntrack_user = off\nlocal_players = " << c.views
          << "\n[ misc ]\nautostart = on\nshow_welcome = off\n";
        if (!c.vegetation) o << "[ graph_veget ]\ngrass = 0\ntrees = 0\nbushes = 0\n";
        for (const std::string& set : settings)
        {
            const size_t dot = set.find('.'), eq = set.find('=');
            if (dot == std::string::npos || eq == std::string::npos || eq < dot) return false;
            o << "[ " << set.substr(0, dot) << " ]\n"
              << set.substr(dot + 1, eq - dot - 1) << " = " << set.substr(eq + 1) << "\n";
        }
    }
    CfgFile cfg;
    if (!cfg.Load(std::string(VL_SOURCE_DIR) + "/data/config/game-default.cfg") || !cfg.Load(over.string()) ||
        !cfg.Write((home / "vellora3" / "game.cfg").string()))
        return false;
    std::ofstream ogre(home / "vellora3" / "ogre.cfg");
    ogre << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
         << "Full Screen=No\nVSync=No\nVideo Mode=1280 x 720\nsRGB Gamma Conversion=No\n";
    return bool(ogre);
}

// Runs `game` in `home` for `frames` frames; its exit status and peak memory.
bool RunGame(const fs::path& game, const fs::path& home, int frames, long& peakKb)
{
    const std::string drive = std::string(VL_SOURCE_DIR) + "/bench/race/drive.json";
    std::vector<std::string> args = {game.string(), "--frames=" + std::to_string(frames),
                                     "--frame_times=" + (home / "times.txt").string(), "--ut_playback=" + drive,
                                     "--ut_output=" + (home / "shots").string(), "--ut_skip_dump"};
    std::vector<std::string> env = {"CI=1", "XDG_CONFIG_HOME=" + home.string(),
                                    "MESA_SHADER_CACHE_DIR=" + (home / "mesa").string(), "ALSOFT_DRIVERS=null"};
    for (char** e = environ; *e; ++e)
    {
        const std::string v = *e;
        const bool ours = v.rfind("CI=", 0) == 0 || v.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
                          v.rfind("MESA_SHADER_CACHE_DIR=", 0) == 0 || v.rfind("ALSOFT_DRIVERS=", 0) == 0;
        if (!ours) env.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr), envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string out = (home / "out.txt").string();
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    const std::string dir = game.parent_path().string();
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    pid_t pid = 0;
    const int err = posix_spawn(&pid, game.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (err) return false;
    // A stalled run is stopped: the table then shows it failed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    int status = 0;
    rusage use{};
    while (wait4(pid, &status, WNOHANG, &use) == 0)
    {
        if (std::chrono::steady_clock::now() > until) kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    peakKb = use.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Result RunCase(const Options& opt, const std::string& track, const Case& c, int frames)
{
    Result r;
    const fs::path& game = opt.game;
    const fs::path home = fs::temp_directory_path() / ("vl_bench_race_" + std::to_string(getpid()));
    if (!PrepareHome(home, track, c, opt.settings)) return r;
    const bool exited = RunGame(game, home, frames, r.peakKb);
    FrameTimeLog log;
    if (exited && log.Read((home / "times.txt").string()) && log.Load() >= 0 && !log.Frames().empty())
    {
        std::vector<double> ms;
        for (double s : log.Frames()) ms.push_back(s * 1000.0);
        r.ok = true;
        r.load = log.Load();
        r.median = Percentile(ms, 0.5);
        r.p95 = Percentile(ms, 0.95);
        r.frames = ms.size();
        long warmKb = 0;
        FrameTimeLog warm;
        if (!opt.keep.empty())
        {
            const fs::path to = opt.keep / (track + "_" + c.Name());
            fs::remove_all(to);
            fs::create_directories(opt.keep);
            fs::copy(home, to, fs::copy_options::recursive);
        }
        fs::remove(home / "times.txt");
        if (opt.again && RunGame(game, home, frames, warmKb) && warm.Read((home / "times.txt").string()))
            r.warmLoad = warm.Load();
        fs::remove_all(home);
    }
    else
        std::fprintf(stderr, "%s, %d views: the run failed, its files are kept in %s\n", track.c_str(), c.views,
                     home.c_str());
    return r;
}
}  // namespace

int main(int argc, char** argv)
{
    Options opt;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        auto value = [&](const char* name) { return a.substr(std::string(name).size()); };
        if (a.rfind("--game=", 0) == 0) opt.game = fs::absolute(value("--game="));
        else if (a.rfind("--set=", 0) == 0) opt.settings.push_back(value("--set="));
        else if (a.rfind("--keep=", 0) == 0) opt.keep = fs::absolute(value("--keep="));
        else if (a == "--no-again") opt.again = false;
        else if (a.rfind("--cases=", 0) == 0)
        {
            std::string list = value("--cases=") + ",";
            for (size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1)
                if (comma > at) opt.cases.push_back(list.substr(at, comma - at));
        }
        else if (a.rfind("--", 0) == 0)
        {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
        else rest.push_back(a);
    }
    const fs::path& game = opt.game;
    if (!fs::exists(game))
    {
        std::fprintf(stderr, "no game program at %s\n", game.c_str());
        return 2;
    }
    const int frames = !rest.empty() ? std::max(30, std::atoi(rest[0].c_str())) : 300;
    std::vector<std::string> tracks(rest.begin() + std::min<size_t>(rest.size(), 1), rest.end());
    if (tracks.empty())
        for (const auto& e : fs::directory_iterator(std::string(VL_SOURCE_DIR) + "/data/tracks"))
            if (fs::exists(e.path() / "scene.xml")) tracks.push_back(e.path().filename().string());
    std::sort(tracks.begin(), tracks.end());

    std::printf("%-18s %5s %5s %8s %8s %10s %10s %9s %7s\n", "track", "views", "veget", "load s", "again s",
                "median ms", "p95 ms", "peak MB", "frames");
    int failed = 0;
    for (const auto& t : tracks)
        for (const Case c : {Case{1, true}, Case{4, true}, Case{1, false}, Case{4, false}})
        {
            if (!opt.cases.empty() && std::find(opt.cases.begin(), opt.cases.end(), c.Name()) == opt.cases.end())
                continue;
            const Result r = RunCase(opt, t, c, frames);
            failed += !r.ok;
            std::printf("%-18s %5d %5s %8.2f %8.2f %10.1f %10.1f %9.0f %7zu%s\n", t.c_str(), c.views,
                        c.vegetation ? "on" : "off", r.load, r.warmLoad, r.median, r.p95, double(r.peakKb) / 1024.0,
                        r.frames, r.ok ? "" : "  FAILED");
            std::fflush(stdout);
        }
    return failed ? 1 : 0;
}
