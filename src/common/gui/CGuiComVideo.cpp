// Video options: the render system's own configuration, saved at once; and the menu
// windows placed for the render window's size.
#include "CGuiComFind.h"
#include "GuiComHost.h"
#include "EditorMenuPlace.h"
#include "GuiScale.h"
#include "MenuPlacement.h"
#include "NumberParse.h"
#include "common/log/Log.h"
#include "common/settings/Settings.h"
#include <MyGUI_Button.h>
#include <algorithm>
#include <MyGUI_ComboBox.h>
#include <MyGUI_EditBox.h>
#include <MyGUI_Gui.h>
#include <MyGUI_ImageBox.h>
#include <MyGUI_RenderManager.h>
#include <MyGUI_TextBox.h>
#include <MyGUI_Window.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>

namespace
{
// Shows the render system's options in the GUI, writes changes back, and places the menu windows.
// InitVideoOptions reads the current configuration into checks and combo boxes, and
// InitRenderSystemOptions adds a row for each option that has no control of its own. Changes to
// full screen, VSync, anti-aliasing and resolution go through SetRenderSystemOption, which saves
// them at once; some are then applied to the open window too. ResizeMenuWindows works from the
// view size and ends with the track list, which is measured from the options window placed before
// it.
Ogre::RenderSystem* ActiveRenderSystem()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    return root ? root->getRenderSystem() : nullptr;
}
Ogre::RenderWindow* MainWindow()
{
    Ogre::Root* root = Ogre::Root::getSingletonPtr();
    return root ? root->getAutoCreatedWindow() : nullptr;
}
// These options have their own controls, so InitRenderSystemOptions makes no row for them.
bool IsHandled(const std::string& name)
{
    for (const char* n : {"Video Mode", "Full Screen", "VSync", "FSAA", "sRGB Gamma Conversion"})
        if (name == n) return true;
    return false;
}
} // namespace

// Can run again: combo boxes are emptied before filling, and a handler is added only where there
// is none yet.
void CGuiCom::InitVideoOptions()
{
    Ogre::RenderSystem* rs = ActiveRenderSystem();
    if (!rs)
    {
        LogO("!! Video options: no render system");
        return;
    }
    const Ogre::ConfigOptionMap& opts = rs->getConfigOptions();
    // An option the render system does not offer gives an empty text, which reads as "No" for the
    // checks below.
    auto current = [&opts](const std::string& n) {
        auto it = opts.find(n);
        return it == opts.end() ? std::string() : it->second.currentValue;
    };
    fullScreen = current("Full Screen") == "Yes";
    vsync = current("VSync") == "Yes";
    ckFullScreen.Init("FullScreen", &fullScreen);
    if (ckFullScreen.eventChanged.empty()) ckFullScreen.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnFullScreen);
    ckVSync.Init("VSync", &vsync);
    if (ckVSync.eventChanged.empty()) ckVSync.eventChanged += MyGUI::newDelegate(this, &CGuiCom::OnVSync);

    auto* aa = gui->findWidget<MyGUI::ComboBox>("CmbAntiAliasing");
    if (aa->eventComboAccept.empty()) aa->eventComboAccept += MyGUI::newDelegate(this, &CGuiCom::OnAntiAliasing);
    aa->removeAllItems();
    if (auto it = opts.find("FSAA"); it != opts.end())
        for (const std::string& v : it->second.possibleValues)
        {
            aa->addItem(v);
            // The item just added is the last one, so its index is the count minus one.
            if (v == it->second.currentValue) aa->setIndexSelected(aa->getItemCount() - 1);
        }

    auto* rend = gui->findWidget<MyGUI::ComboBox>("CmbRendSys");
    rend->removeAllItems();
    for (Ogre::RenderSystem* r : Ogre::Root::getSingleton().getAvailableRenderers())
    {
        std::string n = r->getName();
        // The erased text is 20 characters long with its leading space; "OpenGL Rendering
        // Subsystem" becomes "OpenGL".
        for (size_t p; (p = n.find(" Rendering Subsystem")) != std::string::npos;) n.erase(p, 20);
        rend->addItem(n);
    }
    if (rend->getItemCount()) rend->setIndexSelected(0);

    resList = gui->findWidget<MyGUI::ComboBox>("ResList");
    if (resList->eventComboAccept.empty()) resList->eventComboAccept += MyGUI::newDelegate(this, &CGuiCom::OnResolution);
    resList->removeAllItems();
    std::vector<vl::VideoModeEntry> modes;
    std::string select;
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    if (auto it = opts.find("Video Mode"); it != opts.end())
        for (const std::string& v : it->second.possibleValues)
        {
            vl::VideoModeEntry e;
            if (!vl::ParseVideoMode(v, e)) continue;
            modes.push_back(e);
            // The view need not match a mode exactly: a view of 1900 x 1040 selects 1920 x 1080,
            // being 20 and 40 pixels off. The text is remembered, not the index, because the sort
            // below moves the entries.
            if (std::abs(e.width - view.width) < 30 && std::abs(e.height - view.height) < 50) select = e.text;
        }
    vl::SortVideoModes(modes); // largest first
    for (const vl::VideoModeEntry& e : modes)
    {
        resList->addItem(e.text);
        if (e.text == select) resList->setIndexSelected(resList->getItemCount() - 1);
    }

    auto* change = gui->findWidget<MyGUI::Button>("ResChange");
    if (change->eventMouseButtonClick.empty())
        change->eventMouseButtonClick += MyGUI::newDelegate(this, &CGuiCom::OnResChange);

    InitRenderSystemOptions();
}

