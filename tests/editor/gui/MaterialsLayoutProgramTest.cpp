// The materials window's sliders page at the sizes authors use: the colour rows, the
// wave and user grid, the list, the info box and the buttons stay inside the page and
// apart, and every name and value fits its box.
#include "EditorPress.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Right() and Bottom() are one past the last pixel, so a box at left 0 with width 10 ends at 10,
// where its neighbour may begin.
struct Rect
{
    std::string name;
    int left = 0, top = 0, width = 0, height = 0, textWidth = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

// Keeps the order of the log, which the test relies on to tell the page from its widgets. A line
// that lacks any of the five numbers after the name is dropped.
std::vector<Rect> Rects(const std::string& log)
{
    std::vector<Rect> out;
    const std::string tag = "GUI press: rect ";
    for (size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1))
    {
        // On a last line without a newline the length becomes huge, and substr cuts it at the end
        // of the log.
        std::istringstream in(log.substr(at + tag.size(), log.find('\n', at) - at - tag.size()));
        Rect r;
        if (in >> r.name >> r.left >> r.top >> r.width >> r.height >> r.textWidth) out.push_back(r);
    }
    return out;
}

bool Apart(const Rect& a, const Rect& b)
{
    // Boxes that only touch count as apart; one clear side out of four is enough.
    return a.Right() <= b.left || b.Right() <= a.left || a.Bottom() <= b.top || b.Bottom() <= a.top;
}

class MaterialsLayoutProgramTest : public EditorPressTest, public ::testing::WithParamInterface<const char*>
{
};
} // namespace

TEST_P(MaterialsLayoutProgramTest, SlidersPageKeepsEveryWidgetApartAndItsTextWhole)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdMtrLayout");
    LookAtTheSky();
    // The unnamed stream closes at the end of this statement, so the settings are on disk before
    // Press runs.
    std::ofstream(User() / "ogre_ed.cfg")
        << "Render System=OpenGL 3+ Rendering Subsystem\n\n[OpenGL 3+ Rendering Subsystem]\nFSAA=0\n"
        << "Full Screen=No\nVSync=No\nVideo Mode=" << GetParam() << "\nsRGB Gamma Conversion=No\n";
    Press("materials_layout.press", {"CI=1"}, false);

    const std::vector<Rect> all = Rects(log);
    ASSERT_GT(all.size(), 100u) << Tail(); // the page, its list, info, buttons, 13 colour rows, 7 x 4 grid cells
    // The page must be the first rect logged; the size check above also keeps this index valid.
    const Rect page = all[0];
    const std::vector<Rect> parts(all.begin() + 1, all.end());
    int grid = 0;
    for (const Rect& p : parts)
    {
        // rfind with position 0 matches only at the start of the name, and the true or false
        // result adds 1 or 0.
        grid += p.name.rfind("Det", 0) == 0 || p.name.rfind("User", 0) == 0;
        EXPECT_TRUE(p.left >= page.left && p.top >= page.top && p.Right() <= page.Right() && p.Bottom() <= page.Bottom())
            << p.name << " out of the page";
        EXPECT_LE(p.textWidth, p.width) << p.name << "'s text is cut";
    }
    EXPECT_EQ(grid, 7 * 4 * 3) << "name, slider and value of each grid cell";
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size(); ++k)
            EXPECT_TRUE(Apart(parts[i], parts[k])) << parts[i].name << " over " << parts[k].name;
}

INSTANTIATE_TEST_SUITE_P(Screens, MaterialsLayoutProgramTest, ::testing::Values("1280 x 720", "1920 x 1080"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             // Test names may not hold spaces, so "1280 x 720" becomes "1280x720".
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });
