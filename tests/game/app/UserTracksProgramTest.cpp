// The user's track ratings through a run of the game program: a "tracks.xml" that names
// a track twice (a shipped one and one no longer installed) is read at start and saved
// at exit with one row per name, the later row's values kept.
#include "GameRun.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
// The rows of `xml` that name `track`.
std::vector<std::string> Rows(const std::string& xml, const std::string& track)
{
    std::vector<std::string> rows;
    const std::regex row("<t n=\"" + track + "\"[^>]*/>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back(it->str());
    return rows;
}
} // namespace

TEST(UserTracksProgram, ATrackNamedTwiceIsSavedOnceWithTheLaterValues)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = gamerun::FreshHome("vl_usertracks_");
    fs::create_directories(home / "vellora3");
    std::ofstream(home / "vellora3" / "tracks.xml") << "<tracks>\n"
                                                       "    <t n=\"Test1-Flat\" rate=\"2\" bokm=\"0\"/>\n"
                                                       "    <t n=\"Gone-Track\" rate=\"3\" bokm=\"1\"/>\n"
                                                       "    <t n=\"Test1-Flat\" rate=\"4\" bokm=\"1\"/>\n"
                                                       "    <t n=\"Gone-Track\" rate=\"5\" bokm=\"0\"/>\n"
                                                       "</tracks>\n";
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"--frames=3"}, out), 0) << gamerun::Tail(out);
    const std::string saved = gamerun::ReadText(home / "vellora3" / "tracks.xml");

    const std::vector<std::string> shipped = Rows(saved, "Test1-Flat"), gone = Rows(saved, "Gone-Track");
    ASSERT_EQ(shipped.size(), 1u) << saved;
    EXPECT_EQ(shipped[0], "<t n=\"Test1-Flat\" rate=\"4\" bokm=\"1\"/>");
    ASSERT_EQ(gone.size(), 1u) << "a track not installed keeps its one row" << saved;
    EXPECT_EQ(gone[0], "<t n=\"Gone-Track\" rate=\"5\" bokm=\"0\"/>");
    EXPECT_EQ(Rows(saved, "Isl6-Flooded").size(), 1u) << "the other shipped tracks are there once" << saved;
    EXPECT_LT(saved.find("Isl6-Flooded"), saved.find("Gone-Track")) << "the track list's rows come first";
    fs::remove_all(home);
}
