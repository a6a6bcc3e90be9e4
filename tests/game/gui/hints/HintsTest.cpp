// The hint window's paging and pictures and the lessons' captions.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "game/gui/hints/Hints.h"
#include <MyGUI.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <set>

// Checks the hint and lesson tables as plain data first, then the window built on them. The order
// table turns a place in the paging into a hint number, and that number picks the title tag and
// the picture cell. Lessons are looked up by their button's character and give a replay name and
// timed captions. The last test pages a real window through the same tables, so a change to the
// order or a cell shows up in both.
TEST(Hints, OrderTitlesAndPictures)
{
    // HintCount different integers that all lie within 0 .. HintCount - 1 must be all of them, so
    // the size and the two ends together show that no number is missing.
    std::set<int> all(HintOrder.begin(), HintOrder.end());
    EXPECT_EQ(all.size(), size_t(HintCount)) << "every hint once";
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), HintCount - 1);
    EXPECT_EQ(HintOrder.front(), 0);
    EXPECT_EQ(HintOrder.back(), 25) << "paging back from the first shows hint 25";
    // The argument is a place in the order, not a hint number: place 27 counts as 28/28 but takes
    // the text of hint 25.
    EXPECT_EQ(HintTitleText(0), "#C0E0FF#{Hint}  #A0D0FF1/28:   #D0E8FF#{Hint-0}");
    EXPECT_EQ(HintTitleText(27), "#C0E0FF#{Hint}  #A0D0FF28/28:   #D0E8FF#{Hint-25}");
    EXPECT_EQ(HintTextTag(7), "#{Hint-7text}");

    struct Case
    {
        int n;
        const char* texture;
        int left, top, w, h;
    } cases[] = {
        {22, "keyboard.png", 837, 204, 187, 187}, {9, "track_icons.png", 192, 0, 32, 32},
        {19, "track_icons.png", 192, 0, 32, 32},  {0, "gui_icons.png", 512, 384, 128, 128},
        {14, "gui_icons.png", 128, 896, 128, 128}, {27, "gui_icons.png", 768, 512, 128, 128},
    };
    for (const Case& c : cases)
    {
        // The cells are indexed by hint number, not by place in the order.
        const HintCell& cell = HintImages[size_t(c.n)];
        EXPECT_STREQ(HintTexture(cell.texture), c.texture) << c.n;
        EXPECT_EQ(cell.left, c.left) << c.n;
        EXPECT_EQ(cell.top, c.top) << c.n;
        EXPECT_EQ(cell.width, c.w) << c.n;
        EXPECT_EQ(cell.height, c.h) << c.n;
    }
    // every cell lies inside its atlas (1024 x 1024, 288 x 32, 1024 x 391)
    const int atlas[3][2] = {{1024, 1024}, {288, 32}, {1024, 391}};
    // The cell's texture number also picks the row of atlas sizes. The bounds are inclusive
    // because a cell may touch the edge: hint 22 ends at 837 + 187 = 1024 and 204 + 187 = 391.
    for (const HintCell& c : HintImages)
    {
        EXPECT_LE(c.left + c.width, atlas[c.texture][0]);
        EXPECT_LE(c.top + c.height, atlas[c.texture][1]);
    }
}