// Builds a caption and a read-only combo box for each remaining option, showing its possible
// values with the current one selected.
void CGuiCom::InitRenderSystemOptions()
{
    // The old rows go first; their names are made from their y and would be used again by the new
    // ones.
    for (MyGUI::Widget* w : rsOptionWidgets) gui->destroyWidget(w);
    rsOptionWidgets.clear();
    Ogre::RenderSystem* rs = ActiveRenderSystem();
    auto* panel = gui->findWidget<MyGUI::Widget>("RSrest");
    if (!rs || !panel) return;
    // The rows are drawn for an 800 x 600 window; the options window may be drawn larger.
    MyGUI::Widget* wnd = gui->findWidgetT("OptionsWnd", false);
    const vl::DesignRef design =
        wnd ? vl::DesignSize(wnd->getUserString("designSizeX"), wnd->getUserString("designSizeY")) : vl::DesignRef();
    const int panelWidth = vl::ParseIntOrZero(panel->getUserString("origSizeX"));
    // A row is 390 wide in the design: the box starts at 170 and takes 220. The smaller scale
    // keeps it inside the panel: for a design width of 1600 and a panel of 585, the choice is
    // between 2 and 1.5, and at 1.5 the box ends at 255 + 330 = 585.
    const float kx = std::min(float(design.width) / 800.f, panelWidth > 0 ? float(panelWidth) / 390.f : 1.f);
    const float ky = float(design.height) / 600.f;
    auto coord = [kx, ky](int x, int y, int w, int h) {
        return MyGUI::IntCoord(int(x * kx), int(y * ky), int(w * kx), int(h * ky));
    };
    int y = 2;
    for (const auto& [name, opt] : rs->getConfigOptions())
    {
        if (IsHandled(name)) continue;
        // The y before scaling makes the name unique: RSt2, RSt26, RSt50 and so on.
        const std::string n = std::to_string(y);
        auto* t = panel->createWidget<MyGUI::TextBox>("TextBox", coord(0, y + 2, 160, 22), MyGUI::Align::Center,
                                                      "RSt" + n);
        t->setCaption(name);
        t->setTextColour(MyGUI::Colour(0.5f, 0.7f, 0.9f, 1.f));
        SetOrigPos(t, "OptionsWnd");
        rsOptionWidgets.push_back(t);
        auto* c = panel->createWidget<MyGUI::ComboBox>("ComboBox", coord(170, y, 220, 22), MyGUI::Align::Center,
                                                       "RSc" + n);
        c->setTextColour(MyGUI::Colour(0.6f, 0.8f, 1.f, 1.f));
        c->setColour(MyGUI::Colour(0.6f, 0.8f, 1.f, 1.f));
        c->setEditReadOnly(true);
        SetOrigPos(c, "OptionsWnd");
        rsOptionWidgets.push_back(c);
        for (const std::string& v : opt.possibleValues)
        {
            c->addItem(v);
            if (v == opt.currentValue) c->setIndexSelected(c->getItemCount() - 1);
        }
        y += 24;
    }
    // Runs after the loop, when each new widget has been through SetOrigPos.
    DoSizeGUI(panel->getEnumerator());
}

