// The common GUI over the game's own layouts in a 1280 x 720 window: the menu windows
// keep their margins and their content fits them, the track list shows the game data's
// tracks with details and previews, the graphics and video pages bind and save their
// settings, and the material editor edits through its program. Screenshots go to
// "game_gui_pages" in the tests' working folder.
#include "GuiFixture.h"
#include "common/PathManager.h"
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include "common/data/TracksIni.h"
#include "common/data/UserTracksXml.h"
#include "common/gui/CGuiCom.h"
#include "QuietGuiHost.h"
#include "common/gui/MenuPlacement.h"
#include "common/gui/MultiList2.h"
#include "common/gui/Slider.h"
#include "common/gui/TrackColumns.h"
#include "common/scene/Scene.h"
#include "render/PreviewTex.h"
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// SetUp loads these in this order and gathers the root widgets of all of them into one list, which
// the host then hands out through LayoutRoots.
const char* const GameLayouts[] = {"Common.layout",      "MaterialEditor.layout", "Game_Main.layout",
                                   "Game.layout",        "Game_Utils.layout",     "Game_Help.layout",
                                   "Game_Options.layout", "Game_Replay.layout",   "Game_Tweak.layout"};

// Stands in for the game behind the common GUI: it answers the pages' questions from plain members
// that the tests fill beforehand, and keeps what the pages send back (the chosen track, the
// changed materials) for the tests to read.
class Host : public QuietGuiHost
{
public:
    Settings* GuiSettings() const override { return &set; }
    vl::Scene* GuiScene() const override { return &sc; }
    vl::DataSets* GuiData() const override { return &data; }
    std::vector<MyGUI::Widget*> LayoutRoots() const override { return roots; }
    void LoadTrackPreviews(const std::string& folder) override
    {
        // The file names are appended straight to the folder, so the folder has to end in a slash.
        view.Load(folder + "view.jpg");
        road.Load(folder + "road.png");
        ter.Load(folder + "terrain.jpg");
    }
    void TrackChosen(const std::string& name, bool user) override { chosen = name; }
    bool GetMaterial(const std::string& name, vl::MaterialTweak& out) const override
    {
        auto it = materials.find(name);
        // An unknown name returns false and leaves `out` as it was; the editor test relies on this
        // for the empty name.
        if (it == materials.end()) return false;
        out = it->second;
        return true;
    }
    // Every write is counted, even one that stores an equal value, so a test can prove that a
    // slider wrote nothing.
    void SetMaterial(const std::string& name, const vl::MaterialTweak& v) override { materials[name] = v, ++sets; }
    std::string MaterialInfo(const std::string& name) const override { return "#C0C0C0about " + name; }

    // Mutable because the const getters above hand out non-const pointers to these members.
    mutable Settings set;
    mutable vl::Scene sc;
    mutable vl::DataSets data;
    std::vector<MyGUI::Widget*> roots;
    vl::render::PreviewTex view, road, ter;
    std::string chosen;
    std::map<std::string, vl::MaterialTweak> materials;
    int sets = 0;
};

