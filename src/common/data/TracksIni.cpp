/*
 * Reads the game's track list, one track per text line, and answers lookups by name. For each line
 * LoadIni parses the fields, clamps them to plausible ranges and derives further values from them,
 * in that order, then stores the record with its 1-based position and its time. One record serves
 * all lines, so a field that a line fails to give keeps the previous line's value. TimeToStr turns
 * seconds into display text.
 */
#include "common/data/TracksIni.h"
#include "common/log/Log.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace vl
{
void TracksIni::ParseLine(const std::string& line, TrackInfo& ti, float& time)
{
    // tokens get buffers as long as the line, so no word can overrun them
    std::vector<char> name(line.size() + 1), scenery(line.size() + 1), author(line.size() + 1);
    // Scanning stops at the first mismatch, and n tells how many fields were filled. Numbers go
    // straight into the record, words into buffers first.
    int n = std::sscanf(line.c_str(),
                        "%d,%s v%f %d/%d/%d %d/%d/%d :%s |o%d c%d w%d ~%d J%d L%d P%d /%d s%d u%d n%d l%d "
                        "!%d *%d  T=%f a:%s",
                        &ti.number, name.data(), &ti.version, &ti.crtDay, &ti.crtMonth, &ti.crtYear,
                        &ti.modDay, &ti.modMonth, &ti.modYear, scenery.data(), &ti.objects, &ti.obstacles,
                        &ti.width, &ti.bumps, &ti.jumps, &ti.loops, &ti.pipes, &ti.banked, &ti.frenzy,
                        &ti.underwater, &ti.narrow, &ti.longn, &ti.diff, &ti.rating, &time, author.data());
    // The name is the 2nd field, the scenery the 10th and the author the 26th. Copying a word that
    // wasn't reached would blank the value carried over.
    if (n >= 2) ti.name = name.data();
    if (n >= 10) ti.scenery = scenery.data();
    if (n >= 26) ti.author = author.data();
}

void TracksIni::Derive(TrackInfo& ti)
{
    // Version 1.25 gives 12.5, rounded up to 13.
    ti.versionNum = (int)std::ceil(ti.version * 10.f);
    const std::string& nm = ti.name;
    size_t dash = nm.find('-');
    // Cuts at the first dash only: "A-B-C" becomes "B-C".
    ti.shortName = dash == std::string::npos ? nm : nm.substr(dash + 1);
    ti.ratingSum = ti.objects + ti.obstacles + ti.width + ti.bumps + ti.jumps + ti.loops + ti.pipes +
                   ti.banked + ti.frenzy;

    ti.numberKey = 0;
    size_t digit = nm.find_first_of("0123456789");
    // A name lacking either a dash or a digit keeps key 0.
    if (dash != std::string::npos && digit != std::string::npos)
    {
        int v = 0;
        // The limit on v ends the loop before a long run of digits can overflow.
        for (size_t i = digit; i < nm.size() && std::isdigit((unsigned char)nm[i]) && v < 65536; ++i)
            v = v * 10 + (nm[i] - '0');
        // The first letter weighs most, then the second, then the number: "Ab12-X" gives 12 +
        // 65536 * 65 + 256 * 98 = 4284940.
        ti.numberKey = v + 65536 * (unsigned char)nm[0] + 256 * (nm.size() > 1 ? (unsigned char)nm[1] : 0);
    }
    // Needs a character after the prefix: "TestC1" is testC, while plain "TestC" falls to the test
    // flag below.
    ti.testC = nm.size() >= 6 && nm.compare(0, 5, "TestC") == 0;
    ti.test = nm.size() >= 5 && nm.compare(0, 4, "Test") == 0 && !ti.testC;
}

namespace
{
// Plausible ranges of a line's values, in this one place: anything outside (a
// typo, a damaged file) is logged with the file, the track and the value, then
// brought inside, so no later sum or cast can overflow.
struct LineBounds
{
    // Held by reference, so both strings must outlive the object; LoadIni uses it within a single
    // statement.
    const std::string& path;
    const std::string& track;
    void Clamp(int& v, int lo, int hi, const char* what) const
    {
        if (v >= lo && v <= hi) return;
        LogO("!tracks.ini: " + track + " " + what + " " + std::to_string(v) + " out of " + std::to_string(lo) +
             ".." + std::to_string(hi) + " in " + path);
        v = v < lo ? lo : hi;
    }
    void Clamp(float& v, float lo, float hi, const char* what) const
    {
        // NaN fails both comparisons and so gets past this return; it ends up at the lower bound.
        if (v >= lo && v <= hi) return;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", double(v));
        LogO("!tracks.ini: " + track + " " + what + " " + buf + " out of range in " + path);
        v = std::isnan(v) || v < lo ? lo : hi;
    }
    void Line(TrackInfo& ti, float& time) const
    {
        Clamp(ti.version, 0.f, 1000.f, "version");
        Clamp(time, 0.f, 36000.f, "time T");
        for (int* r : {&ti.objects, &ti.obstacles, &ti.width, &ti.bumps, &ti.jumps, &ti.loops, &ti.pipes,
                       &ti.banked, &ti.frenzy, &ti.underwater, &ti.narrow, &ti.longn, &ti.diff, &ti.rating})
            Clamp(*r, -1, 99, "rating");
    }
};
} // namespace

bool TracksIni::LoadIni(const std::string& path, bool check, const GhostTime& ghostTime)
{
    // Cleared before the file is opened, so a failed load leaves empty tables, not old ones.
    trks.clear();
    trkmap.clear();
    times.clear();
    realCount = 0;

    std::ifstream f(path);
    if (!f) return false;

    TrackInfo ti; // one record for all lines: unparsed fields carry over
    float time = 0.f;
    std::string line;
    while (std::getline(f, line))
    {
        // Removes what a Windows line ending leaves behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Track lines begin with their number; all others are skipped and don't touch the shared
        // record.
        if (line.empty() || !std::isdigit((unsigned char)line[0])) continue;
        ParseLine(line, ti, time);
        // Has to come before Derive, which casts the version to int and sums the ratings.
        LineBounds{path, ti.name}.Line(ti, time);
        Derive(ti);
        if (!ti.test && !ti.testC) ++realCount;
        trks.push_back(ti);
        // With a repeated name, the later line wins in both maps, while both records stay in the
        // list.
        trkmap[ti.name] = (int)trks.size();
        times[ti.name] = time;
    }
    if (check)
    {
        LogO("");
        LogO("))) Checking: tracks.ini");
        CheckSceneries();
        CheckGhosts(ghostTime);
        CheckFolders();
    }
    return true;
}

int TracksIni::Id(const std::string& name) const
{
    auto it = trkmap.find(name);
    return it == trkmap.end() ? 0 : it->second;
}

float TracksIni::Time(const std::string& name) const
{
    auto it = times.find(name);
    return it == times.end() ? 0.f : it->second;
}

// The pointer goes into trks, so it is good only until the next LoadIni.
const TrackInfo* TracksIni::Find(const std::string& name) const
{
    int id = Id(name);
    return id > 0 ? &trks[id - 1] : nullptr;
}

std::string TimeToStr(float seconds)
{
    // no number, or beyond what an int of minutes holds: the same "no time" text
    if (seconds == 0.f || !(std::fabs(seconds) < 1e9f)) return "-:--.--";
    int min = (int)seconds / 60;
    char buf[64];
    // The width of 5 pads the seconds with a zero: 125.5 has 2 whole minutes and prints as
    // 2:05.50.
    std::snprintf(buf, sizeof buf, "%d:%05.2f", min, seconds - min * 60);
    return buf;
}
} // namespace vl
