// A track author turns and sizes an object with the mouse, adds an emitter, drags and
// widens it and gives it another particle system, and adds a fluid box: the picked item
// shows in its box cursor, the water is drawn, the track is saved and the game races it.
#include "ItemsRun.h"
#include "GameRun.h"
#include "Pictures.h"
#include "RaceHome.h"
#include "common/scene/Scene.h"
#include <OgreQuaternion.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Pixels of a window region close to a colour.
int NearColour(const e2e::Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, const Ogre::ColourValue& c)
{
    int n = 0;
    for (uint32_t y = y0; y < std::min(y1, uint32_t(p.img.getHeight())); ++y)
        for (uint32_t x = x0; x < std::min(x1, uint32_t(p.img.getWidth())); ++x)
        {
            const Ogre::ColourValue v = p.img.getColourAt(x, y, 0);
            n += std::abs(v.r - c.r) < 0.15f && std::abs(v.g - c.g) < 0.15f && std::abs(v.b - c.b) < 0.15f;
        }
    return n;
}
// Mean brightness change of a region between two pictures.
float RegionChange(const e2e::Picture& a, const e2e::Picture& b, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    float d = 0.f;
    int n = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x, ++n) d += std::abs(a.Lum(x, y) - b.Lum(x, y));
    return n ? d / float(n) : 0.f;
}
} // namespace

class ItemsProgramTest : public ItemsRunTest
{
protected:
    size_t Count(const std::string& line) const
    {
        size_t n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
};

TEST_F(ItemsProgramTest, MouseTurnedObjectEmitterAndWaterAreShownSavedAndRaced)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = CopyFlatTrack(), trk = track;

    ASSERT_EQ(Editor("--frames=1"), 0) << out << Tail();
    SetEditorKeys({{"game.track", "EdObj1"}, {"game.track_user", "on"}, {"set.emitters", "on"}});
    const fs::path shots = home / "shots";
    ASSERT_EQ(Editor("--ut_playback='" VL_TEST_DIR "/recordings/edit_items.json' --ut_output='" + shots.string() + "/'"),
              0)
        << out << Tail();
    EXPECT_NE(log.find("C--- create Cursors"), std::string::npos) << Tail();
    EXPECT_EQ(log.find("!Cursor mesh missing"), std::string::npos) << Tail();
    EXPECT_NE(log.find("Status: Saved"), std::string::npos) << Tail();

    vl::Scene before, after;
    ASSERT_TRUE(before.LoadXml((src / "scene.xml").string()));
    ASSERT_TRUE(after.LoadXml((trk / "scene.xml").string()));

    // The crate was turned about the vertical and grown by the mouse.
    ASSERT_EQ(after.objects.size(), before.objects.size() + 1) << Tail();
    const vl::SceneObject& crate = after.objects.back();
    EXPECT_EQ(crate.name, "crate");
    const vl::SceneObject fresh;
    const Ogre::Quaternion q(crate.rot.w, crate.rot.x, crate.rot.y, crate.rot.z),
        q0(fresh.rot.w, fresh.rot.x, fresh.rot.y, fresh.rot.z);
    const Ogre::Quaternion turn = q * q0.Inverse();
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    turn.ToAngleAxis(angle, axis);
    EXPECT_GT(angle.valueDegrees(), 5.f);
    EXPECT_GT(std::abs(axis.z), 0.99f) << "turned about the simulation's up axis";
    EXPECT_GT(crate.scale.x, 1.1f);
    EXPECT_NEAR(crate.scale.x, crate.scale.y, 1e-3f);
    EXPECT_NEAR(crate.scale.x, crate.scale.z, 1e-3f);

    // The emitter: added under the mouse, dragged, widened, given the next particle system.
    ASSERT_EQ(after.emitters.size(), before.emitters.size() + 1) << Tail();
    const vl::SceneEmitter& e = after.emitters.back();
    EXPECT_GT(e.pos.distance(Added("Emitter added: Smoke")), 2.f) << Tail();
    EXPECT_GT(e.size.x + e.size.z, 4.5f) << "wider than the new emitter's 2 x 2";
    EXPECT_FALSE(e.name.empty());
    EXPECT_NE(e.name, "Smoke");
    EXPECT_EQ(log.find("particle system: " + e.name + " doesn't exist"), std::string::npos) << Tail();

    // The fluid box is drawn: the fluids were built again after it was added.
    ASSERT_EQ(after.fluids.size(), before.fluids.size() + 1);
    EXPECT_GE(Count("C~~~ create Fluids"), 2u) << Tail();
    EXPECT_GT(after.fluids.back().pos.y, Added("Fluid added: water").y + 2.f) << "lifted by the right button";

    // The gem's group and preset stepped by their keys.
    ASSERT_EQ(after.collects.size(), before.collects.size() + 1);
    EXPECT_EQ(after.collects.back().group, 2);
    EXPECT_EQ(after.collects.back().name, "gem1r");

    e2e::PngReader png;
    const e2e::Picture object = png.Load(shots / "25_RenderWindow_colour.png");
    const e2e::Picture emitter = png.Load(shots / "48_RenderWindow_colour.png");
    const e2e::Picture water = png.Load(shots / "61_RenderWindow_colour.png");
    ASSERT_GT(object.img.getWidth(), 0u);
    // The object cursor's colour around the crate, the emitter cursor's around the emitter.
    // (the markers' colours as lit; the sand around them is far from both)
    EXPECT_GT(NearColour(object, 460, 150, 600, 260, Ogre::ColourValue(0.54f, 1.f, 1.f)), 15);
    EXPECT_GT(NearColour(emitter, 390, 250, 600, 330, Ogre::ColourValue(1.f, 1.f, 0.4f)), 20);
    EXPECT_GT(RegionChange(emitter, water, 150, 270, 250, 330), 0.03f) << "the water where the box was added";

    std::string glog, tail;
    ASSERT_TRUE(RaceSavedTrack(glog, tail)) << tail;
    EXPECT_EQ(glog.find("doesn't exist"), std::string::npos) << tail;
}

TEST_F(ItemsProgramTest, ObjectListsChooseWhatInsertPlaces)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor("--gui-press='" VL_TEST_DIR "/recordings/object_lists.press'"), 0) << out << Tail();
    EXPECT_NE(log.find("New object: tire_stack"), std::string::npos) << Tail();
    const size_t first = log.find("GUI press: text objTxt1 tire_stack");
    EXPECT_NE(first, std::string::npos) << "the objects window names the chosen mesh\n" << Tail();
    EXPECT_NE(log.find("GUI press: text objTxt1 barrel", first), std::string::npos)
        << "the other list's choice replaces it\n" << Tail();
}
