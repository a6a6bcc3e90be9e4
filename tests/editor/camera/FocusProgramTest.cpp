// The focus key in the running editor: in each item mode the camera moves along its view
// until the picked item lies straight ahead, at the distance its box asks for.
#include "EditorPress.h"
#include "common/scene/Scene.h"
#include <gtest/gtest.h>
#include <OgreVector.h>
#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
struct Pose
{
    Ogre::Vector3 pos, dir;
};

void ExpectNear(const Ogre::Vector3& a, const Ogre::Vector3& b, float tol, const std::string& what)
{
    EXPECT_LT(a.distance(b), tol) << what << ": " << a << " vs " << b;
}
} // namespace

using FocusProgramTest = EditorPressTest;

TEST_F(FocusProgramTest, FocusKeyBringsTheEditedItemOfEachModeAhead)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdFocus", SmallWindow);
    // One item of each kind the shipped flat track lacks, as an author's saved scene has them.
    vl::Scene scene;
    ASSERT_TRUE(scene.LoadXml((trk / "scene.xml").string()));
    vl::SceneObject o;
    o.name = "crate", o.pos = Ogre::Vector3(10.f, -30.f, 1.f); // simulation axes: render (10, 1, 30)
    scene.objects.push_back(o);
    vl::SceneEmitter e;
    e.name = "Smoke", e.pos = Ogre::Vector3(30.f, 5.f, -20.f), e.size = Ogre::Vector3(2.f, 4.f, 6.f), e.rate = 5.f;
    scene.emitters.push_back(e);
    vl::SceneField f;
    f.type = 1, f.pos = Ogre::Vector3(-60.f, 2.f, 40.f), f.size = Ogre::Vector3(4.f, 8.f, 4.f);
    scene.fields.push_back(f);
    vl::FluidBox b;
    b.name = "water", b.pos = Ogre::Vector3(80.f, 0.5f, 80.f), b.size = Ogre::Vector3(50.f, 20.f, 60.f);
    scene.fluids.push_back(b);
    ASSERT_TRUE(scene.SaveXml((trk / "scene.xml").string()));

    SetEditorKeys({{"set.emitters", "on"}});
    Press("focus_items.press", {"CI=1"}, false);

    const auto cursors = Lines("GUI press: cursor "), cameras = Lines("GUI press: camera ");
    struct Row
    {
        int mode;           // the edit mode's number, as the cursor line gives it
        Ogre::Vector3 item; // where the item's box stands; NaN x: the box's own middle
        float (*distance)(const Ogre::Vector3& box);
    };
    const float Box = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {8, Ogre::Vector3(Box, 0, 0), [](const Ogre::Vector3& s) { return s.y * 10.f; }}, // objects
        {9, e.pos, [](const Ogre::Vector3& s) { return (s.x + s.y + s.z) / 3.f + 10.f; }}, // emitters
        {10, scene.collects[0].pos, [](const Ogre::Vector3& s) { return s.y * 10.f; }},     // gems
        {11, Ogre::Vector3(Box, 0, 0), [](const Ogre::Vector3& s) { return s.y * 10.f; }}, // fields
        {7, b.pos, [](const Ogre::Vector3& s) { return (s.x + s.z) * 0.75f; }},             // fluids
        {5, Ogre::Vector3(-40.f, 1.f, 70.f), [](const Ogre::Vector3&) { return 20.f; }},   // start
    };
    ASSERT_EQ(cursors.size(), std::size(rows)) << Tail();
    ASSERT_EQ(cameras.size(), 2 * std::size(rows) + 2) << Tail();
    auto pose = [&](size_t i) {
        const auto& c = cameras[i];
        return Pose{Ogre::Vector3(c[0], c[1], c[2]), Ogre::Vector3(c[3], c[4], c[5])};
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const Row& r = rows[i];
        const auto& c = cursors[i];
        ASSERT_EQ(c.size(), 7u);
        EXPECT_EQ(int(c[0]), r.mode);
        const Ogre::Vector3 at(c[1], c[2], c[3]), size(c[4], c[5], c[6]);
        const std::string name = "mode " + std::to_string(r.mode);
        if (!std::isnan(r.item.x)) ExpectNear(at, r.item, 0.01f, name + " cursor on its item");
        const Pose before = pose(2 * i), after = pose(2 * i + 1);
        ExpectNear(after.dir, before.dir, 1e-4f, name + " keeps the view's direction");
        const float d = r.distance(size);
        EXPECT_GT(d, 1.f) << name;
        ExpectNear(after.pos, at - before.dir.normalisedCopy() * d, 0.01f + d * 1e-4f, name + " item ahead");
    }
    // The object's box sits on the crate, the field's on the field.
    ExpectNear(Ogre::Vector3(cursors[0][1], 0.f, cursors[0][3]), Ogre::Vector3(10.f, 0.f, 30.f), 1.f, "crate");
    ExpectNear(Ogre::Vector3(cursors[3][1], 0.f, cursors[3][3]), Ogre::Vector3(-60.f, 0.f, 40.f), 1.f, "field");
    // Road mode with no point picked: the camera stays.
    const size_t last = cameras.size() - 1;
    ExpectNear(pose(last).pos, pose(last - 1).pos, 1e-4f, "road mode without an active point");
}

