// Camera views from "cameras.xml", view stepping, mouse edits and the help text.
#include "game/camera/ChaseCamera.h"
#include "common/settings/Settings.h"
#include "common/replay/CarPose.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>

namespace
{
const std::string Fixtures = std::string(VL_TEST_DIR) + "/fixtures/";
float Deg(float rad) { return rad * 180.f / float(M_PI); }

// Both pointers are null, so these tests run with neither a scene camera nor settings. The result
// of LoadCameras is dropped here, which lets the "missing.xml" case get its camera from the same
// helper.
std::unique_ptr<ChaseCamera> Load(const std::string& file)
{
    auto c = std::make_unique<ChaseCamera>(nullptr, nullptr);
    c->LoadCameras(Fixtures + file);
    return c;
}
} // namespace

TEST(ChaseCameraViews, ReadsKeptViewsInFileOrder)
{
    ChaseCamera c(nullptr, nullptr);
    ASSERT_TRUE(c.LoadCameras(Fixtures + "cameras.xml"));
    ASSERT_EQ(c.viewCount, 4); // "on" 0 dropped, "on" -1 is the preview
    EXPECT_EQ(c.views[0].name, "Near");
    // The view holds its angles in radians. Deg turns them back to degrees, so the check needs a
    // small tolerance where the plain numbers below compare exactly.
    EXPECT_NEAR(Deg(c.views[0].pitch), 10.f, 1e-4f);
    EXPECT_EQ(c.views[0].mainView, 1);
    EXPECT_EQ(c.views[1].offset, Ogre::Vector3::ZERO); // two numbers are no vector
    EXPECT_EQ(c.views[1].dist, 10.f);                  // defaults
    EXPECT_EQ(c.views[2].spRot, 3.f);
    EXPECT_EQ(c.views[2].bounce, 0.5f);
    EXPECT_EQ(c.views[3].offset, Ogre::Vector3(10, 20, 30));
    EXPECT_EQ(c.views[3].spRot, 10.f); // the view's speed
    EXPECT_EQ(c.previewView.name, "Preview");
    EXPECT_NEAR(Deg(c.previewView.yaw), 200.f, 1e-3f);
    // The help text timer starts well past its one second, so a fresh load shows no help until a
    // mouse move sets it to 0.
    EXPECT_EQ(c.infoTimer, 5.f);
}

// A title can be taken once: TakeTitle gives true and the text, then false until SetViewIndex
// makes a new one. The number in it is the index plus one, and a dot after the count marks a main
// view.
TEST(ChaseCameraViews, DefaultOfADroppedViewSelectsTheNextKept)
{
    auto cp = Load("cameras.xml");
    ChaseCamera& c = *cp;
    EXPECT_EQ(c.viewIndex, 1);
    EXPECT_EQ(c.curView.name, "Inside");
    std::string title;
    ASSERT_TRUE(c.TakeTitle(title));
    EXPECT_EQ(title, "2/4  Inside"); // not a main view: two blanks
    EXPECT_FALSE(c.TakeTitle(title));
    c.SetViewIndex(0);
    ASSERT_TRUE(c.TakeTitle(title));
    EXPECT_EQ(title, "1/4. Near");
}

// One file exists but yields no kept view, the other does not exist. Both must end with exactly
// one usable view, so code that indexes the views has an entry 0.
TEST(ChaseCameraViews, FallbackViewWhenTheFileGivesNone)
{
    for (const char* file : {"cameras_off.xml", "missing.xml"})
    {
        auto cp = Load(file);
        ChaseCamera& c = *cp;
        ASSERT_EQ(c.viewCount, 1) << file;
        EXPECT_EQ(c.curView.name, "Follow Default");
        EXPECT_EQ(c.curView.type, CAM_Follow);
        EXPECT_NEAR(Deg(c.curView.pitch), 14.f, 1e-4f);
        EXPECT_EQ(c.curView.dist, 9.f);
        EXPECT_EQ(c.curView.offset, Ogre::Vector3(0, 2, 0));
        EXPECT_EQ(c.curView.speed, 15.f);
        EXPECT_EQ(c.title, "1/1  Follow Default");
    }
}

// The first argument of Next steps backwards, the second skips views that are not main. With four
// views, 3 goes on to 0 and back to 3. With mains only, 3 wraps to 0, 0 passes over 1 to 2, and
// back from 2 passes over 1 to 0.
TEST(ChaseCameraViews, NextWrapsAndMainOnlySkips)
{
    auto cp = Load("cameras.xml");
    ChaseCamera& c = *cp;
    c.SetViewIndex(3);
    c.Next(false, false);
    EXPECT_EQ(c.viewIndex, 0);
    c.Next(true, false);
    EXPECT_EQ(c.viewIndex, 3);
    c.Next(false, true); // main views are 0 and 2
    EXPECT_EQ(c.viewIndex, 0);
    c.Next(false, true);
    EXPECT_EQ(c.viewIndex, 2);
    c.Next(true, true);
    EXPECT_EQ(c.viewIndex, 0);

    // With no main view to find, the search has to end after a round and leave the index where it
    // was, not loop for ever.
    auto none = Load("missing.xml"); // the fallback is no main view
    none->Next(false, true);
    EXPECT_EQ(none->viewIndex, 0);
}

