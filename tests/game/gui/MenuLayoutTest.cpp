// The game's menus as the player sees them at a 16:9 and a 4:3 screen (and the
// track page, previews and network results at a small 16:9 one): every caption
// fits its widget, the quit button keeps clear of the menu windows, the track page is
// filled by the list, its picture and its details, and the large track preview is a
// square of the screen height in the middle. With VL_SHOT_DIR set each page is saved.
#include "GuiFixture.h"
#include "MenuApp.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/career/CareerLists.h"
#include "common/data/CarsXml.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include "common/gui/CGuiCom.h"
#include "common/gui/MultiList2.h"
#include "common/scene/SceneContainer.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include "game/app/GameGuiComHost.h"
#include "game/gui/GuiModes.h"
#include <unistd.h>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

template <int Width, int Height> class MenuLayoutAt : public GuiTest
{
public:
    static void SetUpTestSuite() { win = std::make_unique<GuiWindow>(Width, Height); }

protected:
    void SetUp() override
    {
        menuapp::UseGameData(user);
        fs::create_directories(user);
        app = menuapp::Make(win->gui);
        app->pSet->show_welcome = false;
        app->scene = app->sc->scn.get();
        vl::DataSets& d = *app->sc->data;
        d.userTracks = std::make_unique<vl::UserTracksXml>();
        d.userTracks->LoadXml((user / "tracks.xml").string(), *d.tracks);
        // As the game starts its GUI: fonts for the screen, the pages, then the layout.
        host = std::make_unique<GameGuiComHost>(app.get());
        com = std::make_unique<CGuiCom>(host.get());
        com->CreateFonts();
        gui = std::make_unique<CGui>(app.get());
        gui->pGuiCom = com.get();
        app->gui = gui.get();
        gui->InitGui();
        ASSERT_TRUE(gui->bGuiReady);
        com->ResizeMenuWindows();
        com->SizeGUI();
        com->TrackListResize();
        gui->GamesListResize();
    }
    void TearDown() override
    {
        menuapp::Destroy(win->gui, app, gui, [&] {
            com.reset();
            host.reset();
        });
        fs::remove_all(user);
        GuiTest::TearDown();
    }

    // Captions wider than the room their widget gives them, of every shown widget.
    static void FindClipped(MyGUI::Widget* w, std::vector<std::string>& out)
    {
        if (!w->getInheritedVisible()) return;
        for (size_t i = 0; i < w->getChildCount(); ++i) FindClipped(w->getChildAt(i), out);
        auto* t = w->castType<MyGUI::TextBox>(false);
        if (!t || w->castType<MyGUI::EditBox>(false) || w->getWidth() <= 10) return; // narrow tabs are hidden ones
        if (t->getCaption().empty()) return;
        const MyGUI::IntSize text = t->getTextSize();
        const MyGUI::IntCoord room = t->getTextRegion();
        if (text.width > room.width + 1)
            out.push_back("'" + t->getCaption().asUTF8() + "' (" + w->getName() + ") needs " +
                          std::to_string(text.width) + " px, has " + std::to_string(room.width));
    }
    // Cells of a shown multi-column list whose text passes the visible part of their column.
    static void FindCutCells(MyGUI::Widget* w, std::vector<std::string>& out)
    {
        if (!w->getInheritedVisible()) return;
        for (size_t i = 0; i < w->getChildCount(); ++i) FindCutCells(w->getChildAt(i), out);
        auto* list = w->castType<MyGUI::MultiList2>(false);
        if (!list) return;
        const MyGUI::IntCoord whole = list->getAbsoluteCoord();
        for (size_t c = 0; c < list->getColumnCount(); ++c)
        {
            MyGUI::ListBox* column = list->getSubItemAt(c);
            const MyGUI::IntCoord shown = column->getAbsoluteCoord();
            if (shown.width <= 0) continue; // a hidden column
            const int right = std::min(shown.right(), whole.right());
            for (size_t row = 0; row < column->getItemCount(); ++row)
            {
                auto* cell = column->getWidgetByIndex(row);
                auto* text = cell ? cell->castType<MyGUI::TextBox>(false) : nullptr;
                if (!text || text->getCaption().empty()) continue;
                const MyGUI::IntCoord room = text->getTextRegion();
                const int left = cell->getAbsoluteLeft() + room.left;
                const int need = text->getTextSize().width;
                if (left + need > right + 1)
                    out.push_back("'" + text->getCaption().asUTF8() + "' in column " + std::to_string(c) + " of " +
                                  list->getName() + " needs " + std::to_string(need) + " px, has " +
                                  std::to_string(right - left));
            }
        }
    }
    // Buttons of a shown window that pass its client's edges (none sits in a scrolled view). The
    // skin keeps a margin between the client and the frame, so a button flush with the client is whole.
    static void FindButtonsOut(MyGUI::Widget* w, const MyGUI::IntCoord& client, const std::string& wnd,
                               std::vector<std::string>& out)
    {
        if (!w->getInheritedVisible() || w->castType<MyGUI::ScrollView>(false)) return;
        for (size_t i = 0; i < w->getChildCount(); ++i) FindButtonsOut(w->getChildAt(i), client, wnd, out);
        auto* b = w->castType<MyGUI::Button>(false);
        if (!b || b->getName().empty() || b->getWidth() <= 10 || b->getHeight() <= 10) return;
        const MyGUI::IntCoord c = b->getAbsoluteCoord();
        if (c.left < client.left || c.top < client.top || c.right() > client.right() || c.bottom() > client.bottom())
            out.push_back(b->getName() + " " + c.print() + " passes the edge of " + wnd + " " + client.print());
    }
    // The page as shown: its captions fit, the quit button covers no menu window, and
    // (but for a dialog over the page) no two windows overlap.
    void Page(const std::string& name, bool dialog = false)
    {
        win->Render(1);
        if (std::getenv("VL_SHOT_DIR"))
            win->SaveShot(name + "_" + std::to_string(Width) + "x" + std::to_string(Height) + ".png");
        std::vector<std::string> clipped;
        for (auto e = win->gui->getEnumerator(); e.next();) FindClipped(e.current(), clipped);
        for (auto e = win->gui->getEnumerator(); e.next();) FindCutCells(e.current(), clipped);
        for (auto e = win->gui->getEnumerator(); e.next();)
            if (auto* wnd = e.current()->castType<MyGUI::Window>(false); wnd && wnd->getVisible() && wnd->getClientWidget())
                FindButtonsOut(wnd->getClientWidget(), wnd->getClientWidget()->getAbsoluteCoord(), wnd->getName(),
                               clipped);
        for (const std::string& c : clipped) ADD_FAILURE() << name << ": " << c;

        MyGUI::Widget* quit = win->gui->findWidgetT("Quit", false);
        ASSERT_TRUE(quit);
        if (!quit->getInheritedVisible()) return;
        const MyGUI::IntCoord q = quit->getAbsoluteCoord();
        for (auto e = win->gui->getEnumerator(); e.next();)
        {
            MyGUI::Widget* w = e.current();
            if (!w->getVisible() || !w->castType<MyGUI::Window>(false)) continue;
            const MyGUI::IntCoord c = w->getAbsoluteCoord();
            const bool apart = q.right() <= c.left || c.right() <= q.left || q.bottom() <= c.top || c.bottom() <= q.top;
            EXPECT_TRUE(apart) << name << ": the quit button lies over " << w->getName();
        }
        if (dialog) return;
        std::vector<MyGUI::Widget*> shown;
        for (auto e = win->gui->getEnumerator(); e.next();)
            if (e.current()->getVisible() && e.current()->castType<MyGUI::Window>(false)) shown.push_back(e.current());
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t k = i + 1; k < shown.size(); ++k)
            {
                const MyGUI::IntCoord a = shown[i]->getAbsoluteCoord(), b = shown[k]->getAbsoluteCoord();
                const bool apart = a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
                EXPECT_TRUE(apart) << name << ": " << shown[i]->getName() << " overlaps " << shown[k]->getName();
            }
    }
    // Every page a player reaches from the main menu.
    void EveryPage()
    {
        Settings& s = *app->pSet;
        for (int m : {MenuMain, MenuSetup, MenuGames, MenuHowToPlay})
        {
            s.menu = m;
            gui->ToggleGui(false);
            Page("menu" + std::to_string(m));
        }
        MyGUI::Widget* hints = win->gui->findWidgetT("WelcomeWnd");
        hints->setVisible(true);
        Page("hints", true);
        hints->setVisible(false);
        const struct
        {
            int menu, row;
            std::vector<int> tabs;
        } games[] = {{MenuSingle, 0, {TabTracks, TabCars, TabPaints}},
                     {MenuSingle, 1, {TabSplit}},
                     {MenuSingle, 2, {TabNetwork}},
                     {MenuChampionship, 4, {TabCareer, TabStages, TabCareerInfo}}};
        for (const auto& g : games)
            for (int tab : g.tabs)
            {
                gui->GuiShortcut(g.menu, tab, -2, g.row);
                Page("game" + std::to_string(g.menu) + "_tab" + std::to_string(tab));
            }
        menuapp::ForEachTabbedPage(*app, *gui, [&](const std::string& name) { Page(name); });
    }
    // The network results: the list and its button inside the window, apart.
    void NetResultsKeepClear()
    {
        MyGUI::Widget* wnd = win->gui->findWidgetT("WndNetEnd");
        MyGUI::Widget* close = win->gui->findWidgetT("btnNetEndClose");
        ASSERT_TRUE(wnd && close && gui->listNetEnd);
        wnd->setVisible(true);
        Page("netend", true);
        const MyGUI::IntCoord w = wnd->getAbsoluteCoord(), c = close->getAbsoluteCoord(),
                              l = gui->listNetEnd->getAbsoluteCoord();
        for (const MyGUI::IntCoord& part : {c, l})
            EXPECT_TRUE(part.left >= w.left && part.top >= w.top && part.right() <= w.right() && part.bottom() <= w.bottom())
                << "out of the window: " << part.print() << " in " << w.print();
        EXPECT_LE(l.bottom(), c.top) << "the list runs under the button";
        EXPECT_GT(l.height, w.height / 2);
        wnd->setVisible(false);
    }
    // The info banner over the setup and games menus: its text and its hide button whole in
    // its frame, and the menu window below it.
    void InfoBannerKeepsClear()
    {
        app->pSet->champ_info = true;
        MyGUI::Widget* wnd = win->gui->findWidgetT("GameInfoWnd");
        MyGUI::Widget* hide = win->gui->findWidgetT("btnGameInfo");
        MyGUI::Widget* text = win->gui->findWidgetT("edGameInfo");
        ASSERT_TRUE(wnd && hide && text);
        const MyGUI::IntCoord client = wnd->castType<MyGUI::Window>()->getClientWidget()->getAbsoluteCoord();
        for (int m : {MenuSetup, MenuGames})
        {
            SCOPED_TRACE(m);
            app->pSet->menu = m;
            gui->ToggleGui(false);
            ASSERT_TRUE(wnd->getVisible());
            Page("info" + std::to_string(m));
            for (MyGUI::Widget* part : {hide, text})
            {
                const MyGUI::IntCoord c = part->getAbsoluteCoord();
                EXPECT_TRUE(c.left >= client.left && c.top >= client.top && c.right() <= client.right() &&
                            c.bottom() <= client.bottom())
                    << part->getName() << " " << c.print() << " out of " << client.print();
                EXPECT_GE(c.height, 24) << part->getName();
            }
            EXPECT_GE(hide->getWidth(), hide->castType<MyGUI::Button>()->getTextSize().width);
            EXPECT_LE(text->getAbsoluteCoord().right(), hide->getAbsoluteCoord().left) << "the text runs under the button";
            // The banner ends before the quit button, which a click in its middle still reaches;
            // where there is room for both it is as wide as the menu windows.
            ASSERT_TRUE(com->btnQuit && com->btnQuit->getVisible());
            const MyGUI::IntCoord b = wnd->getAbsoluteCoord(), q = com->btnQuit->getAbsoluteCoord();
            EXPECT_LT(b.right(), q.left) << b.print() << " under the quit button " << q.print();
            MyGUI::Widget* hit = MyGUI::LayerManager::getInstance().getWidgetFromPoint(q.left + q.width / 2, q.top + q.height / 2);
            while (hit && hit != com->btnQuit) hit = hit->getParent();
            EXPECT_EQ(hit, com->btnQuit) << "a click on the quit button reaches it";
            const int menuWidth = win->gui->findWidgetT("GameWnd")->getWidth();
            if (b.left + menuWidth < q.left) EXPECT_EQ(b.width, menuWidth);
        }
    }
    // The list and the widgets beside it leave no gap wider than a margin across the track page.
    void TrackPageIsFilled()
    {
        gui->GuiShortcut(MenuSingle, TabTracks, -2, 0);
        auto* tab = win->gui->findWidgetT("TabTrack");
        auto* details = win->gui->findWidgetT("TrkTerImg0");
        ASSERT_TRUE(tab && details && com->trackList);
        const int margin = tab->getWidth() / 25;
        for (int view : {0, 1, 2})
        {
            SCOPED_TRACE(view);
            com->OnTrackView(nullptr, size_t(view));
            win->Render(1);
            const MyGUI::IntCoord l = com->trackList->getCoord();
            int right = l.right(); // the covered part of the page, from its left
            for (const char* n : {"TrackImg0", "panTrkDesc0"})
            {
                MyGUI::Widget* w = win->gui->findWidgetT(n);
                if (!w->getVisible()) continue;
                EXPECT_GE(w->getLeft(), l.right()) << n << " under the list";
                EXPECT_LE(w->getLeft() - l.right(), margin) << n << " apart from the list";
                right = std::max(right, w->getRight());
            }
            EXPECT_LE(right, details->getLeft()) << "the details overlap";
            EXPECT_LE(details->getLeft() - right, margin) << "an empty band before the details";
            EXPECT_GE(l.height, tab->getHeight() / 2);
        }
        com->OnTrackView(nullptr, 0);
    }
    // The large preview: a square of the screen height in the middle, over the menus, hidden
    // until a small preview is clicked, hidden again by a click on it.
    void LargePreviewIsTheCentredSquare()
    {
        gui->GuiShortcut(MenuSingle, TabTracks, -2, 0);
        const MyGUI::IntCoord square((Width - Height) / 2, 0, Height, Height);
        for (const char* n : {"TrackImg2", "TrkTerImg2", "TrackMap2"})
        {
            MyGUI::Widget* w = win->gui->findWidgetT(n);
            ASSERT_TRUE(w) << n;
            EXPECT_EQ(w->getParent(), nullptr) << n << " is not a page's part";
            EXPECT_EQ(w->getAbsoluteCoord(), square) << n;
            EXPECT_FALSE(w->getVisible()) << n;
        }
        MyGUI::Widget* big = win->gui->findWidgetT("TrackImg2");
        win->Render(1);
        win->ClickWidget(win->gui->findWidgetT("TrackImg0"));
        EXPECT_TRUE(big->getVisible());
        win->Render(1);
        if (std::getenv("VL_SHOT_DIR")) win->SaveShot("large_preview_" + std::to_string(Width) + ".png");
        win->ClickWidget(big);
        EXPECT_FALSE(big->getVisible());
        MyGUI::Widget* pos = win->gui->findWidgetT("TrackPos2");
        ASSERT_TRUE(pos);
        EXPECT_EQ(pos->getParent(), win->gui->findWidgetT("TrackMap2")) << "the start marker moves over the map";
    }

    // A shown list of a career page: full width, and no shown widget of its page over it.
    void ListKeepsClear(MyGUI::Widget* list, const std::string& page)
    {
        ASSERT_TRUE(list) << page;
        EXPECT_TRUE(list->getInheritedVisible()) << page;
        MyGUI::Widget* tab = list->getParent();
        EXPECT_GT(list->getWidth(), tab->getWidth() / 2) << page;
        const MyGUI::IntCoord l = list->getCoord();
        for (size_t i = 0; i < tab->getChildCount(); ++i)
        {
            MyGUI::Widget* w = tab->getChildAt(i);
            if (w == list || !w->getVisible() || w->getName().empty()) continue;
            const MyGUI::IntCoord c = w->getCoord();
            const bool apart = l.right() <= c.left || c.right() <= l.left || l.bottom() <= c.top || c.bottom() <= l.top;
            EXPECT_TRUE(apart) << page << ": " << w->getName() << " lies over the list";
        }
    }

    fs::path user = fs::temp_directory_path() / ("vl_menulayout_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;
    std::unique_ptr<GameGuiComHost> host;
    std::unique_ptr<CGuiCom> com;
    std::unique_ptr<CGui> gui;
};

