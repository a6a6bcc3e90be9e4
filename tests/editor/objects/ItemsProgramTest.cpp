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
#include <algorithm>
#include <vector>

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

    WriteEditorKeys({{"game.track", "EdObj1"}, {"game.track_user", "on"}, {"set.emitters", "on"}});
    const fs::path shots = home / "shots";
    ASSERT_EQ(Editor({"--ut_playback=" VL_TEST_DIR "/recordings/edit_items.json", "--ut_output=" + shots.string() + "/"}),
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
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/object_lists.press"}), 0) << out << Tail();
    EXPECT_NE(log.find("New object: tire_stack"), std::string::npos) << Tail();
    const size_t first = log.find("GUI press: text objTxt1 tire_stack");
    EXPECT_NE(first, std::string::npos) << "the objects window names the chosen mesh\n" << Tail();
    EXPECT_NE(log.find("GUI press: text objTxt1 barrel", first), std::string::npos)
        << "the other list's choice replaces it\n" << Tail();
}

// The rocks group of the objects tab lists its meshes and the list keys step the choice;
// the fluid and particle lists choose the kinds of the next box and emitter; a held key
// widens the water's tiling and the wheel picks the placed object; a teleport field's
// target is dropped onto the ground. All of it is saved, and the game races the track.
TEST_F(ItemsProgramTest, ItemListsHeldKeysAndTeleportTargetAreSavedAndRaced)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    const fs::path src = CopyFlatTrack(), trk = track;
    WriteEditorKeys({{"game.track", "EdObj1"}, {"game.track_user", "on"}, {"set.emitters", "on"}});
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/item_lists.press"}), 0) << out << Tail();
    EXPECT_EQ(log.find("GUI press: failed"), std::string::npos) << Tail();

    // The lists: the rocks heading and group, the group's meshes, the stepped choice.
    EXPECT_NE(log.find("GUI press: rows ObjListCat #FFB060---- Rocks|#F0B0B0rock"), std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: rows ObjListBld #E0E080rock_boulder|#E0E080rock_slab"), std::string::npos)
        << Tail();
    const size_t chosen = log.find("New object: rock_boulder");
    ASSERT_NE(chosen, std::string::npos) << Tail();
    EXPECT_NE(log.find("New object: rock_slab", chosen), std::string::npos) << "Down steps the list\n" << Tail();
    EXPECT_NE(log.find("New fluid: mud"), std::string::npos) << Tail();
    EXPECT_NE(log.find("New emitter: Dust"), std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: text objTxt1 rock_slab"), std::string::npos) << Tail();
    const size_t before = log.find("GUI press: text objTxt0");
    ASSERT_NE(before, std::string::npos) << Tail();
    EXPECT_NE(log.find("1 / 1", before), std::string::npos) << "the wheel picks the object\n" << Tail();
    EXPECT_NE(log.find("GUI press: text fldTxt1 Type  Teleport"), std::string::npos) << Tail();
    EXPECT_NE(log.find("GUI press: text fldTxt6 Fog end  Enter"), std::string::npos) << Tail();

    vl::Scene saved;
    ASSERT_TRUE(saved.LoadXml((trk / "scene.xml").string())) << Tail();
    ASSERT_GE(saved.objects.size(), 2u);
    EXPECT_EQ(saved.objects[saved.objects.size() - 2].name, "rock_slab");
    // P stepped the crate's looks before it was placed: it wears another of its materials
    const vl::SceneObject& crate = saved.objects.back();
    EXPECT_EQ(crate.name, "crate");
    EXPECT_TRUE(crate.material == "crate_wood_dark" || crate.material == "crate_wood_old") << crate.material << Tail();
    EXPECT_NE(log.find("GUI press: text objTxt6 " + crate.material), std::string::npos) << Tail();
    ASSERT_FALSE(saved.fluids.empty());
    EXPECT_EQ(saved.fluids.back().name, "mud");
    EXPECT_GT(saved.fluids.back().tile.x, 0.0105f) << "the held key widened the tiling";
    EXPECT_NEAR(saved.fluids.back().tile.x, saved.fluids.back().tile.y, 1e-6f);
    ASSERT_FALSE(saved.emitters.empty());
    EXPECT_EQ(saved.emitters.back().name, "Dust");
    ASSERT_FALSE(saved.fields.empty());
    const vl::SceneField& f = saved.fields.back();
    EXPECT_EQ(f.type, 2);
    // The target (simulation axes, z up) lies on the ground away from the field (render axes).
    const Ogre::Vector3 fieldSim(f.pos.x, -f.pos.z, f.pos.y);
    EXPECT_GT(Ogre::Vector2(f.pos2.x - fieldSim.x, f.pos2.y - fieldSim.y).length(), 2.f) << Tail();
    EXPECT_NEAR(f.pos2.z, Added("Field added: type 0").y + 0.6f, 3.f) << "dropped onto the flat ground";

    std::string glog, tail;
    ASSERT_TRUE(RaceSavedTrack(glog, tail)) << tail;
    EXPECT_EQ(glog.find("doesn't exist"), std::string::npos) << tail;
}

// Held list keys step the tracks tab's list: by one row, then by eight, wrapping at the ends.
TEST_F(ItemsProgramTest, ListKeysStepTheTrackList)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/list_keys.press"}), 0) << out << Tail();
    const std::vector<TrackRows> rows = TrackLists(log);
    const std::vector<std::string> names = Logged(log, "text TrackName");
    ASSERT_EQ(rows.size(), 1u) << Tail();
    ASSERT_EQ(names.size(), 3u) << Tail();
    const std::vector<std::string>& list = rows[0].names;
    ASSERT_GE(rows[0].selected, 0) << "the loaded track's row, chosen when the page opens";
    const size_t first = size_t(rows[0].selected);
    ASSERT_GT(list.size(), 2u);
    EXPECT_EQ(list[first], "Isl6-Flooded");
    EXPECT_EQ(names[0], list[first]) << "the chosen row's details, before the keys";
    const size_t n = list.size();
    // A held key steps at once and then every 0.15 s: count the steps of each hold.
    auto steps = [&](const std::string& key, const std::string& line) {
        const size_t from = log.find("GUI press: down " + key), to = log.find("GUI press: up " + key);
        size_t k = 0;
        for (size_t at = log.find(line, from); from != std::string::npos && at < to; at = log.find(line, at + 1)) ++k;
        return k;
    };
    const size_t down = steps("Down", "List step 1\n"), pages = steps("PageDown", "List step 8\n");
    EXPECT_GE(down, 1u) << Tail();
    EXPECT_GE(pages, 1u) << Tail();
    EXPECT_EQ(names[1], list[(first + down) % n]) << down << " steps";
    EXPECT_EQ(names[2], list[(first + down + 8 * pages) % n]) << pages << " pages";
}