// Sets one option and saves the configuration. A refused value raises an Ogre exception, which is
// logged here and goes no further, so callers are not told of it; saveConfig is then skipped.
void CGuiCom::SetRenderSystemOption(const std::string& name, const std::string& value)
{
    LogO(">>== RenderSystem change: " + name + " to: " + value);
    Ogre::RenderSystem* rs = ActiveRenderSystem();
    if (!rs) return;
    try
    {
        rs->setConfigOption(name, value);
        Ogre::Root::getSingleton().saveConfig();
    }
    catch (const Ogre::Exception& e)
    {
        LogO("!! RenderSystem option not taken: " + e.getDescription());
    }
}

// Gives the chosen mode as "1920 x 1080", built anew from the parsed numbers. With no choice or an
// unreadable entry the result is empty and width and height stay untouched; either pointer may be
// null.
std::string CGuiCom::GetSelectedVideoMode(int* width, int* height) const
{
    if (!resList || resList->getIndexSelected() == MyGUI::ITEM_NONE) return "";
    int w = 0, h = 0;
    if (!vl::VideoModeSize(resList->getItemNameAt(resList->getIndexSelected()), w, h)) return "";
    if (width) *width = w;
    if (height) *height = h;
    return std::to_string(w) + " x " + std::to_string(h);
}

void CGuiCom::OnFullScreen(Check*)
{
    SetRenderSystemOption("Full Screen", fullScreen ? "Yes" : "No");
}

void CGuiCom::OnVSync(Check*)
{
    SetRenderSystemOption("VSync", vsync ? "Yes" : "No");
    // The option is for the saved configuration; these calls change the window that is already
    // open.
    if (Ogre::RenderWindow* w = MainWindow()) w->setVSyncEnabled(vsync), w->setVSyncInterval(vsync ? 1 : 0);
}

void CGuiCom::OnAntiAliasing(MyGUI::ComboBox* cmb, size_t index)
{
    if (index == MyGUI::ITEM_NONE) return;
    const std::string v = cmb->getItemNameAt(index);
    SetRenderSystemOption("FSAA", v);
    // atoi takes the leading number, so "8 [Quality]" asks for 8 samples.
    if (Ogre::RenderWindow* w = MainWindow()) w->setFSAA(uint(std::atoi(v.c_str())), "");
}

// Only stores the mode; the window changes its size when OnResChange is pressed.
void CGuiCom::OnResolution(MyGUI::ComboBox*, size_t)
{
    const std::string mode = GetSelectedVideoMode();
    if (!mode.empty()) SetRenderSystemOption("Video Mode", mode);
}

void CGuiCom::OnResChange(MyGUI::Widget*)
{
    int w = 0, h = 0;
    const std::string mode = GetSelectedVideoMode(&w, &h);
    if (mode.empty()) return; // nothing chosen: no size to apply
    SetRenderSystemOption("Video Mode", mode);
    // Uses the size parsed from the list and the state of the full screen check.
    app->ApplyVideoMode(w, h, fullScreen);
}

