/*
 * Creates and updates the text overlays of the editor's view. Create builds the widgets once, and
 * Destroy drops them so that they can be built again. A status message is translated, coloured and
 * placed by ShowStatus, then faded by Update from the seconds left, which both share. Calls that
 * come while there are no widgets are harmless: the status text and its time are still kept, the
 * other texts are dropped.
 */
#include "gui/InfoBoxes.h"
#include "common/log/Log.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
constexpr float StatusSeconds = 1.5f;

std::string Translated(const std::string& text)
{
    // Without a language manager, tags stay in the text as they are.
    if (!MyGUI::LanguageManager::getInstancePtr()) return text;
    return MyGUI::LanguageManager::getInstance().replaceTags(text).asUTF8();
}
} // namespace

void InfoBoxes::Create(MyGUI::Gui* gui, bool camPos, bool inputBar)
{
    // The camera box stands for the whole set: while it exists a second call does nothing, and
    // Destroy clears it.
    if (!gui || camBox) return;
    camBox = gui->createWidget<MyGUI::ImageBox>("ImageBox", 248, 22, 426, 96, MyGUI::Align::Default, "Overlapped",
                                                "CamB");
    camBox->setImageTexture("back_times.png");
    camText = camBox->createWidget<MyGUI::TextBox>("TextBox", 16, 8, 410, 80, MyGUI::Align::Default, "CamT");
    camText->setFontName("hud.fps");
    camText->setTextShadow(true);
    camBox->setVisible(camPos);

    inputBox = gui->createWidget<MyGUI::ImageBox>("ImageBox", 0, 0, 540, 64, MyGUI::Align::Default, "Pointer", "InpB");
    inputBox->setImageTexture("back_times.png");
    inputText = inputBox->createWidget<MyGUI::TextBox>("TextBox", 40, 8, 1630, 60, MyGUI::Align::Default, "InpT");
    inputText->setFontName("hud.text");
    inputText->setFontHeight(40);
    inputText->setTextShadow(true);
    inputBox->setVisible(inputBar);

    // The status in the bottom left corner, beside the mode icons; the menu layout places it.
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    // Sizes follow the window's height alone: at 1000 pixels the panel is 150 by 35, at 80 from
    // the left and 965 from the top.
    const int h = view.height;
    statusPanel = gui->createWidget<MyGUI::ImageBox>("ImageBox", int(0.08f * h), h - int(0.035f * h),
                                                     int(0.15f * h), int(0.035f * h), MyGUI::Align::Default,
                                                     "Overlapped", "panStatus");
    statusPanel->setImageTexture("back_times.png");
    statusPanel->setVisible(false);
    // Beside the panel, not in it: a message longer than the panel still shows whole.
    statusBox = gui->createWidget<MyGUI::TextBox>("TextBox", statusPanel->getCoord(), MyGUI::Align::Default,
                                                  "Overlapped", "txtStatus");
    statusBox->setFontName("hud.text");
    statusBox->setTextShadow(true);
    // The text can reach far over the view, so it must not catch the mouse there.
    statusBox->setNeedMouseFocus(false);
    statusBox->setVisible(false);
}

// From the panel's left edge over it and to the right as far as the text needs, in lines
// upwards from the panel's bottom when one line does not fit the window.
void InfoBoxes::PlaceStatusText()
{
    const MyGUI::IntCoord p = statusPanel->getCoord();
    const int viewW = MyGUI::RenderManager::getInstance().getViewSize().width;
    statusBox->setFontHeight(std::max(10, p.height * 4 / 5));
    MyGUI::ISubWidgetText* text = statusBox->getSubWidgetText();
    // Wrapping goes off and the box is made wide first, so that the text size read below is that
    // of unwrapped text.
    if (text) text->setWordWrap(false);
    statusBox->setCoord(p.left, p.top, std::max(1, viewW - p.left), p.height);
    // The room is never less than the panel's width, which std::clamp needs for its bounds. With a
    // panel of 150 by 35 at left 80 in a window 1600 wide, pad is 17 and room 1503; a text 300
    // wide then gets a box of 334.
    const int pad = p.height / 2, room = std::max(p.width, viewW - p.left - pad);
    const int width = std::clamp(statusBox->getTextSize().width + 2 * pad, p.width, room);
    if (text) text->setWordWrap(statusBox->getTextSize().width + 2 * pad > room);
    // The width must be set before the height is read, because wrapped text gets its height from
    // it.
    statusBox->setSize(width, p.height);
    const int height = std::max(p.height, statusBox->getTextSize().height + 4);
    // The bottom edge stays on the panel's: for a panel at top 965 with height 35, a box 70 high
    // starts at 930. A very tall text stops at the window's top.
    statusBox->setCoord(p.left, std::max(0, p.top + p.height - height), width, height);
}

void InfoBoxes::Destroy(MyGUI::Gui* gui)
{
    if (!gui) return;
    for (MyGUI::Widget* w : {(MyGUI::Widget*)camBox, (MyGUI::Widget*)inputBox, (MyGUI::Widget*)statusPanel})
        if (w) gui->destroyWidget(w);
    // The status text is no child of the panel and needs its own destroy; the camera and input
    // texts go with their parent boxes.
    if (statusBox) gui->destroyWidget(statusBox);
    camBox = inputBox = statusPanel = nullptr;
    camText = inputText = statusBox = nullptr;
}

void InfoBoxes::ShowStatus(const std::string& text, float r, float g, float b)
{
    status = Translated(text);
    statusTime = StatusSeconds;
    LogO("Status: " + status);
    if (!statusBox || !statusPanel) return;
    statusBox->setCaption(status);
    statusBox->setTextColour(MyGUI::Colour(r, g, b));
    statusPanel->setColour(MyGUI::Colour(r, g, b));
    for (MyGUI::Widget* w : {(MyGUI::Widget*)statusPanel, (MyGUI::Widget*)statusBox})
        w->setAlpha(1.f), w->setVisible(true);
    // Placing measures the caption, so it has to come after setCaption.
    PlaceStatusText();
}

void InfoBoxes::Update(float dt)
{
    // Once the time has run out nothing is touched any more; the call that crosses zero still goes
    // on to hide both widgets.
    if (statusTime <= 0.f) return;
    // counted in frames of at most 0.1 s: the message of a save that took seconds is still
    // seen after it, not gone in the frame that follows
    statusTime -= std::min(dt, 0.1f);
    if (!statusPanel || !statusBox) return;
    for (MyGUI::Widget* w : {(MyGUI::Widget*)statusPanel, (MyGUI::Widget*)statusBox})
    {
        // Opacity is the share of time left: 0.75 s of 1.5 s gives 0.5.
        w->setAlpha(std::min(1.f, std::max(0.f, statusTime) / StatusSeconds));
        if (statusTime <= 0.f) w->setVisible(false);
    }
}

void InfoBoxes::SetCamText(const std::string& text)
{
    if (camText) camText->setCaption(Translated(text));
}

void InfoBoxes::SetInputText(const std::string& text)
{
    if (inputText) inputText->setCaption(Translated(text));
}

void InfoBoxes::ShowCamBox(bool shown)
{
    if (camBox) camBox->setVisible(shown);
}

void InfoBoxes::ShowInputBar(bool shown)
{
    if (inputBox) inputBox->setVisible(shown);
}
