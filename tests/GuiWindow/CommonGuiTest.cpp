// The common GUI's pages on a real window: track list with details and previews,
// graphics and video options, tooltips and scaling.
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
#include "common/scene/Scene.h"
#include "render/PreviewTex.h"
#include <MyGUI_ResourceTrueTypeFont.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace
{
// Plays the game's part towards the GUI: it lends out settings, scene and data of its own and
// records what the GUI asks for, so that a test can check the preview folder, the number of
// vegetation rebuilds or a wish to quit.
class Host : public QuietGuiHost
{
public:
    Settings* GuiSettings() const override { return &set; }
    vl::Scene* GuiScene() const override { return &sc; }
    vl::DataSets* GuiData() const override { return &data; }
    std::vector<MyGUI::Widget*> LayoutRoots() const override { return roots; }
    void LoadTrackPreviews(const std::string& folder) override
    {
        // The file names are appended as they are, so the folder has to end with a slash.
        previewFolder = folder;
        view.Load(folder + "view.jpg");
        road.Load(folder + "road.png");
        ter.Load(folder + "terrain.jpg");
    }
    void RebuildVegetation() override { ++vegetation; }
    void Quit() override { quit = true; }

    // These three are mutable because the const getters above hand out plain pointers, through
    // which the GUI changes them.
    mutable Settings set;
    mutable vl::Scene sc;
    mutable vl::DataSets data;
    std::vector<MyGUI::Widget*> roots;
    vl::render::PreviewTex view, road, ter;
    std::string previewFolder;
    int vegetation = 0;
    bool quit = false;
};

// Builds the common pages anew for each test, on a temporary user folder and the repository's own
// data folder. CGuiCom keeps a pointer to the host and to widgets of the layout, which fixes the
// order of both set-up and tear-down.
class CommonGui : public GuiTest
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run side by side out of each other's folder.
        user = std::filesystem::temp_directory_path() / ("vl_comgui_" + std::to_string(getpid()));
        std::filesystem::create_directories(user / "tracks");
        // The paths are static and outlive the fixture, so TearDown has to put the old ones back.
        oldData = PathManager::DataDir, oldUser = PathManager::UserDataDir;
        PathManager::DataDir = std::string(VL_SOURCE_DIR) + "/data";
        PathManager::UserDataDir = user.string();

        host.data.tracks = std::make_unique<vl::TracksIni>();
        ASSERT_TRUE(host.data.tracks->LoadIni(PathManager::DataDir + "/config/tracks.ini", false));
        host.data.userTracks = std::make_unique<vl::UserTracksXml>();
        // The game's tracks are passed in here, so they must have been read first.
        host.data.userTracks->LoadXml((user / "tracks.xml").string(), *host.data.tracks);
        host.view.Create(1024, 576, "PrvView");
        host.road.Create(1024, 1024, "PrvRoad");
        host.ter.Create(1024, 1024, "PrvTer");
        for (auto* p : {&host.view, &host.road, &host.ter})
            if (!p->Texture()->isLoaded()) p->Texture()->load();

        // The tests compare English texts, so the language is fixed before the layout is loaded
        // and its captions are translated.
        MyGUI::LanguageManager::getInstance().setCurrentLanguage("en");
        Load("CommonPages.layout");
        host.roots = layout;
        // These are static pointers into the window and this very fixture. Google Test makes a new
        // fixture object for each test, so they have to be set again each time.
        SliderValue::gui = Check::gui = win->gui;
        SliderValue::guiInitialised = Check::guiInitialised = &initialised;
        com = std::make_unique<CGuiCom>(&host);
        com->gui = win->gui;
        com->InitCommonGui();
        com->InitTracksPage();
        com->ResizeMenuWindows();
        // Raised last: while the pages are filled and sized, the controls still see false through
        // their pointer.
        initialised = true;
    }
    void TearDown() override
    {
        // CGuiCom goes first, while the widgets it points to still exist; the base class then
        // unloads the layout.
        com.reset();
        GuiTest::TearDown();
        PathManager::DataDir = oldData, PathManager::UserDataDir = oldUser;
        std::filesystem::remove_all(user);
    }
    // Returns the first row whose column 1 contains the text, or -1. It is a substring search, so
    // "Test1" would fit both Test1-Flat and Test10-FlatPerf; pass enough of the name to be unique.
    int RowOf(const std::string& track)
    {
        for (size_t r = 0; r < com->trackList->getItemCount(); ++r)
            if (com->trackList->getSubItemNameAt(1, r).asUTF8().find(track) != std::string::npos) return int(r);
        return -1;
    }
    // Marks the row and then calls the selection handler directly, so the result does not depend
    // on the list raising an event. A failed assertion leaves only this helper; the calling test
    // goes on.
    void Select(const std::string& track)
    {
        const int r = RowOf(track);
        ASSERT_GE(r, 0) << track;
        com->trackList->setIndexSelected(size_t(r));
        com->OnTrackListSelect(com->trackList, size_t(r));
    }
    // Selects a page by its item text or by its widget name. The loop over widget names runs last
    // and so wins over the text; when neither fits, the first page stays selected. The tab control
    // itself must exist, as its pointer is not checked.
    void ShowTab(const std::string& tab, const std::string& page)
    {
        auto* tc = Find<MyGUI::TabControl>(tab);
        tc->setIndexSelected(tc->findItemIndexWith(page) != MyGUI::ITEM_NONE ? tc->findItemIndexWith(page) : 0);
        for (size_t i = 0; i < tc->getItemCount(); ++i)
            if (tc->getItemAt(i)->getName() == page) tc->setIndexSelected(i);
    }

    std::filesystem::path user;
    std::string oldData, oldUser;
    Host host;
    bool initialised = false;
    std::unique_ptr<CGuiCom> com;
};
} // namespace

