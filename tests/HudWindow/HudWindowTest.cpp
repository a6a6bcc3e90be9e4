// The race HUD drawn in a window: gauges, map, times and texts of one and of
// four split players, and the geometry class under it.
#include "HudScene.h"
#include "common/HudRenderable.h"
#include "render/RenderQueue.h"
#include "common/settings/Settings.h"
#include "game/hud/Hud.h"
#include "game/app/AppGui.h"
#include "game/hud/HudMaterials.h"
#include "game/hud/HudGauges.h"
#include <OgreTextureUnitState.h>
#include <OgreTexture.h>
#include "render/SplitViewRect.h"
#include "common/gui/FontTable.h"
#include <MyGUI.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
// Size of the shared window. Pixel positions below are worked out from it, so a test that resizes
// the window has to restore it.
constexpr int W = 1920, H = 1080;

namespace
{
// Screenshots go to VL_HUD_SHOTS when set (to look at them), else a temp folder.
std::string ShotDir()
{
    // A static set once: the environment is read and the folder made at the first call, and later
    // shots go to the same place. The process id keeps parallel runs apart.
    static const std::string d = []
    {
        const char* keep = std::getenv("VL_HUD_SHOTS");
        fs::path p =
            keep ? fs::path(keep) : fs::temp_directory_path() / ("vl_hudwindow_" + std::to_string(getpid()));
        fs::create_directories(p);
        return p.string();
    }();
    return d;
}

// One window serves the whole suite, because starting OGRE and MyGUI is slow. Views, window size
// and fonts therefore carry over from test to test, while set is new for each, as GoogleTest makes
// a fixture object per test.
class HudWindow : public ::testing::Test
{
protected:
    // The folder has to exist first, since the scene opens its log files in it.
    static void SetUpTestSuite()
    {
        tmp = fs::temp_directory_path() / ("vl_hudwin_" + std::to_string(getpid()));
        fs::create_directories(tmp);
        win = new HudScene(tmp.string(), W, H);
    }
    // The window goes before its folder, as its logs are written there. With VL_HUD_SHOTS set,
    // both folders are kept.
    static void TearDownTestSuite()
    {
        delete win;
        win = nullptr;
        if (!std::getenv("VL_HUD_SHOTS")) fs::remove_all(tmp);
        if (!std::getenv("VL_HUD_SHOTS")) fs::remove_all(ShotDir());
    }

    // A car in its second lap of three, with lap times, damage, boost and ABS filled in so that
    // those boxes have something to show. Speed is stored in m/s: 187 km/h becomes about 51.9.
    static HudCar Car(float kmh, float rpm, int gear)
    {
        HudCar c;
        c.hasCar = true;
        c.speed = kmh / 3.6f;
        c.rpm = rpm;
        c.gear = gear;
        c.damage = 12;
        c.boostFuel = 4.5f;
        c.absOn = true;
        c.times.lapTime = 34.56f;
        c.times.lastLap = 72.3f;
        c.times.bestLap = 71.9f;
        c.times.trackTime = 70.f;
        c.times.progressPercent = 37;
        c.times.magic = 0.1f;
        c.times.lapsDone = 1;
        c.times.numLaps = 3;
        c.cameraName = "Follow";
        c.cameraChanged = true;
        return c;
    }

    // Runs one HUD step in a fixed order: a pending layout, each car's update, one update with
    // index -1, the arrows, then the rendering. With four cars, Update gets 0, 1, 2, 3 and -1.
    void Frame(CHud& hud, int frames = 2)
    {
        // Create only asks for a layout; it is carried out here, before the updates place anything
        // by it.
        if (hud.layoutRequested) hud.UpdateLayout();
        for (int i = 0; i < int(hud.race.cars.size()); ++i) hud.Update(i, 0.016f);
        hud.Update(-1, 0.016f);
        hud.UpdateArrows(0.016f);
        win->Render(frames);
    }

    // Writes the window to a file and decodes that same file, so the checks see exactly the
    // picture a person can open.
    static Ogre::Image Shot(const std::string& name)
    {
        const std::string path = ShotDir() + "/" + name;
        win->Save(path);
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        const std::string bytes = s.str();
        // The last argument tells the stream not to free the memory; bytes owns it and must live
        // until the load is done.
        Ogre::DataStreamPtr stream(
            new Ogre::MemoryDataStream(const_cast<char*>(bytes.data()), bytes.size(), false));
        Ogre::Image img;
        img.load(stream, "png");
        return img;
    }
    // Pixels that differ between two shots inside a rectangle.
    static int Diff(const Ogre::Image& a, const Ogre::Image& b, int x0, int y0, int x1, int y1)
    {
        // x1 and y1 are not included. A pixel counts when its alpha differs at all, or its red or
        // green by more than 0.05, about 13 of 255 steps; blue is not compared. Coordinates are
        // not clipped, so callers must stay inside the picture.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((a.getColourAt(x, y, 0) - b.getColourAt(x, y, 0)).a != 0 ||
                    std::abs(a.getColourAt(x, y, 0).r - b.getColourAt(x, y, 0).r) > 0.05f ||
                    std::abs(a.getColourAt(x, y, 0).g - b.getColourAt(x, y, 0).g) > 0.05f)
                    ++n;
        return n;
    }
    // The log covers the whole suite so far, so an error from an earlier test is reported here
    // again. Each error line is also added as a failure, which puts its text in the test output.
    static int MyGuiErrors()
    {
        std::ifstream f(tmp / "MyGUI.log");
        std::string line;
        int n = 0;
        while (std::getline(f, line))
            if (line.find("|  Error  |") != std::string::npos) ++n, ADD_FAILURE() << line;
        return n;
    }

