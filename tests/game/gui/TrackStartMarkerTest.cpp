// The single race's track page in the game: the start marker is drawn over the
// chosen track's terrain preview, at the track's start position, turned to its
// heading, also after the menus were scaled to the window; hiding it changes the picture.
#include "GameRun.h"
#include "e2e/InProcessGame.h"
#include "RaceHome.h"
#include "OgreCommon/GraphicsSystem.h"
#include "common/scene/Scene.h"
#include "game/app/App.h"
#include "common/gui/CGuiCom.h"
#include <MyGUI.h>
#include <MyGUI_RotatingSkin.h>
#include <OgreImage.h>
#include <OgreQuaternion.h>
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
Ogre::Image Shot(Ogre::RenderWindow* win)
{
    Ogre::Image shot(Ogre::PF_BYTE_RGBA, win->getWidth(), win->getHeight());
    win->copyContentsToMemory(Ogre::Box(0, 0, shot.getWidth(), shot.getHeight()), shot.getPixelBox());
    return shot;
}

// Pixels inside c that differ between the two pictures.
int Changed(const Ogre::Image& a, const Ogre::Image& b, const MyGUI::IntCoord& c)
{
    int changed = 0;
    for (int y = c.top; y < c.bottom(); ++y)
        for (int x = c.left; x < c.right(); ++x)
        {
            const Ogre::ColourValue p = a.getColourAt(size_t(x), size_t(y), 0), q = b.getColourAt(size_t(x), size_t(y), 0);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++changed;
        }
    return changed;
}
} // namespace

TEST(TrackStartMarker, ShowsOverTheTerrainPreviewAtTheStartTurnedToItsHeading)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path home = fs::temp_directory_path() / ("vl_startmarker_" + std::to_string(::getpid()));
    fs::remove_all(home);
    ASSERT_TRUE(e2e::PrepareRaceHome(home, "track_start_marker.cfg"));
    ASSERT_TRUE(e2e::SetVideoMode(home, 1280, 720)); // the menus' own size
    const e2e::RemovedAtEnd gone{home};
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(home));
    for (int i = 0; i < 8; ++i) game.Frame(1.0 / 30.0);

    ASSERT_TRUE(game.app().guiCom);
    ASSERT_EQ(game.app().guiCom->listTrack, "Des4-Canyon");
    MyGUI::Widget* ter = e2e::ShownWidget("TrkTerImg0");
    MyGUI::Widget* marker = e2e::ShownWidget("TrackPos0");
    ASSERT_TRUE(ter && marker) << "the track page's terrain preview and marker are not shown";
    auto* skin = marker->getSubWidgetMain() ? marker->getSubWidgetMain()->castType<MyGUI::RotatingSkin>(false) : nullptr;
    ASSERT_NE(skin, nullptr) << "the marker's picture can't turn";

    // Where the shipped track's start lies on its terrain picture.
    vl::Scene sc;
    sc.LoadXml(std::string(VL_SOURCE_DIR) + "/data/tracks/Des4-Canyon/scene.xml");
    ASSERT_FALSE(sc.tds.empty());
    const Ogre::Vector3& p = sc.startPos[0];
    const float s = sc.tds[0].fTerWorldSize;
    const MyGUI::IntSize T = ter->getSize(), w = marker->getSize();
    EXPECT_EQ(marker->getLeft(), int((p.y / s + 0.5f) * T.width - w.width * 0.5f));
    EXPECT_EQ(marker->getTop(), int((p.x / s + 0.5f) * T.height - w.height * 0.5f));
    const vl::SimQuat& q = sc.startRot[0];
    EXPECT_NEAR(skin->getAngle(), Ogre::Quaternion(q.x, q.y, q.z, q.w).getPitch().valueRadians(), 1e-4f);
    EXPECT_NE(skin->getAngle(), 0.f) << "the track's start is not along the map's axis";
    EXPECT_EQ(skin->getCenter(), MyGUI::IntPoint(int(0.9f * w.width), int(0.9f * w.height)));

    const MyGUI::IntCoord m = marker->getAbsoluteCoord(), t = ter->getAbsoluteCoord();
    EXPECT_TRUE(m.left >= t.left && m.top >= t.top && m.right() <= t.right() && m.bottom() <= t.bottom())
        << "the marker lies outside the terrain picture";

    // The window shows it: hidden, the terrain picture changes where it was (turned
    // about its corner, it may be drawn beside its box).
    Ogre::RenderWindow* win = game.gs->getRenderWindow();
    game.Frame(1.0 / 30.0);
    const Ogre::Image shown = Shot(win);
    marker->setVisible(false);
    game.Frame(1.0 / 30.0);
    const Ogre::Image hidden = Shot(win);

    marker->setVisible(true);
    EXPECT_GT(Changed(shown, hidden, t), m.width * m.height / 3) << "nothing of the marker is drawn";
}
