// Up and Down pressed on the game's list pages move their lists as a player's keys do:
// the key goes through the App's key handling and its per-frame list step. The stages
// page steps its stage list, the career track page steps the stages with wrap-around
// (Up from no stage is the last one), and the replays page its replay list, never
// wrapping.
#include "MenuAppTest.h"
#include "common/gui/MultiList2.h"
#include "game/replay/ReplayPage.h"
#include <MyGUI.h>
#include <SDL.h>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class ListKeysPages : public MenuAppTest
{
protected:
    ListKeysPages() : MenuAppTest("listkeys") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        // two replays of a shipped ghost, so the replays list has rows to step through
        fs::create_directories(user / "replays");
        const fs::path ghost = fs::path(VL_SOURCE_DIR) / "data/ghosts/original/Des4-Canyon_ES.rpl";
        for (const char* n : {"Des4-Canyon_a.rpl", "Des4-Canyon_b.rpl"}) fs::copy_file(ghost, user / "replays" / n);
        app->pSet->ch_all = true; // every difficulty
        app->pSet->champ_tab = 2; // the championship of the desert canyon, two stages
        app->pSet->menu = MenuChampionship;
        BuildMenus();
        app->UpdateReplayPlayback(0.f); // the replays page binds itself, as each frame does
    }
    // The key pressed, one frame of the App's list keys, the key let go.
    void Press(SDL_Scancode sc)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        app->onKeyDown(e);
        app->frameTime = 1.f / 60.f;
        app->UpdateListKeys();
        e.type = SDL_KEYUP;
        app->onKeyUp(e);
        app->UpdateListKeys();
    }
    size_t Stage() const { return gui->liStages->getIndexSelected(); }
    std::string StageNum() { return win->gui->findWidget<MyGUI::TextBox>("StageNum")->getCaption().asUTF8(); }
};
} // namespace

TEST_F(ListKeysPages, UpAndDownMoveTheStagesAndTheReplays)
{
    ASSERT_TRUE(gui->bGuiReady && gui->liChamps && gui->liStages && app->replayPage);
    ASSERT_EQ(gui->liChamps->getItemCount(), 1u);
    gui->liChamps->setIndexSelected(0);
    gui->ChampionshipSelected(gui->liChamps, 0);
    ASSERT_EQ(gui->liStages->getItemCount(), 2u);

    // the stages page: its list, wrapping at both ends
    gui->GuiShortcut(MenuChampionship, TabStages, -2, -1);
    ASSERT_TRUE(app->mWndGame->getVisible());
    ASSERT_EQ(app->mWndTabsGame->getIndexSelected(), size_t(TabStages));
    gui->liStages->setIndexSelected(MyGUI::ITEM_NONE);
    const struct
    {
        SDL_Scancode key;
        size_t stage;
        const char* num;
    } stages[] = {{SDL_SCANCODE_DOWN, 0, "1 / 2"},
                  {SDL_SCANCODE_DOWN, 1, "2 / 2"},
                  {SDL_SCANCODE_DOWN, 0, "1 / 2"},
                  {SDL_SCANCODE_UP, 1, "2 / 2"}};
    for (const auto& c : stages)
    {
        Press(c.key);
        EXPECT_EQ(Stage(), c.stage) << c.num;
        EXPECT_EQ(StageNum(), c.num);
    }
    EXPECT_EQ(gui->chosenTrack, "Des4-Canyon") << "the stage's track is the chosen one";
    EXPECT_NE(win->gui->findWidget<MyGUI::TextBox>("TrackText")->getCaption().asUTF8().find("Des4-Canyon"),
              std::string::npos);

    // the career track page: one stage on or back, Up from no stage the last one
    gui->GuiShortcut(MenuChampionship, TabCareerInfo, -2, -1);
    ASSERT_EQ(app->mWndTabsGame->getIndexSelected(), size_t(TabCareerInfo));
    gui->liStages->setIndexSelected(MyGUI::ITEM_NONE);
    Press(SDL_SCANCODE_UP);
    EXPECT_EQ(Stage(), 1u);
    EXPECT_EQ(StageNum(), "2 / 2");
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Stage(), 0u);
    Press(SDL_SCANCODE_PAGEDOWN); // a page is one stage here
    EXPECT_EQ(Stage(), 1u);
    gui->liStages->setIndexSelected(MyGUI::ITEM_NONE);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Stage(), 0u) << "Down from no stage is the first";

    // the replays page: its list, stopping at the ends
    gui->GuiShortcut(MenuReplays, 1, -2, -1);
    ASSERT_EQ(app->pSet->menu, MenuReplays);
    ASSERT_TRUE(app->mWndReplays->getVisible());
    ASSERT_EQ(app->replayPage->ListWidget()->castType<MyGUI::ListBox>()->getItemCount(), 2u);
    const struct
    {
        SDL_Scancode key;
        const char* replay;
    } replays[] = {{SDL_SCANCODE_DOWN, "Des4-Canyon_a"},
                   {SDL_SCANCODE_DOWN, "Des4-Canyon_b"},
                   {SDL_SCANCODE_DOWN, "Des4-Canyon_b"},
                   {SDL_SCANCODE_UP, "Des4-Canyon_a"},
                   {SDL_SCANCODE_UP, "Des4-Canyon_a"}};
    for (const auto& c : replays)
    {
        Press(c.key);
        EXPECT_EQ(app->replayPage->Selected(), c.replay);
    }
    EXPECT_NE(win->gui->findWidget<MyGUI::TextBox>("RplName")->getCaption().asUTF8().find("Des4-Canyon"),
              std::string::npos)
        << "the chosen replay's texts";
}