TEST_F(CommonGui, TrackListShowsTheGameTracksWithDetailsAndPreviews)
{
    ASSERT_NE(com->trackList, nullptr);
    for (const char* t : {"Test1-Flat", "Test10-FlatPerf", "Isl6-Flooded", "For2-Hills", "Des4-Canyon"})
        EXPECT_GE(RowOf(t), 0) << t;
    // Exactly the five tracks named above, so an extra row fails as well.
    EXPECT_EQ(com->trackList->getItemCount(), 5u);
    EXPECT_TRUE(com->trackList->getVisible());
    // The list's default track is chosen and its details read.
    EXPECT_EQ(com->listTrack, host.set.gui.track);

    // Choosing a game track must read its details and send the host to the preview folder under
    // the data folder, not the user folder.
    Select("For2-Hills");
    EXPECT_EQ(com->listTrack, "For2-Hills");
    EXPECT_FALSE(com->listTrackUser);
    EXPECT_EQ(host.previewFolder, PathManager::DataDir + "/tracks/For2-Hills/preview/");
    EXPECT_EQ(host.view.LastPath(), host.previewFolder + "view.jpg");
    auto* length = Find<MyGUI::TextBox>("st0");
    auto* ref = Find<MyGUI::TextBox>("st9");
    EXPECT_FALSE(length->getCaption().empty());
    // The expected text comes from the same formatter as the page's, so this checks the 110
    // seconds and not the way a time is written.
    EXPECT_EQ(ref->getCaption(), vl::TimeToStr(110.f));
    EXPECT_EQ(Find<MyGUI::TextBox>("st11")->getCaption(), "-:--.--"); // no best lap yet
    EXPECT_EQ(Find<MyGUI::TextBox>("TrackAuthor")->getCaption(), "vellora");

    win->Render(3);
    std::cout << "screenshot: " << win->SaveShot("comgui_tracks.png") << "\n";

    // A find text narrows the list; a match of nothing leaves only the counters.
    auto* find = Find<MyGUI::EditBox>("TrkFind");
    // Capitals on purpose: the search has to ignore case to find Test1-Flat and Test10-FlatPerf.
    // Isl6-Flooded lacks the "a" and drops out.
    find->setCaption("FLAT");
    // Setting a caption from code raises no edit event in MyGUI, so the handler is called by hand.
    com->OnTrackFind(find);
    EXPECT_EQ(com->trackList->getItemCount(), 2u);
    // the counters leave the test tracks out: both flat ones are, of three tracks to race
    EXPECT_EQ(Find<MyGUI::TextBox>("TracksFCur")->getCaption().asUTF8().rfind("Shown: 0 ", 0), 0u)
        << Find<MyGUI::TextBox>("TracksFCur")->getCaption().asUTF8();
    EXPECT_NE(Find<MyGUI::TextBox>("TracksFCur")->getCaption().asUTF8().find(" 0.0%"), std::string::npos);
    // Five tracks less the two test tracks; the total stays the same whatever the find text is.
    EXPECT_EQ(Find<MyGUI::TextBox>("TracksFAll")->getCaption().asUTF8(), "All: 3");
    find->setCaption("zzz");
    com->OnTrackFind(find);
    EXPECT_EQ(com->trackList->getItemCount(), 0u);
    EXPECT_NE(Find<MyGUI::TextBox>("TracksFCur")->getCaption().asUTF8().find("0.0%"), std::string::npos);
}