using MenuLayoutWide = MenuLayoutAt<1280, 720>;
using MenuLayoutSquare = MenuLayoutAt<1024, 768>;
using MenuLayoutSmall = MenuLayoutAt<960, 540>;
} // namespace

TEST_F(MenuLayoutSmall, TrackListAndDetailsFillThePage) { TrackPageIsFilled(); }
TEST_F(MenuLayoutSmall, LargePreviewIsTheCentredSquare) { LargePreviewIsTheCentredSquare(); }
TEST_F(MenuLayoutSmall, NetResultsKeepClear) { NetResultsKeepClear(); }
TEST_F(MenuLayoutWide, NetResultsKeepClear) { NetResultsKeepClear(); }
TEST_F(MenuLayoutSquare, NetResultsKeepClear) { NetResultsKeepClear(); }
TEST_F(MenuLayoutSmall, InfoBannerKeepsClear) { InfoBannerKeepsClear(); }
TEST_F(MenuLayoutWide, InfoBannerKeepsClear) { InfoBannerKeepsClear(); }
TEST_F(MenuLayoutSquare, InfoBannerKeepsClear) { InfoBannerKeepsClear(); }

TEST_F(MenuLayoutWide, CaptionsFitAndWindowsKeepClear) { EveryPage(); }
TEST_F(MenuLayoutSquare, CaptionsFitAndWindowsKeepClear) { EveryPage(); }
TEST_F(MenuLayoutWide, TrackListAndDetailsFillThePage) { TrackPageIsFilled(); }
TEST_F(MenuLayoutSquare, TrackListAndDetailsFillThePage) { TrackPageIsFilled(); }
TEST_F(MenuLayoutSquare, CareerListsKeepClearOfTheirDetails)
{
    gui->GuiShortcut(MenuChampionship, TabCareer, -2, 4);
    win->Render(1);
    ListKeepsClear(gui->liChamps, "championships");
    gui->GuiShortcut(MenuChampionship, TabStages, -2, 4);
    win->Render(1);
    ListKeepsClear(gui->liStages, "stages");
}
TEST_F(MenuLayoutWide, LargePreviewIsTheCentredSquare) { LargePreviewIsTheCentredSquare(); }
TEST_F(MenuLayoutSquare, LargePreviewIsTheCentredSquare) { LargePreviewIsTheCentredSquare(); }
TEST_F(MenuLayoutSmall, CaptionsFitAndWindowsKeepClear) { EveryPage(); }