namespace
{
void Place(MyGUI::Widget* w, const vl::PixelRect& r)
{
    if (w) w->setCoord(r.left, r.top, r.width, r.height);
}

// The editor's windows, its mode icons and status panel; its list of tracks after them.
void ResizeEditorWindows(CGuiCom& c, int Ww, int Wh)
{
    const vl::EditorMenuPlace p = vl::PlaceEditorMenu(Ww, Wh, c.com->font_wnds);
    for (MyGUI::ImageBox* img : {c.imgPrv[2], c.imgTer[2], c.imgMini[2]}) Place(img, p.preview);
    // Follows the placing of the images of set 2, whose new size it can then use.
    c.InitTrackPosImage(2);
    for (const char* n : {"TrackWnd", "EditorWnd", "HelpWnd", "OptionsWnd", "MaterialsWnd"})
        Place(c.gui->findWidgetT(n, false), p.window);
    Place(c.gui->findWidgetT("TrackFilterWnd", false), p.filter);
    if (c.btnQuit) Place(c.btnQuit, p.quit);
    // The first icon stands for all three: without it none is looked up.
    if (c.gui->findWidgetT("modeCam", false))
        for (const char* n : {"modeCam", "modeEdit", "modeGui"}) Place(c.gui->findWidgetT(n, false), p.modeIcon);
    Place(c.gui->findWidgetT("panStatus", false), p.status);
    // Last, because the track list takes its size from OptionsWnd, placed above.
    c.TrackListResize();
}
} // namespace

// Places the menu windows for the current view size; does nothing before the GUI or the options
// window exists. The editor has its own set of windows and leaves early.
void CGuiCom::ResizeMenuWindows()
{
    MyGUI::Widget* opts = gui ? gui->findWidgetT("OptionsWnd", false) : nullptr;
    if (!opts) return;
    const MyGUI::IntSize view = MyGUI::RenderManager::getInstance().getViewSize();
    const int Ww = view.width, Wh = view.height;
    if (Editor()) return ResizeEditorWindows(*this, Ww, Wh);
    const vl::MenuPlace p = vl::PlaceMenuWindows(Ww, Wh, com->font_wnds);
    auto place = Place;
    for (MyGUI::ImageBox* img : {imgPrv[2], imgMini[2], imgTer[2]}) place(img, p.preview);
    InitTrackPosImage(2);
    for (const char* n : {"GameWnd", "ReplaysWnd", "HowToPlayWnd", "HelpWnd", "OptionsWnd", "MaterialsWnd", "WelcomeWnd"})
        place(gui->findWidgetT(n, false), p.window);
    vl::PixelRect filter = p.window;
    // The filter window has the size of the menu windows but stands 50 pixels lower.
    filter.top += 50;
    place(gui->findWidgetT("TrackFilterWnd", false), filter);
    if (auto* info = gui->findWidgetT("GameInfoWnd", false))
    {
        place(info, p.info);
        // The text and the hide button side by side in the banner's client.
        const MyGUI::IntSize room = info->castType<MyGUI::Window>()->getClientCoord().size();
        // The button takes a quarter of the width, at most 160, and the text ends 8 pixels before
        // it. In a client 400 wide the button is 100 wide at x 300 and the text 292 wide; in one
        // of 800 they are 160 at 640, and 632.
        const int bw = std::min(160, room.width / 4), bh = std::min(32, room.height);
        place(gui->findWidgetT("edGameInfo", false), {0, 0, room.width - bw - 8, room.height});
        place(gui->findWidgetT("btnGameInfo", false), {room.width - bw, 0, bw, bh});
        // The setup and games menus show under the banner; the main menu has none.
        for (const char* n : {"MainMenuWnd", "MainSetupWnd", "MainGamesWnd"})
            if (MyGUI::Widget* w = gui->findWidgetT(n, false))
                place(w, vl::PlaceMainWindow(Ww, Wh, w->getWidth(), w->getHeight(),
                                             std::string(n) == "MainMenuWnd" ? vl::PixelRect{} : p.info));
    }
    if (btnQuit) place(btnQuit, p.quit);
    // Runs after the options window has its new size, from which the list, the gallery and the car
    // list are measured.
    TrackListResize();
}
