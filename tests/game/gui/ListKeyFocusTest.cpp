// The lists the list keys step never keep the keyboard: each frame the game GUI
// takes the key focus off them, so the arrow keys reach the key handling; an edit
// box keeps it, so typing goes on.
#include "MenuAppTest.h"
#include "common/gui/MultiList2.h"
#include "game/replay/ReplayPage.h"
#include <MyGUI.h>

namespace
{
class ListKeyFocus : public MenuAppTest
{
protected:
    ListKeyFocus() : MenuAppTest("listfocus") {}
    void SetUp() override
    {
        MenuAppTest::SetUp();
        BuildMenus();
        app->UpdateReplayPlayback(0.f); // the replays page binds itself, as each frame does
    }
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