    static fs::path tmp;
    static HudScene* win;
    Settings set;
};
fs::path HudWindow::tmp;
HudScene* HudWindow::win = nullptr;
} // namespace

// Compares three pictures: the scene without a HUD, the HUD with a standing car, and the HUD at
// speed. The first pair shows that something is drawn, the second that it moves.
TEST_F(HudWindow, OnePlayerGaugesFollowSpeedAndRpm)
{
    win->SetViews({HudViewRect{}});
    win->Render(1);
    // Taken before any HUD exists, as the background for the later comparisons.
    const Ogre::Image empty = Shot("hud_none.png");

    CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
    hud.SetWindowSize(W, H);
    hud.race.cars = {Car(0, 900, 0)};
    hud.race.views = {HudViewRect{}};
    hud.race.countdown = 1.5f;
    hud.race.cameras = {win->cams[0]};
    set.check_arrow = true;
    hud.CreateArrows();
    // Fatal, because the direction below is given to this arrow.
    ASSERT_TRUE(hud.chkArrows[0].Exists());
    // Checkpoint ahead and to the left, worked out as the simulation would.
    hud.chkArrows[0].UpdateChkDir(Ogre::Vector3(-40, 0, -60), Ogre::Vector3::ZERO, true,
                                  win->cams[0]->getDerivedOrientation());
    hud.Create();
    ASSERT_TRUE(hud.Created());
    EXPECT_TRUE(hud.layoutRequested);
    // The argument means hide, so false shows the HUD.
    hud.Show(false);
    Frame(hud);
    const Ogre::Image idle = Shot("hud_1p_idle.png");

    // Changed in place without rebuilding: the next frame has to pick up the new values from race.
    hud.race.cars[0].speed = 187.f / 3.6f;
    hud.race.cars[0].rpm = 7400;
    hud.race.cars[0].gear = 4;
    hud.race.countdown = 0;
    Frame(hud);
    const Ogre::Image fast = Shot("hud_1p_fast.png");

    // Gauges at the bottom right, drawn over the scene, with needles that moved.
    const HudPlayerLayout& l = hud.huds[0].layout;
    // Layout positions run from -1 to 1 with y upwards, pixels from 0 with y downwards. For
    // example, velX = 0.8 gives 1.8 * 0.5 * 1920 = 1728, and velY = -0.7 gives 1.7 * 0.5 * 1080 =
    // 918.
    const int gx = int((l.velX + 1) * 0.5f * W), gy = int((1 - l.velY) * 0.5f * H);
    // The size is in the same units, where 2 spans the window's width, hence W / 2. With a
    // gaugeSize of 0.2, r is 163.
    const int r = int(l.gaugeSize * 0.85f * W / 2);
    // The square holds 4 * r * r pixels, so a quarter of them must differ from the bare scene.
    // Between idle and fast a needle and digits change, so 200 pixels are enough there.
    EXPECT_GT(Diff(empty, idle, gx - r, gy - r, gx + r, gy + r), r * r);
    EXPECT_GT(Diff(idle, fast, gx - r, gy - r, gx + r, gy + r), 200);
    const int rx = int((l.rpmX + 1) * 0.5f * W), ry = int((1 - l.rpmY) * 0.5f * H);
    const int rr = int(l.gaugeSize * 0.55f * W / 2);
    // The rev counter can reach past the right border, and Diff does not clip, so its right edge
    // is limited to W.
    EXPECT_GT(Diff(idle, fast, rx - rr, ry - rr, std::min(rx + rr, W), ry + rr), 100);
    // The track map at the bottom left.
    const int mx = int((l.mapX + 1) * 0.5f * W), my = int((1 - l.mapY) * 0.5f * H);
    // A quarter of the 40 by 40 square, 400 of 1600 pixels, has to be covered by the map.
    EXPECT_GT(Diff(empty, idle, mx - 20, my - 20, mx + 20, my + 20), 400);

    EXPECT_EQ(hud.huds[0].speedText->getCaption(), "187");
    EXPECT_EQ(hud.huds[0].gearText->getCaption(), "4");
    // A countdown of 0 hides the text, which the idle frame had at 1.5.
    EXPECT_FALSE(hud.huds[0].countText->getVisible());
    EXPECT_EQ(hud.huds[0].camText->getCaption(), "Follow");

    hud.Show(true);
    EXPECT_FALSE(hud.huds[0].root->getVisible());
    hud.Show(false);
    EXPECT_TRUE(hud.huds[0].root->getVisible());
    hud.Destroy();
    EXPECT_FALSE(hud.Created());
    EXPECT_EQ(MyGuiErrors(), 0);
}