// The terrain modes focus on the spot under the mouse at the brush size times the triangle
// size times 1.2 (20 x 2 x 1.2 = 48), road mode on its active point at 50; in the preview
// camera the key is ignored like every key but Return, Escape and F7.
TEST_F(FocusProgramTest, FocusKeyInTerrainRoadAndPreviewModes)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    OpenCopy("EdFocusTer", SmallWindow);
    std::string xml = gamerun::ReadText(trk / "scene.xml");
    const size_t tri = xml.find("triangle=\"4\"");
    ASSERT_NE(tri, std::string::npos);
    xml.replace(tri, 12, "triangle=\"2\"");
    std::ofstream(trk / "scene.xml") << xml;
    // Looking down at 45 degrees onto the middle of the flat ground.
    SetEditorKeys({{"set_cam.px", "10"}, {"set_cam.py", "100"}, {"set_cam.pz", "100"},
                   {"set_cam.dx", "0"}, {"set_cam.dy", "-1"}, {"set_cam.dz", "-1"}});
    Press("focus_terrain_road.press", {"CI=1"}, false);

    const auto cameras = Lines("GUI press: camera ");
    ASSERT_EQ(cameras.size(), 6u) << Tail();
    auto pose = [&](size_t i) {
        const auto& c = cameras[i];
        return Pose{Ogre::Vector3(c[0], c[1], c[2]), Ogre::Vector3(c[3], c[4], c[5])};
    };
    {
        // The spot lies on the ground (height 0) straight ahead: 48 before it the camera
        // stands 48 x the view's fall above the ground, on the same line of sight.
        const Pose before = pose(0), after = pose(1);
        ExpectNear(after.dir, before.dir, 1e-4f, "terrain mode keeps the view's direction");
        const Ogre::Vector3 d = before.dir.normalisedCopy();
        EXPECT_NEAR(after.pos.y, -48.f * d.y, 0.05f) << "48 before the spot";
        const Ogre::Vector3 moved = after.pos - before.pos;
        EXPECT_LT(moved.crossProduct(d).length(), 0.5f) << "along the line of sight";
        const Ogre::Vector3 spot = before.pos + d * (-before.pos.y / d.y);
        EXPECT_NEAR(after.pos.distance(spot), 48.f, 0.5f);
    }
    {
        // The first point of the oval, where the road file puts it (on the flat ground).
        const Pose before = pose(2), after = pose(3);
        ExpectNear(after.dir, before.dir, 1e-4f, "road mode keeps the view's direction");
        const Ogre::Vector3 point = after.pos + before.dir.normalisedCopy() * 50.f;
        ExpectNear(Ogre::Vector3(point.x, 0.f, point.z), Ogre::Vector3(-90.f, 0.f, 70.f), 0.05f, "the active point");
        EXPECT_NEAR(point.y, 0.f, 1.f);
    }
    ExpectNear(pose(5).pos, pose(4).pos, 1e-4f, "the preview camera ignores the key");
    ExpectNear(pose(5).dir, pose(4).dir, 1e-4f, "the preview camera ignores the key");
}
