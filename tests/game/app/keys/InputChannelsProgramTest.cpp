// The game keeps a player's own channel filters: a curve on a channel past the
// actions is read at start and written back at exit, never dropped.
#include "GameRun.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Runs the program twice in its own home directory. The first run is there to produce a controller
// file, which the test then edits, and the second has to read the edit and write it back.
TEST(InputChannelsProgram, AFilterOnAHighChannelSurvivesARun)
{
    const fs::path home = fs::temp_directory_path() / ("vl_channels_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "mesa");
    std::string out;
    ASSERT_EQ(gamerun::Run(home, {"--frames=1"}, out), 0) << gamerun::Tail(out);
    const fs::path file = home / "vellora3" / "input_p0.xml";
    std::string text = gamerun::ReadText(file);
    const size_t at = text.find("<Controller>");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string filter = "<ChannelFilter number=\"50\">";
    // The tag <Controller> is 12 characters long, so at + 12 is just behind it and the filter
    // becomes its first child.
    text.insert(at + 12, "\n    " + filter +
                             "\n        <Interval type=\"bezier\" step=\"0.1\" startX=\"0\" startY=\"0\" midX=\"0.25\""
                             " midY=\"0.1\" endX=\"0.5\" endY=\"0.5\"/>\n    </ChannelFilter>");
    {
        // The enclosing block closes the stream, so the text is on file before the second run
        // reads it.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << text;
    }
    ASSERT_EQ(gamerun::Run(home, {"--frames=1"}, out), 0) << gamerun::Tail(out);
    const std::string saved = gamerun::ReadText(file);
    EXPECT_NE(saved.find(filter), std::string::npos) << saved;
    // Shows that the curve's own values survived, not just the filter's opening tag.
    EXPECT_NE(saved.find("midY=\"0.1\""), std::string::npos) << saved;
    fs::remove_all(home);
}
