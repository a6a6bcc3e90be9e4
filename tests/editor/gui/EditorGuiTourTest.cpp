// The editor's whole GUI as a track author sees it: every window and tab opened in turn
// by the program itself, at three window sizes (4:3 and two 16:9), one picture each, no GUI errors.
#include "GameRun.h"
#include "GuiLog.h"
#include "Pictures.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace
{
constexpr int Seconds = 400; // one run under software GL, every step a few frames

struct Size
{
    int w, h;
};

class EditorGuiTour : public ::testing::TestWithParam<Size>
{
protected:
    void SetUp() override
    {
        const Size s = GetParam();
        res = std::to_string(s.w) + "x" + std::to_string(s.h);
        home = fs::temp_directory_path() / ("vl_edgui_" + std::to_string(::getpid()) + "_" + res);
        fs::remove_all(home);
        fs::create_directories(User());
        fs::create_directories(home / "mesa");
        std::ofstream(User() / "ogre_ed.cfg")
            << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
            << "Full Screen=No\nVSync=No\nVideo Mode=" << s.w << " x " << s.h << "\nsRGB Gamma Conversion=No\n";
        // The small flat track: software drawing stays quick.
        std::ofstream(User() / "editor.cfg") << "[ game ]\ntrack = Test1-Flat\ntrack_user = off\n[ misc ]\n"
                                             << "version = 3203\n";
        // The pictures stay in the build folder for a look.
        shots = fs::path(VL_BIN_DIR).parent_path() / "tests" / "editor_gui_tour" / res;
        fs::remove_all(shots);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(home);
    }
    fs::path User() const { return home / "vellora3"; }

    fs::path home, shots;
    std::string res;
};
} // namespace

TEST_P(EditorGuiTour, EveryWindowAndTabOpensWithoutGuiErrors)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    std::string out;
    const int code = gamerun::RunProgram("VL-Vazero3", home, {"--gui-tour=" + shots.string()}, out, {"CI=1"},
                                         VL_BIN_DIR, Seconds);
    const std::string log = gamerun::ReadText(User() / "Ogre_ed.log");
    const std::string tail = log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    ASSERT_EQ(code, 0) << out << tail;

    const std::string guiLog = gamerun::ReadText(User() / "MyGUI_ed.log");
    ASSERT_FALSE(guiLog.empty()) << "MyGUI wrote no log";
    for (const std::string& line : guilog::ErrorLines(guiLog)) ADD_FAILURE() << "MyGUI: " << line;
    EXPECT_EQ(log.find("GUI widget missing"), std::string::npos) << tail;
    EXPECT_NE(log.find(":::* Time Init Gui: "), std::string::npos) << tail;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("GUI tour: (\\d+) steps"))) << tail;
    const size_t steps = std::stoul(m[1]);
    // the menu, 5 windows' tabs (and sub-tabs), 9 mode windows, pick and colour windows
    EXPECT_GE(steps, 30u);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(shots)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), steps) << "one picture per step";

    e2e::PngReader png;
    std::vector<e2e::Picture> pics;
    for (const fs::path& f : files)
    {
        pics.push_back(png.Load(f));
        EXPECT_EQ(int(pics.back().img.getWidth()), GetParam().w) << f;
        EXPECT_GT(pics.back().Contrast(), 0.1f) << f;
    }
    // Each step showed something else: a tab that did not open repeats the last picture.
    for (size_t i = 1; i < pics.size(); ++i) EXPECT_GT(pics[i].Differs(pics[i - 1]), 0.0002f) << files[i];
    for (const char* name : {"track_tab1", "edit_tab3", "help_tab1", "options_tab1", "materials_tab1", "mode0", "pick"})
        EXPECT_NE(log.find(std::string("GUI tour: ") + name), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, EditorGuiTour, ::testing::Values(Size{1024, 768}, Size{1280, 720}, Size{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });
