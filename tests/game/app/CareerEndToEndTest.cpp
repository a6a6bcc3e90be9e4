// Career events played from key recordings through the game program: picked on
// the games tab, every stage driven, the end shown, the progress kept over a restart.
#include "GameRun.h"
#include "LowGraphics.h"
#include "RaceHome.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <regex>

namespace fs = std::filesystem;

namespace
{
using gamerun::ReadText;

struct CareerRun
{
    const char* name;
    const char* recording;
    const char* settings;
    std::vector<const char*> lines;   // in the log of the run, in this order
    const char* progressFile;
    const char* progress;             // a regular expression over the progress file
    const char* resetLine;            // logged at a start that lost the progress
};

const CareerRun Runs[] = {
    {"Tutorial",
     "career_tutorial.json",
     "career_tutorial.cfg",
     {"|| Starting champ: 0", "|| Starting stage.", "|| This was stage 1/2", "|| Loading next stage.",
      "|| Starting stage.", "|| This was stage 2/2", "|| Champ finished", "|| End window: Lesson: driving, score "},
     "progress.xml",
     R"(<champ name="Lesson: driving" ver="2" cur="2" p=" *([5-9]|1[0-9])\.[0-9]+">\s*<t p=" *[0-9.]+"/>\s*<t p=)",
     "|| reset progress for champ: Lesson: driving"},
    {"Challenge",
     "career_challenge.json",
     "career_challenge.cfg",
     {"|] Starting chall: 0", "|] Starting stage.", "]] Pos: ", "]] Passed total: yes", "|] Chall finished",
      "]] Passed total: yes  Prize: 2", "|] End window: Flat sprint, points "},
     "progressL.xml",
     R"(<chall name="Flat sprint" ver="1" cur="1" car="HI" p=" *[0-9.]+" t=" *[0-9.]+" n=" *[0-9.]+" z="2">)",
     "|| reset progressL for chall: Flat sprint"},
    {"Collection",
     "career_collection.json",
     "career_collection.cfg",
     {"|| Starting collection: 0", "]* Collect end, time: ", "]* Collect prize won: "},
     "progressC.xml",
     R"(<collect name="Oval gems" track="Test1-Flat" ver="1" t=" *[0-9.]+" e="[0-2]">\s*<g i="0" z="1"/>\s*<g i="1" z="1"/>\s*<g i="2" z="1"/>)",
     "|| reset progressC for collection: Oval gems"},
};

void PrintTo(const CareerRun& r, std::ostream* os) { *os << r.name; }

class CareerEndToEnd : public ::testing::TestWithParam<CareerRun>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        home = fs::temp_directory_path() / ("vl_career_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(home);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home); // kept for a look when something failed
    }
    std::string Log() const { return ReadText(home / "vellora3" / "Ogre.log"); }
    fs::path home;
};

std::string Tail(const std::string& s) { return s.size() > 3000 ? s.substr(s.size() - 3000) : s; }
} // namespace

TEST_P(CareerEndToEnd, PlayedFromTheGamesTabAndKept)
{
    const CareerRun& r = GetParam();
    ASSERT_TRUE(e2e::PrepareRaceHome(home, r.settings));
    // the checks are of the log and the progress files, not of the picture
    ASSERT_TRUE(lowgfx::ApplyToFile(home / "vellora3" / "game.cfg"));
    std::string out;
    const fs::path shots = home / "shots";
    const int code = gamerun::Run(home,
                                  {"--ut_playback=" + (e2e::RecordingsDir() / r.recording).string(),
                                   "--ut_output=" + shots.string()},
                                  out);
    const std::string log = Log();
    ASSERT_EQ(code, 0) << Tail(out) << Tail(log);
    size_t at = 0;
    for (const char* line : r.lines)
    {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "no \"" << line << "\" after the lines before it\n" << Tail(log);
        at = found;
    }
    const std::regex kept(r.progress);
    const std::string file = ReadText(home / "vellora3" / r.progressFile);
    EXPECT_TRUE(std::regex_search(file, kept)) << file;

    // a new start reads the progress back and writes it again unchanged
    out.clear();
    ASSERT_EQ(gamerun::Run(home, {"--frames=3"}, out), 0) << Tail(out);
    EXPECT_EQ(Log().find(r.resetLine), std::string::npos) << "the progress was lost";
    const std::string again = ReadText(home / "vellora3" / r.progressFile);
    EXPECT_TRUE(std::regex_search(again, kept)) << again;
}

INSTANTIATE_TEST_SUITE_P(Career, CareerEndToEnd, ::testing::ValuesIn(Runs),
                         [](const ::testing::TestParamInfo<CareerRun>& i) { return std::string(i.param.name); });