// One window serves the whole suite, while the pages, the settings and the user folder are built
// anew for each test. SetUp needs the window that SetUpTestSuite made, and TearDown fails a test
// during which the GUI logged a new error.
class GameGuiPages : public GuiTest
{
public:
    static void SetUpTestSuite()
    {
        shots = fs::current_path() / "game_gui_pages";
        fs::create_directories(shots);
        // The last argument replaces a value already in the environment, so the pictures land in
        // this folder whatever the caller had set.
        setenv("VL_SHOT_DIR", shots.c_str(), 1);
        win = std::make_unique<GuiWindow>(1280, 720);
    }

protected:
    void SetUp() override
    {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's user folder.
        user = fs::temp_directory_path() / ("vl_gamegui_" + std::to_string(getpid()));
        fs::create_directories(user / "tracks");
        // These paths are static and shared by the whole process, so the old values are kept here
        // and put back in TearDown.
        oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
        PathManager::DataDir = std::string(VL_SOURCE_DIR) + "/data";
        PathManager::UserDataDir = user.string();
        host.set.Load(PathManager::DataDir + "/config/game-default.cfg");
        host.data.tracks = std::make_unique<vl::TracksIni>();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs, so it has to cope with `com` being null.
        ASSERT_TRUE(host.data.tracks->LoadIni(PathManager::DataDir + "/config/tracks.ini", false));
        host.data.userTracks = std::make_unique<vl::UserTracksXml>();
        host.data.userTracks->LoadXml((user / "tracks.xml").string(), *host.data.tracks);
        host.view.Create(1024, 576, "PrvView");
        host.road.Create(1024, 1024, "PrvRoad");
        host.ter.Create(1024, 1024, "PrvTer");
        for (auto* p : {&host.view, &host.road, &host.ter})
            if (!p->Texture()->isLoaded()) p->Texture()->load();

        // Chosen before a layout is loaded, so that all captions come from the same language.
        MyGUI::LanguageManager::getInstance().setCurrentLanguage("en");
        for (const char* f : GameLayouts)
            for (MyGUI::Widget* w : MyGUI::LayoutManager::getInstance().loadLayout(f)) layout.push_back(w);
        host.roots = layout;
        // These pointers are static too, and they point into this fixture object. Each test gets a
        // new fixture, so they must be set again every time, before the pages create their sliders
        // and checks.
        SliderValue::gui = Check::gui = win->gui;
        SliderValue::guiInitialised = Check::guiInitialised = &initialised;
        com = std::make_unique<CGuiCom>(&host);
        com->gui = win->gui;
        // As the game builds its GUI: common pages, the track page, then the layout for the window.
        com->InitCommonGui();
        com->InitMatEditor();
        com->InitTracksPage();
        // The flag is still false while the pages are created and turns true before they are first
        // filled and sized; the sliders and checks see the change through the pointer set above.
        initialised = true;
        com->ReadTrackInfo();
        com->ResizeMenuWindows();
        com->SizeGUI();
        com->TrackListResize();
        // The starting count for TearDown: errors from building the pages fail on the next line,
        // and only later ones are reported at the end.
        errorsBefore = win->Errors();
        EXPECT_EQ(errorsBefore, 0) << "building the pages logged GUI errors, see " << win->logPath;
    }
    void TearDown() override
    {
        EXPECT_EQ(win->Errors(), errorsBefore) << "the GUI logged errors, see " << win->logPath;
        // The GUI object keeps pointers to widgets, trackList for one, so it goes before the base
        // class tears down its part. The user folder is deleted last, when the paths no longer
        // point to it.
        com.reset();
        GuiTest::TearDown();
        PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser;
        fs::remove_all(user);
    }
    void Show(const char* window, const char* tabs, size_t tab)
    {
        // Shows one of these five windows and hides the other four; names that are not found are
        // skipped, and windows outside the list stay as they are. The tab index counts from 0.
        for (const char* w : {"GameWnd", "OptionsWnd", "MaterialsWnd", "WelcomeWnd", "MainMenuWnd"})
            if (auto* x = Find<MyGUI::Widget>(w)) x->setVisible(std::string(w) == window);
        if (auto* t = Find<MyGUI::TabControl>(tabs)) t->setIndexSelected(tab);
    }
    // Selects every tab on the way from the widget up to its window.
    static void Reveal(MyGUI::Widget* widget)
    {
        // For each tab item on the way up, the nearest tab control above it gets that item
        // selected. The break leaves only the inner loop, so the climb goes on and the tabs of
        // outer controls are opened too. A null widget does nothing.
        for (MyGUI::Widget* w = widget; w; w = w->getParent())
            if (auto* item = w->castType<MyGUI::TabItem>(false))
                for (MyGUI::Widget* p = item->getParent(); p; p = p->getParent())
                    if (auto* tc = p->castType<MyGUI::TabControl>(false))
                    {
                        tc->setItemSelected(item);
                        break;
                    }
    }
    int RowOf(const std::string& track)
    {
        // Looks for the name anywhere in the cell, so a colour code in front of it does no harm.
        // The first match wins, so the name must not also be part of an earlier row's text; -1
        // means no row has it.
        for (size_t r = 0; r < com->trackList->getItemCount(); ++r)
            if (com->trackList->getSubItemNameAt(1, r).asUTF8().find(track) != std::string::npos) return int(r);
        return -1;
    }
    // Every widget of a window, at any depth, inside the window.
    void ExpectInside(MyGUI::Widget* wnd)
    {
        const MyGUI::IntCoord c = wnd->getAbsoluteCoord();
        std::vector<MyGUI::Widget*> todo{wnd};
        while (!todo.empty())
        {
            MyGUI::Widget* w = todo.back();
            todo.pop_back();
            // The children are queued before the widget itself may be skipped, so named widgets
            // below an unnamed or hidden one are still checked.
            for (size_t i = 0; i < w->getChildCount(); ++i) todo.push_back(w->getChildAt(i));
            if (w == wnd || !w->getVisible() || w->getName().empty() || w->getName()[0] == '_') continue;
            const MyGUI::IntCoord a = w->getAbsoluteCoord();
            // Only the right and bottom edges are compared, with one pixel allowed for rounding:
            // in a window from 100 with width 800, a widget may end at 901.
            EXPECT_LE(a.left + a.width, c.left + c.width + 1) << wnd->getName() << ": " << w->getName();
            EXPECT_LE(a.top + a.height, c.top + c.height + 1) << wnd->getName() << ": " << w->getName();
        }
    }

