/*
 * Drives the popup and the message box with injected clicks and typing, and checks what their
 * handlers receive. Small sink objects are bound as delegates and copy the result when called,
 * because both dialogs change or vanish around that call. Each test opens a dialog, checks its
 * parts, renders a frame and then clicks a button.
 */
#include "GuiFixture.h"
#include "common/gui/GuiPopup.h"
#include "common/gui/MessageBox.h"

namespace
{
class DialogWindow : public GuiTest
{
};

// Copies the popup's state at the moment of the call, since a password is wiped once the handler
// has returned. The initial -2 is no button slot, so a handler that was never called cannot pass
// for one.
struct PopupSink
{
    GuiPopup* pop;
    int calls = 0, result = -2;
    GuiPopup::Texts seen;
    void On()
    {
        ++calls;
        result = pop->btnResult;
        seen = pop->editTexts;
        // The handler closes the popup itself, so the popup has to cope with being hidden during
        // its own callback.
        pop->Hide();
    }
};

struct MessageSink
{
    int calls = 0;
    MyGUI::MessageBoxStyle result;
    void On(MyGUI::Message*, MyGUI::MessageBoxStyle s)
    {
        ++calls;
        result = s;
    }
};
} // namespace

TEST_F(DialogWindow, PopupPlacesRowsAndButtonsAndReportsThePressedSlot)
{
    GuiPopup pop;
    pop.gui = win->gui;
    PopupSink sink{&pop};
    ASSERT_TRUE(pop.Show(MyGUI::newDelegate(&sink, &PopupSink::On), "Join game", true,
                         {"Address", "Port", "", ""}, {"127.0.0.1", "4820", "", ""},
                         {"OK", "Cancel", "", ""}));
    auto* wnd = Find<MyGUI::Window>("WndPop");
    ASSERT_TRUE(wnd);
    // Centred in the 800 x 600 window, which puts the corner at 204, 150.
    EXPECT_EQ(wnd->getCoord(), MyGUI::IntCoord((800 - 392) / 2, (600 - 300) / 2, 392, 300));
    EXPECT_EQ(Find<MyGUI::Widget>("PopEdit1")->getTop(), 104 + 32);
    // Slots run from right to left: slot 0 starts at 196 and slot 1 at 20.
    EXPECT_EQ(Find<MyGUI::Widget>("PopBtn0")->getCoord(), MyGUI::IntCoord(196, 196, 160, 36));
    EXPECT_EQ(Find<MyGUI::Widget>("PopBtn1")->getCoord(), MyGUI::IntCoord(20, 196, 160, 36));

    PopupSink other{&pop}; // refused while open: the first handler stays
    EXPECT_FALSE(
        pop.Show(MyGUI::newDelegate(&other, &PopupSink::On), "x", false, {}, {}, {"OK", "", "", ""}));

    win->Render(1);
    win->ClickWidget(Find<MyGUI::Widget>("PopBtn1"));
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(other.calls, 0);
    // The slot of "Cancel", counted from 0.
    EXPECT_EQ(sink.result, 1);
    EXPECT_EQ(sink.seen[0], "127.0.0.1");
    EXPECT_EQ(sink.seen[1], "4820");
    EXPECT_FALSE(pop.visible);
    EXPECT_FALSE(Find<MyGUI::Widget>("WndPop"));
}

TEST_F(DialogWindow, PasswordIsMaskedAndForgottenAfterTheHandler)
{
    GuiPopup pop;
    pop.gui = win->gui;
    // Row 2 gets no label below, so it is unused and this text must survive the popup.
    pop.editTexts[2] = "kept from before";
    PopupSink sink{&pop};
    // The last argument is a bit mask of the rows to hide: bit 1 masks the second row, "Password".
    ASSERT_TRUE(pop.Show(MyGUI::newDelegate(&sink, &PopupSink::On), "Password", true,
                         {"Game", "Password", "", ""}, {"Race night", "", "", ""}, {"OK", "Cancel", "", ""},
                         1u << 1));
    auto* edit = Find<MyGUI::EditBox>("PopEdit1");
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->getEditPassword());
    win->ClickWidget(edit);
    win->Type("s3cret");
    // The mask affects only the display; the box still gives the typed text.
    EXPECT_EQ(edit->getOnlyText(), "s3cret");
    win->Render(1);

    win->ClickWidget(Find<MyGUI::Widget>("PopBtn0"));
    EXPECT_EQ(sink.result, 0);
    EXPECT_EQ(sink.seen[1], "s3cret"); // the handler had it
    EXPECT_EQ(pop.editTexts[1], "");   // and afterwards nobody has
    EXPECT_EQ(pop.editTexts[0], "Race night");
    EXPECT_EQ(pop.editTexts[2], "kept from before");
}

TEST_F(DialogWindow, MessageBoxButtonCallsTheHandlerThenDeletesTheBox)
{
    auto* m = MyGUI::Message::Create("Message", "Delete replay", "Delete the replay \"Race 3\"?",
                                     MyGUI::MessageBoxStyle::Yes | MyGUI::MessageBoxStyle::No |
                                         MyGUI::MessageBoxStyle::IconQuest,
                                     "Overlapped", true);
    MessageSink sink;
    m->eventResult += MyGUI::newDelegate(&sink, &MessageSink::On);
    ASSERT_EQ(m->Buttons().size(), 2u);
    EXPECT_EQ(m->Buttons()[0]->getCaption(), "Yes");
    EXPECT_EQ(m->Buttons()[1]->getCaption(), "No");
    EXPECT_LT(m->Buttons()[0]->getLeft(), m->Buttons()[1]->getLeft());
    // The click deletes the box and leaves m dangling, so the name is copied beforehand.
    const std::string mainName = m->Main()->getName();
    win->Render(1);

    win->ClickWidget(m->Buttons()[1]);
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.result, MyGUI::MessageBoxStyle::No);
    EXPECT_FALSE(Find<MyGUI::Widget>(mainName));
}

TEST_F(DialogWindow, MessageBoxExtraButtonsFollowTheStandardOnes)
{
    auto* m = MyGUI::Message::Create("Message", "Track", "No tracks found.",
                                     MyGUI::MessageBoxStyle::Ok | MyGUI::MessageBoxStyle::IconError, "",
                                     false, "Open folder");
    MessageSink sink;
    m->eventResult += MyGUI::newDelegate(&sink, &MessageSink::On);
    ASSERT_EQ(m->Buttons().size(), 2u);
    EXPECT_EQ(m->Buttons()[0]->getCaption(), "OK");
    // An extra caption takes the place after the standard buttons, here index 1 after OK.
    EXPECT_EQ(m->Buttons()[1]->getCaption(), "Open folder");
    win->Render(1);
    win->ClickWidget(m->Buttons()[1]);
    EXPECT_EQ(sink.result, MyGUI::MessageBoxStyle::Button2); // bit 9 + one button present
}