// Every gauge type the options offer draws its own shipped picture: its material is
// the type's, the picture loads, and the dials look unlike every other type's.
TEST_F(HudWindow, EveryGaugeTypeDrawsItsOwnPicture)
{
    // The bare scene is taken first, to tell a missing dial from a drawn one.
    win->SetViews({HudViewRect{}});
    win->Render(1);
    const Ogre::Image empty = Shot("hud_gauges_none.png");
    std::vector<Ogre::Image> shots;
    // Kept outside the loop because the comparison of pairs afterwards uses the last type's square
    // for all the shots.
    int gx = 0, gy = 0, r = 0;
    for (int type = 0; type < GaugeTypes; ++type)
    {
        SCOPED_TRACE("gauge type " + std::to_string(type));
        // Chosen before the HUD is built, as the material and picture follow the type at creation.
        set.gauges_type = type;
        CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
        hud.SetWindowSize(W, H);
        // Speed, revs and gear are the same for each type, so a difference between shots comes
        // from the pictures and not from the needles.
        hud.race.cars = {Car(120, 5000, 3)};
        hud.race.views = {HudViewRect{}};
        hud.race.cameras = {win->cams[0]};
        hud.Create();
        ASSERT_TRUE(hud.Created());
        hud.Show(false);
        Frame(hud);
        HudRenderable* rend = hud.huds[0].gaugesRend;
        ASSERT_NE(rend, nullptr);
        EXPECT_EQ(rend->GetMaterialName(), "hud_" + std::to_string(type));
        const Ogre::MaterialPtr& m = rend->getMaterial();
        // Checks the chain down to the pass before it is followed, so a missing material fails
        // here instead of crashing.
        ASSERT_TRUE(m && m->getNumTechniques() > 0 && m->getTechnique(0)->getNumPasses() > 0);
        Ogre::TextureUnitState* tu = m->getTechnique(0)->getPass(0)->getTextureUnitState(0);
        ASSERT_NE(tu, nullptr);
        EXPECT_EQ(tu->getTextureName(), "gauges_" + std::to_string(type) + ".png");
        const Ogre::TexturePtr& tex = tu->_getTexturePtr();
        ASSERT_TRUE(tex && tex->isLoaded()) << "picture not loaded";
        EXPECT_EQ(tex->getWidth(), 1024u);

        const HudPlayerLayout& l = hud.huds[0].layout;
        gx = int((l.velX + 1) * 0.5f * W), gy = int((1 - l.velY) * 0.5f * H);
        r = int(l.gaugeSize * 0.85f * W / 2);
        shots.push_back(Shot("hud_gauges_" + std::to_string(type) + ".png"));
        EXPECT_GT(Diff(empty, shots.back(), gx - r, gy - r, gx + r, gy + r), r * r) << "no dial drawn";
        // Removed before the next round, or two HUDs would be drawn over each other in the next
        // shot.
        hud.Destroy();
    }
    // Compares each pair once. The limit is lower than for a missing dial, r * r / 4 or a
    // sixteenth of the square, because two dials may share much of their dark face.
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(Diff(shots[a], shots[b], gx - r, gy - r, gx + r, gy + r), r * r / 4)
                << "gauge types " << a << " and " << b << " look the same";
    EXPECT_EQ(MyGuiErrors(), 0);
}

