#include "gui/InfoBoxes.h"
#include "common/log/Log.h"
#include <MyGUI.h>
#include <algorithm>

namespace
{
constexpr float StatusSeconds = 1.5f;

std::string Translated(const std::string& text)
{
    if (!MyGUI::LanguageManager::getInstancePtr()) return text;
    return MyGUI::LanguageManager::getInstance().replaceTags(text).asUTF8();
}
} // namespace

void InfoBoxes::Create(MyGUI::Gui* gui, bool camPos, bool inputBar)
{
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
    const int h = view.height;
    statusPanel = gui->createWidget<MyGUI::ImageBox>("ImageBox", int(0.08f * h), h - int(0.035f * h),
                                                     int(0.15f * h), int(0.035f * h), MyGUI::Align::Default,
                                                     "Overlapped", "panStatus");
    statusPanel->setImageTexture("back_times.png");
    statusBox = statusPanel->createWidget<MyGUI::TextBox>("TextBox", 0, 0, statusPanel->getWidth(),
                                                          statusPanel->getHeight(), MyGUI::Align::Stretch, "txtStatus");
    statusBox->setFontName("hud.text");
    statusBox->setFontHeight(std::max(10, int(0.028f * h)));
    statusBox->setTextAlign(MyGUI::Align::Center);
    statusBox->setTextShadow(true);
    statusPanel->setVisible(false);
}

void InfoBoxes::Destroy(MyGUI::Gui* gui)
{
    if (!gui) return;
    for (MyGUI::Widget* w : {(MyGUI::Widget*)camBox, (MyGUI::Widget*)inputBox, (MyGUI::Widget*)statusPanel})
        if (w) gui->destroyWidget(w);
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
    statusPanel->setAlpha(1.f);
    statusPanel->setVisible(true);
}

void InfoBoxes::Update(float dt)
{
    if (statusTime <= 0.f) return;
    statusTime -= dt;
    if (!statusPanel) return;
    statusPanel->setAlpha(std::min(1.f, std::max(0.f, statusTime) / StatusSeconds));
    if (statusTime <= 0.f) statusPanel->setVisible(false);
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
