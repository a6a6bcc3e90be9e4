/*
 * Draws the shared widgets and then two dialogs with the theme, and saves a picture of each for
 * viewing. Selected pixels of the first picture are also checked, so that a wrong skin fails
 * without anyone looking at it. The list is filled directly, while the slider and check box
 * binders attach to layout widgets by name and work on local variables. The binders share static
 * pointers to the GUI and to a local flag, which have to be set before Init and cleared before the
 * test ends.
 */
#include "GuiFixture.h"
#include <iostream>
#include "common/gui/Check.h"
#include "common/gui/GuiPopup.h"
#include "common/gui/MessageBox.h"
#include "common/gui/MultiList2.h"
#include "common/gui/Slider.h"
#include "common/gui/SliderValue.h"

namespace
{
class WidgetShot : public GuiTest
{
};
// A sum, not an average: the limits 600, 200 and 150 used below mean about 200, 67 and 50 per
// channel.
int Brightness(Rgb c)
{
    return c.r + c.g + c.b;
}
} // namespace

// Every shared widget on one frame, drawn from the theme.
TEST_F(WidgetShot, WidgetsDrawFromTheTheme)
{
    Load("Widgets.layout");
    auto* list = Find<MyGUI::MultiList2>("List");
    list->addColumn("Track", 220);
    list->addColumn("Scenery", 140);
    list->addColumn("Time", 90);
    // A # with six hex digits is MyGUI's inline colour tag; it colours the text after it and is
    // not drawn itself.
    const char* rows[][3] = {{"Test1-Flat", "#C0D0E0Other", "0:58.20"},
                             {"Isl6-Flooded", "#FFFF80Island", "1:12.40"},
                             {"For2-Hills", "#A0C000Forest", "1:45.00"},
                             {"Des4-Canyon", "#F0F000Desert", "2:03.10"}};
    for (auto& r : rows)
    {
        list->addItem(r[0]);
        // addItem fills column 0, so the cells start at 1.
        for (int c = 1; c < 3; ++c) list->setSubItemAt(c, list->getItemCount() - 1, r[c]);
    }
    list->setIndexSelected(1);
    bool initialised = true, on = true;
    float volume = 64.f;
    int count = 3;
    SliderValue::gui = Check::gui = win->gui;
    // Both binders read the flag through this pointer, so the local must outlive their use.
    SliderValue::guiInitialised = Check::guiInitialised = &initialised;
    SliderValue vol, cnt;
    vol.InitF("Volume", &volume, 0.f, 100.f);
    cnt.Init("Count", &count, 0, 10);
    Check chk;
    chk.Init("ChkOn", &on);

    win->Render(3);
    const std::string shot = win->SaveShot("widgets.png");
    EXPECT_FALSE(shot.empty());
    std::cout << "screenshot: " << shot << "\n";

    // The knob of "Volume" (near white) stands at 64 % of its travel; the groove beside it is dark.
    auto* slider = Find<MyGUI::Slider>("Volume");
    const int y = slider->getAbsoluteTop() + slider->getHeight() / 2;
    // The 18 px knob's centre runs from 9 px inside the left edge to 9 px inside the right one. On
    // a 118 px slider, 64 % is 9 + 64 = 73.
    const int knobX = slider->getAbsoluteLeft() + 9 + int(0.64f * (slider->getWidth() - 18));
    EXPECT_GT(Brightness(win->Pixel(knobX, y)), 600);
    EXPECT_LT(Brightness(win->Pixel(slider->getAbsoluteLeft() + 4, y)), 200);
    // The selected row is drawn in the accent colour, the others clear over the field.
    auto* col = list->getSubItemAt(1);
    // Sampled 12 px from the column's right edge, clear of the left-hand text; 24 + 12 is the
    // middle of row 1 and 72 + 12 that of row 3.
    const Rgb sel =
        win->Pixel(col->getAbsoluteLeft() + col->getWidth() - 12, col->getAbsoluteTop() + 24 + 12);
    const Rgb plain =
        win->Pixel(col->getAbsoluteLeft() + col->getWidth() - 12, col->getAbsoluteTop() + 72 + 12);
    // The accent is told by its blue standing well above its red, so small changes of shade still
    // pass.
    EXPECT_GT(sel.b, sel.r + 60);
    EXPECT_LT(Brightness(plain), 150);

    GuiPopup pop;
    pop.gui = win->gui;
    struct Noop
    {
        void On() {}
    } noop;
    pop.Show(MyGUI::newDelegate(&noop, &Noop::On), "Join game", false, {"Address", "Password", "", ""},
             {"192.168.1.20", "secret", "", ""}, {"OK", "Cancel", "", ""}, 1u << 1);
    auto* msg = MyGUI::Message::Create("Message", "Replay", "Save the replay of this race?",
                                       MyGUI::MessageBoxStyle::Yes | MyGUI::MessageBoxStyle::No |
                                           MyGUI::MessageBoxStyle::IconQuest,
                                       "", false);
    win->Render(3);
    const std::string shot2 = win->SaveShot("dialogs.png");
    EXPECT_FALSE(shot2.empty());
    std::cout << "screenshot: " << shot2 << "\n";
    // Yes and No make two buttons, the icon flag adds none. A fatal check, because the first
    // button is used below.
    ASSERT_EQ(msg->Buttons().size(), 2u);
    EXPECT_EQ(win->Errors(), 0) << win->logPath;

    pop.Hide();
    win->ClickWidget(msg->Buttons()[0]);
    // The flag is about to go out of scope, and the static pointers would outlast it.
    SliderValue::guiInitialised = Check::guiInitialised = nullptr;
}