// Five updates are enough to clear firstUpdate. Choosing a view of the same type keeps the
// smoothed state, while another type sets the flag again and puts the count back to 0, so old
// values are not blended into the new kind of view.
TEST(ChaseCameraViews, ATypeChangeRestartsSmoothing)
{
    auto cp = Load("cameras.xml");
    ChaseCamera& c = *cp;
    c.SetViewIndex(0);
    vl::CarPose p, out;
    for (int i = 0; i < 5; ++i) c.Update(0.01f, p, &out, nullptr, false, false, false);
    EXPECT_FALSE(c.firstUpdate);
    c.SetViewIndex(0); // same type
    EXPECT_FALSE(c.firstUpdate);
    c.SetViewIndex(2); // ExtAng
    EXPECT_TRUE(c.firstUpdate);
    EXPECT_EQ(c.updateCount, 0);
}

// The mouse steps of each view type, one case per row.
TEST(ChaseCameraMouse, StepsChangeOnlyTheWorkingView)
{
    // The second half of a row is what the view must hold after one MouseMove from distance 10,
    // pitch 10 degrees, height 1 and speed 10. A left drag of 100 turns the pitch by 0.5 rad,
    // about 28.6 degrees, to -18.6. With middle and shift, 100 adds 2.5 to the speed; at that rate
    // -1000 would give -15, which is held at 0.
    struct Case
    {
        int type;
        bool left, right, middle, shift;
        float xrel, yrel, wheel;
        float dist, pitchDeg, offY, speed;
    };
    const Case cases[] = {
        {CAM_Follow, false, false, false, false, 0, 0, 1, 9.f, 10.f, 1.f, 10.f},   // wheel zooms in by 0.9
        {CAM_Follow, false, false, false, false, 0, 0, -1, 11.f, 10.f, 1.f, 10.f}, // and out by 1.1
        {CAM_Follow, true, false, false, false, 0, 100, 0, 10.f, 10.f - Deg(0.5f), 1.f, 10.f},
        {CAM_Follow, false, true, false, false, 0, 100, 0, 10.f, 10.f, 0.5f, 10.f},
        {CAM_Free, false, true, false, true, 100, -100, 0, 10.f * 0.85f, 10.f, 2.f, 10.f},
        {CAM_Car, false, false, false, false, 0, 0, 1, 10.f, 10.f, 1.004f, 10.f},
        {CAM_Arena, false, false, false, false, 0, 0, 1, 10.f, 13.f, 1.f, 10.f},
        {CAM_Follow, false, false, true, true, 0, 100, 0, 10.f, 10.f, 1.f, 12.5f}, // speed only
        {CAM_Follow, false, false, true, true, 0, -1000, 0, 10.f, 10.f, 1.f, 0.f}, // never below 0
    };
    for (const Case& k : cases)
    {
        // A new camera for each row keeps one row's edits out of the next. No file is loaded, as
        // the rows set the working view directly.
        ChaseCamera c(nullptr, nullptr);
        c.curView.type = k.type;
        c.curView.dist = 10.f;
        c.curView.pitch = Ogre::Degree(10).valueRadians();
        c.curView.offset = Ogre::Vector3(0, 1, 0);
        c.curView.speed = 10.f;
        // Any value but 0 will do: the last check shows that the mouse move itself set the timer
        // back.
        c.infoTimer = 3.f;
        c.MouseMove(k.left, k.right, k.middle, k.shift, k.xrel, k.yrel, k.wheel);
        SCOPED_TRACE(testing::Message() << "type " << k.type << " wheel " << k.wheel << " y " << k.yrel);
        EXPECT_NEAR(c.curView.dist, k.dist, 1e-4f);
        EXPECT_NEAR(Deg(c.curView.pitch), k.pitchDeg, 1e-3f);
        EXPECT_NEAR(c.curView.offset.y, k.offY, 1e-5f);
        EXPECT_NEAR(c.curView.speed, k.speed, 1e-5f);
        EXPECT_EQ(c.infoTimer, 0.f);
    }
}

// The wheel may go below the floor of 1.5: 1.6 times 0.9 is 1.44 and stays. A left drag applies
// the floor even when the mouse has not moved, so all-zero motion is enough to lift it to 1.5.
TEST(ChaseCameraMouse, FollowDistanceReturnsToItsFloorOnlyOnALeftDrag)
{
    ChaseCamera c(nullptr, nullptr);
    c.curView.dist = 1.6f;
    c.MouseMove(false, false, false, false, 0, 0, 1); // 1.44
    EXPECT_NEAR(c.curView.dist, 1.44f, 1e-5f);
    c.MouseMove(true, false, false, false, 0, 0, 0);
    EXPECT_EQ(c.curView.dist, 1.5f);
}