    static inline fs::path shots;
    fs::path user;
    std::string oldData, oldUser;
    Host host;
    bool initialised = false;
    int errorsBefore = 0;
    std::unique_ptr<CGuiCom> com;
};
} // namespace

TEST_F(GameGuiPages, MenuWindowsKeepTheirMarginsAndTheirContent)
{
    // 720 pixels high: a 5 % margin, a 4:3 window centred.
    const vl::MenuPlace p = vl::PlaceMenuWindows(1280, 720, host.set.font_wnds);
    for (const char* n : {"GameWnd", "OptionsWnd", "MaterialsWnd", "HelpWnd", "ReplaysWnd", "WelcomeWnd", "HowToPlayWnd"})
    {
        SCOPED_TRACE(n);
        auto* w = Find<MyGUI::Widget>(n);
        ASSERT_TRUE(w);
        // The expected place comes from the same function and font setting, so this checks that
        // all seven windows follow it, not what its numbers are.
        EXPECT_EQ(w->getCoord(), MyGUI::IntCoord(p.window.left, p.window.top, p.window.width, p.window.height));
        EXPECT_LT(w->getWidth(), 1280 * 3 / 4) << "a menu window never covers the screen";
        ExpectInside(w);
    }
    // The content keeps its place in its window: the track page's parts scale with the window.
    auto* gallery = Find<MyGUI::Widget>("scvTracks");
    auto* tab = Find<MyGUI::Widget>("TabTrack");
    // A ratio of about 0.66, give or take 0.02, whatever the window's size: on a tab 800 pixels
    // wide the gallery may be about 512 to 543 wide.
    EXPECT_NEAR(float(gallery->getWidth()) / float(tab->getWidth()), 773.f / 1172.f, 0.02f);
}

