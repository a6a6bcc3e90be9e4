/*
 * Builds the loading screen out of MyGUI widgets once, then shows, updates and hides it around
 * each load. CreateLoadingScreen has to run first; the other methods test its widget pointers
 * before using them. UpdateLoadingScreen drives the rest: it shows the screen when it is not yet
 * up, sets caption and bar, or passes a hide on. Whether loadBck is visible is the state that
 * tells if the screen is up, so no separate flag has to be kept in step.
 */
#include "game/app/BaseApp.h"
#include "common/log/Log.h"
#include "common/HeapTrim.h"
#include "common/LoadHeap.h"
#include <MyGUI_Gui.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_LanguageManager.h>
#include <MyGUI_TextBox.h>
#include <MyGUI_RenderManager.h>
#include <OgreRenderWindow.h>

namespace
{
// The screen-sized picture behind the loading box: held only while a load shows it.
const char* const LoadingBackImage = "background2.jpg";
} // namespace

void BaseApp::CreateLoadingScreen()
{
    // One creation only: a second call would make another set of widgets and lose the pointers to
    // the first.
    assert(mGui && !loadBck);
    loadBarWidth = loadSize.barWidth;
    loadBoxHeight = loadSize.boxHeight;
    // The position is provisional, ResizeLoadingScreen sets the real one below. The extra 20 px
    // leave 10 on either side of the bar, which starts at x 10: a bar of 580 gives a box of 600.
    loadBck = mGui->createWidget<MyGUI::ImageBox>("ImageBox", 100, 100, loadBarWidth + 20, loadBoxHeight,
                                                  MyGUI::Align::Default, "Pointer", "LoadBck");
    loadBck->setImageTexture("loading_back.jpg");

    loadBckBar = loadBck->createWidget<MyGUI::ImageBox>("ImageBox", 10, 56, loadBarWidth, 26, MyGUI::Align::Default,
                                                        "LoadBckBar");
    loadBckBar->setImageTexture("loading_bar2.jpg");
    loadBckBar->setColour(MyGUI::Colour(0.5f, 0.5f, 0.5f, 1.f));

    loadBarHeight = loadSize.barHeight;
    // A child of loadBckBar, so it moves with the box. The width of 40 stands until the first
    // SetLoadingBar.
    loadBar = loadBckBar->createWidget<MyGUI::ImageBox>("ImageBox", 0, 2, 40, loadBarHeight, MyGUI::Align::Default,
                                                        "LoadBar");
    loadBar->setImageTexture("loading_bar1.jpg");

    auto& lang = MyGUI::LanguageManager::getInstance();
    loadTbig = loadBck->createWidget<MyGUI::TextBox>("TextBox", 10, 8, loadBarWidth, 40, MyGUI::Align::Default,
                                                     "LoadTbig");
    loadTbig->setFontName("font.big");
    loadTbig->setTextColour(MyGUI::Colour(0.7f, 0.83f, 1.f, 1.f));
    loadTbig->setCaption(lang.replaceTags("#{LoadingDesc}"));

    loadT = loadBck->createWidget<MyGUI::TextBox>("TextBox", 10, 96, loadBarWidth, 40, MyGUI::Align::Default, "LoadT");
    loadT->setFontName("font.big");
    loadT->setTextColour(MyGUI::Colour(0.65f, 0.78f, 1.f, 1.f));
    loadT->setCaption(lang.replaceTags("#{Initializing}..."));

    imgBack = mGui->createWidget<MyGUI::ImageBox>("ImageBox", 0, 0, 800, 600, MyGUI::Align::Default, "ToolTip",
                                                  "ImgBack");
    // Both hidden until a load shows them, which gives the picture to the back.
    imgBack->setVisible(false);
    loadBck->setVisible(false);

    LogO("---- baseSizeGui");
    // Comes last because it places both loadBck and imgBack, which must exist by now.
    ResizeLoadingScreen();
}

void BaseApp::ResizeLoadingScreen()
{
    if (!loadBck || !mWindow) return;
    const int w = int(mWindow->getWidth()), h = int(mWindow->getHeight());
    const ScreenRect box = LoadingBoxRect(loadSize, w, h);
    loadBck->setPosition(box.left, box.top);
    if (imgBack)
    {
        const ScreenRect back = LoadingBackRect(w, h);
        imgBack->setCoord(back.left, back.top, back.width, back.height);
    }
}

void BaseApp::ShowLoadingScreen()
{
    if (imgBack)
    {
        // Set at each showing and not at creation, so the picture takes memory only while it is
        // needed.
        imgBack->setImageTexture(LoadingBackImage);
        imgBack->setVisible(true);
    }
    if (loadBck) loadBck->setVisible(true);
}

void BaseApp::HideLoadingScreen()
{
    if (imgBack)
    {
        // The picture's texture goes with it (8 MB): a race and the menu never show it.
        imgBack->setVisible(false);
        imgBack->setImageTexture("");
        auto& render = MyGUI::RenderManager::getInstance();
        if (MyGUI::ITexture* t = render.getTexture(LoadingBackImage)) render.destroyTexture(t);
    }
    // The load's dropped copies (images, merged meshes, the shader compiler's work)
    // leave the resident memory with the screen.
    // before the trim, which hands back the top it no longer holds
    if (const std::string l = EndLoadHeap(); !l.empty()) LogO(l);
    // Must stay ahead of the hiding below: the visible box is what tells that a load has just
    // ended, so a hide without a shown screen does not trim.
    if (loadBck && loadBck->getVisible()) LogO(HeapTrimLine(TrimHeap()));
    if (loadBck) loadBck->setVisible(false);
}

void BaseApp::SetLoadingBar(float percent)
{
    // Only the width follows the progress: 50 percent of a 580 px bar is 290 px.
    if (loadBar) loadBar->setSize(LoadingBarWidth(loadSize, percent), loadBarHeight);
}

void BaseApp::SetLoadingCaption(const std::string& tag)
{
    if (!loadT) return;
    // Takes a bare tag or ready markup: "Initializing" becomes "#{Initializing}", while
    // "#{LS_SCENE} " goes through unchanged.
    const std::string text = tag.find("#{") != std::string::npos ? tag : "#{" + tag + "}";
    loadT->setCaption(MyGUI::LanguageManager::getInstance().replaceTags(text));
}

void BaseApp::UpdateLoadingScreen(bool show, const std::string& captionTag, int barPercent)
{
    if (!loadBck) return;
    if (!show)
    {
        if (loadBck->getVisible()) HideLoadingScreen();
        return;
    }
    if (!loadBck->getVisible())
    {
        // Placed before it is shown, since the window may have changed size after the last load.
        ResizeLoadingScreen();
        ShowLoadingScreen();
    }
    // An empty tag keeps the caption of the step before, while the bar still moves.
    if (!captionTag.empty()) SetLoadingCaption(captionTag);
    SetLoadingBar(float(barPercent));
}
