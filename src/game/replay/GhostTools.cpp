/*
 * Holds the command line's ghost tools, which report through the log. ConvertGhosts turns
 * reference replays into track ghosts, TestTrackGhosts reads the saved ghosts back, and both pass
 * their frames through FrameChecks to find jumps and a start that is too fast. CheckGhostTimes
 * instead turns the user's lap records into a table of places. The tools walk the same track list,
 * which the caller must have set.
 */
#include "game/replay/GhostTools.h"
#include "common/config/CfgFile.h"
#include "common/log/Log.h"
#include "common/PathManager.h"
#include "common/data/CarsXml.h"
#include "common/data/TracksIni.h"
#include "common/ghost/ReplayToGhost.h"
#include "common/gui/TextFormat.h"
#include "common/replay/Replay2.h"
#include <cassert>
#include <cmath>
#include <filesystem>

namespace
{
// Indexed by pass in ConvertGhosts: plain names first, then the reversed tracks.
const char* const Suffixes[2] = {"", "_r"};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// Test tracks are left out, but for the "TestC" ones.
bool SkippedTestTrack(const std::string& name) { return StartsWith(name, "Test") && !StartsWith(name, "TestC"); }
bool Exists(const std::string& path)
{
    // With an error code, a path that can't be read counts as missing instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void ToolStart(const std::string& banner) { LogO("\n))) Tool start\n" + banner); }

// Jumps and the speed at the start, frame by frame.
class FrameChecks
{
public:
    // The limit is kept squared, so frames are compared without a square root: 4 m is stored as
    // 16.
    FrameChecks(float maxDistance, int speedFrame) : limit2(maxDistance * maxDistance), velFrame(speedFrame) {}

    // Must be called for each frame in order, since distance and speed are measured from the frame
    // passed before.
    void Check(int k, int count, float time, const float pos[3])
    {
        const float dx = pos[0] - prev[0], dy = pos[1] - prev[1], dz = pos[2] - prev[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        // Frames 0 to 10 and the last one are not tested for jumps. The first distance means
        // nothing anyway, as prev starts at the origin.
        if (k > 10 && k < count - 1 && d2 > limit2)
        {
            ++jumps;
            LogO("!Jump at " + formatTimeMinSec(time) + "  d " + vl::FloatToStr(std::sqrt(d2), 0, 4) + "m");
        }
        // Tested at one frame only; the time condition also avoids a division by zero. Moving 0.5
        // m in 0.04 s is 45 km/h and gets logged.
        if (k == velFrame && time > prevTime)
        {
            const float kmh = std::sqrt(d2) * 3.6f / (time - prevTime);
            if (kmh > 30.f) LogO("!Vel at " + vl::TimeToStr(time) + " kmh " + vl::FloatToStr(kmh, 0, 4) + "  BAD");
        }
        // Done for untested frames too, or the next distance would span several frames.
        prev[0] = pos[0], prev[1] = pos[1], prev[2] = pos[2];
        prevTime = time;
    }
    int Jumps() const { return jumps; }

private:
    float limit2;
    int velFrame;
    int jumps = 0;
    float prev[3] = {0.f, 0.f, 0.f};
    float prevTime = 0.f;
};

std::string GhostsIn(const GhostToolData& d) { return d.gameDataDir + "/ghosts"; }
std::string GhostFile(const GhostToolData& d, const std::string& track, const char* suffix)
{
    return GhostsIn(d) + "/" + track + suffix + ".gho";
}

// One track and direction: the reference replay into a ghost.
void ConvertTrack(const GhostToolData& d, const std::string& track, const char* suffix)
{
    const std::string source = GhostsIn(d) + "/original/" + track + suffix + "_ES.rpl";
    // Having no source is normal and passes quietly here; ConvertGhosts lists the tracks that
    // still lack a ghost.
    if (!Exists(source)) return;
    LogO("---------  " + track + "  ---------");
    vl::Replay2 replay;
    replay.Clear(true);
    if (!replay.LoadFile(source) || replay.frames.empty() || replay.frames[0].empty())
    {
        LogO("!Error: replay not loaded, ghost kept as it was: " + source);
        return;
    }
    const auto& frames = replay.frames[0];
    vl::TrackGhost ghost;
    vl::ReplayToGhost(frames, ghost);
    FrameChecks checks(4.f, 50);
    const int count = int(frames.size());
    // The checks run on the replay's frames, not on the ghost made from them. Jumps are only
    // logged, and the ghost is still saved.
    for (int k = 0; k < count; ++k) checks.Check(k, count, frames[size_t(k)].time, frames[size_t(k)].pos);
    if (checks.Jumps() > 0) LogO("!Jumps: " + std::to_string(checks.Jumps()));
    if (!ghost.SaveFile(GhostFile(d, track, suffix))) LogO("!Error: can't save ghost " + GhostFile(d, track, suffix));
}

// The career's place for a lap driven at speed (one second added), 1 to 30.
int PlaceFromTime(float time, float best, float factor, float magic)
{
    const float t = time + 1.f;
    // How far the lap is over the reference, as a fraction of it, in steps of magic. With best
    // 100, factor 1 and magic 0.01, a time of 101.5 becomes 102.5, x is 2.5 and the place is 3; a
    // time of 99.5 gives x = 0.5 and place 1.
    const float x = (t * factor - best) / best / magic;
    if (x < 1.f) return 1;
    const int p = int(std::floor(x + 1.f));
    return p > 30 ? 30 : p;
}

std::string PlaceText(float time, float best, float factor, float magic)
{
    // No recorded time leaves the cell blank. The fixed texts are two characters wide, to keep the
    // table's columns in line.
    if (!(time > 0.f)) return "  ";
    if (!(best > 0.f)) return " ?";  // no reference time to compare with
    const int p = PlaceFromTime(time, best, factor, magic);
    // Places 21 to 30 are shown only as a dot.
    if (p > 20) return " .";
    return vl::IntToStr(p, 2);
}
}  // namespace

std::string formatTimeMinSec(float t)
{
    if (t == 0.f) return "-:--";
    const int minutes = int(t) / 60;
    // Rounded down, so seconds can't reach 60: 119.8 gives 1:59.
    const float seconds = std::floor(t - 60.f * float(minutes));
    return std::to_string(minutes) + ":" + vl::FloatToStr(seconds, 0, 2, '0');
}

std::string GetGhostsPath() { return PathManager::DataDir + "/ghosts"; }

void ConvertGhosts(const GhostToolData& d)
{
    assert(d.tracks);
    ToolStart("))) ALL ghosts Convert =========");
    for (int pass = 0; pass < 2; ++pass)
    {
        const char* suffix = Suffixes[pass];
        for (const vl::TrackInfo& t : d.tracks->trks)
            if (!SkippedTestTrack(t.name)) ConvertTrack(d, t.name, suffix);
        // A second loop after the conversions, so ghosts just made are not reported. It leaves out
        // all names starting with "Test", so the "TestC" tracks are converted but not listed as
        // missing.
        for (const vl::TrackInfo& t : d.tracks->trks)
            if (!StartsWith(t.name, "Test") && !Exists(GhostFile(d, t.name, suffix)))
                LogO((pass == 0 ? "!!   Missing for track: " : "!Rev Missing for track: ") + t.name);
    }
    LogO("))) ALL ghosts Convert --------- End");
}

void TestTrackGhosts(const GhostToolData& d)
{
    assert(d.tracks);
    ToolStart("))) ALL tracks ghosts Test =========");
    std::string jumpy;
    for (const char* suffix : Suffixes)
        for (const vl::TrackInfo& t : d.tracks->trks)
        {
            const std::string file = GhostFile(d, t.name, suffix);
            if (!Exists(file)) continue;
            LogO("---------  " + t.name + "  ---------");
            vl::TrackGhost ghost;
            // A ghost that does not load is left out of the checks and of the final list.
            if (!ghost.LoadFile(file, true)) continue;
            FrameChecks checks(6.f, 16);
            const int count = ghost.GetNumFrames();
            for (int k = 0; k < count; ++k)
            {
                const vl::TrackGhostFrame& f = ghost.GetFrameAt(k);
                checks.Check(k, count, f.time, f.pos);
            }
            if (checks.Jumps() > 0)
            {
                LogO("!Jumps: " + std::to_string(checks.Jumps()));
                // The name is added without its suffix, so a track with jumps in both directions
                // is listed twice.
                jumpy += "\n" + t.name;
            }
        }
    LogO("!! Jumps on tracks:" + jumpy);
    LogO("))) ALL tracks ghosts Test --------- End");
}

float TrackGhostTime(const std::string& path)
{
    vl::TrackGhost ghost;
    // A file that loads but holds no frames also gives -1.
    if (!ghost.LoadFile(path, false) || ghost.GetNumFrames() == 0) return -1.f;
    return ghost.GetTimeLength();
}

void CheckGhostTimes(const GhostToolData& d)
{
    assert(d.tracks && d.cars);
    ToolStart("))) ALL ghost times check =========");
    std::string table = "\n";
    for (const vl::TrackInfo& t : d.tracks->trks)
    {
        if (SkippedTestTrack(t.name)) continue;
        CfgFile records;  // read only: checking never changes what the player drove
        records.Load(d.userDataDir + "/records/normal/" + t.name + ".txt");
        // emplace keeps an existing time and adds 0 only for an unknown track; PlaceText then
        // shows " ?" for cars that have a record there.
        const float best = d.tracks->times.emplace(t.name, 0.f).first->second;

        std::string row = t.name;
        // Pads short names to 18 characters so the car columns line up; longer names are not cut.
        if (row.size() < 18) row.append(18 - row.size(), ' ');
        for (const vl::CarInfo& car : d.cars->cars)
        {
            float time = 0.f;
            records.Get(car.id + ".sector 0", time);
            row += car.id + " " + PlaceText(time, best, car.n, d.magic) + " ";
        }
        table += row + "\n";
    }
    LogO(table);
    LogO("))) ALL ghosts --------- End");
}