TEST_F(HudWindow, FourSplitPlayersEachGetTheirHud)
{
    // Left, top, width and height as fractions of the window, in reading order: even players on
    // the left, the first two on top.
    const std::vector<HudViewRect> views{
        {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};
    win->SetViews(views);
    win->Render(1);
    const Ogre::Image empty = Shot("hud_4p_none.png");

    CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
    hud.SetWindowSize(W, H);
    hud.race.localPlayers = 4;
    hud.race.views = views;
    const float speeds[4] = {40, 95, 160, 230};
    const Ogre::ColourValue colours[4] = {Ogre::ColourValue(0.2f, 0.5f, 1), Ogre::ColourValue(1, 0.3f, 0.2f),
                                          Ogre::ColourValue(0.3f, 1, 0.3f), Ogre::ColourValue(1, 0.9f, 0.2f)};
    for (int i = 0; i < 4; ++i)
    {
        // Each player gets different values; the revs go 2000, 3500, 5000 and 6500, and the gears
        // 1 to 4.
        hud.race.cars.push_back(Car(speeds[i], 2000.f + 1500.f * i, i + 1));
        hud.race.cars.back().colour = colours[i];
        // Spread over the ground so that the map markers do not all lie on one spot.
        hud.race.cars.back().x = 3.f * i, hud.race.cars.back().z = -8.f * i;
        hud.race.cars.back().yaw = 20.f * i;
    }
    hud.Create();
    hud.Show(false);
    for (HudCar& c : hud.race.cars) c.lapFade = 0; // in the middle of a lap: no lap results
    Frame(hud);
    const Ogre::Image shot = Shot("hud_4p.png");

    for (int i = 0; i < 4; ++i)
    {
        const HudPlayerLayout& l = hud.huds[size_t(i)].layout;
        // Layout positions refer to the whole window even when it is split, so the same conversion
        // serves all four players.
        const int gx = int((l.velX + 1) * 0.5f * W), gy = int((1 - l.velY) * 0.5f * H);
        const int r = int(l.gaugeSize * 0.85f * W / 2);
        // inside its own quarter
        EXPECT_EQ(gx > W / 2, i % 2 == 1);
        // Together with the check of gx this ties player i to a quarter: 0 top left, 1 top right,
        // 2 bottom left, 3 bottom right.
        EXPECT_EQ(gy > H / 2, i >= 2);
        EXPECT_GT(Diff(empty, shot, gx - r, gy - r, gx + r, gy + r), r * r) << "player " << i;
        // Position 0 means the caption begins with the colour tag and the "Lap" label.
        EXPECT_EQ(hud.huds[size_t(i)].timesLabels->getCaption().asUTF8().find("#90D0C0Lap\n"), 0u);
    }
    hud.Destroy();
    EXPECT_EQ(MyGuiErrors(), 0);
}

// Two lifetimes are checked: the HUD itself comes and goes with Create and Destroy, while arrows
// and cups stay from CreateArrows to DestroyArrows.
TEST_F(HudWindow, RebuildKeepsNothingBehind)
{
    win->SetViews({HudViewRect{}});
    CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
    hud.SetWindowSize(W, H);
    hud.race.cars = {Car(50, 3000, 2)};
    hud.race.cameras = {win->cams[0]};
    // Counted after SetViews, which adds a camera node, and before CreateArrows, so the final
    // comparison covers just what the HUD made.
    const auto nodes = win->scene->getRootSceneNode()->numChildren();
    hud.CreateArrows();
    for (int k = 0; k < 3; ++k)
    {
        hud.Create();
        Frame(hud, 1);
        hud.Destroy(); // an options change rebuilds the HUD in the middle of a race
        EXPECT_TRUE(hud.chkArrows[0].Exists());
        EXPECT_TRUE(hud.cups[2].Exists());
    }
    // With false the search returns null for a missing widget instead of throwing.
    EXPECT_EQ(MyGUI::Gui::getInstance().findWidgetT("Vel0", false), nullptr);
    // The HUD is gone by now, so this also shows that a cup can still be animated without it.
    hud.cups[2].Show();
    hud.UpdateArrows(1.f / 60.f);
    EXPECT_LT(hud.cups[2].FlyIn(), 10.f);
    hud.DestroyArrows();
    EXPECT_EQ(win->scene->getRootSceneNode()->numChildren(), nodes); // every node freed
}

// Hiding and showing the HUD takes the game's pointer and its replay windows along; the
// camera texts stay hidden under a career window; a HUD switched off still moves the windows.
TEST_F(HudWindow, ShowTakesThePointerAndTheReplayWindowsAlong)
{
    win->SetViews({HudViewRect{}});
    auto made = std::make_unique<HudHostStandIn>();
    // The HUD takes ownership of the host, and moving the pointer does not move the object, so
    // this reference stays valid as long as hud does.
    HudHostStandIn& host = *made;
    CHud hud(&set, win->scene, win->gui, std::move(made));
    hud.SetWindowSize(W, H);
    hud.race.cars = {Car(0, 900, 0)};
    hud.race.views = {HudViewRect{}};
    hud.race.cameras = {win->cams[0]};
    hud.Create();
    // Two plain widgets stand for the replay windows. The test owns them and destroys them itself
    // after the HUD.
    MyGUI::Widget* controls = win->gui->createWidget<MyGUI::Widget>("", 0, 0, 50, 50, MyGUI::Align::Default, "Back");
    MyGUI::Widget* lesson = win->gui->createWidget<MyGUI::Widget>("", 0, 60, 50, 50, MyGUI::Align::Default, "Back");
    host.windows.controls = controls;
    host.windows.lessonText = lesson;
    // The first eight flags are the situation before Show, the last three what has to follow. The
    // pointer is hidden when everything is hidden and no GUI is shown, as in "a race load" and
    // "the HUD off, hidden".
    struct Case
    {
        const char* what;
        bool hudOn, hideAll, guiShown, loading, playing, wanted, isLesson, lessonBefore;
        bool controlsAfter, lessonAfter, pointerHidden;
    };
    // When not loading, the controls show if a replay plays, they are wanted and nothing is
    // hidden. A lesson's text follows them; text of no lesson stays as it was unless everything is
    // hidden. Loading without hiding leaves both alone.
    const Case cases[] = {
        {"a replay plays", true, false, false, false, true, true, false, true, true, true, false},
        {"the controls put away", true, false, false, false, true, false, false, false, false, false, false},
        {"a lesson's text goes with it", true, false, false, false, true, true, true, false, true, true, false},
        {"no replay", true, false, false, false, false, true, true, true, false, false, false},
        {"loading leaves them", true, false, false, true, true, true, true, false, true, false, false},
        {"the menu over the race", true, true, true, false, true, true, true, true, false, false, false},
        {"a race load", true, true, false, true, true, true, false, true, false, false, true},
        {"the HUD off", false, false, false, false, true, true, false, true, true, true, false},
        {"the HUD off, hidden", false, true, false, false, true, true, false, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        set.hud_on = c.hudOn;
        host.guiShown = c.guiShown;
        host.windows.loading = c.loading, host.windows.playing = c.playing;
        host.windows.controlsWanted = c.wanted, host.windows.lesson = c.isLesson;
        // Starts from the opposite of the expected state, so that Show has to change it. While
        // loading it starts at the expected state, which must survive the call.
        controls->setVisible(c.loading ? c.controlsAfter : !c.controlsAfter); // changed, or shown left alone
        lesson->setVisible(c.lessonBefore);
        // Counters start anew for each case, so the checks below see exactly one call of one kind:
        // either the pointer is hidden or the capture is updated.
        host.hideMouse = host.mouseCapture = 0;
        hud.Show(c.hideAll);
        EXPECT_EQ(controls->getVisible(), c.controlsAfter);
        EXPECT_EQ(lesson->getVisible(), c.lessonAfter);
        EXPECT_EQ(host.hideMouse, c.pointerHidden ? 1 : 0);
        EXPECT_EQ(host.mouseCapture, c.pointerHidden ? 0 : 1) << "the capture follows what is shown";
        if (c.hudOn) EXPECT_EQ(hud.huds[0].root->getVisible(), !c.hideAll);
    }
    set.hud_on = true;
    set.show_cam = true;
    // The open case comes first, so the second pass has to hide texts that were visible.
    for (const bool blocked : {false, true})
    {
        host.camBlocked = blocked;
        hud.Show(false);
        EXPECT_EQ(hud.huds[0].camText->getVisible(), !blocked) << "a career window open: " << blocked;
        EXPECT_EQ(hud.camInfoText && hud.camInfoText->getVisible(), !blocked);
    }
    hud.Destroy();
    // After Destroy, since the host still points at these widgets while the HUD is in use.
    win->gui->destroyWidget(controls);
    win->gui->destroyWidget(lesson);
    EXPECT_EQ(MyGuiErrors(), 0);
}

// Checks how the buffers are sized for each kind of geometry and what happens when too many or too
// few vertices are written. The inner blocks make the destructors run within the test.
TEST_F(HudWindow, RenderableFillRules)
{
    auto* mgr = win->scene;
    {
        HudRenderable strip("hud/line", mgr, HudRenderable::LineStrip, false, true, 0x2000,
                            vl::render::RenderQueue(223), 5, false);
        // A strip uses its points in order, so five vertices need no index.
        EXPECT_EQ(strip.GetVertexCount(), 5);
        EXPECT_EQ(strip.GetIndexCount(), 0);
        strip.begin();
        for (int i = 0; i < 6; ++i) strip.position(float(i), 0, 0), strip.colour(1, 1, 1, 1);
        EXPECT_EQ(strip.GetWritten(), 5); // the sixth is ignored, with its colour
        strip.end();
        EXPECT_FALSE(strip.IsMapped());
    }
    {
        HudRenderable quads("hud_1", mgr, HudRenderable::Quads, true, false, 0x2000,
                            vl::render::RenderQueue(221), 3, false);
        // Three quads take 4 vertices each, 12 in all, and 6 indices each for two triangles, 18 in
        // all.
        EXPECT_EQ(quads.GetVertexCount(), 12);
        EXPECT_EQ(quads.GetIndexCount(), 18);
        quads.begin();
        // Eight vertices make two of the three quads, so end() has four left to fill.
        for (int i = 0; i < 8; ++i) quads.position(0, 0, 0), quads.texUV(0, 0), quads.colour(1, 0, 0, 1);
        EXPECT_EQ(quads.GetWritten(), 8);
        quads.end(); // the third quad is parked off screen
        EXPECT_EQ(quads.GetWritten(), 12);
        quads.begin(); // destroyed while mapped: unmapped first
    }
    // 5 is no known kind of geometry here: the object gets no vertices, and writing to it must
    // have no effect.
    HudRenderable bad("hud/line", mgr, 5, false, false, 0x2000, vl::render::RenderQueue(221), 4, false);
    EXPECT_EQ(bad.GetVertexCount(), 0);
    bad.begin();
    bad.position(0, 0, 0);
    bad.end();
    EXPECT_EQ(bad.GetWritten(), 0);
    HudRenderable lines("graphGrid", mgr, HudRenderable::LineList, false, true, 0x2000,
                        vl::render::RenderQueue(222), 3, false);
    // Three lines have two ends each and, unlike the strip, an index for each vertex.
    EXPECT_EQ(lines.GetVertexCount(), 6);
    EXPECT_EQ(lines.GetIndexCount(), 6);
}

// The arrow's direction and colour are worked out on one thread and handed to the renderer on
// another. The test runs the first half on a second thread and watches the material before and
// after the main thread's step.
TEST_F(HudWindow, ArrowColourReachesTheMaterialOnlyFromTheMainThread)
{
    win->SetViews({HudViewRect{}});
    CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
    hud.SetWindowSize(W, H);
    hud.race.cars = {Car(50, 3000, 2)};
    hud.race.cameras = {win->cams[0]};
    set.check_arrow = true;
    hud.CreateArrows();
    ASSERT_TRUE(hud.chkArrows[0].Exists());
    // The meshes name the materials the HUD makes, so every sub-mesh finds its own.
    for (const char* mesh : {"arrow.mesh", "cup_bronze.mesh", "cup_silver.mesh", "cup_gold.mesh"})
    {
        Ogre::MeshPtr m = Ogre::MeshManager::getSingleton().getByName(mesh, "General");
        ASSERT_TRUE(m) << mesh;
        // The cups' materials are named after the mesh file without its last five letters:
        // "cup_gold.mesh" becomes "cup_gold". The arrow's material carries a player number
        // instead.
        const std::string want = std::string(mesh) == "arrow.mesh" ? "Arrow0" : std::string(mesh).substr(0, std::string(mesh).size() - 5);
        EXPECT_EQ(m->getSubMesh(0)->getMaterialName(), want) << mesh;
    }
    std::ifstream log(tmp / "ogre.log");
    // The log goes back to the start of the suite, so a failed assignment from an earlier test
    // would show up here too.
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.find("Can't assign material"), std::string::npos) << line;

    Ogre::MaterialPtr mtr = Ogre::MaterialManager::getSingleton().getByName("Arrow0", "General");
    ASSERT_TRUE(mtr);
    // Reads the material anew at each call, so the same expression serves before and after the
    // update.
    auto diffuse = [&] { return mtr->getTechnique(0)->getPass(0)->getDiffuse(); };
    const Ogre::ColourValue before = diffuse();
    // The checkpoint straight behind the view: the simulation thread works out a red arrow.
    const Ogre::Vector3 cam = win->cams[0]->getDerivedPosition(), ahead = win->cams[0]->getDerivedDirection();
    // The checkpoint lies 50 units behind the camera, opposite to where it looks.
    std::thread sim([&] { hud.chkArrows[0].UpdateChkDir(cam - ahead * 50.f, cam, true, win->cams[0]->getDerivedOrientation()); });
    // Waits for the thread to finish, so the checks below do not run alongside it and its results
    // are visible here.
    sim.join();
    EXPECT_EQ(diffuse(), before); // nothing of the renderer changed on that thread
    hud.UpdateArrows(0.016f);     // the main thread's frame
    EXPECT_NEAR(diffuse().r, 0.8f, 0.02f);
    EXPECT_NEAR(diffuse().g, 0.f, 0.02f);
    hud.DestroyArrows();
}

// Follows the debug texts through their life: shown with their settings, recoloured and cleared
// while the HUD stands, and gone after Destroy.
TEST_F(HudWindow, DebugTextsFollowTheirSettings)
{
    win->SetViews({HudViewRect{}});
    set.car_dbgtxt = true, set.car_dbgsurf = true, set.car_tirevis = true;
    CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
    hud.SetWindowSize(W, H);
    hud.race.cars = {Car(50, 3000, 2)};
    hud.race.debug.hasCar = true;
    hud.race.debug.carText = {"general", "brakes", "wheels", "aero"};
    hud.race.debug.surfText = "T1\nT1\nR2\nR2\n";
    hud.race.debug.wheels = 4;
    // All wheels touch the ground and have force and limits above zero, so the tyre drawing has
    // values to work with.
    for (TireVisInput& t : hud.race.debug.tires) t.contact = true, t.forceA = 0.5f, t.limitX = t.limitY = 1.f;
    hud.Create();
    hud.Show(false);
    ASSERT_NE(hud.carDbgText[3], nullptr);
    // Index 3 is the last of the four wheels, which the debug input announces.
    ASSERT_NE(hud.tireVisRend[3], nullptr);
    Frame(hud, 1);
    EXPECT_EQ(hud.carDbgText[2]->getCaption(), "wheels");
    EXPECT_EQ(hud.surfDbgText->getCaption(), "T1\nT1\nR2\nR2\n");
    EXPECT_TRUE(hud.carDbgText[0]->getVisible());
    EXPECT_EQ(hud.carDbgText[0]->getTextColour(), MyGUI::Colour::White);
    // GetWritten counts vertices, two per line, and includes the parked line: 69 * 2 = 138.
    EXPECT_EQ(hud.tireVisRend[1]->GetWritten(), 138); // 69 lines, 68 drawn and one parked

    // Changed without rebuilding the HUD, so colour and switch have to be read again in each
    // frame.
    set.car_dbgtxtclr = 0; // dark texts with grey shadows
    set.car_dbgtxt = false; // switched off: cleared once, then left alone
    Frame(hud, 1);
    EXPECT_EQ(hud.carDbgText[1]->getTextColour(), MyGUI::Colour::Black);
    EXPECT_EQ(hud.carDbgText[1]->getTextShadowColour(), MyGUI::Colour(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(hud.carDbgText[1]->getCaption(), "");
    // A mark of our own: were the text cleared in each frame while switched off, it would be gone
    // after the next one.
    hud.carDbgText[1]->setCaption("kept");
    Frame(hud, 1);
    EXPECT_EQ(hud.carDbgText[1]->getCaption(), "kept");
    hud.Show(false);
    EXPECT_FALSE(hud.carDbgText[1]->getVisible());
    hud.Destroy();
    // Destroy also resets the pointers, so code that tests them does not reach freed objects.
    EXPECT_EQ(hud.carDbgText[0], nullptr);
    EXPECT_EQ(hud.tireVisRend[0], nullptr);
    set.car_dbgtxt = set.car_dbgsurf = set.car_tirevis = false, set.car_dbgtxtclr = 1;
    EXPECT_EQ(MyGuiErrors(), 0);
}

// Time is passed in by hand, so the refresh interval of 0.2 s can be checked without waiting.
TEST_F(HudWindow, FrameRateBoxRefreshesFiveTimesASecondInItsMode)
{
    AppGui app;
    app.pSet = &set;
    app.mGui = win->gui;
    app.mWindow = win->window;
    set.fps_bar = 0;
    app.CreateFpsText();
    ASSERT_NE(app.txFps, nullptr);
    EXPECT_FALSE(app.txFps->getVisible());
    // Ten seconds in all, far beyond the interval, so an empty caption comes from the mode and not
    // from the time.
    for (int i = 0; i < 20; ++i) app.UpdateFpsText(0.5f);
    EXPECT_EQ(app.txFps->getCaption(), ""); // off: never written
    MyGUI::TextBox* text = app.txFps;
    app.CreateFpsText(); // once per scene: the same widgets
    EXPECT_EQ(app.txFps, text);

    set.fps_bar = 1;
    // Gives the window some frames, so that there is a rate to show.
    win->Render(3);
    // 0.15 s is still below 0.2, so nothing is written; the further 0.1 makes 0.25 and triggers
    // the text. The ten seconds spent switched off must not count, or this first call would
    // already write.
    app.UpdateFpsText(0.15f);
    EXPECT_EQ(app.txFps->getCaption(), "");
    app.UpdateFpsText(0.1f);
    const std::string caption = app.txFps->getCaption().asUTF8();
    // a colour tag, the rate with one decimal below 100 (" 59.9") or none above ("120"), two blanks
    EXPECT_TRUE(caption.size() == 7u + 4u + 2u || caption.size() == 7u + 3u + 2u) << caption;
    EXPECT_EQ(caption[0], '#');
    EXPECT_EQ(caption.substr(caption.size() - 2), "  ");
    set.fps_bar = 4;
    // 0.25 s passes the interval in one step, so the new mode's text appears with this call.
    app.UpdateFpsText(0.25f);
    EXPECT_NE(app.txFps->getCaption().asUTF8().find("#9090F0 w "), std::string::npos);
    app.DestroyFpsText();
    app.mGui = nullptr; // the test's GUI outlives this application
    set.fps_bar = 0;
    EXPECT_EQ(MyGuiErrors(), 0);
}

namespace
{
// The name is carried along so that a failure can say which widgets collide.
struct Box
{
    MyGUI::IntRect r;
    std::string name;
};
// Strict comparisons: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Overlap(const MyGUI::IntRect& a, const MyGUI::IntRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What a player sees of one widget: its rectangle on the window, or for a text
// the rectangle its letters cover.
MyGUI::IntRect Seen(MyGUI::Widget* w)
{
    const MyGUI::IntPoint p = w->getAbsolutePosition();
    // With false the cast gives null for a widget that is no text, and such widgets, like texts
    // without a caption, fall through to their whole rectangle.
    if (auto* t = w->castType<MyGUI::TextBox>(false); t && !t->getCaption().empty())
    {
        const MyGUI::IntSize z = t->getTextSize();
        const MyGUI::Align a = t->getTextAlign();
        // For a box 100 wide and a text of 60, the letters start at 40 when right-aligned, at 20
        // when centred and at 0 otherwise. A text wider than its box gives a negative start, so
        // the part sticking out is still seen.
        const int x = a.isRight() ? w->getWidth() - z.width : a.isHCenter() ? (w->getWidth() - z.width) / 2 : 0;
        const int y = a.isBottom() ? w->getHeight() - z.height : a.isVCenter() ? (w->getHeight() - z.height) / 2 : 0;
        return {p.left + x, p.top + y, p.left + x + z.width, p.top + y + z.height};
    }
    return {p.left, p.top, p.left + w->getWidth(), p.top + w->getHeight()};
}

// Asks for inherited visibility, because a widget can be switched on inside a hidden parent. A
// null pointer counts as not shown.
bool Shown(const MyGUI::Widget* w) { return w && w->getInheritedVisible(); }
}  // namespace

// At the usual window sizes, alone and split, every HUD box and text of a player
// stays inside that player's view, no text is cut by its own box, and the boxes
// (times, lap results, digits, damage, boost, camera name, ABS and TCS, countdown)
// do not cover one another.
TEST_F(HudWindow, EveryBoxStaysInItsViewAtCommonSizes)
{
    struct Size
    {
        int w, h;
    };
    // Four sizes with three player counts make twelve layouts, each with a HUD of its own.
    for (const Size size : {Size{960, 540}, Size{1280, 720}, Size{1024, 768}, Size{1920, 1080}})
        for (int players : {1, 2, 4})
        {
            const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h) + "_" +
                                     std::to_string(players) + "p";
            SCOPED_TRACE(name);
            win->SetViews({HudViewRect{}});
            win->Resize(size.w, size.h);
            // The fonts are sized by the window's height, so they must be made anew before the HUD
            // creates its texts, or the measured widths would belong to the previous size.
            vl::CreateFonts(vl::FontScale(size.h), set); // as the game does for its window
            std::vector<HudViewRect> views;
            for (int i = 0; i < players; ++i)
            {
                vl::render::SplitViewRect r;
                // The views come from the same split rule the renderer uses, with its direction
                // taken from the settings, instead of being written out here.
                r.SetForView(players, !set.split_vertically, i);
                views.push_back({r.left, r.top, r.width, r.height});
            }
            win->SetViews(views);

            CHud hud(&set, win->scene, win->gui, std::make_unique<HudHostStandIn>());
            hud.SetWindowSize(size.w, size.h);
            hud.race.localPlayers = players;
            hud.race.views = views;
            // Damage, boost and a running countdown are switched on, as is TCS below, so that as
            // many boxes as possible compete for room.
            hud.race.damageType = 1;
            hud.race.boostType = 1;
            hud.race.countdown = 1.5f;
            for (int i = 0; i < players; ++i)
            {
                hud.race.cars.push_back(Car(120.f + 30.f * i, 6500.f, 3));
                hud.race.cars.back().tcsOn = true;
                // Longer than the "Follow" set by Car, which makes the width check harder to pass.
                hud.race.cars.back().cameraName = "Follow far";
            }
            hud.Create();
            hud.Show(false);
            Frame(hud);
            Shot("hud_" + name + ".png");

            for (int i = 0; i < players; ++i)
            {
                const PlayerHud& h = hud.huds[size_t(i)];
                // The view's fractions turned into window pixels, as the widgets' absolute
                // positions are.
                const MyGUI::IntRect view(int(views[i].left * size.w), int(views[i].top * size.h),
                                          int(views[i].Right() * size.w), int(views[i].Bottom() * size.h));
                // Widgets in one group belong together and may overlap, such as a text on its
                // background. Only different groups are compared with each other.
                const std::vector<std::pair<std::string, std::vector<MyGUI::Widget*>>> groups{
                    {"times", {h.timesBack, h.timesLabels, h.timesValues}},
                    {"lap", {h.lapBack, h.lapLabels, h.lapValues}},
                    {"gear", {h.gearBack, h.gearText}},
                    {"speed", {h.speedBack, h.speedText}},
                    {"damage", {h.dmgText, h.dmgIcon}},
                    {"boost", {h.boostText, h.boostIcon}},
                    {"camera", {h.camText}},
                    {"abs", {h.absText}},
                    {"tcs", {h.tcsText}},
                    {"countdown", {h.countText}},
                };
                std::vector<std::vector<Box>> seen;
                for (const auto& g : groups)
                {
                    // Added even if nothing in the group is visible, so that seen keeps one entry
                    // per group.
                    seen.emplace_back();
                    for (MyGUI::Widget* w : g.second)
                    {
                        if (!Shown(w)) continue;
                        const MyGUI::IntRect r = Seen(w);
                        seen.back().push_back({r, w->getName()});
                        EXPECT_TRUE(r.left >= view.left && r.top >= view.top && r.right <= view.right &&
                                    r.bottom <= view.bottom)
                            << "player " << i << " " << w->getName() << " at " << r.print() << " leaves "
                            << view.print();
                        if (const auto* t = w->castType<MyGUI::TextBox>(false))
                        {
                            // Digits never fill their font's height: only a wider text is cut.
                            EXPECT_LE(t->getTextSize().width, t->getWidth())
                                << "player " << i << " " << w->getName() << " cut";
                        }
                    }
                    // Without this check a group that never appears would pass the overlap test
                    // unnoticed. Lap results are exempt, as they are not on screen all the time.
                    EXPECT_FALSE(seen.back().empty() && g.first != "lap") << "player " << i << " shows no " << g.first;
                }
                // Starting b after a compares each pair of groups once, 45 pairs for the ten
                // groups, and never a group with itself.
                for (size_t a = 0; a < seen.size(); ++a)
                    for (size_t b = a + 1; b < seen.size(); ++b)
                        for (const Box& x : seen[a])
                            for (const Box& y : seen[b])
                                EXPECT_FALSE(Overlap(x.r, y.r)) << "player " << i << " " << x.name << " "
                                                                 << x.r.print() << " covers " << y.name << " "
                                                                 << y.r.print();
            }
            // Removed before the next round replaces the views and cameras this HUD was given.
            hud.Destroy();
        }
    // The window is shared by the suite, so view, size and fonts go back to what the other tests
    // expect.
    win->SetViews({HudViewRect{}});
    win->Resize(W, H);
    vl::CreateFonts(vl::FontScale(H), set);
    EXPECT_EQ(MyGuiErrors(), 0);
}