TEST_F(GameGuiPages, TrackListShowsTheGameTracksWithDetailsAndPreviews)
{
    Show("GameWnd", "TabWndGame", 1);
    ASSERT_TRUE(com->trackList);
    EXPECT_TRUE(com->trackList->getVisible());
    for (const char* t : {"Test1-Flat", "Test10-FlatPerf", "Isl6-Flooded", "For2-Hills", "Des4-Canyon"})
        EXPECT_GE(RowOf(t), 0) << t;
    // The list keeps left of the details in every list view.
    for (int view : {0, 1, 2})
    {
        com->OnTrackView(nullptr, size_t(view));
        for (bool& c : host.set.col_vis[size_t(view)]) c = true; // every column shown: the widest list
        com->TrackListResize();
        const MyGUI::IntCoord l = com->trackList->getCoord();
        EXPECT_LE(l.left + l.width, int(com->trackList->getParent()->getWidth() * vl::TrackListShare)) << view;
        EXPECT_LE(l.left + l.width, Find<MyGUI::Widget>("TrkTerImg0")->getLeft()) << view;
        // and clear of the track's picture and description when those are shown beside it
        for (const char* n : {"TrackImg0", "panTrkDesc0"})
        {
            auto* w = Find<MyGUI::Widget>(n);
            if (w->getVisible()) EXPECT_LE(l.left + l.width, w->getLeft()) << view << " " << n;
        }
        EXPECT_GT(l.height, 200) << view;
    }
    // The loop ends in view 2 with every column shown; the selection below goes back to view 0.
    com->OnTrackView(nullptr, 0);

    // Each scenic track: its road's statistics, its reference lap and its preview pictures.
    for (const char* t : {"Isl6-Flooded", "For2-Hills", "Des4-Canyon"})
    {
        SCOPED_TRACE(t);
        const int r = RowOf(t);
        ASSERT_GE(r, 0);
        com->trackList->setIndexSelected(size_t(r));
        // The page's handler is called directly with the same row. It must pass on the bare track
        // name, as the next check compares the whole string while RowOf accepts a part of it.
        com->OnTrackListSelect(com->trackList, size_t(r));
        EXPECT_EQ(host.chosen, t);
        for (const char* st : {"st0", "st1", "st2", "st9", "st10"})
            EXPECT_FALSE(Find<MyGUI::TextBox>(st)->getCaption().empty()) << st;
        EXPECT_EQ(Find<MyGUI::TextBox>("st11")->getCaption(), "-:--.--");
        EXPECT_EQ(host.view.LastPath(), PathManager::DataDir + "/tracks/" + t + "/preview/view.jpg");
        win->Render(3);
        // An empty result from SaveShot counts as a failed screenshot.
        EXPECT_FALSE(win->SaveShot(std::string("tracks_") + t + ".png").empty());
    }
    std::cout << "screenshots: " << shots << "\n";
}

TEST_F(GameGuiPages, GraphicsOptionChangesTheSettingThatIsSaved)
{
    Show("OptionsWnd", "TabWndOptions", 1);
    Reveal(Find<MyGUI::Widget>("CmbGraphicsPreset"));
    win->Render(2);
    EXPECT_FALSE(win->SaveShot("options_graphics.png").empty());

    auto* preset = Find<MyGUI::ComboBox>("CmbGraphicsPreset");
    ASSERT_TRUE(preset);
    com->ApplyGraphicsPreset(preset, 2);
    EXPECT_EQ(host.set.preset, 2);
    // Checks a value the preset brings along as well as its number, so a preset that only stores
    // its index would fail.
    EXPECT_FLOAT_EQ(host.set.water_dist, 700.f);

    // A click on a check of the page flips its setting; the settings file keeps it.
    auto* check = Find<MyGUI::Button>("LightsFront");
    ASSERT_TRUE(check);
    // The check may lie on another tab than the preset, so its tabs are opened and drawn before
    // the click.
    Reveal(check);
    win->Render(2);
    // Read after the preset is applied, which may itself change it; the test then needs only the
    // flip, not a known starting value.
    const bool before = host.set.li_car;
    win->ClickWidget(check);
    EXPECT_EQ(host.set.li_car, !before);
    const std::string file = (user / "game.cfg").string();
    host.set.Save(file);
    // A new Settings object, so the values compared below can only come from the file.
    Settings back;
    back.Load(file);
    EXPECT_EQ(back.li_car, !before);
    EXPECT_EQ(back.preset, 2);
    win->Render(2);
    EXPECT_FALSE(win->SaveShot("options_graphics_lights.png").empty());

    Reveal(Find<MyGUI::Widget>("ResList"));
    win->Render(2);
    EXPECT_FALSE(win->SaveShot("options_video.png").empty());
    EXPECT_GT(Find<MyGUI::ComboBox>("ResList")->getItemCount(), 0u);
}