// Whether a lesson is reversed is read from the replay's name alone. A button without a lesson,
// here '8', gives an empty name and no captions.
TEST(Lessons, ButtonsReplaysAndCaptionTimes)
{
    struct Case
    {
        char button;
        const char* replay;
        bool reversed;
        size_t captions;
    } lessons[] = {{'1', "1", false, 5}, {'2', "2", false, 3}, {'3', "3", false, 3}, {'4', "4b", true, 2},
                   {'5', "5b", true, 3}, {'6', "6", false, 3}, {'7', "7", false, 2}, {'8', "", false, 0}};
    for (const Case& c : lessons)
    {
        const Lesson l = LessonOf(c.button);
        EXPECT_EQ(l.replay, c.replay) << c.button;
        EXPECT_EQ(LessonReversed(l.replay), c.reversed) << c.button;
        EXPECT_EQ(l.captions.size(), c.captions) << c.button;
    }
    const Lesson four = LessonOf('4');
    ASSERT_EQ(four.captions.size(), 2u);
    EXPECT_EQ(four.captions[0].tag, "#{Hint-11text}");
    EXPECT_EQ(four.captions[1].hint, 10);
    struct At
    {
        float t;
        int caption;
    } times[] = {{0.5f, -1}, {0.6f, 0}, {8.9f, 0}, {9.f, -1}, {9.5f, -1}, {10.f, -1}, {10.1f, 1}, {21.f, -1}};
    // The result is an index into the lesson's captions, or -1 when none is due. A caption shows
    // from its first moment but no longer at its end: 0.6 gives 0, while 9 already gives -1.
    for (const At& a : times) EXPECT_EQ(ActiveCaption(four.captions, a.t), a.caption) << a.t;
}

// The hint window over the game's real layouts pages through all hints with their pictures.
namespace
{
class HintWindow : public GuiTest
{
protected:
    // The process id keeps test runs at the same time out of each other's folder.
    std::filesystem::path user = std::filesystem::temp_directory_path() / ("vl_hints_" + std::to_string(::getpid()));
};
} // namespace

TEST_F(HintWindow, PagesThroughEveryHintWithItsPicture)
{
    menuapp::UseGameData(user);
    std::filesystem::create_directories(user);
    auto app = menuapp::Make(win->gui);
    auto gui = std::make_unique<CGui>(app.get());
    // The app gets a plain pointer; ownership stays with the unique_ptr.
    app->gui = gui.get();
    gui->InitGui();
    auto* next = win->gui->findWidget<MyGUI::Widget>("btnHintNext");
    auto* prev = win->gui->findWidget<MyGUI::Widget>("btnHintPrev");
    auto* title = win->gui->findWidget<MyGUI::EditBox>("HintTitle");
    auto* img = win->gui->findWidget<MyGUI::ImageBox>("HintImg");
    auto& lang = MyGUI::LanguageManager::getInstance();
    for (const char* t : {"gui_icons.png", "track_icons.png", "keyboard.png"})
        EXPECT_TRUE(std::filesystem::exists(PathManager::DataDir + "/gui/" + t)) << t << " is made by the build";

    std::set<std::string> titles;
    for (int i = 0; i < HintCount; ++i)
    {
        const int n = HintOrder[size_t(i)];
        const std::string shown = title->getCaption().asUTF8();
        EXPECT_NE(shown.find(std::to_string(i + 1) + "/28"), std::string::npos) << shown;
        EXPECT_NE(shown.find(lang.replaceTags(HintTitleTag(n)).asUTF8()), std::string::npos) << shown;
        EXPECT_EQ(shown.find("#{"), std::string::npos) << "every title is translated: " << n;
        EXPECT_EQ(shown.find("Hint-"), std::string::npos) << "every title has its text: " << n;
        const HintCell& c = HintImages[size_t(n)];
        EXPECT_EQ(img->_getTextureName(), HintTexture(c.texture)) << n;
        titles.insert(shown);
        // Clicking after the checks means that the first round sees the window as InitGui left it,
        // and the last click goes one past the end to test the wrap.
        next->eventMouseButtonClick(next);
    }
    EXPECT_EQ(titles.size(), size_t(HintCount));
    EXPECT_EQ(gui->hintIndex, 0) << "paging on from the last comes back to the first";
    prev->eventMouseButtonClick(prev);
    // hintIndex is a place in the order, so it must go through HintOrder to give the hint's
    // number.
    EXPECT_EQ(HintOrder[size_t(gui->hintIndex)], 25);
    app->mWndWelcome->setVisible(true);
    win->Render();
    win->SaveShot("hint.png");
    menuapp::Destroy(win->gui, app, gui);
    std::filesystem::remove_all(user);
}