TEST_F(CommonGui, ReadingDetailsNeverWritesTheRecordsFile)
{
    // Records lie in a folder for each simulation mode, with one file for each track.
    const auto dir = user / "records" / host.set.gui.sim_mode;
    std::filesystem::create_directories(dir);
    const auto file = dir / "Isl6-Flooded.txt";
    // One section named after the first car with a single time in it. Any rewrite by the GUI would
    // show up as a difference in the text.
    const std::string text = "[" + host.set.gui.car[0] + "]\nsector 0 = 65.2\n";
    { std::ofstream(file) << text; }
    // The stream's inner block has ended, so the file is closed and complete before the GUI reads
    // it. The second track has no file at all, and looking at it must not create one.
    Select("Isl6-Flooded");
    Select("Des4-Canyon");
    std::ifstream in(file);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, text);
    EXPECT_FALSE(std::filesystem::exists(dir / "Des4-Canyon.txt"));
}

TEST_F(CommonGui, ViewModesSwitchListGalleryAndIcons)
{
    auto* gallery = Find<MyGUI::ScrollView>("scvTracks");
    // Mode 3 swaps the list for the gallery, which holds one image for each of the five tracks.
    com->OnTrackView(nullptr, 3);
    EXPECT_FALSE(com->trackList->getVisible());
    EXPECT_TRUE(gallery->getVisible());
    EXPECT_EQ(com->galleryImages.size(), 5u);
    // Mode 2 brings the list back with its icons but without the large preview image, which mode 0
    // shows again.
    com->OnTrackView(nullptr, 2);
    EXPECT_TRUE(com->trackList->getVisible());
    EXPECT_TRUE(Find<MyGUI::ImageBox>("TrkView2icons1")->getVisible());
    EXPECT_FALSE(Find<MyGUI::ImageBox>("TrackImg0")->getVisible());
    com->OnTrackView(nullptr, 0);
    EXPECT_TRUE(Find<MyGUI::ImageBox>("TrackImg0")->getVisible());
    EXPECT_EQ(host.set.tracks_view, 0);
}

TEST_F(CommonGui, HeaderSortIsStoredAndRefillsOnce)
{
    // Sets the list's sort state directly, as a click on a column header would, and lets the check
    // notice the change.
    com->trackList->sortColumn = 3;
    com->trackList->sortUp = false;
    com->TrackListSortCheck();
    EXPECT_EQ(host.set.tracks_sort, 3);
    EXPECT_FALSE(host.set.tracks_sortup);
    // Reversed by number: the last listed non-test track comes first, test tracks last.
    EXPECT_NE(com->trackList->getSubItemNameAt(1, 0).asUTF8().find("Des4-Canyon"), std::string::npos);
    // Row 4 is the last of the five. Test tracks stay at the end even though the order is
    // reversed.
    EXPECT_NE(com->trackList->getSubItemNameAt(1, 4).asUTF8().find("Test"), std::string::npos);
    // The change has been taken up, so a further check finds nothing new and does not fill the
    // list again.
    EXPECT_FALSE(CGuiCom::ListSortChanged(com->trackList));
}

