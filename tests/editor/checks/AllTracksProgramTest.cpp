// The editor's maintenance runs over all shipped tracks, started from its command line.
#include "EditorRun.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Each test starts the editor with words on its command line, checks the exit code and then
// searches the log for report lines. The helpers build a data folder with another track list under
// the test's home and give a text's position in the log, so that the order of reports can be
// compared.
class AllTracksProgram : public EditorRunTest
{
protected:
    // The shipped data seen through links, its track list replaced (none: no list at all).
    gamerun::Words DataWithTrackList(const char* trackList)
    {
        // Creating a link throws if its name is taken, so a second call in one test needs the old
        // folder removed first.
        const fs::path data = fs::path(VL_SOURCE_DIR) / "data", root = home / "data";
        fs::create_directories(root / "config");
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename() != "config") fs::create_directory_symlink(e.path(), root / e.path().filename());
        // config is a real folder with its files linked one by one. Were tracks.ini linked too,
        // the write below would go through the link into the shipped list.
        for (const auto& e : fs::directory_iterator(data / "config"))
            if (e.path().filename() != "tracks.ini") fs::create_symlink(e.path(), root / "config" / e.path().filename());
        if (trackList) std::ofstream(root / "config" / "tracks.ini") << trackList;
        return {"CI=1", "VELLORA3_DATA_ROOT=" + root.string()};
    }
    // A missing text gives npos, the largest size_t, which matters when positions are compared.
    size_t At(const std::string& text) const { return log.find(text); }
};
} // namespace

// The words are given as warn, sc2, scene, yet the reports come as scene, scene2, warnings: the
// order of the arguments does not decide it.
TEST_F(AllTracksProgram, TheThreeToolsReportOnEveryShippedTrackInTheirOrderAndEnd)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor({"warn", "sc2", "scene"}), 0) << out << Tail();
    EXPECT_EQ(At("------  Loading track"), std::string::npos) << "no track is opened";

    const size_t scene = At("\n))) Tool start\n))) ALL tracks scene =========");
    const size_t sceneEnd = At("))) ALL tracks scene --------- End");
    const size_t old = At("\n))) Tool start\n))) ALL tracks scene2 OLD =========");
    const size_t warn = At("\n))) Tool start\n))) ALL tracks warnings =========");
    const size_t end = At("))) ALL tracks warnings --------- End");
    ASSERT_NE(end, std::string::npos) << Tail();
    // Checking only the last position against npos is enough: a strictly rising chain below a
    // found position can't hold npos anywhere.
    EXPECT_TRUE(scene < sceneEnd && sceneEnd < old && old < warn && warn < end) << Tail();

    // The shipped content is all in the data: the scene check finds nothing to report.
    const std::string sceneReport = log.substr(scene, sceneEnd - scene);
    for (const char* finding : {"Not Found", "Not even", "No reverb", "Reverb not found", "CLR CHK", "Default surface",
                                "shallow fluid", "Shallow fluid"})
        EXPECT_EQ(sceneReport.find(finding), std::string::npos) << finding << "\n" << sceneReport;

    // Every listed track in the old-content report, padded to 20; the skies tallied.
    for (const char* line : {"Test1-Flat            new +    ", "Isl6-Flooded          new +    ",
                             "For2-Hills            new +    ", "Des4-Canyon           new +    ",
                             "))) ALL tracks:  5  OLD:  0  0.00 %", "))) ALL skies, counts used on tracks:  "})
        EXPECT_NE(At(line), std::string::npos) << line << Tail();

    // The warnings of the scenic tracks; the test tracks are left out of the statistics.
    for (const char* line : {"Track: Isl6-Flooded", "Track: For2-Hills", "Track: Des4-Canyon", "Info  ~~ Road: 0",
                             "Note  ---- HQ Overall: ", "::: Average Quality: ", "::: Quality  min: ",
                             "::: Total  Horizons: ", "::: Total  Warnings: ", "::: Time ALL tracks: "})
        EXPECT_NE(At(line), std::string::npos) << line << Tail();
    EXPECT_EQ(At("Track: Test1-Flat"), std::string::npos);
    EXPECT_EQ(At("Track: Test10-FlatPerf"), std::string::npos);

    // The scenic tracks are rich and earn no warning of their own; what a batch cannot
    // know, the plants it never places, is the one line left.
    for (const char* track : {"Isl6-Flooded", "For2-Hills", "Des4-Canyon"})
    {
        // The part from the track's heading to its next warnings count holds this track's lines
        // only. A missing heading makes the second search start at npos and fail too, so one
        // assert covers both.
        const size_t from = At(std::string("Track: ") + track), to = log.find(": Warnings: ", from);
        ASSERT_NE(to, std::string::npos) << track;
        std::istringstream lines(log.substr(from, to - from));
        // Stays -1 if the quality line is missing, which fails the check below.
        int quality = -1;
        for (std::string l; std::getline(lines, l);)
        {
            for (const char* level : {"FATAL ", "ERR   ", "WARN  "})
                if (l.find(level) != std::string::npos && l.find("---- Vegetation OFF") == std::string::npos)
                    ADD_FAILURE() << track << ": " << l;
            // 17 is the length of the searched text; stoi stops after the digits that follow it.
            if (const size_t q = l.find("---- HQ Overall: "); q != std::string::npos) quality = std::stoi(l.substr(q + 17));
        }
        EXPECT_GE(quality, 6) << track;
        // The newline is among the 14 characters, so a count such as 10 or 12 does not pass as 1.
        // The one warning is the vegetation line skipped above.
        EXPECT_EQ(log.compare(to, 14, ": Warnings: 1\n"), 0) << track;
    }
}

// A list holding only a comment can be read and has zero tracks, so the averages must print as
// 0.00 and the run succeeds. Without the file the run fails before a report heading is written.
TEST_F(AllTracksProgram, AnEmptyTrackListAveragesZeroAndAMissingOneFails)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor({"warnings"}, DataWithTrackList("# no tracks\n")), 0) << out << Tail();
    for (const char* line : {"::: Average Quality: 0.00  of 10 HQ", "::: Quality  min: 20  max: 0",
                             "::: Total  Horizons: 0    0 %", "::: Total  Warnings: 0  average: 0.00"})
        EXPECT_NE(At(line), std::string::npos) << line << Tail();

    // Deletes the links, not the shipped files they point to, and clears the way for the helper's
    // second call.
    fs::remove_all(home / "data");
    EXPECT_NE(Editor({"old"}, DataWithTrackList(nullptr)), 0) << Tail();
    EXPECT_NE(At("!Error: the track list can't be read, no track is checked: "), std::string::npos) << Tail();
    EXPECT_EQ(At("))) ALL tracks scene2 OLD"), std::string::npos) << Tail();
}

// "scenes" only begins like a tool's word and "-sc" only contains one; neither starts a tool, and
// the editor loads a track as usual.
TEST_F(AllTracksProgram, AWordMustBeAWholeArgument)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor({"scenes", "-sc", "--frames=12"}), 0) << out << Tail();
    EXPECT_EQ(At("))) Tool start"), std::string::npos) << Tail();
    EXPECT_NE(At("------  Loading track: "), std::string::npos) << Tail();
}