TEST_F(GameGuiPages, MaterialEditorWritesEveryChannelThroughTheProgram)
{
    vl::MaterialTweak m;
    // Three different values, so mixed-up channels would show. Writing to the host's map directly
    // also leaves the count of writes at 0.
    m.diffuse = {0.2f, 0.4f, 0.6f};
    host.materials["Road1"] = m;
    host.set.tweak_mtr = "Road1";
    com->UpdateMaterialInfo();
    EXPECT_EQ(com->mtr.name, "Road1");
    EXPECT_EQ(Find<MyGUI::EditBox>("MtrInfo")->getCaption(), "#C0C0C0about Road1");
    // Position 0 means that the caption begins with the value; text may follow it.
    EXPECT_EQ(Find<MyGUI::TextBox>("DiffGVal")->getCaption().asUTF8().find("0.400"), 0u);

    // The green slider at its end: the material gets all three channels, red and blue as shown.
    auto* green = Find<MyGUI::Slider>("DiffG");
    ASSERT_TRUE(green);
    // Raises the slider's event by hand. Position 1 is mapped to 1.5 for this channel, while red
    // and blue must be written back as 0.2 and 0.6.
    green->eventValueChanged(green, 1.f);
    EXPECT_EQ(host.sets, 1);
    EXPECT_FLOAT_EQ(host.materials["Road1"].diffuse[0], 0.2f);
    EXPECT_FLOAT_EQ(host.materials["Road1"].diffuse[1], 1.5f);
    EXPECT_FLOAT_EQ(host.materials["Road1"].diffuse[2], 0.6f);
    // A detail cell sets its row; its label names the water parameter in the cell's colour.
    auto* det = Find<MyGUI::Slider>("Det21");
    ASSERT_TRUE(det);
    det->eventValueChanged(det, 1.f);
    // The digits in the widget's name are the row and column: Det21 writes detail[2][1], and
    // position 1 becomes 2 there.
    EXPECT_FLOAT_EQ(host.materials["Road1"].detail[2][1], 2.f);
    EXPECT_EQ(Find<MyGUI::TextBox>("Det21Name")->getCaption(), "choppyness");

    // The list of the data's materials, filtered; a pick that is no loaded material edits nothing.
    auto* find = Find<MyGUI::EditBox>("MtrFind");
    find->setCaption("road");
    // Setting a caption from code raises no edit event in MyGUI, so the filter's handler is called
    // by hand.
    com->mtr.OnFindChanged(find);
    auto* list = Find<MyGUI::ListBox>("TweakMtr");
    // Row 0 is the empty entry, so more than one row is needed for the loop below to check a
    // material at all.
    ASSERT_GT(list->getItemCount(), 1u);
    EXPECT_EQ(list->getItemNameAt(0), "");
    for (size_t i = 1; i < list->getItemCount(); ++i)
        EXPECT_NE(list->getItemNameAt(i).asUTF8().find("road"), std::string::npos) << list->getItemNameAt(i);
    // Picking the empty first row clears both the stored name and the editor's own.
    com->mtr.OnSelected(list, 0);
    EXPECT_EQ(host.set.tweak_mtr, "");
    EXPECT_EQ(com->mtr.name, "");
    green->eventValueChanged(green, 0.f);
    // The two writes are those of the green slider and the detail cell above; this third event
    // must add none.
    EXPECT_EQ(host.sets, 2) << "no material: the slider reaches nothing";
    Show("MaterialsWnd", "TabWndMat", 1);
    win->Render(2);
    EXPECT_FALSE(win->SaveShot("materials.png").empty());
}
