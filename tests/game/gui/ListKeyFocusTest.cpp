// The lists the list keys step never keep the keyboard: each frame the game GUI
// takes the key focus off them, so the arrow keys reach the key handling; an edit
// box keeps it, so typing goes on.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/gui/MultiList2.h"
#include "game/replay/ReplayPage.h"
#include <MyGUI.h>
#include <unistd.h>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class ListKeyFocus : public GuiTest
{
protected:
    void SetUp() override
    {
        menuapp::UseGameData(user);
        fs::create_directories(user);
        app = menuapp::Make(win->gui);
        gui = menuapp::MakeGui(*app);
        app->UpdateReplayPlayback(0.f); // the replays page binds itself, as each frame does
    }
    void TearDown() override
    {
        menuapp::Destroy(win->gui, app, gui, [&] { app->replayPage.reset(); });
        fs::remove_all(user);
        GuiTest::TearDown();
    }
    fs::path user = fs::temp_directory_path() / ("vl_listfocus_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<CGui> gui;
};
} // namespace

TEST_F(ListKeyFocus, SteppedListsGiveTheKeyboardBackEditBoxesKeepIt)
{
    ASSERT_TRUE(gui->bGuiReady && app->replayPage);
    auto& input = MyGUI::InputManager::getInstance();
    const std::pair<const char*, MyGUI::Widget*> lists[] = {
        {"cars", gui->carList},         {"championships", gui->liChamps}, {"challenges", gui->liChalls},
        {"stages", gui->liStages},      {"collections", gui->liCollect},
        {"replays", app->replayPage->ListWidget()}};
    for (const auto& [name, list] : lists)
    {
        ASSERT_TRUE(list) << name;
        input.setKeyFocusWidget(list);
        ASSERT_EQ(input.getKeyFocusWidget(), list) << name;
        gui->GuiUpdate();
        EXPECT_EQ(input.getKeyFocusWidget(), nullptr) << name << " kept the keyboard";
    }
    MyGUI::Widget* edit = win->gui->findWidgetT("RplNameEdit");
    ASSERT_TRUE(edit);
    input.setKeyFocusWidget(edit);
    gui->GuiUpdate();
    EXPECT_EQ(input.getKeyFocusWidget(), edit);
    input.resetKeyFocusWidget();
}