TEST_F(CommonGui, GraphicsOptionsChangeTheSettingsThatAreSaved)
{
    // Clicks go to window coordinates, so both the outer and the inner page must be showing before
    // a control can be hit.
    ShowTab("TabWndOpts", "TabGraphics");
    ShowTab("SubTabGraphics", "TabGrShadows");
    win->Render(2);

    auto* lights = Find<MyGUI::Button>("LightsFront");
    // Compared with its own earlier value, so the test holds whatever the default is.
    const bool before = host.set.li_car;
    win->ClickWidget(lights);
    EXPECT_EQ(host.set.li_car, !before);

    // A click at the right end of "ShadowDist" sets its largest value and its text.
    auto* dist = Find<MyGUI::Slider>("ShadowDist");
    // Two pixels in from the right edge still lies on the slider and is near enough to the end to
    // give its top value.
    win->Click(dist->getAbsoluteLeft() + dist->getWidth() - 2, dist->getAbsoluteTop() + dist->getHeight() / 2);
    EXPECT_GT(host.set.shadow_dist, 4000.f);
    EXPECT_NE(Find<MyGUI::TextBox>("ShadowDistVal")->getCaption().asUTF8().find(" m"), std::string::npos);
    // The setting is a power step, not a size: 0 shows 256, 1 shows 512 and 3 shows 2048.
    EXPECT_EQ(Find<MyGUI::TextBox>("ShadowSizeVal")->getCaption(), std::to_string(256 << host.set.shadow_size));
    win->Render(2);
    std::cout << "screenshot: " << win->SaveShot("comgui_graphics.png") << "\n";

    const std::string file = (user / "game.cfg").string();
    host.set.Save(file);
    // A fresh object reads the file, so equal values can only match through what was saved or
    // through a default.
    Settings back;
    back.Load(file);
    EXPECT_EQ(back.li_car, host.set.li_car);
    EXPECT_FLOAT_EQ(back.shadow_dist, host.set.shadow_dist);
}

TEST_F(CommonGui, PresetSetsControlsAndRebuildsVegetation)
{
    // The combo box is passed along with the level because the handler has the form of a combo box
    // event.
    com->ApplyGraphicsPreset(com->cmbPreset, 7);
    EXPECT_EQ(host.set.preset, 7);
    EXPECT_FLOAT_EQ(host.set.water_dist, 60000.f);
    // 60000 is shown in thousands, as 60.0. Only the first four characters are compared, which
    // leaves the unit after them open.
    EXPECT_EQ(Find<MyGUI::TextBox>("WaterDistVal")->getCaption().asUTF8().substr(0, 4), "60.0");
    EXPECT_EQ(host.vegetation, 1);
    EXPECT_NE(Find<MyGUI::EditBox>("SimDetail")->getCaption().asUTF8().find("320"), std::string::npos);

    com->ApplyGraphicsPreset(com->cmbPreset, 0);
    EXPECT_FALSE(host.set.particles);
    EXPECT_FALSE(host.set.rpl_rec);
    EXPECT_NE(Find<MyGUI::EditBox>("SimDetail")->getCaption().asUTF8().find("  80 Hz"), std::string::npos);

    com->ApplyGraphicsPreset(com->cmbPreset, 99); // not a level: nothing changes
    EXPECT_EQ(host.set.preset, 0);
    // One rebuild for each of the two valid levels and none for 99.
    EXPECT_EQ(host.vegetation, 2);
}

TEST_F(CommonGui, VideoPageListsModesLargestFirstAndTheRenderer)
{
    auto* rend = Find<MyGUI::ComboBox>("CmbRendSys");
    ASSERT_GT(rend->getItemCount(), 0u);
    // OGRE's renderer names end in these words; the list has to show them cut off.
    EXPECT_EQ(rend->getItemNameAt(0).asUTF8().find("Rendering Subsystem"), std::string::npos);
    auto* res = Find<MyGUI::ComboBox>("ResList");
    // Compares each mode with the one before it: wider first and, at equal width, taller first, so
    // 1920 x 1200 comes before 1920 x 1080 and both before 1280 x 1024. A list of one or no modes
    // passes without a comparison.
    for (size_t i = 1; i < res->getItemCount(); ++i)
    {
        int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        ASSERT_TRUE(vl::VideoModeSize(res->getItemNameAt(i - 1), w0, h0));
        ASSERT_TRUE(vl::VideoModeSize(res->getItemNameAt(i), w1, h1));
        EXPECT_TRUE(w0 > w1 || (w0 == w1 && h0 >= h1));
    }
    ShowTab("TabWndOpts", "TabVideo");
    win->Render(2);
    std::cout << "screenshot: " << win->SaveShot("comgui_video.png") << "\n";
}

