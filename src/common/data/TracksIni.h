#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vl
{
// One game track of "tracks.ini".
struct TrackInfo
{
    int number = -1;
    std::string name = "none";
    float version = 0.f;
    int versionNum = 0;    // version in tenths, rounded up
    std::string shortName; // after the first "-"
    int crtDay = 1, crtMonth = 1, crtYear = 10;
    int modDay = 1, modMonth = 1, modYear = 10;
    std::string scenery = "none";
    // ratings, by their letter in the file
    int objects = 0;    // o
    int obstacles = 0;  // c
    int width = 0;      // w
    int bumps = 0;      // ~
    int jumps = 0;      // J
    int loops = 0;      // L
    int pipes = 0;      // P
    int banked = 0;     // /
    int frenzy = 0;     // s
    int underwater = 0; // u
    int narrow = 0;     // n
    int longn = 0;      // l
    int diff = 0;       // !
    int rating = 0;     // *
    int ratingSum = 0;  // o + c + w + ~ + J + L + P + / + s
    int numberKey = 0;  // sort key from the name's prefix
    bool test = false, testC = false;
    std::string author = "none";
};

// The game's track list of "tracks.ini".
class TracksIni
{
public:
    std::vector<TrackInfo> trks;
    std::map<std::string, int> trkmap;  // name to 1-based position
    std::map<std::string, float> times; // name to reference lap time T, seconds
    int realCount = 0;                  // tracks that are not test tracks

    // Reads a ghost file's total time; below 0 when it can't be read.
    using GhostTime = std::function<float(const std::string& path)>;

    bool LoadIni(const std::string& path, bool check, const GhostTime& ghostTime = nullptr);

    int Id(const std::string& name) const;     // 1-based, 0 unknown
    float Time(const std::string& name) const; // 0 unknown
    const TrackInfo* Find(const std::string& name) const;

    // One line parsed over the values of the previous one (fields after a mismatch carry over).
    static void ParseLine(const std::string& line, TrackInfo& ti, float& time);
    static void Derive(TrackInfo& ti);

private:
    void CheckSceneries() const;
    void CheckGhosts(const GhostTime& ghostTime) const;
    void CheckFolders() const;
};

// "-:--.--" for 0, else minutes, ":" and seconds with two decimals (65.5 gives 1:05.50).
std::string TimeToStr(float seconds);
} // namespace vl