// Shift+F6 loads the track before the chosen one in the track list and F6 the one after,
// each then chosen in the list.
TEST_F(ItemsProgramTest, TrackStepKeyLoadsThePreviousAndTheNextTrack)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    ASSERT_NO_FATAL_FAILURE(WriteFirstStartSettings());
    LookAtTheSky(); // the list and the loads are looked at, not the ground
    ASSERT_EQ(Editor({"--gui-press=" VL_TEST_DIR "/recordings/track_step_key.press"}), 0) << out << Tail();
    const std::vector<TrackRows> rows = TrackLists(log);
    ASSERT_EQ(rows.size(), 3u) << Tail();
    const int first = rows[0].selected;
    ASSERT_GE(first, 1) << "the loaded track's row, after another";
    EXPECT_EQ(rows[1].selected, first - 1);
    EXPECT_EQ(rows[2].selected, first);
    const std::string before = rows[0].names[size_t(first) - 1], loaded = rows[0].names[size_t(first)];
    const size_t a = log.find("------  Loading track: " + before);
    EXPECT_NE(a, std::string::npos) << "Shift+F6 loads " << before << Tail();
    EXPECT_NE(log.find("------  Loading track: " + loaded, a), std::string::npos) << "F6 loads " << loaded << " again"
                                                                                 << Tail();
}