TEST(ChaseCameraInfo, HelpTextShowsForOneSecond)
{
    auto cp = Load("cameras.xml");
    ChaseCamera& c = *cp;
    c.SetViewIndex(0);
    EXPECT_FALSE(c.UpdateInfoText(0.1f)); // 5 s after loading: hidden
    // A move of zero edits nothing but restarts the timer. The calls below then find 0, 0.5 and
    // 1.1 seconds gone: a call's own time counts from the next call on, so the second still shows
    // the text.
    c.MouseMove(false, false, false, false, 0, 0, 0);
    ASSERT_TRUE(c.UpdateInfoText(0.5f));
    // Just the start is compared, which leaves the mouse hints after it free to change.
    EXPECT_EQ(std::string(c.infoText).substr(0, 49), "Type: 0 Follow  Yaw:  0.0 Pitch: 10.0  Dist:  6.0");
    EXPECT_TRUE(c.UpdateInfoText(0.6f));
    EXPECT_FALSE(c.UpdateInfoText(0.1f));

    c.SetViewIndex(1); // Car: offset z, x, then the height last
    c.MouseMove(false, false, false, false, 0, 0, 0);
    ASSERT_TRUE(c.UpdateInfoText(0.f));
    EXPECT_EQ(std::string(c.infoText).substr(0, 30), "Type: 3 Car  Offset: 0.00 0.00");
}

TEST(ChaseCameraInfo, TranslatedLabelsAreNotFormats)
{
    ChaseCamera c(nullptr, nullptr);
    // Seventeen labels, split at the commas. They become part of a printf-style format, so the '%'
    // in the first has to be escaped or it would take an argument meant for a value.
    c.BuildInfoFormats("Typ%s,Yaw,Pitch,Dist,Height,Speed,Offset,L,R,M,W,s,Rot,reset,move,H,Pos");
    c.curView.type = CAM_Follow;
    c.MouseMove(false, false, false, false, 0, 0, 0);
    ASSERT_TRUE(c.UpdateInfoText(0.f));
    EXPECT_EQ(std::string(c.infoText).substr(0, 14), "Typ%s: 0 Follo");

    // A short list is dropped as a whole, not mixed with English: the first and the last label of
    // the format are both checked.
    c.BuildInfoFormats("Type,Yaw"); // too few: English
    EXPECT_EQ(c.infoFormats[CAM_Car].substr(0, 8), "Type: %d");
    EXPECT_EQ(c.infoFormats[CAM_Car].substr(c.infoFormats[CAM_Car].size() - 7), "OffsetX");
}

// A tag that comes back unresolved, with one to three '#' in front, counts as no translation.
// Other text passes through whatever its number of labels; BuildInfoFormats is what checks the
// count.
TEST(ChaseCameraInfo, UnknownTagGivesTheEnglishLabels)
{
    const std::string english = ChaseCamera::InfoLabels("");
    ASSERT_NE(english.find("Type,Yaw,Pitch"), std::string::npos);
    for (const char* untranslated : {"#{CamInfoStrings}", "##{CamInfoStrings}", "###{CamInfoStrings}"})
        EXPECT_EQ(ChaseCamera::InfoLabels(untranslated), english) << untranslated;
    EXPECT_EQ(ChaseCamera::InfoLabels("Typ,Gier"), "Typ,Gier");
}

// The game's English language file has the labels the help text needs, and a
// '%' in any label of a language file prints as itself in every camera type.
TEST(ChaseCameraInfo, LanguageFileLabelsPrintAsText)
{
    std::ifstream in(std::string(VL_SOURCE_DIR) + "/data/gui/core_language_en_tag.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string open = "<Tag name=\"CamInfoStrings\">";
    const size_t a = xml.find(open);
    // A file that cannot be opened leaves xml empty, so this stops the test before the substring
    // is taken.
    ASSERT_NE(a, std::string::npos);
    const size_t b = xml.find("</Tag>", a);
    const std::string labels = xml.substr(a + open.size(), b - a - open.size());
    // 16 commas separate the 17 labels. The next check ties the file to the English labels built
    // into the code, so a change to one needs the same change to the other.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), ','), 16) << labels;
    EXPECT_EQ(labels, ChaseCamera::InfoLabels(""));

    ChaseCamera c(nullptr, nullptr);
    c.BuildInfoFormats("%s%n,%d,%%,Dist,%f,Speed,Offset,L,R,M,W,s,Rot,reset,move,%x,Pos");
    // The camera types have formats of their own, so the escaping is tried in these five. An
    // unescaped "%n" would make printf write through an argument.
    for (int type : {CAM_Follow, CAM_Free, CAM_Arena, CAM_ExtAng, CAM_Car})
    {
        c.curView.type = CameraType(type);
        c.MouseMove(false, false, false, false, 0, 0, 0);
        ASSERT_TRUE(c.UpdateInfoText(0.f));
        EXPECT_EQ(std::string(c.infoText).substr(0, 6), "%s%n: ") << type;
    }
}