TEST_F(CommonGui, TooltipShowsTranslatedTipInsideTheWindow)
{
    auto* find = Find<MyGUI::Widget>("TrkFind");
    EXPECT_EQ(find->getUserString("RelativeTo"), "OptionsWnd");
    // The pointer is 10 pixels from both edges of the 800 x 600 window, so a tip placed to its
    // lower right would hang out and has to be shifted.
    MyGUI::ToolTipInfo show(MyGUI::ToolTipInfo::Show, 0, MyGUI::IntPoint(790, 590));
    com->OnToolTip(find, show);
    ASSERT_TRUE(com->toolTip->getVisible());
    EXPECT_EQ(com->toolTipText->getCaption(), "Find a track by name");
    const MyGUI::IntCoord c = com->toolTip->getCoord();
    EXPECT_LE(c.left + c.width, 800);
    EXPECT_LE(c.top + c.height, 600);
    com->OnToolTip(find, MyGUI::ToolTipInfo(MyGUI::ToolTipInfo::Hide));
    EXPECT_FALSE(com->toolTip->getVisible());
}

TEST_F(CommonGui, FontsAreMadeForTheWindowHeight)
{
    // Fonts in use must not be replaced under live widgets: the pages go first.
    MyGUI::LayoutManager::getInstance().unloadLayout(layout);
    // TearDown unloads whatever is left in this list, so it must be emptied to keep these widgets
    // from being unloaded twice.
    layout.clear();
    host.set.language = "en";
    com->CreateFonts();
    auto& rm = MyGUI::ResourceManager::getInstance();
    for (const char* name : {"font.small", "font.normal", "font.big", "hud.text", "hud.replay", "DigGear", "hud.fps"})
    {
        // A missing name and a resource of another type both end as null here, and the assertion
        // below then gives the font's name.
        auto* font = rm.getByName(name) ? rm.getByName(name)->castType<MyGUI::ResourceTrueTypeFont>(false) : nullptr;
        ASSERT_NE(font, nullptr) << name;
        // A height above zero shows that the font was really generated and not merely registered.
        EXPECT_GT(font->getDefaultHeight(), 0) << name;
    }
    // The gear digits hold N and R but no other letter.
    auto* gear = rm.getByName("DigGear")->castType<MyGUI::ResourceTrueTypeFont>();
    bool hasN = false, hasA = false;
    // Both ends of a range belong to it. N is 78 and A is 65, so a range from 78 to 78 sets hasN
    // alone.
    for (const auto& r : gear->getCodePointRanges())
        hasN |= r.first <= 'N' && 'N' <= r.second, hasA |= r.first <= 'A' && 'A' <= r.second;
    EXPECT_TRUE(hasN);
    EXPECT_FALSE(hasA);
}

TEST_F(CommonGui, WidgetsScaleFromTheirDesignedPlaceWithTheirWindow)
{
    auto* find = Find<MyGUI::Widget>("TrkFind");
    EXPECT_EQ(find->getUserString("origPosX"), "170");
    auto* wnd = Find<MyGUI::Window>("OptionsWnd");
    for (int pass = 0; pass < 2; ++pass) // a second resize starts from the designed values again
    {
        wnd->setSize(1200, 900);
        com->SizeGUI();
        // The window's factor is 1.5, so the designed 170, 4, 150, 24 become 255, 6, 225, 36.
        // Scaling from the current place instead would move x on to 382 in the second pass.
        EXPECT_EQ(find->getCoord(), MyGUI::IntCoord(255, 6, 225, 36));
    }
    wnd->setSize(1000, 750);
    com->SizeGUI();
    // The factor is now 1.25: 170 gives 212.5 and 150 gives 187.5, both cut to whole pixels.
    EXPECT_EQ(find->getCoord(), MyGUI::IntCoord(212, 5, 187, 30)); // 3.75 and the like truncate
}
